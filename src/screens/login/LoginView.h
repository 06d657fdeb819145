#pragma once
// The sign-in window: 200 by 87 pixels in the middle of the screen, with the user name, the
// hidden password, "Cancel" and "Sign in". The first status of a sign-in makes the window grow
// by one line, over a few ticks, to show the status line; Tab moves between the two fields.

#include "interface/Window.h"

class LoginController;
class LoginModel;

namespace ui
{
class Button;
class Label;
class Textbox;
} // namespace ui

class LoginView : public ui::Window
{
public:
	LoginView();
	~LoginView() override;

	void AttachController(LoginController* c) { controller = c; }
	LoginController* GetController() const { return controller; }
	// Shows the model's status; a sign-in that worked closes the dialogue.
	virtual void NotifyStatusChanged(LoginModel* sender);

	void OnTick(float dt) override;
	void OnDraw() override;
	void OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;

	class LoginAction;
	class CancelAction;

	// The size the window is growing towards.
	ui::Point GetTargetSize() const { return targetSize; }

	// The window's okay button; "Cancel" is the window's cancel button.
	ui::Button* loginButton;
	ui::Label* titleLabel;
	ui::Label* infoLabel; // the status line
	ui::Textbox* usernameField;
	ui::Textbox* passwordField;

private:
	LoginController* controller = nullptr;
	ui::Point targetSize;
};
