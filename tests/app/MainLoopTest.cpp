// The main loop over a fake host: frame pacing with its two averages and the FPS limit, the
// client's tick every 250 ms, breaks and nested loops, the quit request, changes of video
// mode, and the input reaching the top window.

#include "app/MainLoop.h"

#include "graphics/Graphics.h"
#include "interface/FakePlatform.h"
#include "interface/Recording.h"
#include "interface/WindowManager.h"

#include <deque>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace
{

class FakeHost : public LoopHost
{
public:
	bool PollEvent(ShellEvent& event) override
	{
		if (events.empty())
			return false;
		event = events.front();
		events.pop_front();
		return true;
	}
	std::uint64_t Ticks() override { return now; }
	void Delay(std::uint32_t milliseconds) override
	{
		delays.push_back(milliseconds);
		now += milliseconds;
	}
	bool SetVideoMode(int scale, bool fullscreen) override
	{
		modes.emplace_back(scale, fullscreen);
		return modesWork;
	}
	void Present(const pixel*) override { ++presented; }

	std::deque<ShellEvent> events;
	std::uint64_t now = 0;
	std::vector<std::uint32_t> delays;
	std::vector<std::pair<int, bool>> modes;
	bool modesWork = true;
	int presented = 0;
};

ShellEvent Event(ShellEvent::Type type, int key = 0, int x = 0, int y = 0)
{
	ShellEvent event;
	event.type = type;
	event.key = key;
	event.character = static_cast<std::uint16_t>(key);
	event.x = x;
	event.y = y;
	event.button = 1;
	event.delta = 1;
	return event;
}

class MainLoopTest : public testing::Test
{
protected:
	MainLoopTest()
	{
		manager.graphics = &graphics;
		manager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
		manager.ShowWindow(&screen);
		// Each tick of the screen costs the next frame time, and the loop ends after the
		// last one.
		screen.on["OnTick"] = [this]
		{
			ticks.push_back(host.now);
			if (frameCosts.empty())
			{
				manager.Exit();
				return;
			}
			host.now += frameCosts.front();
			frameCosts.pop_front();
		};
	}
	~MainLoopTest() override
	{
		while (!manager.CloseWindow())
		{
		}
	}

	FakePlatform platform;
	Graphics graphics;
	EventLog log;
	RecordingWindow screen{log, "screen", {0, 0}, {Graphics::WIDTH, Graphics::HEIGHT}};
	ui::WindowManager manager;
	FakeHost host;
	MainLoop loop{manager, host, 1, false};
	std::deque<std::uint64_t> frameCosts;
	std::vector<std::uint64_t> ticks; // the clock at the start of each tick
};

TEST_F(MainLoopTest, AfterASlowFrameTheAverageKeepsTheLoopFromWaitingForAWhile)
{
	// 1000 / 60 = 16.67 ms per frame. The average frame time (0.2 new) decides the wait; the
	// shown rate comes from a slower average (0.05 new) of the time with the wait.
	frameCosts = {10, 100, 10, 10, 10};
	std::vector<float> fps;
	loop.ClientTick = nullptr;
	screen.on["OnDraw"] = [&] { fps.push_back(manager.Fps); };
	loop.Run();

	// Pass 1: average 2, waits 16.67 - 2 = 14.67, rounded to 15. Pass 2: 100 ms, average
	// 21.6, no wait. Passes 3 and 4: averages 19.28 and 17.42, still no wait. Pass 5:
	// average 15.94, waits 0.73, rounded to 1. The last pass, which ends the loop, takes no
	// time: average 12.75, waits 4.
	EXPECT_THAT(host.delays, ElementsAre(15u, 1u, 4u));
	// Frame times with the wait: 25, 100, 10, 10, 11.
	const float corrected[] = {1.25f, 6.1875f, 6.378125f, 6.55921875f, 6.7812578f};
	ASSERT_EQ(fps.size(), 6u); // one draw more, in the pass that ends the loop
	for (int pass = 0; pass < 5; ++pass)
		EXPECT_NEAR(fps[pass + 1], 1000 / corrected[pass], 0.01) << "after pass " << pass + 1;
	EXPECT_NEAR(manager.Dt, 60 / manager.Fps, 1e-6);
}

TEST_F(MainLoopTest, WithALimitOfTwoOrLessTheLoopNeverWaits)
{
	for (float limit : {2.0f, 0.0f, -5.0f})
	{
		manager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
		manager.FpsLimit = limit;
		frameCosts = {0, 1, 0};
		loop.Run();
		EXPECT_TRUE(host.delays.empty()) << "limit " << limit;
		EXPECT_EQ(manager.Dt, 1);
	}
}

TEST_F(MainLoopTest, TheClientIsTickedInTheFirstPassPast250MillisecondsAndThenEvery250AtMost)
{
	manager.FpsLimit = 0;
	frameCosts = std::deque<std::uint64_t>(8, 125); // passes start at 0, 125, 250, ... 875
	std::vector<std::uint64_t> clientTicks;
	loop.ClientTick = [&] { clientTicks.push_back(host.now - 125); };
	loop.Run();
	// 250 - 0 is not more than 250; 375 is. Then 625 - 375 is not, 750 - 375 is.
	EXPECT_THAT(clientTicks, ElementsAre(375u, 750u));
}

TEST_F(MainLoopTest, ABreakEndsOnlyTheInnermostLoopAndThePassItCameIn)
{
	RecordingWindow dialog(log, "dialog", {100, 100}, {50, 50});
	int dialogTicks = 0;
	dialog.on["OnTick"] = [&]
	{
		if (++dialogTicks == 3)
			manager.Break();
	};
	screen.on["OnKeyPress"] = [&]
	{
		manager.ShowWindow(&dialog);
		loop.Run(); // the blocking dialog's nested loop
		manager.CloseWindow();
		log.push_back("nested loop returned");
	};
	frameCosts = {5, 5};
	host.events.push_back(Event(ShellEvent::Type::KeyPress, 'd'));
	loop.Run();

	EXPECT_EQ(dialogTicks, 3);
	EXPECT_FALSE(manager.BreakRequested());
	EXPECT_NE(std::find(log.begin(), log.end(), "nested loop returned"), log.end());
	EXPECT_EQ(ticks.size(), 3u) << "the outer loop went on after the nested one";

	// A break that comes with the input ends the pass before the tick, draw and frame.
	manager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
	screen.on["OnKeyPress"] = [&] { manager.Break(); };
	host.events.push_back(Event(ShellEvent::Type::KeyPress, 'b'));
	int presented = host.presented;
	size_t ticked = ticks.size();
	loop.Run();
	EXPECT_EQ(host.presented, presented);
	EXPECT_EQ(ticks.size(), ticked);
	EXPECT_FALSE(manager.BreakRequested());
}

TEST_F(MainLoopTest, InputReachesTheTopWindow)
{
	host.events = {Event(ShellEvent::Type::MouseMove, 0, 10, 20), Event(ShellEvent::Type::MouseDown, 0, 11, 21),
	               Event(ShellEvent::Type::MouseUp, 0, 12, 22),   Event(ShellEvent::Type::MouseWheel, 0, 13, 23),
	               Event(ShellEvent::Type::KeyPress, 'a'),        Event(ShellEvent::Type::KeyRelease, 'a')};
	loop.Run();
	std::vector<std::string> input;
	for (const std::string& line : log)
	{
		if (line.find("OnTick") == std::string::npos && line.find("OnDraw") == std::string::npos)
			input.push_back(line);
	}
	EXPECT_THAT(input,
	            ElementsAre("screen.OnMouseMove 10,20,10,20", "screen.OnMouseDown 11,21,1", "screen.OnMouseUp 12,22,1",
	                        "screen.OnMouseWheel 13,23,1", "screen.OnKeyPress 97", "screen.OnKeyRelease 97"));
	EXPECT_EQ(host.presented, 1);
}

// A dialog that closes itself on Escape as the dialogs do: off the stack, deleted, and its
// nested loop ended.
class ClosingDialog : public RecordingWindow
{
public:
	ClosingDialog(EventLog& log, ui::WindowManager& manager)
	    : RecordingWindow(log, "dialog", {-1, -1}, {100, 50}), manager(manager)
	{
	}
	void OnTryExit(ExitMethod method) override
	{
		RecordingWindow::OnTryExit(method);
		if (manager.GetTopWindow() == this)
			manager.CloseWindow();
		SelfDestruct();
		manager.Break();
	}

private:
	ui::WindowManager& manager;
};

TEST_F(MainLoopTest, AQuitRequestWithoutFastQuitClosesADialogThroughItsOwnClosePath)
{
	manager.FastQuit = false;
	screen.on["OnKeyPress"] = [&]
	{
		manager.ShowWindow(new ClosingDialog(log, manager));
		loop.Run();
		log.push_back("nested loop returned");
	};
	host.events = {Event(ShellEvent::Type::KeyPress, 'd'), Event(ShellEvent::Type::Quit)};
	frameCosts = {1, 1};
	loop.Run();
	EXPECT_THAT(
	    std::vector<std::string>(log.begin() + 2, log.begin() + 6),
	    ElementsAre("dialog.OnTryExit Escape", "screen.OnFocus", "screen.OnMouseMove 0,0,0,0", "dialog.Deleted"));
	EXPECT_NE(std::find(log.begin(), log.end(), "nested loop returned"), log.end());
	EXPECT_EQ(manager.GetTopWindow(), &screen);
	EXPECT_EQ(ticks.size(), 3u) << "the program went on";

	// With only the screen left, the next request ends the program.
	manager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
	frameCosts = {1, 1, 1};
	host.events = {Event(ShellEvent::Type::Quit)};
	loop.Run();
	EXPECT_FALSE(manager.Running());
	EXPECT_EQ(manager.GetTopWindow(), nullptr);
}

TEST_F(MainLoopTest, AWindowThatDeclinesTheQuitRequestStays)
{
	manager.FastQuit = false;
	RecordingWindow menu(log, "menu", {0, 0}, {10, 10}); // no cancel button
	manager.ShowWindow(&menu);
	host.events = {Event(ShellEvent::Type::Quit)};
	frameCosts = {1};
	menu.on["OnTick"] = [&] { manager.Exit(); };
	loop.Run();
	EXPECT_EQ(manager.GetTopWindow(), &menu);
	EXPECT_NE(std::find(log.begin(), log.end(), "menu.OnTryExit Escape"), log.end());
	manager.CloseWindow();
}

TEST_F(MainLoopTest, WithFastQuitAQuitRequestEndsTheProgramAtOnce)
{
	RecordingWindow dialog(log, "dialog", {0, 0}, {10, 10});
	manager.ShowWindow(&dialog);
	host.events = {Event(ShellEvent::Type::Quit)};
	loop.Run();
	EXPECT_FALSE(manager.Running());
	EXPECT_EQ(manager.GetTopWindow(), &dialog);
	manager.CloseWindow();
}

TEST_F(MainLoopTest, AChangedScaleOrFullScreenWishIsAppliedAtTheEndOfThePass)
{
	screen.on["OnDraw"] = [&]
	{
		if (ticks.size() == 1)
			manager.Scale = 2;
		if (ticks.size() == 2)
			manager.Fullscreen = true;
	};
	frameCosts = {1, 1, 1};
	loop.Run();
	EXPECT_THAT(host.modes, ElementsAre(std::pair(2, false), std::pair(2, true)));
	EXPECT_EQ(loop.CurrentScale(), 2);
	EXPECT_TRUE(loop.CurrentFullscreen());
}

TEST_F(MainLoopTest, AFailedChangeOfVideoModeKeepsTheOldOneAndIsNotRetried)
{
	host.modesWork = false;
	screen.on["OnDraw"] = [&]
	{
		if (ticks.size() == 1)
			manager.Scale = 2;
	};
	frameCosts = {1, 1, 1};
	loop.Run();
	EXPECT_THAT(host.modes, ElementsAre(std::pair(2, false)));
	EXPECT_EQ(loop.CurrentScale(), 1);
	EXPECT_EQ(manager.Scale, 1);
	EXPECT_EQ(host.presented, 4);
}

TEST_F(MainLoopTest, ALoopEnteredWhileTheManagerIsNotRunningReturnsAtOnce)
{
	manager.Exit();
	loop.Run();
	EXPECT_TRUE(ticks.empty());
	EXPECT_EQ(host.presented, 0);
}

} // namespace
