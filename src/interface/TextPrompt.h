#pragma once
// A question with a text box, a "Cancel" and an "Okay" button. The prompt shows itself when
// made with the box focused; a button (or Escape, or Return) closes it, gives the callback the
// answer with the box's text (in both cases) and deletes the prompt with its callback.
// Blocking asks the same in line.

#include "interface/ActionInterfaces.h"
#include "interface/DialogueResult.h"
#include "interface/Window.h"

#include <string>

namespace ui
{
class Textbox;
}

class TextDialogueCallback
{
public:
	virtual void TextCallback(DialogueResult, std::string) {}
	virtual ~TextDialogueCallback() = default;
};

class TextPrompt : public ui::Window
{
public:
	// text is the box's starting text, placeholder the grey hint while it is empty. The prompt
	// owns the callback (which may be null).
	TextPrompt(std::string title, std::string message, std::string text, std::string placeholder, bool multiline,
	           TextDialogueCallback* callback);
	~TextPrompt() override;

	// The text when the user chose "Okay"; the empty text when cancelled or when the program
	// quit first.
	static std::string Blocking(std::string title, std::string message, std::string text, std::string placeholder,
	                            bool multiline);

	void OnDraw() override;

	class CloseAction;

private:
	void Answer(DialogueResult result);

	TextDialogueCallback* callback;
	ui::Textbox* textField;
};
