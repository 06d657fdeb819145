#pragma once
// The base of every widget: a rectangle inside a window (or inside a panel) with a style, an
// optional context menu, the layout of its text and the handlers its window calls. The window
// decides who gets which event (see Window.h); a component only reacts.
//
// Coordinates: the component's own mouse handlers get positions relative to the component,
// OnMouseDown and OnMouseUp relative to the window. Key codes are SDL 1.2 key numbers with
// the character the key typed.

#include "common/Point.h"
#include "interface/Style.h"

#include <cstdint>
#include <string>

namespace ui
{

class ContextMenu;
class Panel;
class Window;

class Component
{
public:
	Component(Point position, Point size);
	virtual ~Component();
	Component(const Component&) = delete;
	Component& operator=(const Component&) = delete;

	// Lays out displayText: sets textOrigin, textExtent and, with an icon, iconOrigin.
	virtual void TextPosition(std::string displayText);
	virtual void OnContextMenuAction(int item);

	virtual void Tick(float dt);
	// Draws the component at its place on the screen; the default only notes that it was.
	virtual void Draw(const Point& screenPos);

	virtual void OnMouseHover(int x, int y);
	virtual void OnMouseMoved(int x, int y, int dx, int dy);
	virtual void OnMouseMovedInside(int x, int y, int dx, int dy);
	virtual void OnMouseEnter(int x, int y);
	virtual void OnMouseLeave(int x, int y);
	virtual void OnMouseDown(int x, int y, unsigned button);
	virtual void OnMouseUp(int x, int y, unsigned button);
	virtual void OnMouseClick(int x, int y, unsigned button);
	virtual void OnMouseUnclick(int x, int y, unsigned button);
	virtual void OnMouseWheel(int x, int y, int delta);
	virtual void OnMouseWheelInside(int x, int y, int delta);
	virtual void OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt);
	virtual void OnKeyRelease(int key, std::uint16_t character, bool shift, bool ctrl, bool alt);

	// The window's position, plus the panel's position and content offset when the
	// component sits in a panel, plus the component's own position.
	Point GetScreenPos() const;
	bool IsFocused() const;
	Window* GetParentWindow() const { return parentWindow; }
	// For ui::Panel::AddChild: takes the component out of its window's list (the window
	// pointer stays) and out of another panel, and appends it to the panel's children.
	void SetParent(Panel* panel);

	// Visible and not locked: only such components get input.
	bool Usable() const { return Visible && !Locked; }
	// Whether a point relative to the component's origin lies on it (left and top edges
	// inclusive, right and bottom exclusive).
	bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Size.X && y < Size.Y; }

	Window* parentWindow = nullptr; // set directly or through a panel
	// False for a widget whose owner is not its window (a script's widget): a window being
	// destroyed lets go of it (clearing its window pointer) in place of deleting it.
	bool ownedByWindow = true;
	Panel* parentPanel = nullptr;
	bool wasDrawn = false; // widgets lay out their text on the first draw
	Point textOrigin;
	Point textExtent;
	Point iconOrigin;
	ContextMenu* contextMenu = nullptr; // owned

	Point Position; // relative to the window, or to the panel's inner area
	Point Size;
	bool Locked = false; // no input and no hover
	bool Visible = true; // not drawn, no input
	Style Appearance;
};

} // namespace ui
