// The error dialogue's layout, its dismissal and its blocking form.
#include "interface/ErrorMessage.h"
#include "interface/BlockingDialogue.h"
#include "interface/Button.h"
#include "interface/DialogueParts.h"
#include "interface/InterfaceColours.h"
#include "interface/Label.h"
#include "interface/WindowManager.h"

// Lays the dialogue out around the height of its message and shows it from the constructor. The
// button's DismissAction leads to Dismiss, which closes the window before it calls the callback.
// Blocking passes a callback that records the answer in a state which Wait is given as well.
class ErrorMessage::DismissAction : public ui::ButtonAction
{
public:
	explicit DismissAction(ErrorMessage* dialogue) : dialogue(dialogue) {}
	void ActionCallback(ui::Button*) override { dialogue->Dismiss(); }

private:
	ErrorMessage* dialogue;
};

ErrorMessage::ErrorMessage(std::string title, std::string message, ErrorMessageCallback* callback)
    : ui::Window(ui::Point(-1, -1), ui::Point(200, 35)), callback(callback)
{
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	const int width = Size.X;
	AddDialogueTitle(*this, ui::Point(4, 5), ui::Point(width - 8, 16), std::move(title), ErrorTitleColour);
	ui::Label* messageLabel = AddDialogueMessage(*this, ui::Point(4, 24), width - 8, std::move(message));
	// The button starts 7 below the message: a label 24 high ends at 48, the window becomes 35 +
	// 24 + 12 = 71 high and the button starts at 55.
	Size.Y += messageLabel->Size.Y + 12;
	// Centred again, as the base constructor only knew the height of 35.
	Position.Y = (manager.Height - Size.Y) / 2;

	okayButton =
	    AddDialogueButton(*this, ui::Point(0, Size.Y - 16), ui::Point(width, 16), "Dismiss", new DismissAction(this));
	cancelButton = okayButton;
	manager.ShowWindow(this);
}

ErrorMessage::~ErrorMessage()
{
	delete callback;
}

void ErrorMessage::Dismiss()
{
	// The callback is read from the dialogue after this call, so the dialogue must still exist
	// when it returns.
	CloseAnsweredDialogue(*this);
	if (callback)
		callback->DismissCallback();
}

void ErrorMessage::OnDraw()
{
	DrawDialogueFrame(*this);
}

void ErrorMessage::Blocking(std::string title, std::string message)
{
	class Waiter : public ErrorMessageCallback, public BlockingDialogue::Link
	{
	public:
		using Link::Link;
		void DismissCallback() override { Answer(ResultOkay); }
	};

	// This pointer keeps the state alive when the dialogue deletes the Waiter.
	auto state = std::make_shared<BlockingDialogue::State>();
	BlockingDialogue::Wait(new ErrorMessage(std::move(title), std::move(message), new Waiter(state)), state);
}
