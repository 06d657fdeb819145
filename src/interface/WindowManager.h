#pragma once
// The process-wide stack of windows that the main loop drives. Only the top window gets
// input, ticks and draws. Showing a window pushes the current top window down and freezes a
// copy of the screen as the new window's backdrop, which darkens over 20 ticks; closing the
// top window brings back the one below with its own backdrop and tells it how the mouse moved
// meanwhile. The manager also holds the drawing surface, the frame-rate figures, the scale and
// full-screen wishes that the main loop applies, the quit policy and the mouse state.
//
// Work of a covered window that must not wait for the windows above it to go (a task whose
// end should be heard below the dialogue it raised) runs through a covered tick: one function
// per window, called at every Tick after the top window's, only while its window waits below
// the top.
//
// The manager does not own the windows it shows: whoever closes a window deletes it (dialogs
// delete themselves). Only at process exit does it delete those still shown.

#include "common/Point.h"
#include "common/Singleton.h"
#include "graphics/Pixel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Graphics;

namespace ui
{

class Window;

class WindowManager : public Singleton<WindowManager>
{
public:
	// Public so that tests can build managers of their own; the program uses Instance.
	WindowManager();
	~WindowManager() override;

	// Makes w the top window; a window at (-1, -1) is centred first, per axis.
	void ShowWindow(Window* w);
	// Takes the top window off the screen (neither deleted nor told) and brings back the one
	// below; true when there was none below.
	bool CloseWindow();
	Window* GetTopWindow() const { return topWindow; }
	// How many windows wait below the top window.
	size_t WindowsBelowTop() const { return windowStack.size(); }

	void Begin(int width, int height);
	// Ends the main loop and every nested loop after their current pass.
	void Exit();
	// Ends the innermost running loop.
	void Break();
	void UnBreak();
	bool Running() const { return isRunning; }
	bool BreakRequested() const { return breakRequested; }
	void SetFps(float fps);
	void SetMaxSize(int width, int height);

	// Once per pass of the main loop: the top window's tick, then the covered ticks.
	void Tick();

	// Gives the window a covered tick, in place of one it had; they run in the order in which
	// their windows first got one. The window takes it away before it is deleted (a window
	// deleted while shown loses it too).
	void SetCoveredTick(Window* owner, std::function<void()> tick);
	void StopCoveredTick(Window* owner);
	void Draw();

	// Input in screen coordinates, already divided by the scale.
	void onMouseMove(int x, int y);
	void onMouseClick(int x, int y, unsigned button);
	void onMouseUnclick(int x, int y, unsigned button);
	void onMouseWheel(int x, int y, int delta);
	void onKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt);
	void onKeyRelease(int key, std::uint16_t character, bool shift, bool ctrl, bool alt);

	float FpsLimit = 60;          // 2 or less: no cap
	Graphics* graphics = nullptr; // the drawing surface; start-up owns it
	int Scale = 1;                // 1 or 2; the main loop applies a change
	bool Fullscreen = false;
	int FrameIndex = 0;   // advanced by every Draw, modulo 7200
	float Dt = 1;         // the time step of the top window's tick
	float Fps = 60;       // the measured frame rate
	bool FastQuit = true; // a quit request ends the program at once
	// The elapsed-time clock read at every tick, in milliseconds; the script watchdog also
	// sets it before each script run and measures its limit from it.
	std::uint64_t LuaHookStartClock = 0;
	// One bit per held button: button n is bit n - 1.
	int mouseButtons = 0;
	int mouseX = 0;
	int mouseY = 0;
	int Width = 0;
	int Height = 0;
	int MaxWidth = 0;
	int MaxHeight = 0;

	static constexpr int FrameIndexPeriod = 7200;

private:
	friend class Window;
	using Backdrop = std::unique_ptr<pixel[]>;

	// A window deleted while shown is taken off first, so that nothing points at it.
	void ForgetWindow(Window* w);
	Backdrop CopyOfScreen() const;
	void RunCoveredTicks();

	int prevMouseX = 0;
	int prevMouseY = 0;
	Backdrop backdrop; // the screen as it was when the top window was shown
	float fadeLevel = 1;
	bool isRunning = false;
	bool breakRequested = false;
	Window* topWindow = nullptr;
	// The windows below the top, most recent last, each with the backdrop it was shown over
	// (none for the first) and the mouse position at the moment it lost the top.
	std::vector<Window*> windowStack;
	std::vector<Backdrop> backdropStack;
	std::vector<Point> mouseStack;
	std::vector<std::pair<Window*, std::function<void()>>> coveredTicks;
};

} // namespace ui
