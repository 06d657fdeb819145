// The panel's own picture of its children and the way input is handed on to them.
#include "interface/Panel.h"
#include "interface/Surface.h"
#include "interface/Window.h"

#include "graphics/Graphics.h"

#include <algorithm>
#include <cstring>

namespace ui
{

namespace
{

// Passes input on in two ways: hover, click, unclick and the inside wheel go to the topmost
// unlocked child under the point, while other mouse events can reach several unlocked children.
// Drawing aims the shared surface at the panel's buffer, lets the children draw there and copies
// the visible part back. Handlers may change the child list, so a walk notes the list's version
// before calling any and compares it afterwards; each change to childList must go with a
// ListChanged.
constexpr int SCREEN_PIXELS = Graphics::WIDTH * Graphics::HEIGHT;

} // namespace

Panel::Panel(Point position, Point size)
    : Component(position, size), drawBuffer(new pixel[SCREEN_PIXELS]()), ContentSize(size)
{
}

Panel::~Panel()
{
	// Walks hold a share of the counter, so they can still read this change once the panel is
	// gone.
	ListChanged();
	std::vector<Component*> owned;
	// The list is emptied before the deletions, so a child's destructor that looks in the panel
	// finds no half-deleted siblings.
	owned.swap(childList);
	for (Component* c : owned)
	{
		// The focus is dropped first, or the window would keep a pointer to a deleted child.
		if (parentWindow && parentWindow->IsFocused(c))
			parentWindow->FocusComponent(nullptr);
		delete c;
	}
}

void Panel::AddChild(Component* c)
{
	if (!c)
		return;
	// SetParent does the appending to childList, which is why the version is bumped here.
	c->SetParent(this);
	c->parentWindow = parentWindow;
	ListChanged();
}

void Panel::RemoveChild(Component* c)
{
	auto found = std::find(childList.begin(), childList.end(), c);
	if (found == childList.end())
		return;
	RemoveChild(static_cast<int>(found - childList.begin()), false);
}

void Panel::RemoveChild(int index, bool freeMem)
{
	if (index < 0 || index >= GetChildCount())
		return;
	Component* c = childList[index];
	// The child leaves the list before the focus moves and before any deletion. With freeMem false
	// the caller is left to delete it.
	childList.erase(childList.begin() + index);
	ListChanged();
	if (c->parentWindow && c->parentWindow->IsFocused(c))
		c->parentWindow->FocusComponent(nullptr);
	c->parentPanel = nullptr;
	if (freeMem)
		delete c;
}

Component* Panel::GetChild(int index) const
{
	if (index < 0 || index >= GetChildCount())
		return nullptr;
	return childList[index];
}

Component* Panel::ChildAt(int x, int y) const
{
	// Runs backwards because later children lie on top. A locked child is passed over, so one
	// beneath it can be hit.
	for (size_t i = childList.size(); i-- > 0;)
	{
		Component* c = childList[i];
		// With the child at (10, 100) and a content offset of (0, -60), the panel point (30, 50)
		// becomes (20, 10) in the child.
		Point at = ChildPoint(c, x, y);
		if (!c->Locked && c->Contains(at.X, at.Y))
			return c;
	}
	return nullptr;
}

template <typename Hook, typename Each> void Panel::HookThenChildren(Hook&& hook, Each&& each)
{
	ListToken token = Token();
	// The version is read before the hook, so if the hook itself changes the list, no child gets
	// this event.
	unsigned version = *token;
	hook();
	for (size_t i = 0; i < childList.size() && Unchanged(token, version); i++)
	{
		if (!childList[i]->Locked)
			each(childList[i]);
	}
}

void Panel::Tick(float dt)
{
	ListToken token = Token();
	unsigned version = *token;
	// Locked children are ticked too, unlike in the input walks.
	PanelTick(dt);
	for (size_t i = 0; i < childList.size() && Unchanged(token, version); i++)
		childList[i]->Tick(dt);
}

void Panel::Draw(const Point& screenPos)
{
	Component::Draw(screenPos);
	// Called before the surface is redirected, so the hook draws on the target and not into the
	// buffer.
	PanelDraw(screenPos);
	Graphics* g = DrawingSurface();
	if (!g)
		return;

	// The surface may already be aimed at another panel's picture: aim it back there after.
	pixel* target = g->pixels;
	g->pixels = drawBuffer.get();
	// Clears the last picture, which would otherwise show through where children have moved away.
	std::memset(drawBuffer.get(), 0, sizeof(pixel) * SCREEN_PIXELS);
	const WindowManager& manager = Singleton<WindowManager>::Instance();
	for (size_t i = 0; i < childList.size(); i++)
	{
		Component* c = childList[i];
		if (!c->Visible)
			continue;
		// Children draw at their place within the panel; the screen position comes in only with
		// the copy below.
		Point at = c->Position + ContentOffset;
		if (at.X + c->Size.X > 0 && at.Y + c->Size.Y > 0 && at.X < manager.Width && at.Y < manager.Height)
			c->Draw(at);
	}
	g->pixels = target;

	// Only the part of the panel that lies on the surface is copied.
	int left = std::max(0, -screenPos.X);
	// A panel 100 wide at x = -20 has left = 20 and right = 100, so each row copies 80 pixels to
	// the surface's first column. For a panel wholly off the surface the range is empty and
	// nothing is copied.
	int right = std::min({Size.X, Graphics::WIDTH, Graphics::WIDTH - screenPos.X});
	int top = std::max(0, -screenPos.Y);
	int bottom = std::min({Size.Y, Graphics::HEIGHT, Graphics::HEIGHT - screenPos.Y});
	for (int row = top; row < bottom && left < right; row++)
	{
		std::memcpy(target + (screenPos.Y + row) * Graphics::WIDTH + screenPos.X + left,
		            drawBuffer.get() + row * Graphics::WIDTH + left, sizeof(pixel) * (right - left));
	}
}

void Panel::OnMouseHover(int x, int y)
{
	ListToken token = Token();
	unsigned version = *token;
	if (Component* c = ChildAt(x, y))
	{
		Point at = ChildPoint(c, x, y);
		c->OnMouseHover(at.X, at.Y);
	}
	if (Unchanged(token, version))
		PanelOnMouseHover(x, y);
}

void Panel::OnMouseMoved(int x, int y, int dx, int dy)
{
	HookThenChildren([&] { PanelOnMouseMoved(x, y, dx, dy); },
	                 [&](Component* c)
	                 {
		                 Point at = ChildPoint(c, x, y);
		                 c->OnMouseMoved(at.X, at.Y, dx, dy);
	                 });
}

void Panel::OnMouseMovedInside(int x, int y, int dx, int dy)
{
	ListToken token = Token();
	unsigned version = *token;
	for (size_t i = 0; i < childList.size(); i++)
	{
		Component* c = childList[i];
		if (c->Locked)
			continue;
		Point at = ChildPoint(c, x, y);
		bool inside = c->Contains(at.X, at.Y);
		// Entering and leaving are worked out from the point before the move: at x = 2 after a dx
		// of 5 the mouse came from -3, outside the child, so it has entered.
		bool wasInside = c->Contains(at.X - dx, at.Y - dy);
		if (inside)
		{
			c->OnMouseMovedInside(at.X, at.Y, dx, dy);
			// OnMouseMovedInside may have deleted the child, so the list is checked before the
			// child is called again.
			if (!wasInside && Unchanged(token, version))
				c->OnMouseEnter(at.X, at.Y);
		}
		else if (wasInside)
			c->OnMouseLeave(at.X, at.Y);
		// Checked before the loop condition or the panel's hook can use a panel that a handler
		// deleted.
		if (!Unchanged(token, version))
			return;
	}
	PanelOnMouseMovedInside(x, y, dx, dy);
}

void Panel::OnMouseEnter(int x, int y)
{
	hasMouse = true;
	PanelOnMouseEnter(x, y);
}

void Panel::OnMouseLeave(int x, int y)
{
	// Children are not told here; their own leave calls come from OnMouseMovedInside.
	hasMouse = false;
	PanelOnMouseLeave(x, y);
}

void Panel::OnMouseDown(int x, int y, unsigned button)
{
	HookThenChildren([&] { PanelOnMouseDown(x, y, button); }, [&](Component* c) { c->OnMouseDown(x, y, button); });
}

void Panel::OnMouseUp(int x, int y, unsigned button)
{
	HookThenChildren([&] { PanelOnMouseUp(x, y, button); }, [&](Component* c) { c->OnMouseUp(x, y, button); });
}

void Panel::OnMouseClick(int x, int y, unsigned button)
{
	// The focus moves first: the handler may delete the child or the panel.
	if (Component* c = ChildAt(x, y))
	{
		if (parentWindow)
			parentWindow->FocusComponent(c);
		Point at = ChildPoint(c, x, y);
		c->OnMouseClick(at.X, at.Y, button);
		return;
	}
	// A click that hits no child gives the focus to the panel itself, and only such a click
	// reaches the hook.
	if (parentWindow)
		parentWindow->FocusComponent(this);
	PanelOnMouseClick(x, y, button);
}

void Panel::OnMouseUnclick(int x, int y, unsigned button)
{
	// The child is looked up afresh, so it need not be the one that was clicked.
	if (Component* c = ChildAt(x, y))
	{
		Point at = ChildPoint(c, x, y);
		c->OnMouseUnclick(at.X, at.Y, button);
	}
	else
		PanelOnMouseUnclick(x, y, button);
}

void Panel::OnMouseWheel(int x, int y, int delta)
{
	HookThenChildren([&] { PanelOnMouseWheel(x, y, delta); },
	                 [&](Component* c)
	                 {
		                 Point at = ChildPoint(c, x, y);
		                 c->OnMouseWheel(at.X, at.Y, delta);
	                 });
}

void Panel::OnMouseWheelInside(int x, int y, int delta)
{
	ListToken token = Token();
	unsigned version = *token;
	// The hook runs before the child is looked up, so a content offset it changes already decides
	// which child gets the wheel.
	PanelOnMouseWheelInside(x, y, delta);
	if (!Unchanged(token, version))
		return;
	if (Component* c = ChildAt(x, y))
	{
		Point at = ChildPoint(c, x, y);
		c->OnMouseWheelInside(at.X, at.Y, delta);
	}
}

void Panel::OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt)
{
	// Keys stop at the hook and are not handed to the children.
	PanelOnKeyPress(key, character, shift, ctrl, alt);
}

