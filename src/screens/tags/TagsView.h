#pragma once
// The tag editor's window: 195 by 250 pixels in the middle of the screen, the save's tags one
// a row (with a delete button beside each where the user may remove it), a field for a new tag
// with "Add", and "Close". Enter in the field adds the tag.

#include "interface/Window.h"

#include <string>
#include <vector>

class TagsController;
class TagsModel;

namespace ui
{
class Button;
class Component;
class Label;
class Textbox;
} // namespace ui

class TagsView : public ui::Window
{
public:
	TagsView();

	void AttachController(TagsController* c) { controller = c; }
	TagsController* GetController() const { return controller; }
	// Builds the list again from the model's save.
	void NotifyTagsChanged(TagsModel* sender);

	void OnDraw() override;
	void OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;

	class CloseAction;
	class AddTagAction;
	class DeleteTagAction;

	ui::Button* addButton;
	ui::Button* closeButton;
	ui::Label* title;
	ui::Textbox* tagInput;
	std::vector<ui::Component*> tags; // the rows of the list: each tag's label, then its delete button

private:
	// The field's text as a new tag, when it is long enough; the field is emptied once it was
	// sent, refused or not.
	void AddTag();

	TagsController* controller = nullptr;
};
