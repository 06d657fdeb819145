// The window's dispatchers: who of its components gets an event, in which order, and when the
// window's own hooks and its deferred self-destruction run.
#include "interface/Window.h"
#include "interface/Button.h"
#include "interface/Component.h"
#include "interface/WindowManager.h"

#include <algorithm>

namespace ui
{

namespace
{

constexpr int KEY_ESCAPE = 27;
constexpr int KEY_RETURN = 13;
constexpr int KEY_KEYPAD_ENTER = 271;

WindowManager& Manager()
{
	return Singleton<WindowManager>::Instance();
}

} // namespace

// Marks one running dispatcher. When the outermost one for the window returns and the window
// asked to be destroyed, it is deleted: a handler that closes its window while a dispatcher
// further out (around a nested main loop) still runs on it never leaves that one holding a
// deleted window.
class Window::Dispatch
{
public:
	// Each dispatcher makes this its first local variable, so it is destroyed last, after the
	// final use of the window's members.
	explicit Dispatch(Window& window) : window(window) { ++window.dispatchDepth; }
	~Dispatch()
	{
		// With a key press running a nested loop, the depth is 2 during the inner tick. The tick's
		// end brings it to 1 and deletes nothing; the key press's end brings it to 0 and deletes
		// the window.
		if (--window.dispatchDepth == 0 && window.destruct)
			delete &window;
	}
	Dispatch(const Dispatch&) = delete;
	Dispatch& operator=(const Dispatch&) = delete;

private:
	Window& window;
};

Window::Window(Point position, Point size) : Position(position), Size(size) {}

Window::~Window()
{
	// Comes first, so the manager has let go of the window before its components are destroyed.
	if (shownBy)
		shownBy->ForgetWindow(this);
	// A component's destructor may still reach for its window; the list it would change is
	// already set aside.
	std::vector<Component*> owned;
	owned.swap(components);
	for (Component* c : owned)
	{
		// Cleared before the component goes, so later destructors that ask IsFocused are not
		// compared with a deleted one.
		if (focusedComponent == c)
			focusedComponent = nullptr;
		// A component the window does not own survives. Its pointer is cleared, which also lets
		// AddComponent take it again.
		if (c->ownedByWindow)
			delete c;
		else
			c->parentWindow = nullptr;
	}
}

void Window::ToolTip(Component*, Point, std::string) {}

// This and the exit, focus and blur calls open no Dispatch. A SelfDestruct from their hooks, when
// no dispatcher is running, is carried out as the next one ends.
void Window::DoInitialized()
{
	OnInitialized();
}

void Window::DoExit()
{
	OnExit();
}

void Window::DoFocus()
{
	OnFocus();
}

void Window::DoBlur()
{
	OnBlur();
}

// Takes window coordinates and searches from the top down. With usableOnly, an unusable component
// lets the hit fall through to the one below. While halt is set nothing is found.
Component* Window::TopmostAt(int x, int y, bool usableOnly) const
{
	for (int i = static_cast<int>(components.size()) - 1; i >= 0 && !halt; --i)
	{
		Component* c = components[i];
		if (usableOnly && !c->Usable())
			continue;
		if (c->Contains(x - c->Position.X, y - c->Position.Y))
			return c;
	}
	return nullptr;
}

void Window::DoTick(float dt)
{
	Dispatch dispatch(*this);
	WindowManager& manager = Manager();
	// Only the topmost hit hears of the hover. The mouse position is in screen coordinates here,
	// so each component's screen origin is subtracted.
	for (int i = static_cast<int>(components.size()) - 1; i >= 0 && !halt; --i)
	{
		Component* c = components[i];
		if (c->Locked)
			continue;
		Point origin = c->GetScreenPos();
		if (c->Contains(manager.mouseX - origin.X, manager.mouseY - origin.Y))
		{
			c->OnMouseHover(manager.mouseX - origin.X, manager.mouseY - origin.Y);
			break;
		}
	}
	// Index and size are read anew on each pass: a Tick that adds a component may move the
	// vector's storage, and the newcomer is still ticked in this pass.
	for (size_t i = 0; i < components.size() && !halt; ++i)
		components[i]->Tick(dt);
	// Cleared before OnTick, so the hook runs even after a component called Halt. A Halt from
	// OnTick itself lasts through the next tick's component loops. The destruct flag is left
	// standing.
	halt = false;
	stop = false;
	OnTick(dt);
}

void Window::DoDraw()
{
	Dispatch dispatch(*this);
	// Runs before the components, so whatever it draws lies beneath them. Drawing ignores halt and
	// stop.
	OnDraw();
	for (size_t i = 0; i < components.size(); ++i)
	{
		Component* c = components[i];
		if (c->Visible)
			c->Draw(Position + c->Position);
	}
}

void Window::DoMouseMove(int x, int y, int dx, int dy)
{
	Dispatch dispatch(*this);
	int lx = x - Position.X;
	int ly = y - Position.Y;
	for (int i = static_cast<int>(components.size()) - 1; i >= 0 && !halt; --i)
	{
		Component* c = components[i];
		if (!c->Usable())
			continue;
		int cx = lx - c->Position.X;
		int cy = ly - c->Position.Y;
		// Both tests are made before the first handler, which might delete the component. With its
		// left edge at 10, a move from 8 to 12 gives cx 2 and an earlier -2, so the mouse enters.
		bool wasInside = c->Contains(cx - dx, cy - dy);
		bool inside = c->Contains(cx, cy);
		c->OnMouseMoved(cx, cy, dx, dy);
		// Each step below checks halt first: a handler that removed (and perhaps deleted) its
		// component has set it.
		if (inside)
		{
			if (!halt)
				c->OnMouseMovedInside(cx, cy, dx, dy);
			if (!halt && !wasInside)
				c->OnMouseEnter(cx, cy);
		}
		else if (wasInside && !halt)
			c->OnMouseLeave(cx, cy);
	}
	if (!stop)
		OnMouseMove(x, y, dx, dy);
}

void Window::DoMouseDown(int x, int y, unsigned button)
{
	Dispatch dispatch(*this);
	int lx = x - Position.X;
	int ly = y - Position.Y;
	Component* clicked = TopmostAt(lx, ly, true);
	// Set before the click is delivered, so the handler can pass the focus on with FocusComponent.
	// A press on no component clears it.
	focusedComponent = clicked;
	if (clicked)
		clicked->OnMouseClick(lx - clicked->Position.X, ly - clicked->Position.Y, button);
	for (int i = static_cast<int>(components.size()) - 1; i >= 0 && !halt; --i)
	{
		// These are window coordinates, while OnMouseClick above gets the component's own.
		if (components[i]->Usable())
			components[i]->OnMouseDown(lx, ly, button);
	}
	if (!stop)
		OnMouseDown(x, y, button);
	// The right and bottom edges count as inside.
	if (x < Position.X || y < Position.Y || x > Position.X + Size.X || y > Position.Y + Size.Y)
		OnTryExit(MouseOutside);
}

void Window::DoMouseUp(int x, int y, unsigned button)
{
	Dispatch dispatch(*this);
	int lx = x - Position.X;
	int ly = y - Position.Y;
	// Goes to the component under the mouse now, which need not be the one that took the press.
	if (Component* released = TopmostAt(lx, ly, true))
		released->OnMouseUnclick(lx - released->Position.X, ly - released->Position.Y, button);
	for (int i = static_cast<int>(components.size()) - 1; i >= 0 && !halt; --i)
	{
		if (components[i]->Usable())
			components[i]->OnMouseUp(lx, ly, button);
	}
	if (!stop)
		OnMouseUp(x, y, button);
}

void Window::DoMouseWheel(int x, int y, int delta)
{
	Dispatch dispatch(*this);
	int lx = x - Position.X;
	int ly = y - Position.Y;
	// The topmost component under the mouse takes the step even when hidden or locked; then
	// nobody gets it as their own.
	Component* over = TopmostAt(lx, ly, false);
	if (over && over->Usable())
		over->OnMouseWheelInside(lx - over->Position.X, ly - over->Position.Y, delta);
	for (int i = static_cast<int>(components.size()) - 1; i >= 0 && !halt; --i)
	{
		Component* c = components[i];
		if (c->Usable())
			c->OnMouseWheel(lx - c->Position.X, ly - c->Position.Y, delta);
	}
	if (!stop)
		OnMouseWheel(x, y, delta);
}

void Window::DoKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt)
{
	Dispatch dispatch(*this);
	// A focused component that became unusable keeps the focus but gets no keys.
	if (focusedComponent && focusedComponent->Usable())
		focusedComponent->OnKeyPress(key, character, shift, ctrl, alt);
	if (!stop)
		OnKeyPress(key, character, shift, ctrl, alt);
	// Stands outside the check of stop, so a Halt from a key handler does not hold back Escape or
	// Enter.
	if (key == KEY_ESCAPE)
		OnTryExit(Escape);
	else if (key == KEY_RETURN || key == KEY_KEYPAD_ENTER)
		OnTryOkay(Enter);
}

