// The window's dispatch: which component gets which event in which order, the halt and stop
// flags, focus, the exit and okay keys, and self-destruction inside a handler.

#include "Recording.h"
#include "interface/WindowManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

// A window at (100, 50), 200 x 100, with two overlapping components: "low" at (10, 10)
// 50 x 20 and "high", added later, at (30, 10) 50 x 20.
class DispatchTest : public testing::Test
{
protected:
	void SetUp() override
	{
		low = window->Add("low", {10, 10}, {50, 20});
		high = window->Add("high", {30, 10}, {50, 20});
		log.clear();
	}
	void TearDown() override
	{
		delete window;
		Manager().mouseX = 0;
		Manager().mouseY = 0;
	}
	static ui::WindowManager& Manager() { return Singleton<ui::WindowManager>::Instance(); }

	EventLog log;
	RecordingWindow* window = new RecordingWindow(log, "w", {100, 50}, {200, 100});
	RecordingComponent* low = nullptr;
	RecordingComponent* high = nullptr;
};

TEST_F(DispatchTest, APressClicksOnlyTheTopmostComponentButReachesEveryOne)
{
	window->DoMouseDown(145, 65, 1); // window (45, 15): inside both
	EXPECT_THAT(log,
	            ElementsAre("high.Click 15,5,1", "high.Down 45,15,1", "low.Down 45,15,1", "w.OnMouseDown 145,65,1"));
	EXPECT_EQ(window->Focused(), high);

	log.clear();
	window->DoMouseUp(145, 65, 1);
	EXPECT_THAT(log, ElementsAre("high.Unclick 15,5,1", "high.Up 45,15,1", "low.Up 45,15,1", "w.OnMouseUp 145,65,1"));
}

TEST_F(DispatchTest, HitTestsCountTheLeftAndTopEdgesButNotTheRightAndBottom)
{
	struct Press
	{
		int x, y;
		const char* clicked; // the component that gets the click, or null
	};
	const Press presses[] = {
	    {110, 60, "low"},   // low's top-left corner
	    {129, 79, "low"},   // low's last pixel left of high
	    {130, 60, "high"},  // high's top-left corner
	    {179, 79, "high"},  // high's bottom-right pixel
	    {180, 60, nullptr}, // just right of high
	    {150, 80, nullptr}, // just below both
	    {109, 60, nullptr}, // just left of low
	};
	for (const Press& press : presses)
	{
		log.clear();
		window->DoMouseDown(press.x, press.y, 1);
		std::string expected = press.clicked ? std::string(press.clicked) : "";
		std::string got;
		for (const std::string& line : log)
		{
			if (line.find(".Click") != std::string::npos)
				got = line.substr(0, line.find('.'));
		}
		EXPECT_EQ(got, expected) << "press at " << press.x << "," << press.y;
		EXPECT_EQ(window->Focused() != nullptr, press.clicked != nullptr);
	}
}

TEST_F(DispatchTest, APressOutsideClearsTheFocusAndAsksTheWindowToExit)
{
	struct Press
	{
		int x, y;
		bool outside;
	};
	// The window spans (100, 50) to (300, 150); its right and bottom edges count as inside.
	const Press presses[] = {
	    {300, 100, false}, {200, 150, false}, {100, 50, false}, {301, 100, true},
	    {200, 151, true},  {99, 100, true},   {200, 49, true},
	};
	for (const Press& press : presses)
	{
		window->FocusComponent(low);
		log.clear();
		window->DoMouseDown(press.x, press.y, 1);
		EXPECT_EQ(window->Focused(), nullptr);
		bool askedToExit = !log.empty() && log.back() == "w.OnTryExit Outside";
		EXPECT_EQ(askedToExit, press.outside) << "press at " << press.x << "," << press.y;
	}
}

TEST_F(DispatchTest, HiddenAndLockedComponentsGetNoInput)
{
	high->Visible = false;
	window->DoMouseDown(145, 65, 1);
	EXPECT_THAT(log, ElementsAre("low.Click 35,5,1", "low.Down 45,15,1", "w.OnMouseDown 145,65,1"));

	log.clear();
	high->Visible = true;
	high->Locked = true;
	window->DoMouseUp(145, 65, 1);
	EXPECT_THAT(log, ElementsAre("low.Unclick 35,5,1", "low.Up 45,15,1", "w.OnMouseUp 145,65,1"));
}

TEST_F(DispatchTest, AHiddenComponentOnTopSwallowsTheWheelStepButNotTheClick)
{
	high->Visible = false;
	window->DoMouseWheel(145, 65, -1);
	EXPECT_THAT(log, ElementsAre("low.Wheel 35,5,-1", "w.OnMouseWheel 145,65,-1"));

	log.clear();
	high->Visible = true;
	window->DoMouseWheel(145, 65, 1);
	EXPECT_THAT(log, ElementsAre("high.WheelInside 15,5,1", "high.Wheel 15,5,1", "low.Wheel 35,5,1",
	                             "w.OnMouseWheel 145,65,1"));
}

