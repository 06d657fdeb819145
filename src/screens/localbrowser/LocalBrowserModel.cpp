// The stamp browser's pages, selection and choice, over the Client's stamps.
#include "screens/localbrowser/LocalBrowserModel.h"

#include "client/online/Client.h"
#include "common/Singleton.h"
#include "screens/localbrowser/LocalBrowserView.h"

#include <algorithm>
#include <cmath>

namespace
{

Client& TheClient()
{
	return Singleton<Client>::Instance();
}

} // namespace

LocalBrowserModel::LocalBrowserModel() = default;

LocalBrowserModel::~LocalBrowserModel() = default;

// The observer is kept as a plain pointer with no way to remove it, so it must outlive every later
// change of the model. The selection is not sent, so the view has to start out matching an empty
// one.
void LocalBrowserModel::AddObserver(LocalBrowserView* observer)
{
	observers.push_back(observer);
	observer->NotifySavesListChanged(this);
	observer->NotifyPageChanged(this);
}

int LocalBrowserModel::GetPageCount() const
{
	// The count times 0.05 in single precision, rounded up: exactly the count over 20 with any
	// remainder as a page more, for every count an int holds.
	int pages = static_cast<int>(std::ceil(static_cast<float>(TheClient().GetStampsCount()) * 0.05f));
	// An empty stamp list gives 0 pages, raised to 1 so that the view reads "Page 1 of 1".
	return std::max(1, pages);
}

// Does not check the page number; the controller keeps it in range. Views are told twice: first
// with an empty list, which clears the old tiles, then with the loaded stamps.
void LocalBrowserModel::UpdateSavesList(int pageNumber)
{
	savesList.clear();
	currentPage = pageNumber;
	NotifyPageChanged();
	NotifySavesListChanged();

	// The first argument is the index of the page's first stamp: page 3 starts at 40.
	stampIDs = TheClient().GetStamps((pageNumber - 1) * STAMPS_PER_PAGE, STAMPS_PER_PAGE);
	for (const std::string& stampID : stampIDs)
		if (std::unique_ptr<SaveFile> stampFile = TheClient().GetStamp(stampID))
			savesList.push_back(std::move(stampFile));
	NotifySavesListChanged();
}

void LocalBrowserModel::SelectSave(const std::string& name)
{
	// Each name is held once, because DeselectSave erases a single entry.
	if (std::find(selected.begin(), selected.end(), name) != selected.end())
		return;
	selected.push_back(name);
	NotifySelectedChanged();
}

void LocalBrowserModel::DeselectSave(const std::string& name)
{
	auto found = std::find(selected.begin(), selected.end(), name);
	if (found == selected.end())
		return;
	selected.erase(found);
	NotifySelectedChanged();
}

void LocalBrowserModel::ClearSelected()
{
	selected.clear();
	NotifySelectedChanged();
}

void LocalBrowserModel::RescanStamps()
{
	TheClient().RescanStamps();
}

void LocalBrowserModel::SetSave(SaveFile* save)
{
	// The copy outlives savesList, which the next page load clears.
	stamp = save ? std::make_unique<SaveFile>(*save) : nullptr;
}

void LocalBrowserModel::NotifySavesListChanged()
{
	for (LocalBrowserView* observer : observers)
		observer->NotifySavesListChanged(this);
}

void LocalBrowserModel::NotifyPageChanged()
{
	for (LocalBrowserView* observer : observers)
		observer->NotifyPageChanged(this);
}

void LocalBrowserModel::NotifySelectedChanged()
{
	for (LocalBrowserView* observer : observers)
		observer->NotifySelectedChanged(this);
}
