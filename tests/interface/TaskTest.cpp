// Tasks: what the listener hears, in which order, across several polls; the done report
// that comes exactly once and only on the main thread; a job that fails or throws; and a
// task deleted while its worker still runs. These tests also run under ThreadSanitizer.

#include "ScriptedTask.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

// Each test scripts a job as steps, starts it, lets the worker take them one by one through turns,
// and compares what the listener wrote into log. Tests that need the end call Join before polling,
// because a poll made while the worker still runs may come too early for it.
class TaskTest : public testing::Test
{
protected:
	~TaskTest() override
	{
		// A failed expectation may leave the worker waiting for a step; let it finish first.
		turns.ReleaseAll();
		task.reset();
	}

	ScriptedTask& Make(std::vector<ScriptedTask::Step> steps)
	{
		task.reset(new ScriptedTask(turns, std::move(steps), log));
		task->AttachListener(&listener);
		// AttachListener reports the progress and status at once, so those two lines are dropped
		// to let each test start from an empty log.
		log.clear();
		return static_cast<ScriptedTask&>(*task);
	}
	// What the listener heard in one poll.
	std::vector<std::string> Poll()
	{
		log.clear();
		task->Poll();
		return log;
	}

	// The order matters: the listener and the task are given references to log, and the task also
	// one to turns, so both are declared first and destroyed last.
	Turns turns;
	std::vector<std::string> log;
	RecordingListener listener{log};
	TaskPointer task;
};

TEST_F(TaskTest, AttachingAListenerReportsTheCurrentProgressAndStatusAtOnce)
{
	Task plain;
	plain.AttachListener(&listener);
	EXPECT_THAT(log, ElementsAre("progress 0", "status "));
}

TEST_F(TaskTest, EachPollReportsProgressThenErrorThenStatusThenDoneAndOnlyTheLastValues)
{
	// The second step reports status, error, progress in that order, yet the poll after it gives
	// progress, error, status: the order belongs to the poll, not to the job. Likewise 10 and 20
	// are overwritten before anyone polls, leaving 30.
	Make({
	    [](auto& r)
	    {
		    r.Progress(10);
		    r.Progress(20);
		    r.Progress(30);
		    r.Status("Reading");
		    return true;
	    },
	    [](auto& r)
	    {
		    r.Status("Writing");
		    r.Error("Disk full");
		    r.Progress(40);
		    return true;
	    },
	    [](auto& r)
	    {
		    r.Progress(-1);
		    r.Status("Cleaning up");
		    return false;
	    },
	});
	task->Start();
	EXPECT_THAT(log, ElementsAre("before"));
	EXPECT_THAT(Poll(), IsEmpty()) << "nothing was reported yet";

	turns.RunNextStep();
	EXPECT_THAT(Poll(), ElementsAre("progress 30", "status Reading"));
	EXPECT_THAT(Poll(), IsEmpty()) << "nothing changed since the last poll";

	turns.RunNextStep();
	EXPECT_THAT(Poll(), ElementsAre("progress 40", "error Disk full", "status Writing"));

	turns.RunNextStep();
	task->Join();
	EXPECT_THAT(Poll(), ElementsAre("progress -1", "status Cleaning up", "after", "done failed"));
	EXPECT_FALSE(task->GetSuccess());
	EXPECT_THAT(Poll(), IsEmpty()) << "done is reported once";
	EXPECT_FALSE(listener.heardFromAnotherThread);
}

TEST_F(TaskTest, AnErrorAndTheEndSeenInOnePollAreBothReported)
{
	Make({[](auto& r)
	      {
		      r.Error("Could not read response");
		      return false;
	      }});
	task->Start();
	turns.RunNextStep();
	task->Join();
	EXPECT_THAT(Poll(), ElementsAre("error Could not read response", "after", "done failed"));
	EXPECT_EQ(task->GetError(), "Could not read response");
}

