// The component base: text layout, screen position and focus. Every handler does nothing
// until a widget overrides it.
#include "interface/Component.h"
#include "interface/ContextMenu.h"
#include "interface/Panel.h"
#include "interface/Window.h"

#include "graphics/Graphics.h"

namespace ui {

Component::Component(Point position, Point size) : Position(position), Size(size)
{
}

Component::~Component()
{
	ContextMenu::Discard(contextMenu);
}

void Component::TextPosition(std::string displayText)
{
	textOrigin = Point(0, 0);
	int width = 0;
	int height = 0;
	Graphics::TextSize(displayText, &width, &height);
	textExtent = Point(width, height);

	const Edges& margin = Appearance.Margin;
	int th = height - 3;
	int tw = width - 1 + (Appearance.icon ? 13 : 0);

	int x = 0;
	int y = 0;
	switch (Appearance.VerticalAlign)
	{
	case Style::AlignTop:
		y = margin.Top + 2;
		break;
	case Style::AlignMiddle:
		y = margin.Top + (Size.Y - margin.Bottom - margin.Top - th) / 2;
		break;
	case Style::AlignBottom:
		y = Size.Y - margin.Bottom - th;
		break;
	}
	switch (Appearance.HorizontalAlign)
	{
	case Style::AlignLeft:
		x = margin.Left;
		break;
	case Style::AlignCentre:
		x = margin.Left + (Size.X - margin.Right - margin.Left - tw) / 2;
		break;
	case Style::AlignRight:
		x = Size.X - margin.Right - tw;
		break;
	}
	if (Appearance.icon)
	{
		iconOrigin = Point(x, y - 1);
		x += 15;
	}
	textOrigin = Point(x, y);
}

void Component::OnContextMenuAction(int)
{
}

void Component::Tick(float)
{
}

void Component::Draw(const Point&)
{
	wasDrawn = true;
}

void Component::OnMouseHover(int, int)
{
}

void Component::OnMouseMoved(int, int, int, int)
{
}

void Component::OnMouseMovedInside(int, int, int, int)
{
}

void Component::OnMouseEnter(int, int)
{
}

void Component::OnMouseLeave(int, int)
{
}

void Component::OnMouseDown(int, int, unsigned)
{
}

void Component::OnMouseUp(int, int, unsigned)
{
}

void Component::OnMouseClick(int, int, unsigned)
{
}

void Component::OnMouseUnclick(int, int, unsigned)
{
}

void Component::OnMouseWheel(int, int, int)
{
}

void Component::OnMouseWheelInside(int, int, int)
{
}

void Component::OnKeyPress(int, std::uint16_t, bool, bool, bool)
{
}

void Component::OnKeyRelease(int, std::uint16_t, bool, bool, bool)
{
}

Point Component::GetScreenPos() const
{
	// A panel draws its children shifted by its content offset, inside panels of its own too.
	if (parentPanel)
		return parentPanel->GetScreenPos() + parentPanel->ContentOffset + Position;
	Point position = Position;
	if (parentWindow)
		position += parentWindow->Position;
	return position;
}

bool Component::IsFocused() const
{
	return parentWindow && parentWindow->IsFocused(this);
}

} // namespace ui
