// The information dialogue's layout and dismissal.
#include "interface/InformationMessage.h"
#include "interface/Button.h"
#include "interface/DialogueParts.h"
#include "interface/InterfaceColours.h"
#include "interface/Label.h"
#include "interface/WindowManager.h"

// Puts a title, a message and one button into a window of fixed size, then shows it. No callback
// is involved, so the button's action just closes the dialogue.
class InformationMessage::DismissAction : public ui::ButtonAction
{
public:
	explicit DismissAction(InformationMessage* dialogue) : dialogue(dialogue) {}
	void ActionCallback(ui::Button*) override { CloseAnsweredDialogue(*dialogue); }

private:
	InformationMessage* dialogue;
};

InformationMessage::InformationMessage(std::string title, std::string message)
    : ui::Window(ui::Point(-1, -1), ui::Point(200, 75))
{
	const int width = Size.X;
	AddDialogueTitle(*this, ui::Point(4, 5), ui::Point(width - 8, 16), std::move(title), InfoTitleColour);
	// One line that is not wrapped; line breaks in the message still break it.
	auto* messageLabel = new ui::Label(ui::Point(4, 24), ui::Point(width - 8, 60), std::move(message));
	// Left and top alignment make the message start right below the title, however few lines it
	// has.
	messageLabel->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	messageLabel->Appearance.VerticalAlign = ui::Style::AlignTop;
	AddComponent(messageLabel);

	// The numbers follow from the fixed size: 59 + 16 reaches the bottom edge at 75, so a new
	// window height must move the button too.
	okayButton = AddDialogueButton(*this, ui::Point(0, 59), ui::Point(200, 16), "Dismiss", new DismissAction(this));
	cancelButton = okayButton;
	Singleton<ui::WindowManager>::Instance().ShowWindow(this);
}

void InformationMessage::OnDraw()
{
	DrawDialogueFrame(*this);
}
