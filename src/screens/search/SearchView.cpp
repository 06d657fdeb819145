// The online save browser's window: its controls, the grid of save tiles, the tag cloud, the
// paging and the access the signed-in user has.

#include "screens/search/SearchView.h"

#include "client/SaveRecord.h"
#include "client/online/Client.h"
#include "common/Format.h"
#include "common/Singleton.h"
#include "graphics/Graphics.h"
#include "interface/Button.h"
#include "interface/KeyCodes.h"
#include "interface/Label.h"
#include "interface/RichLabel.h"
#include "interface/SaveButton.h"
#include "interface/Spinner.h"
#include "interface/Textbox.h"
#include "screens/search/SearchController.h"
#include "screens/search/SearchModel.h"

#include <algorithm>
#include <functional>

namespace
{

// The interface icons of the controls.
constexpr int IconVotes = 12;
constexpr int IconDate = 13;
constexpr int IconOwn = 14;
constexpr int IconFavourite = 15;
constexpr int IconSearch = 16;
constexpr int IconClear = 22;

constexpr int Columns = 5;
// Six columns by four rows make 24 places, the number SearchModel::TagCount fetches, so the three
// values have to change together.
constexpr int TagColumns = 6;
constexpr int TagRows = 4;

const ui::Colour LightBorder{0xAA, 0xAA, 0xAA, 0xFF};

// A button action that runs one step of the view or its controller.
class ForwardAction : public ui::ButtonAction
{
public:
	explicit ForwardAction(std::function<void(ui::Button*)> step) : step(std::move(step)) {}
	void ActionCallback(ui::Button* sender) override { step(sender); }

private:
	std::function<void(ui::Button*)> step;
};

class SearchAction : public ui::TextboxAction
{
public:
	explicit SearchAction(SearchView* view) : view(view) {}
	void TextChangedCallback(ui::Textbox*) override { view->SearchTextChanged(); }

private:
	SearchView* view;
};

// Each tile gets its own instance. The save is read from the record the sending tile holds, not
// from the model's page, so a click works on what the tile shows.
class SaveOpenAction : public ui::SaveButtonAction
{
public:
	SaveOpenAction(SearchView* view, SearchController* controller) : view(view), controller(controller) {}
	void ActionCallback(ui::SaveButton* sender) override
	{
		SaveRecord* save = sender->GetSave();
		controller->OpenSave(save->GetID(), save->GetVersion());
	}
	void HistoryCallback(ui::SaveButton* sender) override
	{
		// The ID travels as search text: save 1234 gives "history:1234", which also shows up in
		// the search field.
		view->Search("history:" + format::NumberToString(sender->GetSave()->GetID()));
	}
	void AuthorCallback(ui::SaveButton* sender) override
	{
		view->Search("user:" + sender->GetSave()->GetUserName());
	}
	void SelectedCallback(ui::SaveButton* sender) override
	{
		controller->Selected(sender->GetSave()->GetID(), sender->selected);
	}

private:
	SearchView* view;
	SearchController* controller;
};

bool Elevated(const User& user)
{
	return user.UserElevation == User::ElevationAdmin || user.UserElevation == User::ElevationModerator;
}

// The action lives as long as its button, so whatever a step captures must last that long too. The
// step receives the button itself, which is how the filter buttons read their toggle state.
ui::Button* MakeButton(ui::Point position, ui::Point size, std::string text, std::function<void(ui::Button*)> step)
{
	auto* button = new ui::Button(position, size, std::move(text));
	button->SetActionCallback(new ForwardAction(std::move(step)));
	return button;
}

} // namespace

