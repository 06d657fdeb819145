#pragma once
// An error's title and message with a "Dismiss" button. The dialogue shows itself when made;
// "Dismiss" (or Escape, or Return) closes it, tells the callback and deletes the dialogue with
// its callback. Blocking shows one and returns once it is dismissed.

#include "interface/ActionInterfaces.h"
#include "interface/Window.h"

#include <string>

class ErrorMessageCallback
{
public:
	virtual void DismissCallback() {}
	virtual ~ErrorMessageCallback() = default;
};

class ErrorMessage : public ui::Window
{
public:
	// The dialogue owns the callback (which may be null).
	ErrorMessage(std::string title, std::string message, ErrorMessageCallback* callback = nullptr);
	~ErrorMessage() override;

	// Returns once the message is dismissed, or the program quits.
	static void Blocking(std::string title, std::string message);

	void OnDraw() override;

	class DismissAction;

private:
	void Dismiss();

	ErrorMessageCallback* callback;
};
