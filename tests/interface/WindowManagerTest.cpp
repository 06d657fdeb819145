// The window stack: showing and closing with focus, blur and the mouse replay, centring,
// backdrops and their fade, the held-button record, the frame counter and the time step,
// windows deleted while still shown, and the covered ticks of windows below the top.

#include "interface/WindowManager.h"
#include "FakePlatform.h"
#include "Recording.h"

#include "graphics/Graphics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

constexpr ui::Point FULL_SCREEN(Graphics::WIDTH, Graphics::HEIGHT);

class WindowManagerTest : public testing::Test
{
protected:
	WindowManagerTest()
	{
		manager.graphics = &graphics;
		manager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
	}
	// The test's windows are its own: take them off before the manager would delete them.
	~WindowManagerTest() override
	{
		while (!manager.CloseWindow())
		{
		}
	}

	// A window that the test deletes itself unless the manager does.
	RecordingWindow* Make(const std::string& name, ui::Point position, ui::Point size)
	{
		windows.emplace_back(new RecordingWindow(log, name, position, size));
		return windows.back().get();
	}
	void Paint(pixel colour)
	{
		std::fill(graphics.pixels, graphics.pixels + Graphics::WIDTH * Graphics::HEIGHT, colour);
	}
	pixel At(int x, int y) const { return graphics.pixels[y * Graphics::WIDTH + x]; }

	FakePlatform platform;
	Graphics graphics;
	EventLog log;
	// Declared after the log and before the manager, so that the manager goes first and the
	// windows after it, whoever deletes them.
	std::vector<std::unique_ptr<RecordingWindow>> windows;
	ui::WindowManager manager;
};

TEST_F(WindowManagerTest, WindowsMadeAtMinusOneAreCentredPerAxis)
{
	struct Case
	{
		ui::Point position, size, shownAt;
	};
	const Case cases[] = {
	    {{-1, -1}, {200, 100}, {214, 162}}, {{-1, 5}, {201, 100}, {214, 5}},    {{7, -1}, {10, 11}, {7, 206}},
	    {{0, 0}, {10, 10}, {0, 0}},         {{-1, -1}, {700, 500}, {-35, -38}},
	};
	for (const Case& c : cases)
	{
		RecordingWindow* w = Make("w", c.position, c.size);
		manager.ShowWindow(w);
		EXPECT_EQ(w->Position, c.shownAt);
		manager.CloseWindow();
	}
}

TEST_F(WindowManagerTest, OnlyTheTopOfThreeWindowsGetsInputAndClosingGoesBackDownTheStack)
{
	RecordingWindow* a = Make("a", {0, 0}, FULL_SCREEN);
	RecordingWindow* b = Make("b", {10, 10}, {100, 100});
	RecordingWindow* c = Make("c", {20, 20}, {100, 100});
	manager.onMouseMove(5, 5);
	manager.ShowWindow(a);
	manager.ShowWindow(b); // a loses the top with the mouse at (5, 5)
	manager.onMouseMove(50, 60);
	manager.ShowWindow(c); // b loses it at (50, 60)
	EXPECT_THAT(log, ElementsAre("a.OnBlur", "b.OnMouseMove 50,60,45,55", "b.OnBlur"));
	EXPECT_EQ(manager.GetTopWindow(), c);

	log.clear();
	manager.onKeyPress('k', 'k', false, false, false);
	manager.onMouseClick(30, 30, 1);
	manager.onMouseUnclick(30, 30, 1);
	manager.onMouseWheel(30, 30, 1);
	manager.onKeyRelease('k', 0, false, false, false);
	manager.onMouseMove(70, 80);
	EXPECT_THAT(log, ElementsAre("c.OnKeyPress 107", "c.OnMouseDown 30,30,1", "c.OnMouseUp 30,30,1",
	                             "c.OnMouseWheel 30,30,1", "c.OnKeyRelease 107", "c.OnMouseMove 70,80,20,20"));

	// Each window comes back with the way the mouse went while it was covered.
	log.clear();
	EXPECT_FALSE(manager.CloseWindow());
	EXPECT_EQ(manager.GetTopWindow(), b);
	EXPECT_FALSE(manager.CloseWindow());
	EXPECT_EQ(manager.GetTopWindow(), a);
	EXPECT_THAT(log, ElementsAre("b.OnFocus", "b.OnMouseMove 70,80,20,20", "a.OnFocus", "a.OnMouseMove 70,80,65,75"));

	// The next move's distance starts where the replay left off.
	log.clear();
	manager.onMouseMove(71, 80);
	EXPECT_THAT(log, ElementsAre("a.OnMouseMove 71,80,1,0"));

	EXPECT_TRUE(manager.CloseWindow());
	EXPECT_EQ(manager.GetTopWindow(), nullptr);
	EXPECT_TRUE(manager.CloseWindow());
	log.clear();
	manager.onKeyPress('k', 'k', false, false, false); // nobody to tell
	manager.Tick();
	manager.Draw();
	EXPECT_THAT(log, IsEmpty());
}

