#pragma once
// What the game screen needs of a secondary screen made of a controller, a model and a view:
// its window to show, and the flag it polls before deleting the controller. The screens live
// above the game screen, which holds their controllers through this base.

namespace ui
{
class Window;
}

class ScreenController
{
public:
	virtual ~ScreenController() = default;

	// The view, for the opener to show.
	virtual ui::Window* GetWindow() const = 0;

	// Set by the screen's Exit, once its window has left the stack.
	bool HasExited = false;
};