void Window::DoKeyRelease(int key, std::uint16_t character, bool shift, bool ctrl, bool alt)
{
	Dispatch dispatch(*this);
	if (focusedComponent && focusedComponent->Usable())
		focusedComponent->OnKeyRelease(key, character, shift, ctrl, alt);
	if (!stop)
		OnKeyRelease(key, character, shift, ctrl, alt);
}

void Window::DoTryExit(ExitMethod method)
{
	// Lets a SelfDestruct called from OnTryExit take effect on return, as it would after a key
	// press.
	Dispatch dispatch(*this);
	OnTryExit(method);
}

void Window::OnInitialized() {}

void Window::OnExit() {}

void Window::OnTick(float) {}

void Window::OnDraw() {}

void Window::OnFocus() {}

void Window::OnBlur() {}

void Window::OnTryExit(ExitMethod method)
{
	if (method != MouseOutside && cancelButton)
		cancelButton->DoAction();
}

void Window::OnTryOkay(OkayMethod)
{
	if (okayButton)
		okayButton->DoAction();
}

void Window::OnMouseMove(int, int, int, int) {}

void Window::OnMouseDown(int, int, unsigned) {}

void Window::OnMouseUp(int, int, unsigned) {}

void Window::OnMouseWheel(int, int, int) {}

