#pragma once
// A horizontal slider whose value is a whole step between 0 and its number of steps. A click
// anywhere on it takes the value from the mouse and starts a drag that follows the mouse until
// the button is released. Each change made with the mouse is reported to its action.

#include "interface/Component.h"

namespace ui
{

class SliderAction;

class Slider : public Component
{
public:
	// Starts at 0 with no action.
	Slider(Point position, Point size, int steps);

	void Draw(const Point& screenPos) override;
	void OnMouseMoved(int x, int y, int dx, int dy) override;
	void OnMouseUp(int x, int y, unsigned button) override;
	void OnMouseClick(int x, int y, unsigned button) override;

	// Neither calls the action. A negative number becomes 0; a value above the steps is
	// lowered to them.
	void SetSteps(int steps);
	void SetValue(int value);
	int GetValue() const { return value; }
	int GetSteps() const { return steps; }

	// Set directly by the owner, which keeps it: the slider never deletes it.
	SliderAction* actionCallback = nullptr;

private:
	// Takes the value under the mouse (x relative to the slider) and reports a change.
	void TakeValueAt(int x);

	int steps;
	int value = 0;
	bool dragging = false;
};

} // namespace ui
