// The stamp browser's controller: paging, choosing, selecting, and the confirmed deletion and
// rescan.
#include "screens/localbrowser/LocalBrowserController.h"

#include "client/SaveFile.h"
#include "client/online/Client.h"
#include "common/Format.h"
#include "common/Singleton.h"
#include "interface/ConfirmPrompt.h"
#include "interface/ControllerCallback.h"
#include "interface/Task.h"
#include "interface/TaskWindow.h"
#include "interface/WindowManager.h"
#include "screens/localbrowser/LocalBrowserModel.h"
#include "screens/localbrowser/LocalBrowserView.h"

#include <algorithm>
#include <vector>

namespace
{

ui::WindowManager& Manager()
{
	return Singleton<ui::WindowManager>::Instance();
}

} // namespace

// Carries the answer of the delete prompt back to the controller. Any result other than ResultOkay
// leaves the stamps and the selection as they were.
class LocalBrowserController::RemoveSelectedConfirmation : public ConfirmDialogueCallback
{
public:
	explicit RemoveSelectedConfirmation(LocalBrowserController* controller) : controller(controller) {}
	void ConfirmCallback(DialogueResult result) override
	{
		if (result == ResultOkay)
			controller->removeSelectedC();
	}

private:
	LocalBrowserController* controller;
};

class LocalBrowserController::RescanConfirmation : public ConfirmDialogueCallback
{
public:
	explicit RescanConfirmation(LocalBrowserController* controller) : controller(controller) {}
	void ConfirmCallback(DialogueResult result) override
	{
		if (result == ResultOkay)
			controller->rescanStampsC();
	}

private:
	LocalBrowserController* controller;
};

// Deletes the stamps one by one on the task's thread, going on past a failure, and ends as
// failed, naming them, when some could not be deleted.
class LocalBrowserController::RemoveSavesTask : public Task
{
public:
	// The names are the task's own list, so a change of the selection while it runs does not alter
	// what gets deleted.
	RemoveSavesTask(LocalBrowserController* controller, std::vector<std::string> names)
	    : controller(controller), names(std::move(names))
	{
	}

protected:
	bool doWork() override
	{
		std::vector<std::string> failed;
		const int count = static_cast<int>(names.size());
		for (int i = 0; i < count; i++)
		{
			notifyStatus("Deleting stamp [" + names[i] + "] ...");
			if (!Singleton<Client>::Instance().DeleteStamp(names[i]))
				failed.push_back(names[i]);
			// The cast to float avoids integer division, which would give 0 until the last stamp.
			// Three stamps report 33, 66 and 100.
			notifyProgress(static_cast<int>(static_cast<float>(i + 1) / count * 100));
		}
		if (failed.empty())
			return true;
		std::string list;
		for (const std::string& name : failed)
			list += (list.empty() ? "" : ", ") + name;
		// The names are joined with commas, so two failures read "Could not delete the stamps a,
		// b".
		notifyError((failed.size() == 1 ? "Could not delete the stamp " : "Could not delete the stamps ") + list);
		return false;
	}
	// The selection is cleared before the page is reloaded, because the view rebuilds its tiles
	// from the selection it finds then. The outcome of doWork is not looked at here.
	void after() override
	{
		controller->browserModel->ClearSelected();
		controller->RefreshPage();
	}

private:
	LocalBrowserController* controller;
	std::vector<std::string> names;
};

// The view gets its controller before anything can call it. AddObserver then makes it draw the
// still empty page, and the first real page is loaded last.
LocalBrowserController::LocalBrowserController(ControllerCallback* callback)
    : callback(callback), browserView(new LocalBrowserView()), browserModel(new LocalBrowserModel())
{
	browserView->AttachController(this);
	browserModel->AddObserver(browserView);
	browserModel->UpdateSavesList(1);
}

// The window is closed before the view is deleted, so the manager is not left with a dead window
// on top. The model does not own its observers and tells them nothing on destruction, so it can go
// before the view.
LocalBrowserController::~LocalBrowserController()
{
	if (Manager().GetTopWindow() == browserView)
		Manager().CloseWindow();
	delete callback;
	delete browserModel;
	delete browserView;
}

ui::Window* LocalBrowserController::GetWindow() const
{
	return browserView;
}

// The page count is worked out afresh on each call, and paging stops at the last page instead of
// wrapping round. The mouse wheel relies on this check, since it works without the buttons.
void LocalBrowserController::NextPage()
{
	if (browserModel->GetPageNum() < browserModel->GetPageCount())
		browserModel->UpdateSavesList(browserModel->GetPageNum() + 1);
}

void LocalBrowserController::PrevPage()
{
	if (browserModel->GetPageNum() > 1)
		browserModel->UpdateSavesList(browserModel->GetPageNum() - 1);
}

// Only the choice is stored here. Update acts on it from the view's tick, so the tile's callback
// can return before the window closes.
void LocalBrowserController::OpenSave(SaveFile* stamp)
{
	browserModel->SetSave(stamp);
}

void LocalBrowserController::Selected(const std::string& name, bool selected)
{
	if (selected)
		browserModel->SelectSave(name);
	else
		browserModel->DeselectSave(name);
}

void LocalBrowserController::RemoveSelected()
{
	int count = static_cast<int>(browserModel->GetSelected().size());
	// Yields "1 stamp" or "3 stamps".
	std::string message =
	    "Are you sure you want to delete " + format::NumberToString(count) + " stamp" + (count > 1 ? "s" : "");
	new ConfirmPrompt("Delete stamps", message, new RemoveSelectedConfirmation(this));
}

// Reads the selection at the moment of confirmation, not when the question was asked.
void LocalBrowserController::removeSelectedC()
{
	new TaskWindow("Removing stamps", new RemoveSavesTask(this, browserModel->GetSelected()), true);
}

void LocalBrowserController::RescanStamps()
{
	new ConfirmPrompt("Rescan",
	                  "Rescanning the stamps folder can find stamps added to the stamps folder or recover stamps when "
	                  "the stamps.def file has been lost or damaged. However, be warned that this will mess up the "
	                  "current sorting order",
	                  new RescanConfirmation(this));
}

// The rescan may change the number of stamps, so the page has to be fetched again and its number
// checked against the new count.
void LocalBrowserController::rescanStampsC()
{
	browserModel->RescanStamps();
	RefreshPage();
}

void LocalBrowserController::RefreshPage()
{
	// With 41 stamps and page 3 shown, deleting one leaves 40 and two pages, so page 2 is loaded.
	// The page count is at least 1, which keeps the result from reaching 0.
	browserModel->UpdateSavesList(std::min(browserModel->GetPageNum(), browserModel->GetPageCount()));
}

void LocalBrowserController::SetMoveToFront(bool move)
{
	browserModel->SetMoveToFront(move);
}

bool LocalBrowserController::GetMoveToFront() const
{
	return browserModel->GetMoveToFront();
}

SaveFile* LocalBrowserController::GetSave() const
{
	return browserModel->GetSave();
}

void LocalBrowserController::Update()
{
	if (browserModel->GetSave())
		Exit();
}

void LocalBrowserController::Exit()
{
	// Update calls this on every tick once a stamp is chosen, so the flag is what limits the
	// callback to one call.
	if (HasExited)
		return;
	// CloseWindow is not told which window to close, so it is called only while the view is the
	// top one.
	if (Manager().GetTopWindow() == browserView)
		Manager().CloseWindow();
	HasExited = true;
	if (callback)
		callback->ControllerExit();
}
