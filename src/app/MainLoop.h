#pragma once
// The main loop: each pass drains the input into the window manager, ticks and draws the top
// window, paces the frame to the FPS limit, ticks the online client every 250 ms, applies a
// change of scale or full screen, and shows the frame. The blocking dialogs run the same loop
// nested, from inside an event handler of the outer one.
//
// The loop sees the platform only through LoopHost, so it runs the same over SDL and over a
// test's fake clock and event queue.

#include "graphics/Pixel.h"

#include <cstdint>
#include <functional>

namespace ui
{
class WindowManager;
}

// One input event, already in the toolkit's terms: SDL 1.2 key numbers with the typed
// character and the left-hand modifiers, mouse positions on the 629 x 424 surface, SDL 1.2
// button numbers (the wheel comes as its own steps).
struct ShellEvent
{
	enum class Type
	{
		KeyPress,
		KeyRelease,
		MouseMove,
		MouseDown,
		MouseUp,
		MouseWheel,
		Quit
	};

	Type type = Type::Quit;
	int key = 0;
	std::uint16_t character = 0;
	bool shift = false;
	bool ctrl = false;
	bool alt = false;
	int x = 0;
	int y = 0;
	unsigned button = 0;
	int delta = 0; // +1 or -1 per wheel step
};

class LoopHost
{
public:
	virtual ~LoopHost() = default;
	// The next waiting event; false when there is none.
	virtual bool PollEvent(ShellEvent& event) = 0;
	// Milliseconds since start, from a monotonic clock.
	virtual std::uint64_t Ticks() = 0;
	virtual void Delay(std::uint32_t milliseconds) = 0;
	// Gives the window the scale and full-screen state; false when that failed and the old
	// mode is still in place.
	virtual bool SetVideoMode(int scale, bool fullscreen) = 0;
	// Shows the 629 x 424 frame.
	virtual void Present(const pixel* frame) = 0;
};

class MainLoop
{
public:
	// The scale and full-screen state the window was opened with.
	MainLoop(ui::WindowManager& manager, LoopHost& host, int scale, bool fullscreen);

	// Runs passes while the window manager runs; returns early when a break is requested,
	// clearing it. Re-entrant: the two frame-time averages belong to each call.
	void Run();

	// Called every 250 ms, at most, for the online client's polling.
	std::function<void()> ClientTick;

	int CurrentScale() const { return currentScale; }
	bool CurrentFullscreen() const { return currentFullscreen; }

	static constexpr std::uint64_t ClientTickInterval = 250;

private:
	void Dispatch(const ShellEvent& event);
	void Quit();
	void ApplyVideoMode();

	ui::WindowManager& manager;
	LoopHost& host;
	int currentScale;
	bool currentFullscreen;
	std::uint64_t lastClientTick = 0; // shared by nested runs
};

// The program's loop, for the nested runs of blocking dialogs and scripts.
void InstallMainLoop(MainLoop* loop);
// Runs the installed loop (nothing when none is installed).
void RunMainLoop();
