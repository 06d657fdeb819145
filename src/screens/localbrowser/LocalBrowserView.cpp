// The stamp browser's window: its buttons, the grid of tiles for a page, the selection shown on
// the tiles, keys and wheel.
#include "screens/localbrowser/LocalBrowserView.h"

#include "client/SaveFile.h"
#include "common/Format.h"
#include "interface/Button.h"
#include "interface/KeyCodes.h"
#include "interface/Label.h"
#include "interface/SaveButton.h"
#include "screens/localbrowser/LocalBrowserController.h"
#include "screens/localbrowser/LocalBrowserModel.h"

#include <algorithm>

namespace
{

// Five by four makes 20 tiles, the same as the model's STAMPS_PER_PAGE. Change them together, or
// stamps of a page will be cut off or rows stay empty.
constexpr int COLUMNS = 5;
constexpr int ROWS = 4;
constexpr int GRID_TOP = 52;

} // namespace

class LocalBrowserView::NextPageAction : public ui::ButtonAction
{
public:
	explicit NextPageAction(LocalBrowserView* view) : view(view) {}
	void ActionCallback(ui::Button*) override { view->c->NextPage(); }

private:
	LocalBrowserView* view;
};

class LocalBrowserView::PrevPageAction : public ui::ButtonAction
{
public:
	explicit PrevPageAction(LocalBrowserView* view) : view(view) {}
	void ActionCallback(ui::Button*) override { view->c->PrevPage(); }

private:
	LocalBrowserView* view;
};

class LocalBrowserView::UndeleteAction : public ui::ButtonAction
{
public:
	explicit UndeleteAction(LocalBrowserView* view) : view(view) {}
	void ActionCallback(ui::Button*) override { view->c->RescanStamps(); }

private:
	LocalBrowserView* view;
};

class LocalBrowserView::RemoveSelectedAction : public ui::ButtonAction
{
public:
	explicit RemoveSelectedAction(LocalBrowserView* view) : view(view) {}
	void ActionCallback(ui::Button*) override { view->c->RemoveSelected(); }

private:
	LocalBrowserView* view;
};

// Turns a tile's click into a choice and its selection mark into a change of the model's
// selection. A tile without a save does neither.
class LocalBrowserView::SaveOpenAction : public ui::SaveButtonAction
{
public:
	explicit SaveOpenAction(LocalBrowserView* view) : view(view) {}
	void ActionCallback(ui::SaveButton* sender) override
	{
		if (sender->GetSaveFile())
			view->c->OpenSave(sender->GetSaveFile());
	}
	void SelectedCallback(ui::SaveButton* sender) override
	{
		// The file name is the key of the selection, the same one used to mark tiles when a page
		// is rebuilt. The tile's own flag says whether to add or remove it.
		if (sender->GetSaveFile())
			view->c->Selected(sender->GetSaveFile()->GetFileName(), sender->selected);
	}

private:
	LocalBrowserView* view;
};

LocalBrowserView::LocalBrowserView() : ui::Window(ui::Point(0, 0), ui::Point(629, 424))
{
	// The placeholder text lasts until the view is added to the model, which reports its page at
	// once.
	pageLabel = new ui::Label(ui::Point(51, Size.Y - 18), ui::Point(Size.X - 102, 16), "Loading...");
	AddComponent(pageLabel);

	nextButton = new ui::Button(ui::Point(Size.X - 52, Size.Y - 18), ui::Point(50, 16), "Next \x95");
	nextButton->Appearance.HorizontalAlign = ui::Style::AlignRight;
	nextButton->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	nextButton->SetActionCallback(new NextPageAction(this));
	AddComponent(nextButton);

	previousButton = new ui::Button(ui::Point(1, Size.Y - 18), ui::Point(50, 16), "\x96 Prev");
	previousButton->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	previousButton->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	previousButton->SetActionCallback(new PrevPageAction(this));
	AddComponent(previousButton);

	undeleteButton = new ui::Button(ui::Point(Size.X - 122, Size.Y - 18), ui::Point(60, 16), "Rescan");
	undeleteButton->SetActionCallback(new UndeleteAction(this));
	AddComponent(undeleteButton);

	removeSelected = new ui::Button(ui::Point((Size.X - 100) / 2, Size.Y - 18), ui::Point(100, 16), "Delete");
	// Hidden while nothing is selected; NotifySelectedChanged shows it, so the delete prompt is
	// not offered for zero stamps.
	removeSelected->Visible = false;
	removeSelected->SetActionCallback(new RemoveSelectedAction(this));
	AddComponent(removeSelected);
}

