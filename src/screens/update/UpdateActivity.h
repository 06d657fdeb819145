#pragma once
// The update download screen: a task window titled "Downloading update..." over the download
// task. A successful update ends the program (the new one has started by then); a failed one
// asks whether to open the download page, and ends the program once answered. The activity
// deletes itself when it ends.

#include "screens/update/UpdateSetup.h"

class Task;
class TaskWindow;
class UpdateDownloadTask;

class UpdateActivity
{
public:
	// Downloads the update that the Client's update information offers.
	UpdateActivity();
	explicit UpdateActivity(UpdateSetup setup);
	virtual ~UpdateActivity();
	UpdateActivity(const UpdateActivity&) = delete;
	UpdateActivity& operator=(const UpdateActivity&) = delete;

	// On the main thread, when the task is seen finished or failed.
	virtual void NotifyDone(Task* task);
	virtual void NotifyError(Task* task);

	// Closes the task window, ends the program's main loop and deletes the activity; called on
	// the task's successful end, from the task window's tick.
	void Exit();

	class ErrorMessageCallback;

private:
	// Ends the program's main loop and deletes the activity.
	void End();

	UpdateSetup setup;
	UpdateDownloadTask* task;
	TaskWindow* window;
};