// The tag heading and the message label are created here but not added to the window;
// NotifyTagListChanged puts them in and takes them out. The button steps capture the view and read
// c only when they run, so they can be built before a controller is attached.
SearchView::SearchView() : ui::Window(ui::Point(0, 0), ui::Point(Graphics::WIDTH, Graphics::HEIGHT))
{
	Client& client = Singleton<Client>::Instance();
	client.AddListener(this);

	nextButton = MakeButton(ui::Point(577, 406), ui::Point(50, 16), "Next \x95", [this](ui::Button*) { c->NextPage(); });
	nextButton->Appearance.HorizontalAlign = ui::Style::AlignRight;
	nextButton->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	previousButton =
	    MakeButton(ui::Point(1, 406), ui::Point(50, 16), "\x96 Prev", [this](ui::Button*) { c->PrevPage(); });
	previousButton->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	previousButton->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	pageLabel = new ui::Label(ui::Point(260, 406), ui::Point(109, 16), "Page 1 of 1");
	tagsLabel = new ui::Label(ui::Point(270, 406), ui::Point(89, 16), "\boPopular Tags:");
	motdLabel = new ui::RichLabel(ui::Point(51, 406), ui::Point(527, 16), client.GetMessageOfTheDay());

	searchField = new ui::Textbox(ui::Point(60, 10), ui::Point(391, 17), "", "[search]");
	searchField->Appearance.icon = IconSearch;
	searchField->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	searchField->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	searchField->actionCallback = new SearchAction(this);

	sortButton = MakeButton(ui::Point(489, 10), ui::Point(61, 17), "Sort", [this](ui::Button*) { c->ChangeSort(); });
	sortButton->SetIcon(IconVotes);
	sortButton->Appearance.HorizontalAlign = ui::Style::AlignCentre;

	ownButton = MakeButton(ui::Point(559, 10), ui::Point(61, 17), "My Own",
	                       [this](ui::Button* sender) { c->ShowOwn(sender->GetToggleState()); });
	ownButton->SetIcon(IconOwn);
	ownButton->SetTogglable(true);
	ownButton->Appearance.HorizontalAlign = ui::Style::AlignCentre;

	// The field covers 60 to 451. The clear button therefore starts at 450 and the favourite
	// button at 466, each overlapping its left neighbour by one pixel.
	int fieldRight = searchField->Position.X + searchField->Size.X;
	favouriteButton = MakeButton(ui::Point(fieldRight + 15, 10), ui::Point(17, 17), "",
	                             [this](ui::Button* sender) { c->ShowFavourite(sender->GetToggleState()); });
	favouriteButton->SetIcon(IconFavourite);
	favouriteButton->SetTogglable(true);
	favouriteButton->Appearance.Margin.Left += 2;
	favouriteButton->Appearance.HorizontalAlign = ui::Style::AlignCentre;
	favouriteButton->Appearance.BorderNormal = LightBorder;

	clearSearchButton = MakeButton(ui::Point(fieldRight - 1, 10), ui::Point(17, 17), "", [this](ui::Button*) {
		searchField->SetText("");
		c->DoSearch(searchField->GetText(), true);
	});
	clearSearchButton->SetIcon(IconClear);
	clearSearchButton->Appearance.Margin.Left += 2;
	clearSearchButton->Appearance.Margin.Top += 2;
	clearSearchButton->Appearance.HorizontalAlign = ui::Style::AlignCentre;
	clearSearchButton->Appearance.BorderNormal = LightBorder;

	loadingSpinner = new ui::Spinner(ui::Point(302, 224), ui::Point(24, 24));
	auto* searchPrompt = new ui::Label(ui::Point(10, 10), ui::Point(50, 16), "Search:");
	searchPrompt->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	searchPrompt->Appearance.VerticalAlign = ui::Style::AlignMiddle;

	removeSelected =
	    MakeButton(ui::Point(107, 406), ui::Point(100, 16), "Delete", [this](ui::Button*) { c->RemoveSelected(); });
	unpublishSelected = MakeButton(ui::Point(212, 406), ui::Point(100, 16), "Unpublish",
	                               [this](ui::Button*) { c->UnpublishSelected(); });
	favouriteSelected = MakeButton(ui::Point(317, 406), ui::Point(100, 16), "Favourite",
	                               [this](ui::Button*) { c->FavouriteSelected(); });
	clearSelection = MakeButton(ui::Point(422, 406), ui::Point(100, 16), "Clear selection",
	                            [this](ui::Button*) { c->ClearSelection(); });

	for (ui::Component* component :
	     std::initializer_list<ui::Component*>{nextButton, previousButton, pageLabel, searchField, sortButton,
	                                           ownButton, favouriteButton, clearSearchButton, loadingSpinner,
	                                           searchPrompt, removeSelected, unpublishSelected, favouriteSelected,
	                                           clearSelection})
		AddComponent(component);
	// Nothing is selected yet; NotifySelectedChanged brings these four up with the first
	// selection.
	for (ui::Button* bulk : {removeSelected, unpublishSelected, favouriteSelected, clearSelection})
		bulk->Visible = false;
	FocusComponent(searchField);

	// With c still null and no tiles built, this call does no more than set the buttons' access
	// for the present user.
	RefreshAccess();
}