TEST_F(DispatchTest, HaltEndsTheComponentLoopAndHaltAndStopSkipTheWindowHookUntilTheNextTick)
{
	high->on["Down"] = [&] { window->RemoveComponent(low); }; // sets halt only
	window->DoMouseDown(145, 65, 1);
	EXPECT_THAT(log, ElementsAre("high.Click 15,5,1", "high.Down 45,15,1", "w.OnMouseDown 145,65,1"));
	EXPECT_TRUE(window->Halted());
	EXPECT_FALSE(window->Stopped());
	delete low; // removed, so no longer the window's

	log.clear();
	high->on.clear();
	high->on["Key"] = [&] { window->Halt(); };
	window->FocusComponent(high);
	window->DoKeyPress('a', 'a', false, false, false);
	EXPECT_THAT(log, ElementsAre("high.Key 97,97"));

	// Still halted and stopped: the next event reaches neither the components' loop nor the
	// window's hook.
	log.clear();
	window->DoMouseUp(145, 65, 1);
	EXPECT_THAT(log, IsEmpty());

	window->DoTick(1);
	EXPECT_FALSE(window->Halted());
	EXPECT_FALSE(window->Stopped());
	log.clear();
	window->DoMouseUp(145, 65, 1);
	EXPECT_THAT(log, ElementsAre("high.Unclick 15,5,1", "high.Up 45,15,1", "w.OnMouseUp 145,65,1"));
}

TEST_F(DispatchTest, AComponentThatDeletesItselfInItsOwnClickIsNeverTouchedAgain)
{
	window->FocusComponent(low);
	high->on["Click"] = [&]
	{
		window->RemoveComponent(high);
		delete high;
	};
	window->DoMouseDown(145, 65, 1);
	EXPECT_THAT(log, ElementsAre("high.Click 15,5,1", "high.Deleted", "w.OnMouseDown 145,65,1"));
	EXPECT_EQ(window->Focused(), nullptr);
	EXPECT_THAT(window->Components(), ElementsAre(low));
}

TEST_F(DispatchTest, AComponentThatDeletesItselfWhileTheMouseMovesEndsTheMove)
{
	Manager().mouseX = 0;
	high->on["Moved"] = [&]
	{
		window->RemoveComponent(high);
		delete high;
	};
	window->DoMouseMove(145, 65, 5, 0);
	EXPECT_THAT(log, ElementsAre("high.Moved 15,5,5,0", "high.Deleted", "w.OnMouseMove 145,65,5,0"));
}

TEST_F(DispatchTest, MovesTellEveryComponentUnderTheMouseWhereItEnteredAndLeft)
{
	// From (125, 65), inside low only, to (135, 65), inside both.
	window->DoMouseMove(135, 65, 10, 0);
	EXPECT_THAT(log, ElementsAre("high.Moved 5,5,10,0", "high.MovedInside 5,5,10,0", "high.Enter 5,5",
	                             "low.Moved 25,5,10,0", "low.MovedInside 25,5,10,0", "w.OnMouseMove 135,65,10,0"));

	// Then out of low to the left of both: low leaves, high was not inside.
	log.clear();
	window->DoMouseMove(105, 65, -30, 0);
	EXPECT_THAT(log, ElementsAre("high.Moved -25,5,-30,0", "high.Leave -25,5", "low.Moved -5,5,-30,0", "low.Leave -5,5",
	                             "w.OnMouseMove 105,65,-30,0"));
}

TEST_F(DispatchTest, KeysGoToTheFocusedComponentThenTheWindowThenEscapeAndReturn)
{
	struct Case
	{
		int key;
		const char* last; // the window's reaction after its own hook, or null
	};
	const Case cases[] = {{27, "w.OnTryExit Escape"}, {13, "w.OnTryOkay"}, {271, "w.OnTryOkay"}, {'x', nullptr}};
	for (const Case& c : cases)
	{
		window->FocusComponent(low);
		log.clear();
		window->DoKeyPress(c.key, 0, false, false, false);
		std::vector<std::string> expected = {"low.Key " + std::to_string(c.key) + ",0",
		                                     "w.OnKeyPress " + std::to_string(c.key)};
		if (c.last)
			expected.push_back(c.last);
		EXPECT_EQ(log, expected);
	}

	log.clear();
	low->Locked = true;
	window->DoKeyRelease('x', 0, false, false, false);
	EXPECT_THAT(log, ElementsAre("w.OnKeyRelease 120"));
}

TEST_F(DispatchTest, AWindowThatSelfDestructsDuringAKeyStillHandlesEscapeAndIsDeletedRightAfter)
{
	window->on["OnKeyPress"] = [&] { window->SelfDestruct(); };
	window->DoKeyPress(27, 27, false, false, false);
	// SelfDestruct stops nothing that follows the window's hook in the same call.
	EXPECT_THAT(log, ElementsAre("w.OnKeyPress 27", "w.OnTryExit Escape", "w.Deleted", "low.Deleted", "high.Deleted"));
	window = nullptr;
}

