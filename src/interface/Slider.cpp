// The slider's value from the mouse and its drawing: a track inset by 3 pixels and a
// 4-pixel handle.
#include "interface/Slider.h"
#include "interface/ActionInterfaces.h"
#include "interface/Surface.h"

#include "graphics/Graphics.h"

#include <algorithm>

namespace ui
{

namespace
{

// The track leaves this much room at each end, so that the handle fits at either extreme.
constexpr int INSET = 3;

} // namespace

Slider::Slider(Point position, Point size, int steps) : Component(position, size), steps(std::max(steps, 0)) {}

void Slider::SetSteps(int newSteps)
{
	steps = std::max(newSteps, 0);
	value = std::min(value, steps);
}

void Slider::SetValue(int newValue)
{
	value = std::min(std::max(newValue, 0), steps);
}

void Slider::TakeValueAt(int x)
{
	const int track = Size.X - 2 * INSET;
	int newValue = 0;
	// A slider too narrow for a track has one place only: the start.
	if (track > 0)
	{
		x = std::clamp(x, INSET, Size.X - INSET);
		newValue = static_cast<int>(static_cast<float>(x - INSET) / track * steps);
	}
	if (newValue == value)
		return;
	value = newValue;
	if (actionCallback)
		actionCallback->ValueChangedCallback(this);
}

void Slider::OnMouseClick(int x, int, unsigned)
{
	dragging = true;
	TakeValueAt(x);
}

void Slider::OnMouseMoved(int x, int, int, int)
{
	if (dragging)
		TakeValueAt(x);
}

void Slider::OnMouseUp(int, int, unsigned)
{
	dragging = false;
}

void Slider::Draw(const Point& screenPos)
{
	Component::Draw(screenPos);
	Graphics* g = DrawingSurface();
	if (!g)
		return;
	const int x = screenPos.X;
	const int y = screenPos.Y;
	const int track = Size.X - 2 * INSET;
	g->DrawRect(x + INSET, y + INSET, track, Size.Y - 2 * INSET, 255, 255, 255, 255);

	// With no steps there is only one place for the handle: the start of the track.
	int handle = INSET;
	if (steps > 0)
		handle += static_cast<int>(static_cast<float>(track) / steps * value);
	g->FillRect(x + handle - 2, y + 1, 4, Size.Y - 2, 20, 20, 20, 255);
	g->DrawRect(x + handle - 2, y + 1, 4, Size.Y - 2, 200, 200, 200, 255);
}

} // namespace ui
