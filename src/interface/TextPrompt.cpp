// The text prompt's layout, its answer and its blocking form.
#include "interface/TextPrompt.h"
#include "interface/BlockingDialogue.h"
#include "interface/Button.h"
#include "interface/DialogueParts.h"
#include "interface/InterfaceColours.h"
#include "interface/Label.h"
#include "interface/Textbox.h"
#include "interface/WindowManager.h"

// Builds a text dialogue from top to bottom, placing the box by the message's measured height, and
// shows it once complete. Both buttons lead to Answer, which closes the window and then passes the
// typed text to the callback. Blocking uses the same prompt with a callback of its own and waits
// for the answer.
class TextPrompt::CloseAction : public ui::ButtonAction
{
public:
	CloseAction(TextPrompt* prompt, DialogueResult result) : prompt(prompt), result(result) {}
	void ActionCallback(ui::Button*) override { prompt->Answer(result); }

private:
	TextPrompt* prompt;
	DialogueResult result;
};

TextPrompt::TextPrompt(std::string title, std::string message, std::string text, std::string placeholder,
                       bool multiline, TextDialogueCallback* callback)
    : ui::Window(ui::Point(-1, -1), ui::Point(multiline ? 300 : 200, 65)), callback(callback)
{
	const int width = Size.X;
	AddDialogueTitle(*this, ui::Point(4, 5), ui::Point(width - 8, 18), std::move(title), PromptTitleColour);
	ui::Label* messageLabel = AddDialogueMessage(*this, ui::Point(4, 25), width - 8, std::move(message));
	// With a message 15 high the window becomes 84 high, or 129 when multiline: the 45 makes room
	// for a box of 60 instead of 16.
	Size.Y += messageLabel->Size.Y + 4 + (multiline ? 45 : 0);

	int boxTop = messageLabel->Position.Y + messageLabel->Size.Y + 7;
	textField = new ui::Textbox(ui::Point(4, boxTop), ui::Point(width - 8, 16), "", std::move(placeholder));
	textField->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	if (multiline)
	{
		textField->SetMultiline(true);
		textField->Size.Y = 60;
		textField->Appearance.VerticalAlign = ui::Style::AlignTop;
	}
	else
		textField->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	// Set after the layout is settled, so that the text and the caret are placed by it.
	textField->SetText(std::move(text));
	AddComponent(textField);
	FocusComponent(textField);

	// Taken only now that Size.Y is final, so the buttons sit on the window's lower edge.
	const int bottom = Size.Y - 16;
	// One pixel wider than half, so that it overlaps the other button's left column: at width 200
	// it covers 0 to 100 and "Okay" starts at 100.
	cancelButton = AddDialogueButton(*this, ui::Point(0, bottom), ui::Point(width / 2 + 1, 16), "Cancel",
	                                 new CloseAction(this, ResultCancel));
	okayButton = AddDialogueButton(*this, ui::Point(width / 2, bottom), ui::Point(width / 2, 16), "Okay",
	                               new CloseAction(this, ResultOkay));
	okayButton->Appearance.HorizontalAlign = ui::Style::AlignRight;
	okayButton->Appearance.TextNormal = PromptTitleColour;
	okayButton->UpdateDisplayText();
	Singleton<ui::WindowManager>::Instance().ShowWindow(this);
}

TextPrompt::~TextPrompt()
{
	// The callback must come from new and belong to this prompt alone.
	delete callback;
}

void TextPrompt::Answer(DialogueResult result)
{
	// The callback member is still read after the close, so closing must not delete the prompt on
	// the spot.
	std::string text = textField->GetText();
	CloseAnsweredDialogue(*this);
	if (callback)
		callback->TextCallback(result, std::move(text));
}

void TextPrompt::OnDraw()
{
	DrawDialogueFrame(*this);
}

std::string TextPrompt::Blocking(std::string title, std::string message, std::string text, std::string placeholder,
                                 bool multiline)
{
	class Waiter : public TextDialogueCallback, public BlockingDialogue::Link
	{
	public:
		using Link::Link;
		void TextCallback(DialogueResult result, std::string typed) override { Answer(result, std::move(typed)); }
	};

	// The waiter is deleted with the prompt, so the answer is kept outside both.
	auto state = std::make_shared<BlockingDialogue::State>();
	auto* prompt = new TextPrompt(std::move(title), std::move(message), std::move(text), std::move(placeholder),
	                              multiline, new Waiter(state));
	BlockingDialogue::State answer = BlockingDialogue::Wait(prompt, state);
	// "Okay" on an empty box gives the same result as a cancel; callers cannot tell them apart.
	return answer.answered && answer.result == ResultOkay ? answer.text : std::string();
}