TEST_F(WindowManagerTest, ASmallWindowShowsTheDarkeningScreenBehindItAndAFullScreenOneDoesNot)
{
	manager.ShowWindow(Make("base", {0, 0}, FULL_SCREEN));
	Paint(0xFFFFFF); // the last frame drawn before the dialog opens
	RecordingWindow* dialog = Make("dialog", {100, 100}, {50, 50});
	manager.ShowWindow(dialog);

	manager.Draw();
	EXPECT_EQ(At(0, 0), 0xFFFFFFu);

	// Every tick darkens the backdrop by alpha-5 black, exactly 20 times.
	pixel expected = 0xFFFFFF;
	for (int tick = 1; tick <= 30; ++tick)
	{
		manager.Tick();
		if (tick <= 20)
			expected = BlendedPixel(expected, 0, 0, 0, 5);
		manager.Draw();
		EXPECT_EQ(At(0, 0), expected) << "after tick " << tick;
	}
	EXPECT_NE(expected, 0xFFFFFFu);

	RecordingWindow* cover = Make("cover", {0, 0}, FULL_SCREEN);
	manager.ShowWindow(cover);
	manager.Draw();
	EXPECT_EQ(At(0, 0), 0u);
	EXPECT_EQ(At(628, 423), 0u);
}

TEST_F(WindowManagerTest, ClosingAWindowBringsBackTheBackdropTakenWhenTheOneBelowWasShown)
{
	manager.ShowWindow(Make("base", {0, 0}, FULL_SCREEN));
	Paint(0x0000FF);
	manager.ShowWindow(Make("a", {10, 10}, {20, 20}));
	Paint(0x00FF00);
	manager.ShowWindow(Make("b", {40, 40}, {20, 20}));
	manager.Draw();
	EXPECT_EQ(At(0, 0), 0x00FF00u);

	manager.CloseWindow();
	manager.Draw();
	EXPECT_EQ(At(0, 0), 0x0000FFu);

	manager.CloseWindow(); // the first window had no backdrop
	Paint(0x123456);
	manager.Draw();
	EXPECT_EQ(At(0, 0), 0u);
}

TEST_F(WindowManagerTest, EachMouseButtonIsHeldOnItsOwn)
{
	manager.onMouseClick(1, 1, 1); // left
	manager.onMouseClick(1, 1, 3); // right
	manager.onMouseUnclick(1, 1, 3);
	EXPECT_NE(manager.mouseButtons, 0) << "the left button is still down";
	manager.onMouseClick(1, 1, 2);
	manager.onMouseUnclick(1, 1, 1);
	EXPECT_NE(manager.mouseButtons, 0) << "the middle button is still down";
	manager.onMouseUnclick(1, 1, 2);
	EXPECT_EQ(manager.mouseButtons, 0);

	// Buttons without a bit of their own change nothing.
	manager.onMouseClick(1, 1, 0);
	manager.onMouseClick(1, 1, 99);
	EXPECT_EQ(manager.mouseButtons, 0);
}

TEST_F(WindowManagerTest, TheFrameIndexWrapsAfter7200Draws)
{
	for (int i = 0; i < 7199; ++i)
		manager.Draw();
	EXPECT_EQ(manager.FrameIndex, 7199);
	manager.Draw();
	EXPECT_EQ(manager.FrameIndex, 0);
}

