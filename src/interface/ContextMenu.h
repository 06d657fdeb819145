#pragma once
// A component's right-click menu: a small window of buttons, one per item, shown on top of the
// window stack at a screen position. Choosing an item closes the menu and tells the component
// the item's number (OnContextMenuAction); a press outside closes it too. The menu belongs to
// its component and is shown again on the next right click.

#include "interface/ActionInterfaces.h"
#include "interface/MenuItem.h"
#include "interface/Style.h"
#include "interface/Window.h"

#include <vector>

namespace ui
{

class Button;
class Component;

class ContextMenu : public Window, public ButtonAction
{
public:
	// The menu takes its look from the source's style as it is now.
	explicit ContextMenu(Component* source);
	~ContextMenu() override;

	// Deletes a component's menu. A menu whose item is being chosen right now (the component
	// is deleted by its own menu action) is deleted once that choice has returned.
	static void Discard(ContextMenu* menu);

	void OnDraw() override;
	void OnMouseDown(int x, int y, unsigned button) override;

	virtual void ActionCallbackItem(Button* sender, int item);
	virtual void AddItem(MenuItem item);
	// Removes the first item with the id; none: nothing.
	virtual void RemoveItem(int id);
	// Changes the text of the first item with the id; none: nothing.
	virtual void SetItem(int id, std::string text);
	// Builds one button per item and shows the menu with its top-left corner at the position.
	virtual void Show(Point position);

	const std::vector<MenuItem>& GetItems() const { return items; }

	class ItemSelectedAction;

protected:
	std::vector<Button*> buttons; // owned through the window's components
	std::vector<MenuItem> items;
	Component* source;
	Style appearance;

private:
	bool choosing = false;   // the source is being told of a chosen item
	bool sourceGone = false; // ... and was deleted meanwhile
};

} // namespace ui
