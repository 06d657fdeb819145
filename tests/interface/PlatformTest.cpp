// The clipboard over the platform's system clipboard with the program's own copy, and the
// headless platform that answers while no shell is installed.

#include "FakePlatform.h"
#include "Recording.h"
#include "interface/Clipboard.h"
#include "interface/WindowManager.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace
{

// GetClipboardText hands over a C string that the caller must release with free, so it is copied
// first. The copy also needs a pointer that is not null, even when the clipboard is empty.
std::string Taken()
{
	char* text = GetClipboardText();
	std::string copy = text;
	std::free(text);
	return copy;
}

TEST(ClipboardTest, ReadsTheSystemClipboardAndFallsBackOnTheProgramsOwnCopy)
{
	FakePlatform platform;
	EXPECT_EQ(Taken(), "") << "nothing was ever put there";

	SetClipboardText("first");
	EXPECT_EQ(platform.clipboard, "first");
	EXPECT_EQ(Taken(), "first");

	platform.clipboard = "from another program";
	EXPECT_EQ(Taken(), "from another program");

	platform.clipboardWorks = false;
	SetClipboardText("second");
	EXPECT_EQ(Taken(), "second") << "an unreadable clipboard gives the program's own last copy";

	// The system clipboard is still unreadable here, so the empty result shows that null empties
	// the program's own copy.
	SetClipboardText(nullptr);
	EXPECT_EQ(Taken(), "");
}

TEST(HeadlessPlatformTest, ItsNestedLoopTicksTheStackUntilABreak)
{
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	EventLog log;
	RecordingWindow window(log, "w", {0, 0}, {10, 10});
	int ticks = 0;
	window.on["OnTick"] = [&]
	{
		// The break is asked for within the third tick, and the loop ends without a fourth.
		if (++ticks == 3)
			manager.Break();
	};

	ui::CurrentPlatform().RunMainLoop(); // not running yet: returns at once
	EXPECT_EQ(ticks, 0);

	manager.Begin(629, 424);
	manager.ShowWindow(&window);
	ui::CurrentPlatform().RunMainLoop();
	EXPECT_EQ(ticks, 3);
	// The request is used up by the loop it ended, so it does not linger.
	EXPECT_FALSE(manager.BreakRequested());
	// The window is a local variable, while the manager is a singleton that outlives this test, so
	// it must leave the stack first.
	manager.CloseWindow();
	manager.Exit();

	EXPECT_EQ(ui::CurrentPlatform().DesktopSize(), ui::Point(1280, 1024));
	std::uint64_t before = ui::CurrentPlatform().ElapsedMilliseconds();
	// Both readings may fall in the same millisecond, hence not strictly greater.
	EXPECT_GE(ui::CurrentPlatform().ElapsedMilliseconds(), before);
}

} // namespace
