#pragma once
// The small window that runs a task: its title, the task's status line and a progress bar
// with the percentage (or "Please wait..." and a moving block when the job cannot tell). It
// polls the task every tick, shows each error the task reports in an error dialogue above
// itself, and, when made to close when done, closes and deletes itself once the task ends.
//
// A window raised above it (its error dialogue, or a prompt of whoever hears the task's
// errors) stops its ticks, but not the end of the job: once the worker has returned, the
// window takes its last reports and its end over below that window, so that the end is never
// held back by a dialogue that came just before it. An error heard down there waits for the
// window to be on top again, so that error dialogues still show one by one in their order.
//
// The window owns the task: deleting the window waits for a worker that still runs.

#include "interface/Task.h"
#include "interface/TaskListener.h"
#include "interface/Window.h"

#include <optional>
#include <string>

namespace ui
{
class Label;
}

class TaskWindow : public ui::Window, public TaskListener
{
public:
	// Shows the window and starts the task, which it takes over.
	TaskWindow(std::string title, Task* task, bool closeWhenDone = false);
	~TaskWindow() override;

	void NotifyDone(Task*) override;
	void NotifyError(Task*) override;
	void NotifyProgress(Task*) override;
	void NotifyStatus(Task*) override;

	void OnTick(float dt) override;
	void OnDraw() override;

	// Closes and deletes the window when it is the top window; otherwise does nothing.
	virtual void Exit();

	// What the bar shows as text: the percentage, or "Please wait..." when the job cannot tell.
	const std::string& GetProgressText() const { return progressText; }

private:
	// Below another window: takes over the end once the worker has returned.
	void OnCoveredTick();

	TaskPointer task;
	std::string title;
	int progress = 0;
	float indeterminatePos = 0; // 0..100, where the block of an unknown progress is
	bool closeWhenDone;
	ui::Label* statusLine;
	std::string progressText = "0%";
	// The task ended while another window (its error dialogue) lay on top: the window closes
	// as soon as it is on top again.
	bool closeWhenOnTop = false;
	// An error the task reported while another window lay on top, shown once the window is on
	// top again.
	std::optional<std::string> heldError;
	bool polling = false; // a poll of the task is running
};
