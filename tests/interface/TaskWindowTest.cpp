// Task windows: what the window shows of its task's reports tick by tick, the error dialogue
// above it, closing when done (also after an error reported together with the end, or just
// before it), the end heard below a window raised on an error, the bar at 0, 100, above 100
// and unknown, and a window deleted while its worker still runs. These tests also run under
// ThreadSanitizer.

#include "interface/TaskWindow.h"
#include "Pictures.h"
#include "ScriptedTask.h"
#include "WidgetFixture.h"
#include "WindowParts.h"
#include "interface/ErrorMessage.h"
#include "interface/InterfaceColours.h"
#include "interface/Label.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace
{

constexpr int KEY_RETURN = 13;
constexpr pixel BAR = PixRGB(PromptTitleColour.Red, PromptTitleColour.Green, PromptTitleColour.Blue);

// A task window whose status line the test can read.
class InspectedTaskWindow : public TaskWindow
{
public:
	using TaskWindow::TaskWindow;
	std::string StatusLine() const { return static_cast<ui::Label*>(components.at(1))->GetText(); }
};

class TaskWindowTest : public WidgetTest
{
protected:
	~TaskWindowTest() override
	{
		turns.ReleaseAll();
		if (windowDeleted)
			return;
		// What a failed expectation left: an error dialogue above the window, the window.
		while (manager.GetTopWindow() && manager.GetTopWindow() != host.get() && manager.GetTopWindow() != window)
			delete manager.GetTopWindow();
		delete window;
	}

	void Open(std::vector<ScriptedTask::Step> steps, bool closeWhenDone)
	{
		task = new ScriptedTask(turns, std::move(steps), log);
		task->deleted = &windowDeleted; // the window deletes its task with itself
		window = new InspectedTaskWindow("Saving", task, closeWhenDone);
	}
	// Runs the rest of the job and waits until the worker has returned, so that the next tick
	// sees the end.
	void FinishJob()
	{
		turns.ReleaseAll();
		task->Join();
	}
	bool ErrorDialogueOnTop() const { return dynamic_cast<ErrorMessage*>(manager.GetTopWindow()) != nullptr; }

	Turns turns;
	std::vector<std::string> log;
	bool windowDeleted = false;
	ScriptedTask* task = nullptr; // the window's
	InspectedTaskWindow* window = nullptr;
};

TEST_F(TaskWindowTest, ShowsItselfCentredWithItsTitleAndStartsTheTask)
{
	Open({[](auto&) { return true; }}, false);
	EXPECT_EQ(manager.GetTopWindow(), window);
	EXPECT_EQ(window->Position, ui::Point((Graphics::WIDTH - 240) / 2, (Graphics::HEIGHT - 60) / 2));
	EXPECT_EQ(window->Size, ui::Point(240, 60));
	EXPECT_EQ(log, std::vector<std::string>{"before"});
	EXPECT_EQ(window->GetProgressText(), "0%");
	EXPECT_EQ(window->StatusLine(), "");
}

TEST_F(TaskWindowTest, ShowsWhatTheTaskReportedAtEachTick)
{
	Open({[](auto& r)
	      {
		      r.Progress(10);
		      r.Progress(20);
		      r.Progress(30);
		      r.Status("Reading");
		      return true;
	      },
	      [](auto& r)
	      {
		      r.Progress(-1);
		      r.Status("Writing");
		      return true;
	      },
	      [](auto& r)
	      {
		      r.Progress(150);
		      return true;
	      }},
	     false);
	turns.RunNextStep();
	Tick();
	EXPECT_EQ(window->GetProgressText(), "30%");
	EXPECT_EQ(window->StatusLine(), "Reading");

	turns.RunNextStep();
	Tick();
	EXPECT_EQ(window->GetProgressText(), "Please wait...");
	EXPECT_EQ(window->StatusLine(), "Writing");

	FinishJob();
	Tick();
	EXPECT_EQ(window->GetProgressText(), "150%");
	EXPECT_EQ(log.back(), "after");
	EXPECT_EQ(manager.GetTopWindow(), window) << "not made to close when done: its owner closes it";
	EXPECT_FALSE(windowDeleted);
}

TEST_F(TaskWindowTest, AnErrorOpensADialogueAboveTheWindowWhileTheTaskGoesOn)
{
	Open({[](auto& r)
	      {
		      r.Error("Disk full");
		      return true;
	      },
	      [](auto& r)
	      {
		      r.Progress(60);
		      return true;
	      },
	      [](auto&) { return true; }}, // the job is still running while the dialogue is up
	     false);
	turns.RunNextStep();
	Tick();
	ASSERT_TRUE(ErrorDialogueOnTop());
	turns.RunNextStep();
	Tick(); // the dialogue's tick: the window below is not polled while its job runs
	EXPECT_EQ(window->GetProgressText(), "0%");

	Key(KEY_RETURN); // "Dismiss"
	ASSERT_EQ(manager.GetTopWindow(), window);
	Tick();
	EXPECT_EQ(window->GetProgressText(), "60%");
	EXPECT_FALSE(windowDeleted);
}

TEST_F(TaskWindowTest, ClosesAndDeletesItselfInTheTickThatSeesTheEnd)
{
	Open({[](auto& r)
	      {
		      r.Progress(100);
		      return true;
	      }},
	     true);
	FinishJob();
	Tick();
	EXPECT_TRUE(windowDeleted);
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

TEST_F(TaskWindowTest, AnErrorReportedWithTheEndClosesTheWindowOnceItIsDismissed)
{
	Open({[](auto& r)
	      {
		      r.Error("Could not read response");
		      return false;
	      }},
	     true);
	FinishJob();
	manager.Draw(); // the frame the error dialogue will lie over
	Tick();
	ASSERT_TRUE(ErrorDialogueOnTop());
	EXPECT_FALSE(windowDeleted) << "the window waits below its error";
	manager.Draw();
	SavePicture(graphics, "task-window-error", 150, 140, 330, 150, 2);

	Key(KEY_RETURN);
	ASSERT_EQ(manager.GetTopWindow(), window);
	Tick();
	EXPECT_TRUE(windowDeleted);
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

// The worker is held after its error, so that one poll sees the error without the end, as a
// poll that falls between the two does.
TEST_F(TaskWindowTest, TheEndOfAJobThatFailedJustAfterItsErrorIsHeardBelowTheErrorDialogue)
{
	Open({[](auto& r)
	      {
		      r.Error("Could not read response");
		      return false;
	      },
	      [](auto&) { return false; }},
	     true);
	turns.RunNextStep();
	Tick();
	ASSERT_TRUE(ErrorDialogueOnTop());
	FinishJob();
	Tick();
	EXPECT_EQ(log.back(), "after") << "the end is taken over below the dialogue";
	ASSERT_TRUE(ErrorDialogueOnTop());
	EXPECT_FALSE(windowDeleted) << "the window waits below its error";

	Key(KEY_RETURN);
	ASSERT_EQ(manager.GetTopWindow(), window);
	Tick();
	EXPECT_TRUE(windowDeleted);
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

// A task whose errors and end go to its owner, not to the window, as the update's do.
class OwnedTask : public ScriptedTask
{
public:
	OwnedTask(Turns& turns, std::vector<Step> steps, std::vector<std::string>& log, TaskListener& owner)
	    : ScriptedTask(turns, std::move(steps), log), owner(owner)
	{
	}

protected:
	void notifyErrorListener() override { owner.NotifyError(this); }
	void notifyDoneListener() override { owner.NotifyDone(this); }

private:
	TaskListener& owner;
};

TEST_F(TaskWindowTest, TheOwnerHearsTheEndWhileThePromptItRaisedOnTheErrorIsUp)
{
	std::vector<std::string> heard;
	RecordingListener owner(heard);
	ui::Window* prompt = nullptr;
	owner.onNote = [&](const std::string& line)
	{
		if (line.starts_with("error"))
			manager.ShowWindow(prompt = new ui::Window(ui::Point(-1, -1), ui::Point(100, 40)));
	};
	auto* owned = new OwnedTask(turns,
	                            {[](auto& r)
	                             {
		                             r.Error("Could not download update");
		                             return false;
	                             },
	                             [](auto&) { return false; }},
	                            log, owner);
	owned->deleted = &windowDeleted;
	task = owned;
	window = new InspectedTaskWindow("Downloading", owned, true);
	turns.RunNextStep();
	Tick();
	ASSERT_NE(prompt, nullptr);
	ASSERT_EQ(manager.GetTopWindow(), prompt);
	EXPECT_EQ(heard, std::vector<std::string>{"error Could not download update"});

	FinishJob();
	Tick(); // the prompt's tick
	EXPECT_EQ(heard, (std::vector<std::string>{"error Could not download update", "done failed"}));
	EXPECT_EQ(manager.GetTopWindow(), prompt);
	EXPECT_FALSE(windowDeleted) << "the end went to the owner, who closes the window";
	Tick();
	EXPECT_EQ(heard.size(), 2u) << "the end is heard once";

	manager.CloseWindow();
	delete prompt;
	EXPECT_EQ(manager.GetTopWindow(), window);
}

// A second error that comes with the end below the first one's dialogue waits for it, so that
// the dialogues come one by one in the order of their errors, and the window closes after both.
TEST_F(TaskWindowTest, AnErrorHeardBelowAnotherWindowShowsOnceTheWindowIsOnTopAgain)
{
	Open({[](auto& r)
	      {
		      r.Error("Disk full");
		      return true;
	      },
	      [](auto& r)
	      {
		      r.Error("Could not write the file");
		      return false;
	      }},
	     true);
	auto shownError = [&]
	{
		auto* dialogue = dynamic_cast<ErrorMessage*>(manager.GetTopWindow());
		return dialogue ? LabelTexts(dialogue).at(1) : std::string("(no error dialogue)");
	};
	turns.RunNextStep();
	Tick();
	EXPECT_EQ(shownError(), "Disk full");
	FinishJob();
	Tick();
	EXPECT_EQ(log.back(), "after");
	EXPECT_EQ(shownError(), "Disk full") << "no second dialogue over the first";
	EXPECT_EQ(manager.WindowsBelowTop(), 2u);

	Key(KEY_RETURN);
	ASSERT_EQ(manager.GetTopWindow(), window);
	Tick();
	EXPECT_EQ(shownError(), "Could not write the file");
	Key(KEY_RETURN);
	ASSERT_EQ(manager.GetTopWindow(), window);
	Tick();
	EXPECT_TRUE(windowDeleted);
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

TEST_F(TaskWindowTest, ExitDoesNothingWhileAnotherWindowIsOnTop)
{
	Open({[](auto&) { return true; }}, false);
	ui::Window above({0, 0}, {10, 10});
	manager.ShowWindow(&above);
	window->Exit();
	Tick();
	EXPECT_FALSE(windowDeleted);
	manager.CloseWindow();
	EXPECT_EQ(manager.GetTopWindow(), window);
}

TEST(TaskWindowLifetime, DeletingTheWindowWhileItsWorkerRunsWaitsForTheWorker)
{
	FakePlatform platform;
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	std::atomic<bool> finished{false};
	auto* window = new TaskWindow("Slow", new SlowTask(finished));
	ASSERT_EQ(manager.GetTopWindow(), window);
	manager.CloseWindow();
	delete window;
	EXPECT_TRUE(finished);
	EXPECT_EQ(manager.GetTopWindow(), nullptr);
}

// A job that reports one progress and then waits for the test to end it.
class TaskWindowDrawingTest : public TaskWindowTest
{
protected:
	void OpenAt(int progress)
	{
		manager.Dt = 1;
		Open({[progress](auto& r)
		      {
			      r.Progress(progress);
			      r.Status("Reading saves");
			      return true;
		      },
		      [](auto&) { return true; }},
		     false);
		turns.RunNextStep();
		Tick();
	}
	void DrawWindow()
	{
		graphics.Clear();
		window->DoDraw();
	}
	// The columns of the bar's top row, relative to the window.
	std::vector<int> BarColumns() const
	{
		std::vector<int> columns;
		for (int i = 0; i < window->Size.X; ++i)
			if (At(window->Position.X + i, window->Position.Y + window->Size.Y - 15) == BAR)
				columns.push_back(i);
		return columns;
	}
	void ExpectFullBarWithBlackText(const std::string& text) const
	{
		std::vector<int> columns = BarColumns();
		ASSERT_EQ(columns.size(), 236u);
		EXPECT_EQ(columns.front(), 2);
		EXPECT_EQ(window->GetProgressText(), text);
		EXPECT_GT(CountInTextRows(PixRGB(0, 0, 0)), 0) << "black text on the bar";
		EXPECT_EQ(CountInTextRows(PixRGB(255, 255, 255)), 0);
	}
	// Pixels of the colour in the bar's rows under the text.
	int CountInTextRows(pixel colour) const
	{
		int count = 0;
		for (int j = window->Size.Y - 13; j < window->Size.Y - 3; ++j)
			for (int i = 1; i < window->Size.X - 1; ++i)
				count += At(window->Position.X + i, window->Position.Y + j) == colour;
		return count;
	}
};

TEST_F(TaskWindowDrawingTest, TheBarAtNothingDone)
{
	OpenAt(0);
	DrawWindow();
	SavePicture(graphics, "task-window-0", window->Position.X - 4, window->Position.Y - 4, 248, 68);
	EXPECT_TRUE(BarColumns().empty());
	EXPECT_GT(CountInTextRows(PixRGB(255, 255, 255)), 0) << "\"0%\" in white";
}

TEST_F(TaskWindowDrawingTest, TheBarAtAHundredIsFullWithBlackText)
{
	OpenAt(100);
	DrawWindow();
	SavePicture(graphics, "task-window-100", window->Position.X - 4, window->Position.Y - 4, 248, 68);
	ExpectFullBarWithBlackText("100%");
}

TEST_F(TaskWindowDrawingTest, AProgressAbove100DrawsTheFullBarAndSaysWhatItIs)
{
	OpenAt(150);
	DrawWindow();
	SavePicture(graphics, "task-window-150", window->Position.X - 4, window->Position.Y - 4, 248, 68);
	ExpectFullBarWithBlackText("150%");
}

TEST_F(TaskWindowDrawingTest, AnUnknownProgressShowsAMovingBlockThatWraps)
{
	OpenAt(-1);
	EXPECT_EQ(window->GetProgressText(), "Please wait...");
	for (int i = 0; i < 9; ++i)
		Tick(); // ten ticks in all: the block's left edge at a tenth of the bar
	DrawWindow();
	SavePicture(graphics, "task-window-unknown", window->Position.X - 4, window->Position.Y - 4, 248, 68);
	std::vector<int> columns = BarColumns();
	ASSERT_EQ(columns.size(), 40u);
	EXPECT_EQ(columns.front(), 2 + 23); // 10 / 100 * 236, truncated

	for (int i = 0; i < 85; ++i)
		Tick(); // 95: the block passes the right end and wraps to the left
	DrawWindow();
	SavePicture(graphics, "task-window-wrapped", window->Position.X - 4, window->Position.Y - 4, 248, 68);
	columns = BarColumns();
	EXPECT_EQ(columns.size(), 40u);
	EXPECT_EQ(columns.front(), 2) << "the cut-off part from the bar's left end";
}

} // namespace
