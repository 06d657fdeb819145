// The confirmation prompt's layout, its answer and its blocking form.
#include "interface/ConfirmPrompt.h"
#include "interface/BlockingDialogue.h"
#include "interface/Button.h"
#include "interface/DialogueParts.h"
#include "interface/InterfaceColours.h"
#include "interface/Label.h"
#include "interface/WindowManager.h"

// Builds a question window that shows itself from its constructor and reports the user's choice.
// Both public constructors delegate to the private one, which lays out the title, message and
// buttons. Each button owns a CloseAction that hands its result to Answer, which closes the prompt
// and then calls the callback; the destructor deletes that callback. Blocking uses the same prompt
// with a callback that writes the result into a shared state and waits for it.
class ConfirmPrompt::CloseAction : public ui::ButtonAction
{
public:
	CloseAction(ConfirmPrompt* prompt, DialogueResult result) : prompt(prompt), result(result) {}
	void ActionCallback(ui::Button*) override { prompt->Answer(result); }

private:
	ConfirmPrompt* prompt;
	DialogueResult result;
};

ConfirmPrompt::ConfirmPrompt(std::string title, std::string message, std::string buttonText,
                             ConfirmDialogueCallback* callback)
    : ConfirmPrompt(ui::Point(250, 50), std::move(title), std::move(message), std::move(buttonText), callback)
{
}

ConfirmPrompt::ConfirmPrompt(std::string title, std::string message, ConfirmDialogueCallback* callback)
    : ConfirmPrompt(ui::Point(250, 35), std::move(title), std::move(message), "Continue", callback)
{
}

ConfirmPrompt::ConfirmPrompt(ui::Point startSize, std::string title, std::string message, std::string buttonText,
                             ConfirmDialogueCallback* callback)
    : ui::Window(ui::Point(-1, -1), startSize), callback(callback)
{
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	const int width = Size.X;
	AddDialogueTitle(*this, ui::Point(4, 5), ui::Point(width - 8, 15), std::move(title), PromptTitleColour);
	ui::Label* messageLabel = AddDialogueMessage(*this, ui::Point(4, 25), width - 8, std::move(message));
	// The label's height is known once its text has been wrapped, so the window grows and is
	// centred here. A start height of 50 and a label 30 high give 50 + 30 + 12 = 92; on a screen
	// 400 high the top is then (400 - 92) / 2 = 154.
	Size.Y += messageLabel->Size.Y + 12;
	Position.Y = (manager.Height - Size.Y) / 2;

	const int bottom = Size.Y - 16;
	cancelButton = AddDialogueButton(*this, ui::Point(0, bottom), ui::Point(width - 75, 16), "Cancel",
	                                 new CloseAction(this, ResultCancel));
	okayButton = AddDialogueButton(*this, ui::Point(width - 76, bottom), ui::Point(76, 16), std::move(buttonText),
	                               new CloseAction(this, ResultOkay));
	okayButton->Appearance.TextNormal = PromptTitleColour;
	manager.ShowWindow(this);
}

ConfirmPrompt::~ConfirmPrompt()
{
	delete callback;
}

void ConfirmPrompt::Answer(DialogueResult result)
{
	// Closing comes before the callback: a window opened by the callback would cover the prompt,
	// which is taken off the stack only while it is on top.
	CloseAnsweredDialogue(*this);
	if (callback)
		callback->ConfirmCallback(result);
}

void ConfirmPrompt::OnDraw()
{
	DrawDialogueFrame(*this);
}

bool ConfirmPrompt::Blocking(std::string title, std::string message, std::string buttonText)
{
	class Waiter : public ConfirmDialogueCallback, public BlockingDialogue::Link
	{
	public:
		using Link::Link;
		void ConfirmCallback(DialogueResult result) override { Answer(result); }
	};

	// The state is shared because the waiter is deleted with its prompt, while the answer is still
	// read here afterwards.
	auto state = std::make_shared<BlockingDialogue::State>();
	auto* prompt = new ConfirmPrompt(std::move(title), std::move(message), std::move(buttonText), new Waiter(state));
	BlockingDialogue::State answer = BlockingDialogue::Wait(prompt, state);
	return answer.answered && answer.result == ResultOkay;
}