TEST_F(WindowManagerTest, TheTimeStepIsTheLimitOverTheMeasuredRate)
{
	struct Case
	{
		float limit, fps, dt;
	};
	const Case cases[] = {{60, 30, 2}, {60, 120, 0.5f}, {2, 30, 1}, {0, 500, 1}};
	for (const Case& c : cases)
	{
		manager.FpsLimit = c.limit;
		manager.SetFps(c.fps);
		EXPECT_FLOAT_EQ(manager.Fps, c.fps);
		EXPECT_FLOAT_EQ(manager.Dt, c.dt) << "limit " << c.limit << ", " << c.fps << " fps";
	}
}

TEST_F(WindowManagerTest, EveryTickReadsTheElapsedClockAndTicksTheTopWindow)
{
	manager.ShowWindow(Make("w", {0, 0}, {10, 10}));
	platform.now = 123456789012;
	manager.Tick();
	EXPECT_EQ(manager.LuaHookStartClock, 123456789012u);
	EXPECT_THAT(log, ElementsAre("w.OnTick"));
}

TEST_F(WindowManagerTest, AWindowDeletedWhileShownIsTakenOffTheStackFirst)
{
	RecordingWindow* a = Make("a", {0, 0}, FULL_SCREEN);
	RecordingWindow* b = Make("b", {5, 5}, {50, 50});
	RecordingWindow* c = Make("c", {6, 6}, {50, 50});
	manager.ShowWindow(a);
	manager.ShowWindow(b);
	manager.ShowWindow(c);

	windows[1].reset(); // b, in the middle of the stack
	log.clear();
	windows[2].reset(); // c, the top: a comes back as if c had been closed
	EXPECT_THAT(log, ElementsAre("c.Deleted", "a.OnFocus", "a.OnMouseMove 0,0,0,0"));
	EXPECT_EQ(manager.GetTopWindow(), a);
	EXPECT_TRUE(manager.CloseWindow());
}

TEST_F(WindowManagerTest, ACoveredTickRunsAfterTheTopWindowsTickOnlyWhileItsWindowIsCovered)
{
	RecordingWindow* a = Make("a", {0, 0}, FULL_SCREEN);
	RecordingWindow* b = Make("b", {5, 5}, {50, 50});
	RecordingWindow* c = Make("c", {6, 6}, {50, 50});
	manager.SetCoveredTick(a, [&] { log.push_back("a covered"); });
	manager.SetCoveredTick(b, [&] { log.push_back("b covered"); });
	manager.SetCoveredTick(c, [&] { log.push_back("c covered"); });
	manager.ShowWindow(a);
	manager.ShowWindow(b);
	log.clear();
	manager.Tick();
	EXPECT_THAT(log, ElementsAre("b.OnTick", "a covered")) << "not the top window's, nor one not shown";

	manager.ShowWindow(c);
	log.clear();
	manager.Tick();
	EXPECT_THAT(log, ElementsAre("c.OnTick", "a covered", "b covered"));

	// A tick that deletes the window of a later one: that one no longer runs.
	manager.SetCoveredTick(a,
	                       [&]
	                       {
		                       log.push_back("a covered");
		                       windows[1].reset();
	                       });
	log.clear();
	manager.Tick();
	EXPECT_THAT(log, ElementsAre("c.OnTick", "a covered", "b.Deleted"));

	manager.StopCoveredTick(a);
	log.clear();
	manager.Tick();
	EXPECT_THAT(log, ElementsAre("c.OnTick"));
}

TEST(WindowManagerExitTest, TheManagerDeletesTheWindowsStillShownTopFirst)
{
	EventLog log;
	auto* bottom = new RecordingWindow(log, "bottom", {0, 0}, {1, 1});
	auto* middle = new RecordingWindow(log, "middle", {0, 0}, {1, 1});
	auto* top = new RecordingWindow(log, "top", {0, 0}, {1, 1});
	{
		ui::WindowManager manager;
		manager.ShowWindow(bottom);
		manager.ShowWindow(middle);
		manager.ShowWindow(top);
		log.clear();
	}
	EXPECT_THAT(log, ElementsAre("top.Deleted", "middle.Deleted", "bottom.Deleted"));
}

} // namespace
