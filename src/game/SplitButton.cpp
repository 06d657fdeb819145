// The split button's divider, its two tool tips and its two actions.
#include "game/SplitButton.h"

#include "graphics/Graphics.h"
#include "interface/Surface.h"
#include "interface/Window.h"

SplitButton::SplitButton(ui::Point position, ui::Point size, std::string text, std::string toolTip,
                         std::string toolTip2, int split)
    : ui::Button(position, size, std::move(text), std::move(toolTip)), splitPosition(split),
      toolTip2(std::move(toolTip2))
{
}

SplitButton::~SplitButton()
{
	delete splitActionCallback;
}

// The base lays the text out first; the three pixels to the right are then added to its result.
void SplitButton::UpdateDisplayText()
{
	ui::Button::UpdateDisplayText();
	textOrigin.X += 3;
}

void SplitButton::Draw(const ui::Point& screenPos)
{
	ui::Button::Draw(screenPos);
	Graphics* g = ui::DrawingSurface();
	// The divider stops one pixel short of the top and bottom edges: at a height of 16 it covers
	// rows 1 to 14.
	if (g && showSplit)
		g->DrawLine(screenPos.X + splitPosition, screenPos.Y + 1, screenPos.X + splitPosition, screenPos.Y + Size.Y - 2,
		            180, 180, 180, 255);
}

void SplitButton::ShowPartToolTip(int x, int y)
{
	if (!parentWindow)
		return;
	if (x < splitPosition && showSplit)
	{
		if (!toolTip2.empty())
			parentWindow->ToolTip(this, ui::Point(x, y), tipText);
	}
	else if (!tipText.empty())
		parentWindow->ToolTip(this, ui::Point(x, y), toolTip2);
}

void SplitButton::OnMouseMovedInside(int x, int y, int, int)
{
	ShowPartToolTip(x, y);
}

void SplitButton::OnMouseEnter(int x, int y)
{
	// Recorded even for a disabled button, which merely shows no tool tip on entry.
	isMouseInside = true;
	if (Enabled)
		ShowPartToolTip(x, y);
}

void SplitButton::OnMouseClick(int x, int y, unsigned button)
{
	ui::Button::OnMouseClick(x, y, button);
	// The part is fixed by the press, so a release across the divider still runs the pressed
	// part's action. With a split of 18, x = 17 is left and x = 18 is right.
	leftDown = x < splitPosition;
	rightDown = !leftDown;
}

void SplitButton::OnMouseUnclick(int x, int y, unsigned button)
{
	// isButtonDown is read before the base handles the release.
	if (isButtonDown && Enabled && splitActionCallback)
	{
		if (leftDown)
			splitActionCallback->LeftActionCallback(this);
		else if (rightDown)
			splitActionCallback->RightActionCallback(this);
	}
	ui::Button::OnMouseUnclick(x, y, button);
}
