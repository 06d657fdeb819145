#pragma once
// Tasks for tests: a job made of steps that the test runs one at a time, a listener that writes
// down what it hears, and a job that is still busy when its owner lets go of it.

#include "interface/Task.h"
#include "interface/TaskListener.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Lets the worker run one step of its job at a time: the test opens the next step and waits
// until the worker has finished it.
class Turns
{
public:
	// Worker: waits until step `index` is allowed.
	void WaitForStep(int index)
	{
		std::unique_lock<std::mutex> lock(mutex);
		changed.wait(lock, [&] { return allowed > index; });
	}
	// Worker: step `index` is finished.
	void Finished(int index)
	{
		std::lock_guard<std::mutex> lock(mutex);
		completed = index + 1;
		changed.notify_all();
	}
	// Test: runs the next step to its end.
	void RunNextStep()
	{
		std::unique_lock<std::mutex> lock(mutex);
		++allowed;
		changed.notify_all();
		changed.wait(lock, [&] { return completed == allowed; });
	}
	// Test: lets the worker run to the end of its job without waiting for it.
	void ReleaseAll()
	{
		std::lock_guard<std::mutex> lock(mutex);
		allowed = 1 << 30;
		changed.notify_all();
	}

private:
	std::mutex mutex;
	std::condition_variable changed;
	int allowed = 0;
	int completed = 0;
};

// A job made of steps the test writes; each step reports through the worker-side calls. The
// job's result is that of the last step.
class ScriptedTask : public Task
{
public:
	struct Reporter
	{
		ScriptedTask& task;
		void Progress(int p) { task.notifyProgress(p); }
		void Status(const std::string& s) { task.notifyStatus(s); }
		void Error(const std::string& e) { task.notifyError(e); }
	};
	using Step = std::function<bool(Reporter&)>;

	ScriptedTask(Turns& turns, std::vector<Step> steps, std::vector<std::string>& log)
	    : turns(turns), steps(std::move(steps)), log(log)
	{
	}

	~ScriptedTask() override
	{
		if (deleted)
			*deleted = true;
	}

	std::atomic<int> jobsRun{0};
	bool* deleted = nullptr; // set when the task is deleted, if given

protected:
	void before() override { log.push_back("before"); }
	void after() override { log.push_back("after"); }
	bool doWork() override
	{
		++jobsRun;
		Reporter reporter{*this};
		bool result = true;
		for (int i = 0; i < static_cast<int>(steps.size()); ++i)
		{
			turns.WaitForStep(i);
			result = steps[i](reporter);
			turns.Finished(i);
		}
		return result;
	}

private:
	Turns& turns;
	std::vector<Step> steps;
	std::vector<std::string>& log;
};

// Writes what it hears into the log, and notes whether any of it came from another thread
// than the one that made it.
class RecordingListener : public TaskListener
{
public:
	explicit RecordingListener(std::vector<std::string>& log) : log(log) {}

	void NotifyProgress(Task* t) override { Note("progress " + std::to_string(t->GetProgress())); }
	void NotifyError(Task* t) override { Note("error " + t->GetError()); }
	void NotifyStatus(Task* t) override { Note("status " + t->GetStatus()); }
	void NotifyDone(Task* t) override { Note(std::string("done ") + (t->GetSuccess() ? "ok" : "failed")); }

	bool heardFromAnotherThread = false;
	std::function<void(const std::string&)> onNote;

private:
	void Note(const std::string& line)
	{
		if (std::this_thread::get_id() != mainThread)
			heardFromAnotherThread = true;
		log.push_back(line);
		if (onNote)
			onNote(line);
	}

	std::vector<std::string>& log;
	std::thread::id mainThread = std::this_thread::get_id();
};

// A job that is still busy, and then writes into its own members, when its owner lets go.
class SlowTask : public Task
{
public:
	explicit SlowTask(std::atomic<bool>& finished) : finished(finished) {}

protected:
	bool doWork() override
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(30));
		// Heap memory of the subclass: freed already, if the worker outlived it.
		result.assign(200, 'x');
		finished = true;
		return true;
	}

private:
	std::string result;
	std::atomic<bool>& finished;
};