SearchView::~SearchView()
{
	// Unregistering comes first, so that the Client holds no pointer to a view whose parts are
	// being deleted.
	Singleton<Client>::Instance().RemoveListener(this);
	// Out of the window, these two are the view's own.
	for (ui::Component* loose : std::initializer_list<ui::Component*>{tagsLabel, motdLabel})
		if (std::find(components.begin(), components.end(), loose) == components.end())
			delete loose;
}

// RefreshAccess copes with a null controller, but the button steps, OnTick and the input handlers
// use c unchecked, and each new tile's action takes a copy of it. So this has to run before the
// window gets events and before the model reports a page.
void SearchView::AttachController(SearchController* controller)
{
	c = controller;
}

void SearchView::ClearSaveButtons()
{
	for (ui::SaveButton* button : saveButtons)
	{
		// The window must drop its pointer before the tile is deleted, or it would go on using
		// freed memory.
		RemoveComponent(button);
		delete button;
	}
	saveButtons.clear();
}

// Rebuilds the tile grid from scratch for the model's present state. A page without records ends
// early with the spinner or a message in place of tiles, which covers loading, a failed fetch and
// a search without matches.
void SearchView::NotifySaveListChanged(SearchModel* sender)
{
	Client& client = Singleton<Client>::Instance();
	User user = client.GetAuthUser();
	bool signedIn = user.ID != 0;
	bool loaded = sender->GetSavesLoaded();
	// While the favourites are listed, the bulk button takes saves off that list, so its text
	// changes with the filter.
	favouriteSelected->SetText(sender->GetShowFavourite() ? "Unfavourite" : "Favourite");
	ClearSaveButtons();

	// Paging and filters stay locked until the page is in, as the model starts no new fetch and
	// ignores sort and filter changes while one runs.
	nextButton->Enabled = loaded;
	previousButton->Enabled = loaded;
	favouriteButton->Enabled = loaded && signedIn;
	// With the favourites filter on, neither the sort nor the own filter can be used.
	bool filtersOpen = loaded && !favouriteButton->GetToggleState();
	ownButton->Enabled = filtersOpen && signedIn;
	sortButton->Enabled = filtersOpen;

	std::vector<SaveRecord*> saves = sender->GetSaveList();
	if (saves.empty())
	{
		loadingSpinner->Visible = !loaded;
		// The label is made once and reused for later messages; it goes away when a page with
		// records arrives.
		if (!errorLabel)
		{
			errorLabel = new ui::Label(ui::Point(214, 206), ui::Point(200, 12), "Error");
			AddComponent(errorLabel);
		}
		// Loading is tested before the error text, so an error kept from an earlier fetch does not
		// show while a new one is under way.
		if (!loaded)
			errorLabel->SetText("Loading...");
		else if (!sender->GetLastError().empty())
			errorLabel->SetText("\bo" + sender->GetLastError());
		else
			errorLabel->SetText("\boNo saves found");
		return;
	}

	loadingSpinner->Visible = false;
	if (errorLabel)
	{
		RemoveComponent(errorLabel);
		delete errorLabel;
		// The null tells the next empty page to create a new label instead of writing to the
		// deleted one.
		errorLabel = nullptr;
	}
	// The 2 taken off is the gap between tiles; the positions below add it back per column and
	// row.
	int buttonWidth = Size.X / Columns - 2;
	int rows = 4;
	int topOffset = 28;
	int areaHeight = Size.Y - 46;
	if (sender->GetShowTags())
	{
		rows = 3;
		// The cloud takes about a quarter of the height. In a window 424 high the tiles start at
		// 378 / 4 + 26 = 120 and have 424 - 120 - 18 = 286 to share, so each of the 3 rows gets
		// 286 / 3 - 2 = 93. Both layouts end 18 above the bottom edge, which leaves room for the
		// paging controls.
		topOffset = (Size.Y - 46) / 4 + 26;
		areaHeight = Size.Y - topOffset - 18;
	}
	int buttonHeight = areaHeight / rows - 2;
	// Tiles fill row by row; the records beyond the last row get none.
	size_t tiles = std::min(saves.size(), static_cast<size_t>(rows * Columns));
	for (size_t n = 0; n < tiles; n++)
	{
		// Record 7, for example, lands in column 7 % 5 = 2 and row 7 / 5 = 1, both counted from 0.
		int column = static_cast<int>(n) % Columns;
		int row = static_cast<int>(n) / Columns;
		ui::Point position((buttonWidth + 2) * column + 2, (buttonHeight + 2) * row + topOffset + 1);
		// The tile gets a copy because the model keeps owning its records and may replace them
		// while the tile still stands.
		auto* button = new ui::SaveButton(position, ui::Point(buttonWidth, buttonHeight), new SaveRecord(*saves[n]));
		button->AddContextMenu(ui::SaveButton::OnlineSaveMenu);
		button->SetActionCallback(new SaveOpenAction(this, c));
		if (signedIn)
			button->selectable = true;
		// Votes show on the user's own saves, and on all tiles for administrators and moderators.
		if (saves[n]->GetUserName() == user.Username || Elevated(user))
			button->showVotes = true;
		AddComponent(button);
		saveButtons.push_back(button);
	}
}

