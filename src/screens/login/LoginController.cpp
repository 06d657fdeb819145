// The sign-in dialogue's controller: builds the dialogue and decides who is signed in when it
// closes.
#include "screens/login/LoginController.h"
#include "screens/login/LoginModel.h"
#include "screens/login/LoginView.h"

#include "client/online/Client.h"
#include "common/Singleton.h"
#include "interface/ControllerCallback.h"
#include "screens/CloseIfOnTop.h"

// Connects the sign-in view and model, both owned here. A sign-in goes from the view's button
// through the controller to the model, whose notification returns to the view; a success then
// calls Exit from inside that chain.
LoginController::LoginController(ControllerCallback* callback)
    : view(std::make_unique<LoginView>()), model(std::make_unique<LoginModel>()), callback(callback)
{
	view->AttachController(this);
	model->AddObserver(view.get());
}

LoginController::~LoginController()
{
	CloseIfOnTop(view.get());
	model.reset();
	view.reset();
}

ui::Window* LoginController::GetWindow() const
{
	return view.get();
}

void LoginController::Login(const std::string& username, const std::string& password)
{
	model->Login(username, password);
}

void LoginController::Exit()
{
	CloseIfOnTop(view.get());
	if (callback)
		callback->ControllerExit();
	else
		Singleton<Client>::Instance().SetAuthUser(model->GetUser());
	// Only a flag is set, because Exit can run inside the model's notification and a button
	// callback, with view and model still in use.
	HasExited = true;
}
