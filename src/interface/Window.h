#pragma once
// The base of every screen and dialog. A window owns its components and turns the window
// manager's events into component events: the topmost usable component under the mouse gets
// the click (hit tests run from the last component added to the first), every usable
// component sees every press, release, move and wheel step, and the focused one gets the
// keys. After the components the window's own hooks run.
//
// Three flags steer a dispatch. `halt` ends the loop over components that is running (set by
// RemoveComponent, Halt and SelfDestruct, so a loop never walks a list that changed under
// it); `stop` skips the window's own hook; `destruct` deletes the window once the dispatcher
// that is running returns. `halt` and `stop` are cleared only at the end of DoTick.

#include "common/Point.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ui
{

class Button;
class Component;
class WindowManager;

class Window
{
public:
	enum ExitMethod
	{
		MouseOutside = 0,
		Escape = 1
	};
	enum OkayMethod
	{
		Enter = 0
	};

	// A coordinate of -1 makes ui::WindowManager::ShowWindow centre the window on that axis.
	Window(Point position, Point size);
	// Deletes every component it owns and lets go of the others (see Component::ownedByWindow).
	virtual ~Window();
	Window(const Window&) = delete;
	Window& operator=(const Window&) = delete;

	virtual void ToolTip(Component* sender, Point position, std::string text);

	virtual void DoInitialized();
	virtual void DoExit();
	virtual void DoTick(float dt);
	virtual void DoDraw();
	virtual void DoFocus();
	virtual void DoBlur();
	// Screen coordinates, like the window's own mouse hooks.
	virtual void DoMouseMove(int x, int y, int dx, int dy);
	virtual void DoMouseDown(int x, int y, unsigned button);
	virtual void DoMouseUp(int x, int y, unsigned button);
	virtual void DoMouseWheel(int x, int y, int delta);
	virtual void DoKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt);
	virtual void DoKeyRelease(int key, std::uint16_t character, bool shift, bool ctrl, bool alt);

	virtual void OnInitialized();
	virtual void OnExit();
	virtual void OnTick(float dt);
	virtual void OnDraw();
	virtual void OnFocus();
	virtual void OnBlur();
	// Presses cancelButton, unless the request came from a press outside the window.
	virtual void OnTryExit(ExitMethod method);
	// Presses okayButton.
	virtual void OnTryOkay(OkayMethod method);
	virtual void OnMouseMove(int x, int y, int dx, int dy);
	virtual void OnMouseDown(int x, int y, unsigned button);
	virtual void OnMouseUp(int x, int y, unsigned button);
	virtual void OnMouseWheel(int x, int y, int delta);
	virtual void OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt);
	virtual void OnKeyRelease(int key, std::uint16_t character, bool shift, bool ctrl, bool alt);

	// A request from outside the window's own input to close it, as the quit request of the
	// main loop makes: OnTryExit with the method, through the same close path as Escape, with
	// a self-destruction it asks for carried out afterwards.
	void DoTryExit(ExitMethod method);

	// Takes the component (and, when it is ownedByWindow, its ownership), unless it already
	// belongs to a window.
	void AddComponent(Component* c);
	// Takes the component out of the list without deleting it; it keeps its window pointer.
	void RemoveComponent(Component* c);
	void FocusComponent(Component* c);
	bool IsFocused(const Component* c) const;
	// Ends the running loop over components and skips the window's own hooks until the
	// next tick.
	void Halt();
	// Like Halt, and the window deletes itself when the dispatcher that is running returns.
	void SelfDestruct();

	Point Position;
	Point Size;
	Button* okayButton = nullptr;
	Button* cancelButton = nullptr;

protected:
	std::vector<Component*> components; // owned; later ones lie on top
	Component* focusedComponent = nullptr;
	bool halt = false;
	bool destruct = false;
	bool stop = false;

private:
	friend class WindowManager;
	class Dispatch;

	Component* TopmostAt(int x, int y, bool usableOnly) const;
	// The manager the window is shown in while it is on its stack, so that a window deleted
	// while still shown can be taken off first.
	WindowManager* shownBy = nullptr;
	// Dispatchers running for this window; a nested main loop can run one inside another.
	int dispatchDepth = 0;
};

} // namespace ui
