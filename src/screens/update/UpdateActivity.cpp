#include "screens/update/UpdateActivity.h"

#include "interface/ConfirmPrompt.h"
#include "interface/TaskWindow.h"
#include "interface/WindowManager.h"
#include "screens/update/UpdateDownloadTask.h"

#include <cstdio>
#include <utility>

class UpdateActivity::ErrorMessageCallback : public ConfirmDialogueCallback
{
public:
	explicit ErrorMessageCallback(UpdateActivity* activity) : activity(activity) {}
	void ConfirmCallback(DialogueResult result) override
	{
		if (result == ResultOkay)
			activity->setup.openPage(activity->setup.downloadPage);
		// Whatever the answer, a failed update ends the program. The answer comes while none of
		// the task window's own handlers runs, and a window that asks to be deleted goes only
		// when one of them returns: it is closed and deleted here instead (which also takes it
		// off the stack when it is not on top).
		activity->window->Exit();
		delete activity->window;
		activity->window = nullptr;
		activity->End();
	}

private:
	UpdateActivity* activity;
};

UpdateActivity::UpdateActivity() : UpdateActivity(ProgramUpdateSetup()) {}

UpdateActivity::UpdateActivity(UpdateSetup updateSetup) : setup(std::move(updateSetup))
{
	task = new UpdateDownloadTask(setup.packageAddress, this, setup);
	window = new TaskWindow("Downloading update...", task, true);
}

UpdateActivity::~UpdateActivity() = default;

void UpdateActivity::NotifyDone(Task* finished)
{
	if (finished->GetSuccess())
		Exit();
}

void UpdateActivity::NotifyError(Task* failed)
{
	std::fprintf(stderr, "Autoupdate failed: %s\n", failed->GetError().c_str());
	new ConfirmPrompt("Autoupdate failed",
	                  "Please visit the website to download a newer version.\nError: " + failed->GetError(),
	                  new ErrorMessageCallback(this));
}

void UpdateActivity::Exit()
{
	// From the task window's tick, which deletes the window once it returns.
	window->Exit();
	End();
}

void UpdateActivity::End()
{
	Singleton<ui::WindowManager>::Instance().Exit();
	delete this;
}