TEST_F(TaskTest, PollingUntilDoneWithoutWaitingSeesTheEndExactlyOnce)
{
	Make({[](auto& r)
	      {
		      for (int i = 0; i <= 100; ++i)
			      r.Progress(i);
		      return true;
	      }});
	// With all steps released before Start, the worker never waits for the test, so the polls
	// below race with it freely.
	turns.ReleaseAll();
	task->Start();
	std::vector<std::string> heard;
	// The bound turns an end that never comes into a failed expectation instead of a hang.
	for (int polls = 0; polls < 100000 && (heard.empty() || heard.back() != "done ok"); ++polls)
	{
		for (const std::string& line : Poll())
			heard.push_back(line);
		std::this_thread::yield();
	}
	ASSERT_FALSE(heard.empty());
	EXPECT_EQ(heard.back(), "done ok");
	EXPECT_EQ(std::count(heard.begin(), heard.end(), "done ok"), 1);
	EXPECT_EQ(std::count(heard.begin(), heard.end(), "after"), 1);
	EXPECT_EQ(task->GetProgress(), 100);
	EXPECT_FALSE(listener.heardFromAnotherThread);
}

TEST_F(TaskTest, AListenerThatPollsAgainFromANotificationNeitherDeadlocksNorHearsTheEndTwice)
{
	Make({[](auto& r)
	      {
		      r.Progress(50);
		      r.Status("Almost");
		      return true;
	      }});
	// The nested call goes to task->Poll, since the fixture's Poll would clear the log still being
	// collected. Because the inner poll may take over the end first, the test counts lines instead
	// of fixing their order.
	listener.onNote = [&](const std::string& line)
	{
		// The poll must have let go of the task's lock before telling anybody.
		if (line == "progress 50")
			task->Poll();
	};
	task->Start();
	turns.RunNextStep();
	task->Join();
	std::vector<std::string> heard = Poll();
	EXPECT_EQ(std::count(heard.begin(), heard.end(), "done ok"), 1);
	EXPECT_EQ(std::count(heard.begin(), heard.end(), "after"), 1);
}

TEST_F(TaskTest, AnExceptionThatEscapesTheJobIsItsFailureNotTheProgramsEnd)
{
	// The return type is spelled out because a body that only throws would be deduced as void,
	// while a step has to return bool.
	Make({[](auto&) -> bool { throw std::runtime_error("Save data is damaged"); }});
	task->Start();
	turns.ReleaseAll();
	task->Join();
	EXPECT_THAT(Poll(), ElementsAre("error Save data is damaged", "after", "done failed"));
}

TEST_F(TaskTest, StartingAgainWhileTheWorkerRunsStartsNoSecondWorker)
{
	ScriptedTask& scripted = Make({[](auto&) { return true; }});
	task->Start();
	task->Start();
	// Released only after both calls, so the first worker cannot have finished its job by the
	// second Start.
	turns.ReleaseAll();
	task->Join();
	EXPECT_EQ(scripted.jobsRun, 1);
	EXPECT_THAT(Poll(), ElementsAre("after", "done ok"));
}

TEST(DefaultTask, CountsToNinetyNineAndSucceeds)
{
	Task task;
	task.Start();
	task.Join();
	task.Poll();
	EXPECT_EQ(task.GetStatus(), "Fake progress");
	EXPECT_EQ(task.GetProgress(), 99);
	EXPECT_TRUE(task.GetSuccess());
}

TEST(TaskLifetime, LettingGoOfARunningTaskWaitsForItsWorkerBeforeAnythingIsFreed)
{
	std::atomic<bool> finished{false};
	TaskPointer task(new SlowTask(finished));
	task->Start();
	// Were reset to return before the worker ended, finished could still be false below, and the
	// worker would go on using a deleted task.
	task.reset();
	EXPECT_TRUE(finished);
}

TEST(TaskLifetime, ATaskNeverPolledIsJoinedWhenDeleted)
{
	auto* task = new Task;
	task->Start();
	delete task; // only the base's own job runs; no subclass to outlive
}

} // namespace
