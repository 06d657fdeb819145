#pragma once
// A busy indicator: a ring of 24 spokes fading from black to almost white, turned a quarter of
// a radian every fourth tick.

#include "interface/Component.h"

namespace ui
{

class Spinner : public Component
{
public:
	Spinner(Point position, Point size);

	void Tick(float dt) override;
	void Draw(const Point& screenPos) override;

	float GetRotation() const { return rotation; }

private:
	float rotation = 0;  // radians; grows without bound
	int tickCounter = 0; // 0..3
};

} // namespace ui
