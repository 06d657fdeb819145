// The checkbox's look and its flip on any click.
#include "interface/Checkbox.h"
#include "interface/Surface.h"
#include "interface/Window.h"

#include "graphics/Graphics.h"

namespace ui
{

// Draws a 12-pixel box with a caption or icon beside it and flips a stored mark on a click,
// whichever mouse button it was. Enter and leave set the hover flag that Draw reads for its
// brighter look. The click handler changes the mark before it calls the owned action, so the
// callback already sees the new state.
Checkbox::Checkbox(Point position, Point size, std::string text, std::string toolTip)
    : Component(position, size), text(std::move(text)), tipText(std::move(toolTip))
{
}

Checkbox::~Checkbox()
{
	delete actionCallback;
}

void Checkbox::Draw(const Point& screenPos)
{
	Component::Draw(screenPos);
	Graphics* g = DrawingSurface();
	if (!g)
		return;
	int x = screenPos.X, y = screenPos.Y;
	if (checkState)
		g->FillRect(x + 5, y + 5, 6, 6, 255, 255, 255, 255);
	int captionAlpha = 200;
	if (isMouseOver)
	{
		g->DrawRect(x + 2, y + 2, 12, 12, 255, 255, 255, 255);
		// Drawn whether or not the mark is set, so an unchecked box previews a dimmer mark under
		// the mouse.
		g->FillRect(x + 5, y + 5, 6, 6, 255, 255, 255, 170);
		captionAlpha = 255;
	}
	else
		g->DrawRect(x + 2, y + 2, 12, 12, 255, 255, 255, 200);

	if (Appearance.icon)
		g->DrawIcon(x + iconOrigin.X, y + iconOrigin.Y, Appearance.icon, captionAlpha, false);
	else
		g->DrawText(x + 18, y + 4, text, 255, 255, 255, captionAlpha);
}

void Checkbox::OnMouseEnter(int x, int y)
{
	isMouseOver = true;
	if (!tipText.empty() && parentWindow)
		parentWindow->ToolTip(this, Point(x, y), tipText);
}

void Checkbox::OnMouseLeave(int, int)
{
	isMouseOver = false;
}

void Checkbox::OnMouseClick(int, int, unsigned)
{
	checkState = !checkState;
	if (actionCallback)
		actionCallback->ActionCallback(this);
}

void Checkbox::SetActionCallback(CheckboxAction* action)
{
	// Passing the current action again must not delete it, or the stored pointer would dangle.
	if (action == actionCallback)
		return;
	delete actionCallback;
	actionCallback = action;
}

void Checkbox::SetIcon(int icon)
{
	Appearance.icon = icon;
	iconOrigin = Point(16, 3);
}

} // namespace ui
