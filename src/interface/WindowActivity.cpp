// Showing, hiding and ending a one-window screen on the window stack.
#include "interface/WindowActivity.h"
#include "interface/WindowManager.h"

namespace
{

ui::WindowManager& Manager()
{
	return Singleton<ui::WindowManager>::Instance();
}

} // namespace

WindowActivity::WindowActivity(ui::Point position, ui::Point size) : ui::Window(position, size) {}

void WindowActivity::Show()
{
	if (Manager().GetTopWindow() != this)
		Manager().ShowWindow(this);
}

void WindowActivity::Hide()
{
	if (Manager().GetTopWindow() == this)
		Manager().CloseWindow();
}

void WindowActivity::Exit()
{
	Hide();
	SelfDestruct();
}
