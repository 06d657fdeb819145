#pragma once
// The online save browser: search, paging, sort, the own-saves and favourites filters, the tag
// cloud, opening a save, and the bulk actions on the selected saves (favour, unfavour, delete,
// unpublish), each run as a task in a task window.
//
// The opener shows the view. Escape closes it and tells the callback; the browser keeps its
// query, page and selection for the next opening. Once a save was chosen the browser closes,
// sets HasExited and the opener takes the save (GetLoadedSave, then ReleaseLoadedSave) and
// deletes the browser.

#include "game/SearchScreen.h"

#include <cstdint>
#include <memory>
#include <string>

class ControllerCallback;
class SearchModel;
class SearchView;

namespace ui
{
class Window;
}

class SearchController : public SearchScreen
{
public:
	// Takes the callback (may be null) and starts fetching the first page.
	explicit SearchController(ControllerCallback* callback = nullptr);
	// Closes the view when it is on top; waits for fetches that still run.
	~SearchController() override;
	SearchController(const SearchController&) = delete;
	SearchController& operator=(const SearchController&) = delete;

	ui::Window* GetWindow() const override;
	SearchView* GetView() const { return view.get(); }
	SearchModel* GetModel() const { return model.get(); }

	// now: search at once; otherwise 600 ms after the last call, by the shell's clock.
	void DoSearch(std::string query, bool now = false);
	// Every tick of the view.
	void Update();
	void NextPage();
	void PrevPage();
	void ChangeSort();
	void ShowOwn(bool show);
	void ShowFavourite(bool show);
	void Selected(int saveID, bool selected);
	void ClearSelection();
	void FavouriteSelected();
	void RemoveSelected();
	void UnpublishSelected();
	void OpenSave(int saveID, int saveDate);
	void Exit();

	SaveRecord* GetLoadedSave() const override;
	void ReleaseLoadedSave() override;

	// The time, in the shell's milliseconds, after which the pending query runs.
	std::uint64_t GetNextQueryTime() const { return nextQueryTime; }
	bool QueryPending() const { return !nextQueryDone; }

private:
	void removeSelectedC();
	void unpublishSelectedC();

	std::unique_ptr<SearchModel> model;
	std::unique_ptr<SearchView> view;
	std::unique_ptr<ControllerCallback> callback;
	std::uint64_t nextQueryTime = 0;
	std::string nextQuery;
	bool nextQueryDone = true;
	// Set on the main thread by a delete or unpublish task once it has finished: the page is
	// then fetched again, without the saves just gone. Shared, as the task may outlive the
	// browser.
	std::shared_ptr<bool> reloadDue = std::make_shared<bool>(false);
};
