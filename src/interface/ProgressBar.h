#pragma once
// A framed bar filled to a percentage, with a status text centred over it. A progress of -1
// means the job cannot tell how far it is: a block then moves across the bar and wraps
// around at its right end.

#include "interface/Component.h"

#include <string>

namespace ui
{

class ProgressBar : public Component
{
public:
	// The progress is limited to 100; nothing limits it from below.
	ProgressBar(Point position, Point size, int startProgress, std::string startStatus);

	// Moves the indeterminate block, on every tick, also while a percentage is shown.
	void Tick(float dt) override;
	void Draw(const Point& screenPos) override;

	virtual void SetProgress(int p);
	virtual int GetProgress();
	virtual void SetStatus(std::string text);
	virtual std::string GetStatus();

	static constexpr int Indeterminate = -1;

private:
	int progress;
	float indeterminatePosition = 0; // 0..100, across the bar
	std::string status;
};

} // namespace ui
