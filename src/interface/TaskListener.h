#pragma once
// What a running Task tells the one object that listens to it. The task calls these only on
// the main thread, from Task::Poll (and from Task::AttachListener), never from its worker.
// Every operation does nothing unless the listener says otherwise.

class Task;

class TaskListener
{
public:
	virtual void NotifyDone(Task*) {}
	virtual void NotifyError(Task*) {}
	virtual void NotifyProgress(Task*) {}
	virtual void NotifyStatus(Task*) {}
	virtual ~TaskListener() = default;
};
