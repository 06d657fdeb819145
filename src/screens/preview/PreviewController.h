#pragma once
// The preview of one online save: its picture, details, votes and comments, with opening,
// favouriting, reporting, commenting, copying its id and its web page. The game screen opens
// it for a save id (sign links, the console, the open save) and the save browser for an id
// and a date. The opener shows the view, and when the callback reports the exit it reads
// GetDoOpen and GetSave before it deletes the controller.

#include "client/online/ClientListener.h"
#include "interface/ScreenController.h"

#include <memory>
#include <string>

class ControllerCallback;
class LoginController;
class PreviewModel;
class PreviewView;
class SaveRecord;

class PreviewController : public ClientListener, public ScreenController
{
public:
	// Takes the callback (may be null). A date of 0 asks for the newest version.
	PreviewController(int saveID, int saveDate, ControllerCallback* callback);
	PreviewController(int saveID, ControllerCallback* callback);
	// Takes the view off the screen when it is on top; waits for the fetches still running.
	~PreviewController() override;
	PreviewController(const PreviewController&) = delete;
	PreviewController& operator=(const PreviewController&) = delete;

	PreviewView* GetView() const { return view.get(); }
	ui::Window* GetWindow() const override;
	int GetSaveID() const { return saveID; }
	const PreviewModel* GetModel() const { return model.get(); }

	// Every tick of the view: takes over finished fetches, closes the preview with a message
	// when the save cannot be shown, and once the user asked to open it and it is ready.
	void Update();
	void DoOpen();
	bool GetDoOpen() const;
	// The model's record, with its save once ready; the model keeps owning it.
	SaveRecord* GetSave() const;

	// Flips the favourite flag, when a user is signed in; a refusal changes nothing and shows
	// the Client's reason.
	void FavouriteSave();
	// Closes the preview once the report is filed.
	void Report(const std::string& reason);
	// False, with a message, when the comment is too short or refused.
	bool SubmitComment(const std::string& comment);
	void OpenInBrowser();
	// Opens the sign-in dialogue; its sign-in reaches this preview through the Client.
	void ShowLogin();
	void NextCommentPage();
	void PrevCommentPage();
	// Takes the view off the screen when it is on top and tells the callback.
	void Exit();

	void NotifyAuthUserChanged(Client* sender) override;

private:
	int saveID;
	int saveDate;
	std::unique_ptr<PreviewModel> model;
	std::unique_ptr<PreviewView> view;
	std::unique_ptr<LoginController> loginWindow;
	std::unique_ptr<ControllerCallback> callback;
};
