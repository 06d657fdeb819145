// The sign-in window's layout, its growing status line, its keys and its frame.
#include "screens/login/LoginView.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginModel.h"

#include "client/online/Client.h"
#include "common/Singleton.h"
#include "interface/Button.h"
#include "interface/DialogueParts.h"
#include "interface/InterfaceColours.h"
#include "interface/KeyCodes.h"
#include "interface/Label.h"
#include "interface/Textbox.h"

namespace
{

// Lays out the sign-in window, carries the user's input to the controller and brings the model's
// status back to the screen. "Sign in" passes both field texts on; the model then calls
// NotifyStatusChanged, which fills the status line, sets a taller target size the first time and
// exits through the controller after a success. OnTick moves the real size towards the target
// afterwards. The controller must be attached before a button is pressed or a success is reported,
// as both use it unchecked.
constexpr int WIDTH = 200;
constexpr int HEIGHT = 87;
// What the window grows by to show the status line.
constexpr int STATUS_LINE_HEIGHT = 18;
constexpr int BUTTON_HEIGHT = 17;
constexpr int USERNAME_ICON = 20;
constexpr int PASSWORD_ICON = 21;

ui::Textbox* AddField(ui::Window& window, ui::Point position, std::string text, std::string placeholder, int icon)
{
	auto* field = new ui::Textbox(position, ui::Point(184, 17), std::move(text), std::move(placeholder));
	field->Appearance.icon = icon;
	field->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	field->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	window.AddComponent(field);
	return field;
}

// One step of the slide towards the target: a fifth of the way, at least one pixel.
int SlideStep(int current, int target)
{
	// Integer division gives 0 once the gap is under 5 pixels, and the one-pixel minimum takes
	// over. From 87 to 105 the heights run 90, 93, 95, 97, 98 and then one pixel a tick.
	int step = (target - current) / 5;
	// Callers must skip equal values: with no gap this would still step by -1.
	if (step == 0)
		step = target > current ? 1 : -1;
	return current + step;
}

} // namespace

// Being nested in LoginView lets the action reach the view's private controller pointer.
class LoginView::LoginAction : public ui::ButtonAction
{
public:
	explicit LoginAction(LoginView* view) : view(view) {}
	void ActionCallback(ui::Button*) override
	{
		// Returns only after the service has answered. The dialogue may have left the screen by
		// then, but Exit does not delete the controller, so the view and this action still exist.
		view->controller->Login(view->usernameField->GetText(), view->passwordField->GetText());
	}

private:
	LoginView* view;
};

class LoginView::CancelAction : public ui::ButtonAction
{
public:
	explicit CancelAction(LoginView* view) : view(view) {}
	void ActionCallback(ui::Button*) override { view->controller->Exit(); }

private:
	LoginView* view;
};

LoginView::LoginView() : ui::Window(ui::Point(-1, -1), ui::Point(WIDTH, HEIGHT)), targetSize(WIDTH, HEIGHT)
{
	titleLabel =
	    AddDialogueTitle(*this, ui::Point(4, 5), ui::Point(184, 16), "Server login", ui::Colour(255, 255, 255));

	usernameField = AddField(*this, ui::Point(8, 25), Singleton<Client>::Instance().GetAuthUser().Username,
	                         "[username]", USERNAME_ICON);
	passwordField = AddField(*this, ui::Point(8, 46), "", "[password]", PASSWORD_ICON);
	passwordField->SetHidden(true);
	FocusComponent(usernameField);

	infoLabel = new ui::Label(ui::Point(8, 67), ui::Point(184, 16), "");
	infoLabel->Appearance.HorizontalAlign = ui::Style::AlignCentre;
	infoLabel->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	infoLabel->Visible = false;
	AddComponent(infoLabel);

	// The two buttons overlap by a pixel, so that their borders make one line.
	cancelButton = AddDialogueButton(*this, ui::Point(0, HEIGHT - BUTTON_HEIGHT), ui::Point(101, BUTTON_HEIGHT),
	                                 "Cancel", new CancelAction(this));
	loginButton = AddDialogueButton(*this, ui::Point(100, HEIGHT - BUTTON_HEIGHT), ui::Point(100, BUTTON_HEIGHT),
	                                "Sign in", new LoginAction(this));
	loginButton->Appearance.HorizontalAlign = ui::Style::AlignRight;
	loginButton->Appearance.TextNormal = AccentColour;
	loginButton->UpdateDisplayText();
	okayButton = loginButton;
}

LoginView::~LoginView()
{
	for (ui::Component* component : std::initializer_list<ui::Component*>{loginButton, cancelButton, titleLabel,
	                                                                      infoLabel, usernameField, passwordField})
	{
		// Each component leaves the window before it is deleted, because the base class destructor
		// still runs after this body.
		RemoveComponent(component);
		delete component;
	}
}

void LoginView::NotifyStatusChanged(LoginModel* sender)
{
	std::string status = sender->GetStatusText();
	// An empty label marks the first status, so "Logged in" after "Logging in..." does not grow
	// the window again. The test has to come before SetText. The target height becomes 87 + 18 =
	// 105.
	if (infoLabel->GetText().empty() && !status.empty())
	{
		// The first status of the dialogue: room for the line below the fields.
		targetSize.Y = Size.Y + STATUS_LINE_HEIGHT;
		infoLabel->Visible = true;
	}
	infoLabel->SetText(status);
	if (sender->GetStatus())
		controller->Exit();
}

void LoginView::OnTick(float)
{
	// The target width keeps its constructed value, so it is the height that slides.
	if (Size.X != targetSize.X)
		Size.X = SlideStep(Size.X, targetSize.X);
	if (Size.Y != targetSize.Y)
		Size.Y = SlideStep(Size.Y, targetSize.Y);
	// The buttons ride on the lower edge while the window grows.
	loginButton->Position.Y = Size.Y - BUTTON_HEIGHT;
	cancelButton->Position.Y = Size.Y - BUTTON_HEIGHT;
}

void LoginView::OnDraw()
{
	DrawDialogueFrame(*this);
}

void LoginView::OnKeyPress(int key, std::uint16_t, bool, bool, bool)
{
	if (key != ui::KEY_TAB)
		return;
	// When the user name does not have the focus, whatever else has it, Tab goes to the user name.
	FocusComponent(IsFocused(usernameField) ? static_cast<ui::Component*>(passwordField) : usernameField);
}
