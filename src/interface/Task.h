#pragma once
// One job run on a thread of its own, reporting its progress (a percentage, or -1 when it
// cannot tell), a status line, an error text and its completion to one listener.
//
// The two sides never share a field. The worker writes only the worker-side copies, always
// under the task's mutex (through notifyProgress, notifyStatus, notifyError and its result).
// The main thread calls Poll, normally once per tick, which copies them out under the mutex
// and only then tells the listener what changed: progress, then error, then status, then done.
// So no listener code runs on the worker or while the mutex is held, and a value set and
// overwritten between two polls is heard only as its last one.
//
// Nothing stops a running worker: deleting the task waits for it to finish. The worker runs
// the subclass's doWork, so an owner that may delete a task while it still runs calls Join
// first (or holds it in a TaskPointer, which does), before any of the subclass is taken apart.

#include <memory>
#include <mutex>
#include <string>
#include <thread>

class TaskListener;

class Task
{
public:
	Task() = default;
	// Joins a worker that is still running.
	virtual ~Task();
	Task(const Task&) = delete;
	Task& operator=(const Task&) = delete;

	// The listener (not owned; null for none) hears at once the current progress and status.
	void AttachListener(TaskListener* l);
	// Runs before on the calling thread, then doWork on a new worker thread. A task whose
	// worker is still running is not started again.
	void Start();
	// On the main thread: takes over what the worker reported since the last poll and tells
	// the listener. When the worker has finished, joins it, runs after and reports done, once.
	void Poll();
	// Waits until a started worker has finished and joins it. What it reported is still taken
	// over by the next Poll.
	void Join();
	// Whether the started worker has returned from its job (false before Start). Its reports
	// and its end still reach the listener only through Poll.
	bool WorkerEnded();

	// The main thread's copies, as of the last Poll.
	bool GetSuccess() const { return success; }
	int GetProgress() const { return progress; }
	std::string GetStatus() const { return status; }
	std::string GetError() const { return error; }

protected:
	// On the main thread, just before the worker starts and just after it has been joined.
	virtual void before();
	virtual void after();
	// The job, on the worker thread; true when it succeeded. An exception that escapes it
	// counts as a failure, with its message as the error. The default counts 0 to 99.
	virtual bool doWork();

	// For doWork: each only stores its value for the next Poll.
	virtual void notifyProgress(int progress);
	virtual void notifyError(std::string error);
	virtual void notifyStatus(std::string status);

	// Each tells the listener, when one is attached.
	virtual void notifyProgressListener();
	virtual void notifyErrorListener();
	virtual void notifyStatusListener();
	virtual void notifyDoneListener();

private:
	void RunWorker();

	// Main thread.
	int progress = 0;  // -1: the job cannot tell its progress
	bool done = false; // the finished worker has been joined
	bool success = false;
	std::string status;
	std::string error;

	// Worker, under stateMutex.
	int workerProgress = 0;
	bool workerDone = false;
	bool workerSuccess = false;
	std::string workerStatus;
	std::string workerError;

	TaskListener* listener = nullptr;
	std::thread workerThread;
	std::mutex stateMutex;
};

// Deletes a task after waiting for its worker, so that a subclass is never taken apart under
// a running doWork.
struct TaskDeleter
{
	void operator()(Task* task) const;
};
using TaskPointer = std::unique_ptr<Task, TaskDeleter>;