void LocalBrowserView::NotifyPageChanged(LocalBrowserModel* sender)
{
	int page = sender->GetPageNum();
	int pageCount = sender->GetPageCount();
	pageLabel->SetText("Page " + format::NumberToString(page) + " of " + format::NumberToString(pageCount));
	// Page 1 has no Prev and the last page no Next, so a single page shows neither.
	previousButton->Visible = page != 1;
	nextButton->Visible = page != pageCount;
}

// Throws away the tiles and builds new ones from the model's list. It runs twice for each page
// load, the first time with an empty list.
void LocalBrowserView::NotifySavesListChanged(LocalBrowserModel* sender)
{
	for (ui::SaveButton* button : stampButtons)
	{
		// Taken out of the window before it is deleted, so the window keeps no pointer to a dead
		// tile.
		RemoveComponent(button);
		delete button;
	}
	stampButtons.clear();

	// Each cell is 4 pixels larger than its tile: 629 / 5 - 4 = 121 wide and (424 - 68) / 4 - 4 =
	// 85 high.
	const int buttonWidth = Size.X / COLUMNS - 4;
	const int buttonHeight = (Size.Y - 68) / ROWS - 4;
	std::vector<std::string> selected = sender->GetSelected();
	const auto& saves = sender->GetSavesList();
	for (int i = 0; i < static_cast<int>(saves.size()) && i < COLUMNS * ROWS; i++)
	{
		int column = i % COLUMNS;
		int row = i / COLUMNS;
		// Tile 7 is in column 2 of row 1, so it lands at x 2 * 125 + 2 = 252 and y 89 + 52 = 141.
		ui::Point position(column * (buttonWidth + 4) + 2, row * (buttonHeight + 4) + GRID_TOP);
		// The tile gets its own copy of the save, because the model clears its list before it
		// tells the view to drop the old tiles.
		auto* button = new ui::SaveButton(position, ui::Point(buttonWidth, buttonHeight), new SaveFile(*saves[i]));
		button->selectable = true;
		// The selection is kept by name across pages: a stamp selected on another visit of
		// the page shows as selected.
		button->selected = std::find(selected.begin(), selected.end(), saves[i]->GetFileName()) != selected.end();
		button->SetActionCallback(new SaveOpenAction(this));
		stampButtons.push_back(button);
		AddComponent(button);
	}
}

// Only updates the marks on the existing tiles. The change may come from a tile's own callback,
// and rebuilding the grid would delete that tile in the middle of its call.
void LocalBrowserView::NotifySelectedChanged(LocalBrowserModel* sender)
{
	std::vector<std::string> selected = sender->GetSelected();
	for (ui::SaveButton* button : stampButtons)
	{
		SaveFile* file = button->GetSaveFile();
		button->selected = file && std::find(selected.begin(), selected.end(), file->GetFileName()) != selected.end();
	}
	removeSelected->Visible = !selected.empty();
}

// This is what ends the browser after a choice: the controller looks for a chosen stamp on every
// tick.
void LocalBrowserView::OnTick(float)
{
	c->Update();
}

void LocalBrowserView::OnMouseWheel(int, int, int delta)
{
	// A positive delta goes back a page and a negative one forward; 0 does nothing. The controller
	// stops at the first and last page.
	if (delta > 0)
		c->PrevPage();
	else if (delta < 0)
		c->NextPage();
}

// Left Ctrl turns off moving the chosen stamp to the front of the list, and any other key turns it
// back on. The model starts with it on.
void LocalBrowserView::OnKeyPress(int key, std::uint16_t, bool, bool, bool)
{
	if (key == ui::KEY_ESCAPE)
	{
		c->Exit();
		c->SetMoveToFront(true);
	}
	else if (key == ui::KEY_LCTRL)
		c->SetMoveToFront(false);
	else
		c->SetMoveToFront(true);
}