// The model's list of IDs decides: each tile is marked or unmarked by looking its ID up there, so
// the tiles' own flags never drift from it. Selected saves without a tile still keep the bulk
// buttons up.
void SearchView::NotifySelectedChanged(SearchModel* sender)
{
	std::vector<int> selected = sender->GetSelected();
	for (ui::SaveButton* button : saveButtons)
		button->selected =
		    std::find(selected.begin(), selected.end(), button->GetSave()->GetID()) != selected.end();
	for (ui::Button* bulk : {removeSelected, unpublishSelected, favouriteSelected, clearSelection})
		bulk->Visible = !selected.empty();
}

// On page 1 of 1 both buttons are hidden; on page 2 of 5 both show. The buttons' Enabled state is
// a separate matter, set with the save list.
void SearchView::NotifyPageChanged(SearchModel* sender)
{
	int page = sender->GetPageNum();
	int pages = sender->GetPageCount();
	pageLabel->SetText("Page " + format::NumberToString(page) + " of " + format::NumberToString(pages));
	previousButton->Visible = page != 1;
	nextButton->Visible = page != pages;
}

void SearchView::NotifySortChanged(SearchModel* sender)
{
	// Any sort value other than "best" is shown as sorting by date.
	bool byVotes = sender->GetSort() == "best";
	sortButton->SetText(byVotes ? "By votes" : "By date");
	sortButton->SetIcon(byVotes ? IconVotes : IconDate);
}

// The toggles are set from the model, so they also come right when a filter was changed by
// something other than a click on them.
void SearchView::NotifyShowOwnChanged(SearchModel* sender)
{
	ownButton->SetToggleState(sender->GetShowOwn());
	favouriteButton->SetToggleState(sender->GetShowFavourite());
	// Removing and unpublishing are open to users who list their own saves, and to administrators
	// and moderators for any listing.
	bool mayRemove = sender->GetShowOwn() || Elevated(Singleton<Client>::Instance().GetAuthUser());
	removeSelected->Enabled = mayRemove;
	unpublishSelected->Enabled = mayRemove;
}

// Scales a count against the first tag's: with a first count of 10, a count of 10 gives 128 + 127
// = 255 and a count of 5 gives 64 + 127 = 191. A first count of zero would divide by zero, so it
// gets a fixed middle shade.
int SearchView::TagShade(int count, int firstCount)
{
	if (firstCount == 0)
		return 192;
	// The wide type matters: count * 128 passes the range of a 32-bit int from 16,777,216 on. The
	// clamp then handles counts above the first one, and negative ones.
	long long shade = static_cast<long long>(count) * 128 / firstCount + 127;
	return static_cast<int>(std::clamp<long long>(shade, 127, 255));
}

