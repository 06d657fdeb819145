#pragma once
// The online save browser's window: the search field with the sort and filter buttons, a grid
// of save tiles (15 under the tag cloud of the front page, else 20), the paging controls, the
// tag cloud with the service's message of the day, and the bulk buttons that show while saves
// are selected. It follows the model through its notifications and the signed-in user
// through the Client.

#include "client/online/ClientListener.h"
#include "interface/Window.h"

#include <string>
#include <vector>

class SearchController;
class SearchModel;

namespace ui
{
class Button;
class Label;
class RichLabel;
class SaveButton;
class Spinner;
class Textbox;
} // namespace ui

class SearchView : public ui::Window, public ClientListener
{
public:
	SearchView();
	~SearchView() override;

	void AttachController(SearchController* controller);

	void NotifySaveListChanged(SearchModel* sender);
	void NotifySelectedChanged(SearchModel* sender);
	void NotifyPageChanged(SearchModel* sender);
	void NotifySortChanged(SearchModel* sender);
	void NotifyShowOwnChanged(SearchModel* sender);
	void NotifyTagListChanged(SearchModel* sender);

	void NotifyAuthUserChanged(Client* sender) override;
	void NotifyMessageOfTheDay(Client* sender) override;

	// Puts the query into the field and searches at once.
	void Search(std::string query);
	void SearchTextChanged();
	void RefreshAccess();

	void OnTick(float dt) override;
	void OnTryOkay(OkayMethod method) override;
	void OnMouseWheel(int x, int y, int delta) override;
	void OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;

	// The parts tests look at.
	const std::vector<ui::SaveButton*>& GetSaveButtons() const { return saveButtons; }
	const std::vector<ui::Button*>& GetTagButtons() const { return tagButtons; }
	ui::Label* GetErrorLabel() const { return errorLabel; }
	ui::Label* GetPageLabel() const { return pageLabel; }
	ui::Textbox* GetSearchField() const { return searchField; }
	ui::Button* GetNextButton() const { return nextButton; }
	ui::Button* GetPreviousButton() const { return previousButton; }
	ui::Button* GetSortButton() const { return sortButton; }
	ui::Button* GetOwnButton() const { return ownButton; }
	ui::Button* GetFavouriteButton() const { return favouriteButton; }
	ui::Button* GetClearSearchButton() const { return clearSearchButton; }
	ui::Button* GetRemoveSelectedButton() const { return removeSelected; }
	ui::Button* GetUnpublishSelectedButton() const { return unpublishSelected; }
	ui::Button* GetFavouriteSelectedButton() const { return favouriteSelected; }
	ui::Button* GetClearSelectionButton() const { return clearSelection; }
	ui::Spinner* GetSpinner() const { return loadingSpinner; }
	ui::RichLabel* GetMessageOfTheDay() const { return motdLabel; }
	ui::Label* GetTagsHeading() const { return tagsLabel; }

	// The text shade of a tag button (127 to 255) for its count and the first tag's.
	static int TagShade(int count, int firstCount);

private:
	void ClearSaveButtons();

	SearchController* c = nullptr;
	std::vector<ui::SaveButton*> saveButtons;
	std::vector<ui::Button*> tagButtons;
	ui::Button* nextButton;
	ui::Button* previousButton;
	ui::Label* pageLabel;
	// Owned by the view while they are out of the window (no tag cloud).
	ui::Label* tagsLabel;
	ui::RichLabel* motdLabel;
	ui::Textbox* searchField;
	ui::Button* sortButton;
	ui::Button* ownButton;
	ui::Button* favouriteButton;
	ui::Button* clearSearchButton;
	ui::Spinner* loadingSpinner;
	ui::Label* errorLabel = nullptr;
	ui::Button* removeSelected;
	ui::Button* unpublishSelected;
	ui::Button* favouriteSelected;
	ui::Button* clearSelection;
};
