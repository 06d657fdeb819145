// The component base: text layout, screen position and focus. Every handler does nothing
// until a widget overrides it.
#include "interface/Component.h"
#include "interface/ContextMenu.h"
#include "interface/Panel.h"
#include "interface/Window.h"

#include "graphics/Graphics.h"

namespace ui
{

namespace
{

// Where text of the extent starts along one axis of the given size: after the near margin
// (plus a nudge), centred between the margins, or ending at the far margin. Alignments are
// 0, 1, 2 (near, middle, far); any other leaves the coordinate at 0.
int AlignedStart(int alignment, int nearMargin, int farMargin, int size, int extent, int nearNudge)
{
	switch (alignment)
	{
	case 0:
		return nearMargin + nearNudge;
	case 1:
		return nearMargin + (size - farMargin - nearMargin - extent) / 2;
	case 2:
		return size - farMargin - extent;
	default:
		return 0;
	}
}

} // namespace

Component::Component(Point position, Point size) : Position(position), Size(size) {}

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

	int x = AlignedStart(Appearance.HorizontalAlign, margin.Left, margin.Right, Size.X, tw, 0);
	// Top-aligned text sits two pixels lower than the margin alone would put it.
	int y = AlignedStart(Appearance.VerticalAlign, margin.Top, margin.Bottom, Size.Y, th, 2);
	if (Appearance.icon)
	{
		iconOrigin = Point(x, y - 1);
		x += 15;
	}
	textOrigin = Point(x, y);
}

void Component::OnContextMenuAction(int) {}

void Component::Tick(float) {}

void Component::Draw(const Point&)
{
	wasDrawn = true;
}

void Component::OnMouseHover(int, int) {}

void Component::OnMouseMoved(int, int, int, int) {}

void Component::OnMouseMovedInside(int, int, int, int) {}

void Component::OnMouseEnter(int, int) {}

void Component::OnMouseLeave(int, int) {}

void Component::OnMouseDown(int, int, unsigned) {}

void Component::OnMouseUp(int, int, unsigned) {}

void Component::OnMouseClick(int, int, unsigned) {}

void Component::OnMouseUnclick(int, int, unsigned) {}

void Component::OnMouseWheel(int, int, int) {}

void Component::OnMouseWheelInside(int, int, int) {}

void Component::OnKeyPress(int, std::uint16_t, bool, bool, bool) {}

void Component::OnKeyRelease(int, std::uint16_t, bool, bool, bool) {}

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

void Component::SetParent(Panel* panel)
{
	if (parentWindow)
		parentWindow->RemoveComponent(this);
	// A component lives in one list only, or it would be deleted twice.
	if (parentPanel)
		parentPanel->RemoveChild(this);
	parentPanel = panel;
	if (panel)
		panel->childList.push_back(this);
}

bool Component::IsFocused() const
{
	return parentWindow && parentWindow->IsFocused(this);
}

} // namespace ui