void Window::OnKeyPress(int, std::uint16_t, bool, bool, bool) {}

void Window::OnKeyRelease(int, std::uint16_t, bool, bool, bool) {}

void Window::AddComponent(Component* c)
{
	if (!c || c->parentWindow)
		return;
	c->parentWindow = this;
	components.push_back(c);
	const WindowManager& manager = Manager();
	int left = Position.X + c->Position.X;
	int top = Position.Y + c->Position.Y;
	// If the mouse already rests here, the next DoMouseMove finds it inside before and after and
	// reports no entry, so it is reported now. The edges are left out: left 20 and width 30 take
	// mouseX 21 to 49.
	if (manager.mouseX > left && manager.mouseX < left + c->Size.X && manager.mouseY > top &&
	    manager.mouseY < top + c->Size.Y)
		c->OnMouseEnter(manager.mouseX - left, manager.mouseY - top);
}

void Window::RemoveComponent(Component* c)
{
	auto found = std::find(components.begin(), components.end(), c);
	if (found == components.end())
		return;
	// Set even when no loop is running; the component loops are then skipped until DoTick clears
	// it.
	halt = true;
	if (focusedComponent == c)
		focusedComponent = nullptr;
	// Once off the list the component is no longer deleted by the destructor, so that falls to the
	// caller.
	components.erase(found);
}

void Window::FocusComponent(Component* c)
{
	focusedComponent = c;
}

bool Window::IsFocused(const Component* c) const
{
	return focusedComponent == c;
}

void Window::Halt()
{
	halt = true;
	stop = true;
}

void Window::SelfDestruct()
{
	halt = true;
	// Only a request: the window stays alive while the calling handler finishes. With no
	// dispatcher running, the next one to end deletes it.
	destruct = true;
	stop = true;
}

} // namespace ui
