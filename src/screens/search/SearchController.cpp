// The online save browser's controller: the query timer, paging, sort and filters, the
// selection, the bulk tasks and opening the chosen save.

#include "screens/search/SearchController.h"

#include "client/GameSave.h"
#include "client/SaveRecord.h"
#include "client/online/Client.h"
#include "client/online/RequestStatus.h"
#include "common/Format.h"
#include "common/Singleton.h"
#include "interface/ConfirmPrompt.h"
#include "interface/ControllerCallback.h"
#include "interface/ErrorMessage.h"
#include "interface/Platform.h"
#include "interface/Task.h"
#include "interface/TaskWindow.h"
#include "screens/CloseIfOnTop.h"
#include "screens/search/SearchModel.h"
#include "screens/search/SearchView.h"

#include <exception>
#include <utility>
#include <vector>

namespace
{

// Typing waits this long after the last key before it searches.
constexpr std::uint64_t QueryDelayMs = 600;

std::uint64_t Now()
{
	return ui::CurrentPlatform().ElapsedMilliseconds();
}

// One service call for each selected save, in selection order. A refused save does not stop
// the others; the task then ends as failed, with the ids that were refused in its error.
class SavesTask : public Task
{
public:
	SavesTask(std::vector<int> saves, std::string statusText, std::string failureText, std::string errorText)
	    : saves(std::move(saves)), statusText(std::move(statusText)), failureText(std::move(failureText)),
	      errorText(std::move(errorText))
	{
	}

protected:
	virtual RequestStatus Apply(Client& client, int saveID) = 0;

	bool doWork() override
	{
		Client& client = Singleton<Client>::Instance();
		std::vector<std::string> failed;
		for (size_t i = 0; i < saves.size(); i++)
		{
			std::string id = format::NumberToString(saves[i]);
			notifyStatus(statusText + id + "] ...");
			if (Apply(client, saves[i]) != RequestOkay)
			{
				notifyStatus(failureText + id + "] ...");
				failed.push_back(id);
			}
			notifyProgress(static_cast<int>((i + 1) / static_cast<float>(saves.size()) * 100));
		}
		if (failed.empty())
			return true;
		std::string error = errorText;
		for (size_t i = 0; i < failed.size(); i++)
			error += (i ? ", " : " ") + failed[i];
		notifyError(error);
		return false;
	}

private:
	std::vector<int> saves;
	std::string statusText;
	std::string failureText;
	std::string errorText;
};

class FavouriteSavesTask : public SavesTask
{
public:
	explicit FavouriteSavesTask(std::vector<int> saves)
	    : SavesTask(std::move(saves), "Favouring save [", "\boFailed to favourite [", "Could not favourite")
	{
	}

protected:
	RequestStatus Apply(Client& client, int saveID) override { return client.FavouriteSave(saveID, true); }
};

class UnfavouriteSavesTask : public SavesTask
{
public:
	explicit UnfavouriteSavesTask(std::vector<int> saves)
	    : SavesTask(std::move(saves), "Unfavouring save [", "\boFailed to remove [", "Could not unfavourite")
	{
	}

protected:
	RequestStatus Apply(Client& client, int saveID) override { return client.FavouriteSave(saveID, false); }
};

// The delete and unpublish tasks mark the page for a reload once they have finished, on the
// main thread, so that the reload cannot show saves the task has not yet removed.
class ReloadingSavesTask : public SavesTask
{
public:
	ReloadingSavesTask(std::vector<int> saves, std::string statusText, std::string failureText, std::string errorText,
	                   std::shared_ptr<bool> reloadDue)
	    : SavesTask(std::move(saves), std::move(statusText), std::move(failureText), std::move(errorText)),
	      reloadDue(std::move(reloadDue))
	{
	}

protected:
	void after() override { *reloadDue = true; }

private:
	std::shared_ptr<bool> reloadDue;
};

class RemoveSavesTask : public ReloadingSavesTask
{
public:
	RemoveSavesTask(std::vector<int> saves, std::shared_ptr<bool> reloadDue)
	    : ReloadingSavesTask(std::move(saves), "Deleting save [", "\boFailed to delete [", "Could not delete",
	                         std::move(reloadDue))
	{
	}

protected:
	RequestStatus Apply(Client& client, int saveID) override { return client.DeleteSave(saveID); }
};

class UnpublishSavesTask : public ReloadingSavesTask
{
public:
	UnpublishSavesTask(std::vector<int> saves, std::shared_ptr<bool> reloadDue)
	    : ReloadingSavesTask(std::move(saves), "Hiding save [", "\boFailed to hide [", "Could not hide",
	                         std::move(reloadDue))
	{
	}

protected:
	RequestStatus Apply(Client& client, int saveID) override { return client.UnpublishSave(saveID); }
};

// Runs the next step only when the user confirmed.
class Confirmation : public ConfirmDialogueCallback
{
public:
	Confirmation(SearchController* controller, void (SearchController::*step)())
	    : controller(controller), step(step)
	{
	}
	void ConfirmCallback(DialogueResult result) override
	{
		if (result == ResultOkay)
			(controller->*step)();
	}

private:
	SearchController* controller;
	void (SearchController::*step)();
};

// "1 save", "3 saves".
std::string SaveCount(size_t count)
{
	return format::NumberToString(static_cast<int>(count)) + " save" + (count > 1 ? "s" : "");
}

} // namespace