TEST_F(DispatchTest, AWindowDestroyedInsideANestedDispatchLivesUntilTheOuterOneReturns)
{
	// A key handler that runs more of the window's input itself, as a blocking dialog's nested
	// main loop does when the dialog closes and the rest of the pass goes to this window.
	window->on["OnKeyPress"] = [&]
	{
		window->on["OnMouseDown"] = [&] { window->SelfDestruct(); };
		window->DoMouseDown(0, 0, 1);
		log.push_back("outer handler goes on");
	};
	window->DoKeyPress('q', 'q', false, false, false);
	EXPECT_THAT(log, ElementsAre("w.OnKeyPress 113", "high.Down -100,-50,1", "low.Down -100,-50,1",
	                             "w.OnMouseDown 0,0,1", "w.OnTryExit Outside", "outer handler goes on", "w.Deleted",
	                             "low.Deleted", "high.Deleted"));
	window = nullptr;
}

TEST_F(DispatchTest, ATickHoversTheTopmostUnlockedComponentThenTicksAllInOrder)
{
	Manager().mouseX = 145;
	Manager().mouseY = 65;
	high->Locked = true;
	low->Visible = false; // visibility plays no part in the hover
	window->DoTick(0.5f);
	EXPECT_THAT(log, ElementsAre("low.Hover 35,5", "low.Tick", "high.Tick", "w.OnTick"));
}

TEST_F(DispatchTest, DrawingPutsTheWindowFirstThenTheVisibleComponentsInOrder)
{
	low->Visible = false;
	window->Add("third", {0, 0}, {5, 5});
	log.clear();
	window->DoDraw();
	EXPECT_THAT(log, ElementsAre("w.OnDraw", "high.Draw 130,60", "third.Draw 100,50"));
	EXPECT_TRUE(high->wasDrawn);
	EXPECT_FALSE(low->wasDrawn);
}

TEST_F(DispatchTest, AComponentAddedUnderTheMouseIsEnteredAtOnceStrictlyInside)
{
	struct Case
	{
		int mouseX, mouseY;
		bool entered;
	};
	// The new component covers (150, 100) to (160, 110) on the screen.
	const Case cases[] = {{155, 105, true}, {151, 101, true}, {150, 105, false}, {160, 105, false}, {155, 110, false}};
	for (const Case& c : cases)
	{
		Manager().mouseX = c.mouseX;
		Manager().mouseY = c.mouseY;
		log.clear();
		window->Add("new", {50, 50}, {10, 10});
		std::vector<std::string> expected;
		if (c.entered)
			expected.push_back("new.Enter " + std::to_string(c.mouseX - 150) + "," + std::to_string(c.mouseY - 100));
		EXPECT_EQ(log, expected);
	}
}

TEST_F(DispatchTest, AComponentBelongsToOneWindowAndLeavesItOnlyWhenListed)
{
	EventLog otherLog;
	RecordingWindow other(otherLog, "other", {0, 0}, {10, 10});
	other.AddComponent(low); // already the window's: ignored
	EXPECT_TRUE(other.Components().empty());
	EXPECT_EQ(low->GetParentWindow(), window);

	other.RemoveComponent(low); // not in that list: ignored, and nothing halts
	EXPECT_FALSE(other.Halted());

	window->FocusComponent(low);
	EXPECT_TRUE(low->IsFocused());
	window->RemoveComponent(low);
	EXPECT_TRUE(window->Halted());
	EXPECT_FALSE(low->IsFocused());
	EXPECT_EQ(low->GetParentWindow(), window); // keeps its window pointer
	delete low;
}

TEST_F(DispatchTest, ADestroyedWindowLetsGoOfTheComponentsItDoesNotOwn)
{
	EventLog otherLog;
	auto* other = new RecordingWindow(otherLog, "other", {0, 0}, {10, 10});
	RecordingComponent borrowed(otherLog, "borrowed", {0, 0}, {5, 5});
	borrowed.ownedByWindow = false;
	other->AddComponent(&borrowed);
	other->Add("owned", {0, 0}, {5, 5});
	delete other;
	EXPECT_EQ(otherLog, (EventLog{"other.Deleted", "owned.Deleted"})) << "the borrowed one is not deleted";
	EXPECT_EQ(borrowed.GetParentWindow(), nullptr);
}

TEST_F(DispatchTest, ScreenPositionsAddTheWindowsPosition)
{
	EXPECT_EQ(high->GetScreenPos(), ui::Point(130, 60));
	RecordingComponent loose(log, "loose", {7, 8}, {1, 1});
	EXPECT_EQ(loose.GetScreenPos(), ui::Point(7, 8));
	EXPECT_FALSE(loose.IsFocused());
}

} // namespace
