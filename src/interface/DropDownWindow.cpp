// The drop-down's list window: its buttons, the choice and the leaving.
#include "interface/DropDownWindow.h"
#include "interface/Button.h"
#include "interface/DropDown.h"
#include "interface/Surface.h"
#include "interface/WindowManager.h"

#include "graphics/Graphics.h"

#include <algorithm>

namespace ui
{

// Builds a column of buttons over the drop-down, each carrying an ItemSelectedAction with its
// option's text. A press runs that action: the window leaves the screen, setOption passes the text
// to the drop-down and its action, and only then is the window's deletion asked for.
class DropDownWindow::ItemSelectedAction : public ButtonAction
{
public:
	ItemSelectedAction(DropDownWindow* window, std::string option) : window(window), option(std::move(option)) {}
	// The window, its buttons and this action are deleted only when the dispatch that pressed
	// the button returns, so all of them outlive the drop-down's action.
	void ActionCallback(Button*) override
	{
		// Closing comes first because Close acts only on the top window: if the drop-down's action
		// opened a dialogue before this, Close would find that on top and leave the list on
		// screen.
		window->Close();
		window->setOption(option);
		window->SelfDestruct();
	}

private:
	DropDownWindow* window;
	std::string option;
};

namespace
{

WindowManager& Manager()
{
	return Singleton<WindowManager>::Instance();
}

} // namespace

// The list is 10 wider than the drop-down and 16 high per option plus 1, so three options give 49.
DropDownWindow::DropDownWindow(DropDown* dropDown)
    : Window(dropDown->GetScreenPos() - Point(5, 3),
             Point(dropDown->Size.X + 10, 16 * static_cast<int>(dropDown->GetOptions().size()) + 1)),
      appearance(dropDown->Appearance), dropDown(dropDown)
{
	const auto& options = dropDown->GetOptions();
	for (size_t i = 0; i < options.size(); i++)
	{
		// Button i starts at 1 + 16 * i: the third at 33, ending at 49 with the window.
		auto* button = new Button(Point(1, 1 + 16 * static_cast<int>(i)), Point(Size.X - 2, 16), options[i].first, "");
		button->Appearance = appearance;
		if (i > 0)
			button->Appearance.Border = Edges{0, 1, 1, 1};
		button->SetActionCallback(new ItemSelectedAction(this, options[i].first));
		AddComponent(button);
	}
}

void DropDownWindow::setOption(const std::string& text)
{
	// The selection changes first, so the action already finds the new option in the drop-down.
	dropDown->SetOption(text);
	if (!dropDown->action)
		return;
	const auto& options = dropDown->GetOptions();
	auto found =
	    std::find_if(options.begin(), options.end(), [&text](const DropDown::Option& o) { return o.first == text; });
	if (found != options.end())
		dropDown->action->OptionChangedCallback(dropDown, *found);
}

void DropDownWindow::Close()
{
	if (Manager().GetTopWindow() == this)
		Manager().CloseWindow();
}

// Either way of leaving keeps the old selection, and the action is not called.
void DropDownWindow::OnTryExit(ExitMethod)
{
	Close();
	SelfDestruct();
}

void DropDownWindow::OnDraw()
{
	if (Graphics* g = DrawingSurface())
		g->ClearRect(Position.X, Position.Y, Size.X, Size.Y);
}

} // namespace ui