SearchController::SearchController(ControllerCallback* callback)
    : model(std::make_unique<SearchModel>()), view(std::make_unique<SearchView>()), callback(callback)
{
	view->AttachController(this);
	model->AddObserver(view.get());
	model->UpdateSaveList(1, "");
}

SearchController::~SearchController()
{
	CloseIfOnTop(view.get());
	// The fetch threads are joined before the view they report to goes.
	model.reset();
	view.reset();
}

ui::Window* SearchController::GetWindow() const
{
	return view.get();
}

void SearchController::DoSearch(std::string query, bool now)
{
	nextQuery = std::move(query);
	if (now)
	{
		nextQueryDone = true;
		model->UpdateSaveList(1, nextQuery);
	}
	else
	{
		nextQueryDone = false;
		nextQueryTime = Now() + QueryDelayMs;
	}
}

void SearchController::Update()
{
	if (!nextQueryDone && Now() > nextQueryTime)
	{
		nextQueryDone = true;
		model->UpdateSaveList(1, nextQuery);
	}
	model->Update();
	// A reload asked for by a finished task waits for a fetch that still runs.
	if (*reloadDue && model->UpdateSaveList(model->GetPageNum(), model->GetLastQuery()))
		*reloadDue = false;
}

void SearchController::NextPage()
{
	if (model->GetPageNum() < model->GetPageCount())
		model->UpdateSaveList(model->GetPageNum() + 1, model->GetLastQuery());
}

void SearchController::PrevPage()
{
	if (model->GetPageNum() > 1)
		model->UpdateSaveList(model->GetPageNum() - 1, model->GetLastQuery());
}

void SearchController::ChangeSort()
{
	model->SetSort(model->GetSort() == "new" ? "best" : "new");
	model->UpdateSaveList(1, model->GetLastQuery());
}

void SearchController::ShowOwn(bool show)
{
	if (Singleton<Client>::Instance().GetAuthUser().ID)
	{
		model->SetShowFavourite(false);
		model->SetShowOwn(show);
	}
	else
		model->SetShowOwn(false);
	model->UpdateSaveList(1, model->GetLastQuery());
}

void SearchController::ShowFavourite(bool show)
{
	if (Singleton<Client>::Instance().GetAuthUser().ID)
	{
		model->SetShowOwn(false);
		model->SetShowFavourite(show);
	}
	else
		model->SetShowFavourite(false);
	model->UpdateSaveList(1, model->GetLastQuery());
}

void SearchController::Selected(int saveID, bool selected)
{
	if (!Singleton<Client>::Instance().GetAuthUser().ID)
		return;
	if (selected)
		model->SelectSave(saveID);
	else
		model->DeselectSave(saveID);
}

void SearchController::ClearSelection()
{
	model->ClearSelection();
}

void SearchController::FavouriteSelected()
{
	std::vector<int> saves = model->GetSelected();
	if (model->GetShowFavourite())
		new TaskWindow("Unfavouring saves", new UnfavouriteSavesTask(saves), true);
	else
		new TaskWindow("Favouring saves", new FavouriteSavesTask(saves), true);
	ClearSelection();
}

void SearchController::RemoveSelected()
{
	new ConfirmPrompt("Delete saves", "Are you sure you want to delete " + SaveCount(model->GetSelected().size()),
	                  new Confirmation(this, &SearchController::removeSelectedC));
}

void SearchController::removeSelectedC()
{
	new TaskWindow("Removing saves", new RemoveSavesTask(model->GetSelected(), reloadDue), true);
	ClearSelection();
}

void SearchController::UnpublishSelected()
{
	new ConfirmPrompt("Unpublish saves", "Are you sure you want to hide " + SaveCount(model->GetSelected().size()),
	                  new Confirmation(this, &SearchController::unpublishSelectedC));
}

void SearchController::unpublishSelectedC()
{
	new TaskWindow("Unpublishing saves", new UnpublishSavesTask(model->GetSelected(), reloadDue), true);
	ClearSelection();
}

// The chosen save is fetched, record and data, and opened at once; the browser then closes.
void SearchController::OpenSave(int saveID, int saveDate)
{
	Client& client = Singleton<Client>::Instance();
	std::unique_ptr<SaveRecord> record = client.GetSaveInfo(saveID, saveDate);
	if (!record)
	{
		std::string reason = client.GetLastError();
		new ErrorMessage("Error", "Could not load save" + (reason.empty() ? "" : ": " + reason));
		return;
	}
	try
	{
		record->SetGameSave(new GameSave(client.GetSaveData(saveID, saveDate)));
	}
	catch (const std::exception& error)
	{
		new ErrorMessage("Error", std::string("Could not load save: ") + error.what());
		return;
	}
	model->SetLoadedSave(record.get());
	Exit();
}

void SearchController::Exit()
{
	CloseIfOnTop(view.get());
	// A browser that gave a save is done with; one closed without keeps its query, page and
	// selection for the next opening.
	HasExited = model->GetLoadedSave() != nullptr;
	if (callback)
		callback->ControllerExit();
}

SaveRecord* SearchController::GetLoadedSave() const
{
	return model->GetLoadedSave();
}

void SearchController::ReleaseLoadedSave()
{
	model->SetLoadedSave(nullptr);
}
