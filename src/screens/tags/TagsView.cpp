// The tag editor's layout, its list of tags with their delete buttons, adding by button and by
// Enter, and its frame.
#include "screens/tags/TagsView.h"
#include "screens/tags/TagsController.h"
#include "screens/tags/TagsModel.h"
#include "screens/tags/TagsModelException.h"

#include "client/SaveRecord.h"
#include "client/online/Client.h"
#include "common/Format.h"
#include "common/Singleton.h"
#include "interface/Button.h"
#include "interface/DialogueParts.h"
#include "interface/ErrorMessage.h"
#include "interface/KeyCodes.h"
#include "interface/Label.h"
#include "interface/Textbox.h"

namespace
{

// Shows a save's tags as rows and turns clicks and Enter into calls on the controller. A change
// runs through controller and model and comes back as NotifyTagsChanged, which rebuilds all rows,
// before the call returns. Refusals arrive as TagsModelException and end in an error message. The
// controller must be attached before any button is used.
constexpr int WIDTH = 195;
constexpr int HEIGHT = 250;
// The shortest tag the service takes.
constexpr size_t MIN_TAG_LENGTH = 4;
constexpr int TAG_ICON = 6;
constexpr int ADD_ICON = 18;
constexpr int DELETE_ICON = 17;
constexpr int ROW_HEIGHT = 16;

// Whether the signed-in user may take tags off the save: its author, an administrator or a
// moderator.
bool MayRemoveTags(const SaveRecord& save)
{
	User user = Singleton<Client>::Instance().GetAuthUser();
	if (user.Username == save.GetUserName())
		return true;
	return user.UserElevation == User::ElevationAdmin || user.UserElevation == User::ElevationModerator;
}

} // namespace

class TagsView::CloseAction : public ui::ButtonAction
{
public:
	explicit CloseAction(TagsView* view) : view(view) {}
	void ActionCallback(ui::Button*) override { view->controller->Exit(); }

private:
	TagsView* view;
};

class TagsView::AddTagAction : public ui::ButtonAction
{
public:
	explicit AddTagAction(TagsView* view) : view(view) {}
	void ActionCallback(ui::Button*) override { view->AddTag(); }

private:
	TagsView* view;
};

class TagsView::DeleteTagAction : public ui::ButtonAction
{
public:
	DeleteTagAction(TagsView* view, std::string tag) : view(view), tag(std::move(tag)) {}
	void ActionCallback(ui::Button*) override
	{
		// A removal rebuilds the list, which deletes this button and this action with it.
		TagsController* controller = view->controller;
		// RemoveTag takes a reference, and the member it would refer to dies with this action
		// during the call. The local copies last to the end, and nothing after the call touches
		// the members.
		std::string removed = tag;
		try
		{
			controller->RemoveTag(removed);
		}
		catch (const TagsModelException& refusal)
		{
			new ErrorMessage("Could not remove tag", refusal.what());
		}
	}

private:
	TagsView* view;
	std::string tag;
};

TagsView::TagsView() : ui::Window(ui::Point(-1, -1), ui::Point(WIDTH, HEIGHT))
{
	closeButton =
	    AddDialogueButton(*this, ui::Point(0, HEIGHT - 16), ui::Point(WIDTH, 16), "Close", new CloseAction(this));

	// The field runs from 8 to 143; 4 further on, the Add button fills 147 to 187, which leaves
	// the same margin of 8 at the right edge.
	tagInput = new ui::Textbox(ui::Point(8, HEIGHT - 40), ui::Point(WIDTH - 60, 16), "", "[new tag]");
	tagInput->Appearance.icon = TAG_ICON;
	tagInput->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	tagInput->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	AddComponent(tagInput);

	addButton = AddDialogueButton(*this, ui::Point(tagInput->Position.X + tagInput->Size.X + 4, tagInput->Position.Y),
	                              ui::Point(40, 16), "Add", new AddTagAction(this));
	addButton->SetIcon(ADD_ICON);

	title = new ui::Label(ui::Point(5, 5), ui::Point(185, 16), "Manage tags:");
	title->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	title->Appearance.VerticalAlign = ui::Style::AlignTop;
	AddComponent(title);
}

// Deletes every row and builds the list anew. Labels and delete buttons share one vector, so a
// single loop clears both, and without a save the list just stays empty.
void TagsView::NotifyTagsChanged(TagsModel* sender)
{
	for (ui::Component* row : tags)
	{
		RemoveComponent(row);
		delete row;
	}
	tags.clear();

	const SaveRecord* save = sender->GetSave();
	if (!save)
		return;
	bool mayRemove = MayRemoveTags(*save);
	int i = 0;
	for (const std::string& tag : save->GetTags())
	{
		// Row i starts at 35 + 16 * i, so the third tag sits at 67. Its delete button, 12 high,
		// starts at 69 and is centred in the row.
		auto* label = new ui::Label(ui::Point(35, 35 + ROW_HEIGHT * i), ui::Point(120, ROW_HEIGHT),
		                            format::WithoutControlBytes(tag));
		label->Appearance.HorizontalAlign = ui::Style::AlignLeft;
		label->Appearance.VerticalAlign = ui::Style::AlignMiddle;
		AddComponent(label);
		tags.push_back(label);

		if (mayRemove)
		{
			auto* remove = new ui::Button(ui::Point(15, 37 + ROW_HEIGHT * i), ui::Point(11, 12));
			remove->Appearance.Border = {0, 0, 0, 0};
			remove->Appearance.Margin.Top += 2;
			remove->Appearance.HorizontalAlign = ui::Style::AlignCentre;
			remove->Appearance.VerticalAlign = ui::Style::AlignMiddle;
			remove->SetIcon(DELETE_ICON);
			// The action gets the tag as the record holds it, not the cleaned text of the label;
			// the service has to be asked for the exact tag.
			remove->SetActionCallback(new DeleteTagAction(this, tag));
			AddComponent(remove);
			tags.push_back(remove);
		}
		i++;
	}
}

// Serves both the Add button and Enter. A tag that is too short is turned down here without asking
// the service, and the text stays in the field for the user to extend.
void TagsView::AddTag()
{
	std::string tag = tagInput->GetText();
	// The size counts bytes, so a letter that takes two bytes in UTF-8 counts twice.
	if (tag.size() < MIN_TAG_LENGTH)
	{
		new ErrorMessage("Tag not long enough", "Must be at least 4 letters");
		return;
	}
	try
	{
		controller->AddTag(tag);
	}
	catch (const TagsModelException& refusal)
	{
		new ErrorMessage("Could not add tag", refusal.what());
	}
	// Reached after a refusal too, so the field is emptied whether or not the tag was added.
	tagInput->SetText("");
}

void TagsView::OnDraw()
{
	DrawDialogueFrame(*this);
}

void TagsView::OnKeyPress(int key, std::uint16_t, bool, bool, bool)
{
	// Enter adds a tag only while the input field has the focus.
	if ((key == ui::KEY_RETURN || key == ui::KEY_KEYPAD_ENTER) && IsFocused(tagInput))
		AddTag();
}
