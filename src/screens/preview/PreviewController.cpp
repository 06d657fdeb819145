// The preview's controller: its tick, and what the user's actions send to the service.
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewModel.h"
#include "screens/preview/PreviewModelException.h"
#include "screens/preview/PreviewView.h"

#include "client/SaveRecord.h"
#include "client/online/Client.h"
#include "common/Desktop.h"
#include "common/Format.h"
#include "common/Singleton.h"
#include "interface/ControllerCallback.h"
#include "interface/ErrorMessage.h"
#include "interface/WindowManager.h"
#include "screens/CloseIfOnTop.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginView.h"

namespace
{

// Joins one model and one view and drives them from Update, which the view calls on its tick. What
// the user does either goes through the model, which then notifies the view, or straight to the
// Client with the save's id. Exit hides the view and sets HasExited but destroys nothing, so the
// model can still be read until the controller is deleted.
Client& TheClient()
{
	return Singleton<Client>::Instance();
}

ui::WindowManager& Manager()
{
	return Singleton<ui::WindowManager>::Instance();
}

bool SignedIn()
{
	return TheClient().GetAuthUser().ID != 0;
}

// The shortest comment the service takes.
constexpr size_t MIN_COMMENT_LENGTH = 4;

} // namespace

PreviewController::PreviewController(int saveID, int saveDate, ControllerCallback* callback)
    : saveID(saveID), saveDate(saveDate), model(std::make_unique<PreviewModel>()),
      view(std::make_unique<PreviewView>()), callback(callback)
{
	// AddObserver calls the view back at once, before AttachController has given it a controller,
	// so the view's Notify methods must not use one.
	model->AddObserver(view.get());
	view->AttachController(this);
	model->UpdateSave(saveID, saveDate);
	// The model starts with the box off, so the view has already built its sign-in button; turning
	// the box on replaces that button.
	if (SignedIn())
		model->SetCommentBoxEnabled(true);
	TheClient().AddListener(this);
}

PreviewController::PreviewController(int saveID, ControllerCallback* callback) : PreviewController(saveID, 0, callback)
{
}

PreviewController::~PreviewController()
{
	loginWindow.reset();
	CloseIfOnTop(view.get());
	// Removed before the model goes, because NotifyAuthUserChanged uses the model. The model in
	// turn goes before the view, to which it holds a plain pointer.
	TheClient().RemoveListener(this);
	model.reset();
	view.reset();
	callback.reset();
}

ui::Window* PreviewController::GetWindow() const
{
	return view.get();
}

void PreviewController::Update()
{
	if (loginWindow && loginWindow->HasExited)
		loginWindow.reset();
	// The view can go on ticking after an exit; returning here keeps the callback from being told
	// twice.
	if (HasExited)
		return;

	try
	{
		model->Update();
	}
	catch (const PreviewModelException& problem)
	{
		// Exit comes before the message, because the view is taken off the screen only while it is
		// on top.
		Exit();
		new ErrorMessage("Error", problem.what());
		return;
	}

	SaveRecord* save = model->GetSaveInfo();
	// Open pressed during the download is only remembered; the exit follows on the tick that finds
	// the save built.
	if (model->GetDoOpen() && save && save->GetGameSave())
		Exit();
}

void PreviewController::DoOpen()
{
	model->SetDoOpen(true);
}

bool PreviewController::GetDoOpen() const
{
	return model->GetDoOpen();
}

SaveRecord* PreviewController::GetSave() const
{
	return model->GetSaveInfo();
}

void PreviewController::FavouriteSave()
{
	SaveRecord* save = model->GetSaveInfo();
	if (!save || !SignedIn())
		return;
	if (!model->SetFavourite(!save->GetFavourite()))
		new ErrorMessage("Error", TheClient().GetLastError());
}

void PreviewController::Report(const std::string& reason)
{
	if (TheClient().ReportSave(saveID, reason) != RequestOkay)
	{
		new ErrorMessage("Error", "Unable file report");
		return;
	}
	Exit();
	new ErrorMessage("Information", "Report submitted");
}

bool PreviewController::SubmitComment(const std::string& comment)
{
	// Counts bytes, not letters: "abc" is turned away here without a request, "abcd" is sent.
	if (comment.size() < MIN_COMMENT_LENGTH)
	{
		new ErrorMessage("Error", "Comment is too short");
		return false;
	}
	if (TheClient().AddComment(saveID, comment) != RequestOkay)
	{
		new ErrorMessage("Error Submitting comment", TheClient().GetLastError());
		return false;
	}
	model->UpdateComments(1);
	return true;
}

void PreviewController::OpenInBrowser()
{
	OpenUri(TheClient().GetServiceAddresses().service + "/Browse/View.html?ID=" + format::NumberToString(saveID));
}

void PreviewController::ShowLogin()
{
	loginWindow = std::make_unique<LoginController>();
	Manager().ShowWindow(loginWindow->GetView());
}

void PreviewController::NextCommentPage()
{
	int page = model->GetCommentsPageNum();
	// UpdateComments clears the loaded flag at once, so quick wheel turns cannot run through
	// several pages before one has arrived.
	if (page < model->GetCommentsPageCount() && model->GetCommentsLoaded())
		model->UpdateComments(page + 1);
}

void PreviewController::PrevCommentPage()
{
	int page = model->GetCommentsPageNum();
	if (page > 1 && model->GetCommentsLoaded())
		model->UpdateComments(page - 1);
}

void PreviewController::Exit()
{
	CloseIfOnTop(view.get());
	HasExited = true;
	if (callback)
		callback->ControllerExit();
}

void PreviewController::NotifyAuthUserChanged(Client* sender)
{
	model->SetCommentBoxEnabled(sender->GetAuthUser().ID != 0);
}
