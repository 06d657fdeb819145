#pragma once
// A question with a "Cancel" and a confirm button. The prompt shows itself when made; a
// button (or Escape, or Return) closes it, tells the callback the answer and deletes the
// prompt with its callback. Blocking asks the same in line and returns the answer.

#include "interface/ActionInterfaces.h"
#include "interface/DialogueResult.h"
#include "interface/Window.h"

#include <string>

class ConfirmDialogueCallback
{
public:
	virtual void ConfirmCallback(DialogueResult) {}
	virtual ~ConfirmDialogueCallback() = default;
};

class ConfirmPrompt : public ui::Window
{
public:
	// The prompt owns the callback (which may be null).
	ConfirmPrompt(std::string title, std::string message, std::string buttonText, ConfirmDialogueCallback* callback);
	// The confirm button says "Continue".
	ConfirmPrompt(std::string title, std::string message, ConfirmDialogueCallback* callback);
	~ConfirmPrompt() override;

	// True when the user confirmed; false when cancelled or when the program quit first.
	static bool Blocking(std::string title, std::string message, std::string buttonText = "Continue");

	void OnDraw() override;

	class CloseAction;

private:
	ConfirmPrompt(ui::Point startSize, std::string title, std::string message, std::string buttonText,
	              ConfirmDialogueCallback* callback);
	void Answer(DialogueResult result);

	ConfirmDialogueCallback* callback;
};