void Panel::OnKeyRelease(int key, std::uint16_t character, bool shift, bool ctrl, bool alt)
{
	PanelOnKeyRelease(key, character, shift, ctrl, alt);
}

// The hooks do nothing by default, so an override need not call the base version.
void Panel::PanelTick(float) {}

void Panel::PanelDraw(const Point&) {}

void Panel::PanelOnMouseHover(int, int) {}

void Panel::PanelOnMouseMoved(int, int, int, int) {}

void Panel::PanelOnMouseMovedInside(int, int, int, int) {}

void Panel::PanelOnMouseEnter(int, int) {}

void Panel::PanelOnMouseLeave(int, int) {}

void Panel::PanelOnMouseDown(int, int, unsigned) {}

void Panel::PanelOnMouseUp(int, int, unsigned) {}

void Panel::PanelOnMouseClick(int, int, unsigned) {}

void Panel::PanelOnMouseUnclick(int, int, unsigned) {}

void Panel::PanelOnMouseWheel(int, int, int) {}

void Panel::PanelOnMouseWheelInside(int, int, int) {}

void Panel::PanelOnKeyPress(int, std::uint16_t, bool, bool, bool) {}

void Panel::PanelOnKeyRelease(int, std::uint16_t, bool, bool, bool) {}

} // namespace ui
