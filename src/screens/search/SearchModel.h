#pragma once
// The online save browser's state: the page of search results and the popular tags, fetched
// on two background threads, the query, sort and filters they were fetched with, the saves
// selected for bulk actions and the save chosen to be opened.
//
// Each fetch thread writes only its own result and, as its very last step, its finished flag
// (an atomic); the main thread's Update sees the flag, joins the thread and only then reads the
// result. While either thread runs no new fetch starts. The destructor joins a thread that
// still runs, so nothing a thread writes is ever freed under it.

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class SaveRecord;
class SearchView;

class SearchModel
{
public:
	// Saves a page holds, and so the tiles of a page without the tag cloud.
	static constexpr int PageSize = 20;
	// Tags fetched for the cloud: 6 to a row, 4 rows.
	static constexpr int TagCount = 24;

	SearchModel();
	~SearchModel();
	SearchModel(const SearchModel&) = delete;
	SearchModel& operator=(const SearchModel&) = delete;

	// Starts fetching the page for the query; false, with nothing changed, while a fetch runs.
	bool UpdateSaveList(int page, std::string query);
	// Every tick: takes over the fetches that have finished.
	void Update();
	// True while a list or tag fetch runs.
	bool Busy() const { return listFetchWorking || tagFetchWorking; }

	void SelectSave(int id);
	void DeselectSave(int id);
	void ClearSelection();

	// Keeps a copy of the record (null: none); the model owns it.
	void SetLoadedSave(const SaveRecord* save);
	SaveRecord* GetLoadedSave() const { return loadedSave.get(); }

	// Each is ignored while a list fetch runs, then tells the observers.
	void SetSort(std::string value);
	void SetShowOwn(bool value);
	void SetShowFavourite(bool value);

	// The records of the current page; the model keeps owning them.
	std::vector<SaveRecord*> GetSaveList() const;
	std::vector<std::pair<std::string, int>> GetTagList() const { return tagList; }
	std::vector<int> GetSelected() const { return selected; }
	int GetPageNum() const { return currentPage; }
	int GetResultCount() const { return resultCount; }
	// 1 to what an int holds, for any reported count.
	int GetPageCount() const;
	std::string GetSort() const { return sort; }
	std::string GetLastQuery() const { return lastQuery; }
	std::string GetLastError() const { return lastError; }
	bool GetShowOwn() const { return showOwn; }
	bool GetShowFavourite() const { return showFavourite; }
	bool GetShowTags() const { return showTags; }
	bool GetSavesLoaded() const { return saveListLoaded; }

	// Appends the view and brings it up to date.
	void AddObserver(SearchView* observer);

private:
	// What the list thread hands over: the page, the reported count and its own last error.
	struct ListResult
	{
		std::vector<std::unique_ptr<SaveRecord>> saves;
		std::string error;
	};

	void FetchSaveList(int start, std::string query, std::string sortSent, std::string category);
	void FetchTagList();

	void NotifySaveListChanged();
	void NotifySelectedChanged();
	void NotifyPageChanged();
	void NotifySortChanged();
	void NotifyShowOwnChanged();
	void NotifyTagListChanged();

	std::unique_ptr<SaveRecord> loadedSave;
	std::string sort = "best";
	std::string lastQuery;
	std::string lastError;
	std::vector<int> selected;
	std::vector<SearchView*> observers;
	std::vector<std::unique_ptr<SaveRecord>> saveList;
	std::vector<std::pair<std::string, int>> tagList;
	int currentPage = 1;
	int resultCount = 0;
	bool showOwn = false;
	bool showFavourite = false;
	bool showTags = true;
	bool saveListLoaded = false;

	// Main thread only.
	bool listFetchWorking = false;
	bool tagFetchWorking = false;
	// Written by the fetch threads; the results are read only after the join.
	std::atomic<int> fetchedCount{0};
	std::atomic<bool> listFetchFinished{false};
	std::atomic<bool> tagFetchFinished{false};
	ListResult listResult;
	std::vector<std::pair<std::string, int>> tagResult;
	std::thread listThread;
	std::thread tagThread;
};
