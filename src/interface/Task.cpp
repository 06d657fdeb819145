// The task's worker thread and the poll that carries its reports over to the main thread.
#include "interface/Task.h"
#include "interface/TaskListener.h"

#include <exception>
#include <utility>

Task::~Task()
{
	if (workerThread.joinable())
		workerThread.join();
}

void Task::AttachListener(TaskListener* l)
{
	listener = l;
	notifyProgressListener();
	notifyStatusListener();
}

void Task::Start()
{
	// std::thread would end the program if a running worker's handle were overwritten.
	if (workerThread.joinable())
		return;
	{
		std::lock_guard<std::mutex> lock(stateMutex);
		workerDone = false;
	}
	done = false;
	progress = 0;
	status.clear();
	before();
	workerThread = std::thread(&Task::RunWorker, this);
}

void Task::RunWorker()
{
	bool result = false;
	try
	{
		result = doWork();
	}
	catch (const std::exception& failure)
	{
		// Left to escape, it would end the whole program; it is the job's failure instead.
		notifyError(failure.what());
	}
	catch (...)
	{
	}
	std::lock_guard<std::mutex> lock(stateMutex);
	workerSuccess = result;
	workerDone = true;
}

void Task::Poll()
{
	if (done)
		return;
	int newProgress;
	bool newSuccess;
	bool newDone;
	std::string newStatus;
	std::string newError;
	{
		std::lock_guard<std::mutex> lock(stateMutex);
		newProgress = workerProgress;
		newSuccess = workerSuccess;
		newDone = workerDone;
		newStatus = workerStatus;
		newError = workerError;
	}
	success = newSuccess;
	if (newProgress != progress)
	{
		progress = newProgress;
		notifyProgressListener();
	}
	if (newError != error)
	{
		error = std::move(newError);
		notifyErrorListener();
	}
	if (newStatus != status)
	{
		status = std::move(newStatus);
		notifyStatusListener();
	}
	// A listener may have polled again from inside a notification; the done step runs once.
	if (newDone != done)
	{
		done = true;
		Join();
		after();
		notifyDoneListener();
	}
}

void Task::Join()
{
	if (workerThread.joinable())
		workerThread.join();
}

bool Task::WorkerEnded()
{
	std::lock_guard<std::mutex> lock(stateMutex);
	return workerDone;
}

void Task::before() {}

void Task::after() {}

bool Task::doWork()
{
	notifyStatus("Fake progress");
	for (int i = 0; i < 100; ++i)
		notifyProgress(i);
	return true;
}

void Task::notifyProgress(int value)
{
	std::lock_guard<std::mutex> lock(stateMutex);
	workerProgress = value;
}

void Task::notifyError(std::string value)
{
	std::lock_guard<std::mutex> lock(stateMutex);
	workerError = std::move(value);
}

void Task::notifyStatus(std::string value)
{
	std::lock_guard<std::mutex> lock(stateMutex);
	workerStatus = std::move(value);
}

void Task::notifyProgressListener()
{
	if (listener)
		listener->NotifyProgress(this);
}

void Task::notifyErrorListener()
{
	if (listener)
		listener->NotifyError(this);
}

void Task::notifyStatusListener()
{
	if (listener)
		listener->NotifyStatus(this);
}

void Task::notifyDoneListener()
{
	if (listener)
		listener->NotifyDone(this);
}

void TaskDeleter::operator()(Task* task) const
{
	if (!task)
		return;
	task->Join();
	delete task;
}
