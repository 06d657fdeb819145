#pragma once
// A secondary screen that is a single window: the colour picker, the element search, the file
// browser and the save dialogues. It shows itself on the window stack, and when it ends it
// takes itself off and deletes itself; the concrete screen hands its result to the callback
// object it was given before it ends.

#include "interface/Activity.h"
#include "interface/Window.h"

class WindowActivity : public ui::Window, public Activity
{
public:
	WindowActivity(ui::Point position, ui::Point size);

	// Shows the window unless it is already the top window. Each concrete screen's
	// constructor ends with it.
	void Show() override;
	// Closes the window when it is the top window.
	void Hide() override;
	// Hides the window, then has it deleted when the dispatcher that is running returns.
	void Exit() override;
};
