#pragma once
// The sign-in dialogue, opened from the game screen's sign-in button and from the save
// preview. It signs in through the Client while the user waits, and closes by itself once
// that worked. Closed without a callback, it hands the user it ends with to the Client: the one
// just signed in, or nobody when it closes without a successful sign-in. That makes "Cancel"
// the way to sign out. The opener shows the view and deletes the controller once HasExited is
// set.

#include "interface/ScreenController.h"

#include <memory>
#include <string>

class ControllerCallback;
class LoginModel;
class LoginView;

class LoginController : public ScreenController
{
public:
	// Takes the callback (may be null).
	explicit LoginController(ControllerCallback* callback = nullptr);
	// Takes the view off the screen when it is on top.
	~LoginController() override;
	LoginController(const LoginController&) = delete;
	LoginController& operator=(const LoginController&) = delete;

	LoginView* GetView() const { return view.get(); }
	ui::Window* GetWindow() const override;
	// Blocks until the service answers.
	void Login(const std::string& username, const std::string& password);
	// Takes the view off the screen when it is on top; then tells the callback, or, without one,
	// makes the model's user the Client's signed-in user.
	void Exit();

private:
	std::unique_ptr<LoginView> view;
	std::unique_ptr<LoginModel> model;
	std::unique_ptr<ControllerCallback> callback;
};
