// The online save browser's model: starting, running and joining the two fetches, the
// selection and the filters.

#include "screens/search/SearchModel.h"

#include "client/SaveRecord.h"
#include "client/online/Client.h"
#include "common/Singleton.h"
#include "screens/search/SearchView.h"

#include <algorithm>
#include <climits>

// Fetches pages of saves and the tag list on worker threads and passes them to the attached views.
// UpdateSaveList empties the page and starts the fetches; the workers write only listResult,
// fetchedCount and tagResult, and raise their finished flag last. Update, which has to be called
// regularly on the main thread, sees the flag, joins the thread, moves the result into the model's
// own fields and notifies the views. A changed sort or filter reaches the service only with the
// next UpdateSaveList.
SearchModel::SearchModel() = default;

SearchModel::~SearchModel()
{
	// A thread still writes its result into this model: it goes first.
	if (listThread.joinable())
		listThread.join();
	if (tagThread.joinable())
		tagThread.join();
}

// Rounds up, so one save more than a full page gives 2 pages, and no results still give 1. The sum
// is made in long long because near INT_MAX it would overflow an int.
int SearchModel::GetPageCount() const
{
	if (resultCount <= 0)
		return 1;
	long long pages = (static_cast<long long>(resultCount) + PageSize - 1) / PageSize;
	return static_cast<int>(std::min<long long>(pages, INT_MAX));
}

// Pages count from 1. False means that nothing was changed or started; SearchController::Update
// then keeps its reload due and tries again.
bool SearchModel::UpdateSaveList(int page, std::string query)
{
	if (Busy())
		return false;
	lastQuery = std::move(query);
	lastError.clear();
	saveListLoaded = false;
	saveList.clear();
	currentPage = page;
	showTags = page == 1 && !showOwn && !showFavourite && sort == "best" && lastQuery.empty();

	NotifySaveListChanged();
	NotifyTagListChanged();
	NotifyPageChanged();
	selected.clear();
	NotifySelectedChanged();

	if (showTags && tagList.empty())
	{
		tagFetchFinished = false;
		tagFetchWorking = true;
		tagThread = std::thread(&SearchModel::FetchTagList, this);
	}

	// The thread gets its parameters by value: the model's fields stay the main thread's.
	std::string category;
	// When both filters are set and a user is logged in, the own saves win, as the second test
	// overwrites the category.
	if (showFavourite)
		category = "Favourites";
	User user = Singleton<Client>::Instance().GetAuthUser();
	if (showOwn && user.ID)
		category = "by:" + user.Username;
	std::string sortSent = sort == "new" ? "date" : "votes";
	// Both flags are set before the thread starts: clearing listFetchFinished afterwards could
	// wipe out the mark of a quick fetch, and Update would never collect it.
	listFetchFinished = false;
	listFetchWorking = true;
	listThread = std::thread(&SearchModel::FetchSaveList, this, (currentPage - 1) * PageSize, lastQuery,
	                         std::move(sortSent), std::move(category));
	return true;
}

void SearchModel::FetchSaveList(int start, std::string query, std::string sortSent, std::string category)
{
	Client& client = Singleton<Client>::Instance();
	int count = 0;
	listResult.saves = client.SearchSaves(start, PageSize, query, sortSent, category, count);
	// The last error is this thread's own; the main thread could not read it later.
	listResult.error = listResult.saves.empty() ? client.GetLastError() : "";
	fetchedCount = count;
	listFetchFinished = true;
}

void SearchModel::FetchTagList()
{
	int total = 0;
	tagResult = Singleton<Client>::Instance().GetTags(0, TagCount, "", total);
	tagFetchFinished = true;
}

void SearchModel::Update()
{
	if (listFetchWorking && listFetchFinished)
	{
		listFetchWorking = false;
		listThread.join();
		saveListLoaded = true;
		saveList = std::move(listResult.saves);
		listResult.saves.clear();
		// The list is moved in first because its emptiness decides here: an error is kept only for
		// an empty page.
		lastError = saveList.empty() ? std::move(listResult.error) : "";
		listResult.error.clear();
		resultCount = fetchedCount;
		NotifyPageChanged();
		NotifySaveListChanged();
	}
	if (tagFetchWorking && tagFetchFinished)
	{
		tagFetchWorking = false;
		tagThread.join();
		tagList = std::move(tagResult);
		tagResult.clear();
		NotifyTagListChanged();
	}
}

void SearchModel::SelectSave(int id)
{
	if (std::find(selected.begin(), selected.end(), id) == selected.end())
		selected.push_back(id);
	NotifySelectedChanged();
}

void SearchModel::DeselectSave(int id)
{
	auto removed = std::remove(selected.begin(), selected.end(), id);
	if (removed == selected.end())
		return;
	selected.erase(removed, selected.end());
	NotifySelectedChanged();
}

void SearchModel::ClearSelection()
{
	selected.clear();
	NotifySelectedChanged();
}

// Keeps its own copy of the record, so the caller's may go; null drops the copy.
void SearchModel::SetLoadedSave(const SaveRecord* save)
{
	if (save == loadedSave.get())
		return;
	loadedSave = save ? std::make_unique<SaveRecord>(*save) : nullptr;
}

// Ignored while the list fetch runs, so sort keeps matching the page on its way. Views are told
// either way and can show the value that holds.
void SearchModel::SetSort(std::string value)
{
	if (!listFetchWorking)
		sort = std::move(value);
	NotifySortChanged();
}

void SearchModel::SetShowOwn(bool value)
{
	if (!listFetchWorking)
		showOwn = value;
	NotifyShowOwnChanged();
}

void SearchModel::SetShowFavourite(bool value)
{
	if (!listFetchWorking)
		showFavourite = value;
	NotifyShowOwnChanged();
}

// The pointers are borrowed and end when UpdateSaveList clears the list.
std::vector<SaveRecord*> SearchModel::GetSaveList() const
{
	std::vector<SaveRecord*> list;
	for (const auto& save : saveList)
		list.push_back(save.get());
	return list;
}

// The observer is not owned. It is brought up to date at once, without waiting for the next
// change.
void SearchModel::AddObserver(SearchView* observer)
{
	observers.push_back(observer);
	observer->NotifySaveListChanged(this);
	observer->NotifyPageChanged(this);
	observer->NotifySortChanged(this);
	observer->NotifyShowOwnChanged(this);
	observer->NotifyTagListChanged(this);
}

void SearchModel::NotifySaveListChanged()
{
	for (SearchView* observer : observers)
		observer->NotifySaveListChanged(this);
}

void SearchModel::NotifySelectedChanged()
{
	for (SearchView* observer : observers)
		observer->NotifySelectedChanged(this);
}

void SearchModel::NotifyPageChanged()
{
	for (SearchView* observer : observers)
		observer->NotifyPageChanged(this);
}

void SearchModel::NotifySortChanged()
{
	for (SearchView* observer : observers)
		observer->NotifySortChanged(this);
}

void SearchModel::NotifyShowOwnChanged()
{
	for (SearchView* observer : observers)
		observer->NotifyShowOwnChanged(this);
}

void SearchModel::NotifyTagListChanged()
{
	for (SearchView* observer : observers)
		observer->NotifyTagListChanged(this);
}
