// The context menu's items, its buttons and how it closes.
#include "interface/ContextMenu.h"
#include "interface/Button.h"
#include "interface/Surface.h"
#include "interface/WindowManager.h"

#include "graphics/Graphics.h"

#include <algorithm>

namespace ui
{

// Turns a list of items into a window of buttons and reports the chosen one to the source
// component. Show rebuilds the buttons from the items, so changes to the list appear at the next
// Show. A button's action leads to ActionCallbackItem, which closes the window and then calls the
// source. Two flags let Discard, which the source's destructor calls, put off the deletion while
// that call is still running.
class ContextMenu::ItemSelectedAction : public ButtonAction
{
public:
	ItemSelectedAction(ContextMenu* menu, int item) : menu(menu), item(item) {}
	void ActionCallback(Button* sender) override { menu->ActionCallbackItem(sender, item); }

private:
	ContextMenu* menu;
	int item;
};

namespace
{

WindowManager& Manager()
{
	return Singleton<WindowManager>::Instance();
}

} // namespace

ContextMenu::ContextMenu(Component* source) : Window(Point(0, 0), Point(0, 0)), source(source)
{
	if (source)
		appearance = source->Appearance;
}

ContextMenu::~ContextMenu() = default;

void ContextMenu::Discard(ContextMenu* menu)
{
	if (!menu)
		return;
	// ActionCallbackItem is still running on this menu and reads its flags after the source
	// returns, so deleting the menu now would leave it reading freed memory.
	if (menu->choosing)
		menu->sourceGone = true;
	else
		delete menu;
}

void ContextMenu::ActionCallbackItem(Button*, int item)
{
	if (Manager().GetTopWindow() == this)
		Manager().CloseWindow();
	Halt();
	if (!source)
		return;
	choosing = true;
	source->OnContextMenuAction(item);
	choosing = false;
	// The component went with its menu: the dispatcher that pressed the item's button still
	// runs on this window and deletes it when it returns.
	if (sourceGone)
		SelfDestruct();
}

void ContextMenu::AddItem(MenuItem item)
{
	items.push_back(std::move(item));
}

void ContextMenu::RemoveItem(int id)
{
	auto found = std::find_if(items.begin(), items.end(), [id](const MenuItem& item) { return item.ID == id; });
	if (found != items.end())
		items.erase(found);
}

void ContextMenu::SetItem(int id, std::string text)
{
	auto found = std::find_if(items.begin(), items.end(), [id](const MenuItem& item) { return item.ID == id; });
	if (found != items.end())
		found->Text = std::move(text);
}

void ContextMenu::Show(Point position)
{
	// Buttons of the previous showing leave the window's component list before they are deleted,
	// so that the list keeps no dangling pointers.
	for (Button* button : buttons)
	{
		RemoveComponent(button);
		delete button;
	}
	buttons.clear();

	Position = position;
	// Three items give a height of 48, with buttons at y = 1, 16 and 31, so the last one ends just
	// above the bottom edge.
	Size = Point(100, 16 * static_cast<int>(items.size()));
	for (size_t i = 0; i < items.size(); i++)
	{
		// The buttons overlap by one pixel, so that their borders are shared.
		auto* button = new Button(Point(1, 1 + 15 * static_cast<int>(i)), Point(98, 16), items[i].Text, "");
		button->Appearance = appearance;
		button->Enabled = items[i].Enabled;
		button->SetActionCallback(new ItemSelectedAction(this, items[i].ID));
		AddComponent(button);
		buttons.push_back(button);
	}
	// A menu already on top just gets its new buttons and is not put on the stack a second time.
	if (Manager().GetTopWindow() != this)
		Manager().ShowWindow(this);
}

void ContextMenu::OnMouseDown(int x, int y, unsigned)
{
	// The point is compared with Position, so it is in screen coordinates here, unlike a
	// component's. A menu at x = 50 takes 51 to 149 as inside.
	bool inside = x > Position.X && x < Position.X + Size.X && y > Position.Y && y < Position.Y + Size.Y;
	if (!inside && Manager().GetTopWindow() == this)
		Manager().CloseWindow();
}

void ContextMenu::OnDraw()
{
	Graphics* g = DrawingSurface();
	if (!g)
		return;
	g->FillRect(Position.X, Position.Y, Size.X, Size.Y, 100, 100, 100, 255);
	const Colour& edge = appearance.BackgroundNormal;
	g->DrawRect(Position.X, Position.Y, Size.X, Size.Y, edge.Red, edge.Green, edge.Blue, edge.Alpha);
}

} // namespace ui
