#pragma once
// What the toolkit needs of the program's shell and cannot do itself: the elapsed-time clock,
// the system clipboard, the keyboard's modifier state, running the main loop nested (for the
// blocking dialogs and the script watchdog) and the size of the desktop. The shell installs
// its implementation at start-up; until then, and in tests that install nothing, a headless
// one answers (a steady clock, no system clipboard, no modifiers, a nested loop that ticks
// and draws the window stack without input).

#include "common/Point.h"

#include <cstdint>
#include <string>

namespace ui
{

class Platform
{
public:
	virtual ~Platform() = default;

	// Milliseconds since the program started, from a monotonic clock.
	virtual std::uint64_t ElapsedMilliseconds() = 0;

	// Puts the text on the system clipboard; false when it cannot be written.
	virtual bool PutClipboardText(const char* text) = 0;
	// The system clipboard's text; false when it holds none or cannot be read.
	virtual bool TakeClipboardText(std::string& text) = 0;

	// The modifier keys held now, as SDL 1.2's KMOD bits (left Shift 0x0001, left Ctrl
	// 0x0040, left Alt 0x0100, and the rest of that set).
	virtual int ModifierState() = 0;

	// Runs the main loop from inside an event handler until the window manager stops
	// running or a break is requested.
	virtual void RunMainLoop() = 0;

	// The desktop's size in pixels.
	virtual Point DesktopSize() = 0;
};

// The installed platform, or the headless one.
Platform& CurrentPlatform();
// Installs the shell's platform (not owned); null goes back to the headless one.
void InstallPlatform(Platform* platform);

} // namespace ui
