// The sign-in dialogue's controller: builds the dialogue and decides who is signed in when it
// closes.
#include "screens/login/LoginController.h"
#include "screens/login/LoginModel.h"
#include "screens/login/LoginView.h"

#include "client/online/Client.h"
#include "common/Singleton.h"
#include "interface/ControllerCallback.h"
#include "interface/WindowManager.h"

LoginController::LoginController(ControllerCallback* callback)
    : view(std::make_unique<LoginView>()), model(std::make_unique<LoginModel>()), callback(callback)
{
	view->AttachController(this);
	model->AddObserver(view.get());
}

LoginController::~LoginController()
{
	CloseViewIfOnTop();
	model.reset();
	view.reset();
}

void LoginController::CloseViewIfOnTop()
{
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	if (manager.GetTopWindow() == view.get())
		manager.CloseWindow();
}

void LoginController::Login(const std::string& username, const std::string& password)
{
	model->Login(username, password);
}

void LoginController::Exit()
{
	CloseViewIfOnTop();
	if (callback)
		callback->ControllerExit();
	else
		Singleton<Client>::Instance().SetAuthUser(model->GetUser());
	HasExited = true;
}
