#pragma once
// The list a drop-down opens over itself: one button per option. Choosing an option selects it
// in the drop-down and tells the drop-down's action; a press outside or Escape leaves it. The
// window deletes itself either way.

#include "interface/Style.h"
#include "interface/Window.h"

#include <string>

namespace ui
{

class DropDown;

class DropDownWindow : public Window
{
public:
	explicit DropDownWindow(DropDown* dropDown);

	void OnDraw() override;
	void OnTryExit(ExitMethod method) override;

	class ItemSelectedAction;

private:
	// Selects the option with the text and calls the drop-down's action with it.
	void setOption(const std::string& text);
	// Takes the window off the screen when it is on top.
	void Close();

	Style appearance;
	DropDown* dropDown; // not owned
};

} // namespace ui