// Takes the old cloud down completely before building the new one, so repeated calls add no label
// twice. When the model shows no tags it stops after the first half, leaving both labels outside
// the window and owned by the view.
void SearchView::NotifyTagListChanged(SearchModel* sender)
{
	for (ui::Component* loose : std::initializer_list<ui::Component*>{motdLabel, tagsLabel})
	{
		RemoveComponent(loose);
		loose->parentWindow = nullptr;
	}
	for (ui::Button* button : tagButtons)
	{
		RemoveComponent(button);
		delete button;
	}
	tagButtons.clear();
	if (!sender->GetShowTags())
		return;

	int tagWidth = Size.X / TagColumns - 2;
	// The same top offset as in NotifySaveListChanged, so a change to one layout must be made in
	// both. For a height of 424 this gives 286, and a tag height of (95 - 39) / 4 - 2 = 12; four
	// rows from 61 then end above the tiles' start at 120.
	int areaHeight = Size.Y - ((Size.Y - 46) / 4 + 26) - 18;
	int tagHeight = (areaHeight / 3 - 39) / TagRows - 2;
	tagsLabel->Position.Y = 44;
	AddComponent(tagsLabel);
	motdLabel->Position.Y = 30;
	AddComponent(motdLabel);

	std::vector<std::pair<std::string, int>> tags = sender->GetTagList();
	size_t shown = std::min(tags.size(), static_cast<size_t>(TagColumns * TagRows));
	for (size_t n = 0; n < shown; n++)
	{
		int column = static_cast<int>(n) % TagColumns;
		int row = static_cast<int>(n) / TagColumns;
		// The step needs its own copy of the text, as the list it comes from is gone when this
		// method returns.
		std::string tag = tags[n].first;
		auto* button = MakeButton(ui::Point((tagWidth + 2) * column + 2, (tagHeight + 2) * row + 61),
		                          ui::Point(tagWidth, tagHeight), tag, [this, tag](ui::Button*) { Search(tag); });
		int shade = TagShade(tags[n].second, tags[0].second);
		auto f = static_cast<std::uint8_t>(shade);
		// Red and green drop to five sixths while blue stays, which tints the text blue under the
		// pointer: 255 becomes 212, 212, 255.
		auto hover = static_cast<std::uint8_t>(shade * 5 / 6);
		ui::Style& look = button->Appearance;
		look.BorderNormal = look.BorderHover = look.BorderActive = look.BackgroundHover = ui::Colour(0, 0, 0, 255);
		look.TextNormal = ui::Colour(f, f, f, 255);
		look.TextHover = ui::Colour(hover, hover, f, 255);
		AddComponent(button);
		tagButtons.push_back(button);
	}
}

// Brings buttons and tiles in line with whoever is signed in now. It runs from the constructor and
// again at every change of user.
void SearchView::RefreshAccess()
{
	if (c)
	{
		// The selection was made under the former user, so it goes first. Filters that are on are
		// then sent again, since what they match depends on the user.
		c->ClearSelection();
		if (ownButton->GetToggleState())
			c->ShowOwn(ownButton->GetToggleState());
		if (favouriteButton->GetToggleState())
			c->ShowFavourite(favouriteButton->GetToggleState());
	}
	User user = Singleton<Client>::Instance().GetAuthUser();
	if (user.ID)
	{
		ownButton->Enabled = true;
		favouriteButton->Enabled = true;
		favouriteSelected->Enabled = true;
		if (Elevated(user))
		{
			unpublishSelected->Enabled = true;
			removeSelected->Enabled = true;
			for (ui::SaveButton* button : saveButtons)
				button->selectable = true;
		}
	}
	else
	{
		for (ui::Button* button : {ownButton, favouriteButton, favouriteSelected, unpublishSelected, removeSelected})
			button->Enabled = false;
		// The tiles on screen outlive the sign-out, so they lose their marks and can no longer be
		// selected.
		for (ui::SaveButton* button : saveButtons)
		{
			button->selectable = false;
			button->selected = false;
		}
	}
}

void SearchView::NotifyAuthUserChanged(Client*)
{
	RefreshAccess();
}

void SearchView::NotifyMessageOfTheDay(Client* sender)
{
	// The label exists for as long as the view does, so the text can be set even while it is out
	// of the window.
	motdLabel->SetText(sender->GetMessageOfTheDay());
}

void SearchView::Search(std::string query)
{
	// The field takes its copy first; after the move below, query no longer holds a dependable
	// text.
	searchField->SetText(query);
	c->DoSearch(std::move(query), true);
}

// Texts of one to three characters start no search while typing: "abc" waits, "abcd" goes out. An
// empty field does search, which brings back the unfiltered listing. OnTryOkay sends a text of any
// length.
void SearchView::SearchTextChanged()
{
	std::string text = searchField->GetText();
	if (text.empty() || text.size() > 3)
		c->DoSearch(text, false);
}

// The model takes over finished fetches in its Update, which is due every tick; this call is what
// drives the controller for that.
void SearchView::OnTick(float)
{
	c->Update();
}

void SearchView::OnTryOkay(OkayMethod)
{
	c->DoSearch(searchField->GetText(), true);
}

// A negative delta goes forward and a positive one back; zero does nothing.
void SearchView::OnMouseWheel(int, int, int delta)
{
	if (delta < 0)
		c->NextPage();
	else if (delta > 0)
		c->PrevPage();
}

void SearchView::OnKeyPress(int key, std::uint16_t, bool, bool, bool)
{
	if (key == ui::KEY_ESCAPE)
		c->Exit();
}
