#pragma once
// The stamp browser's state: the page shown (20 stamps a page, in the order of the Client's
// stamp list), the stamps of that page, the names (stamp ids) selected across pages, the stamp
// the user chose and whether the game screen is to move it to the front of the list. Every
// change is told to the views.

#include "client/SaveFile.h"

#include <memory>
#include <string>
#include <vector>

class LocalBrowserView;

class LocalBrowserModel
{
public:
	static constexpr int STAMPS_PER_PAGE = 20;

	LocalBrowserModel();
	~LocalBrowserModel();

	// Not owned. The view hears the saves list and the page at once.
	void AddObserver(LocalBrowserView* observer);

	// Loads the page (1-based): its stamps that exist and read; the others are left out.
	void UpdateSavesList(int pageNumber);
	// The stamp count over 20, any remainder a page more; at least 1.
	int GetPageCount() const;
	int GetPageNum() const { return currentPage; }
	// The stamps of the page, owned by the model.
	const std::vector<std::unique_ptr<SaveFile>>& GetSavesList() const { return savesList; }

	std::vector<std::string> GetSelected() const { return selected; }
	void SelectSave(const std::string& name);
	void DeselectSave(const std::string& name);
	void ClearSelected();

	// Rebuilds the Client's stamp list from the stamps folder.
	void RescanStamps();

	// The stamp chosen: a copy of it, or null.
	SaveFile* GetSave() const { return stamp.get(); }
	void SetSave(SaveFile* save);
	bool GetMoveToFront() const { return moveToFront; }
	void SetMoveToFront(bool move) { moveToFront = move; }

private:
	void NotifySavesListChanged();
	void NotifyPageChanged();
	void NotifySelectedChanged();

	std::vector<std::string> selected;
	std::unique_ptr<SaveFile> stamp;
	std::vector<std::string> stampIDs;
	std::vector<std::unique_ptr<SaveFile>> savesList;
	std::vector<LocalBrowserView*> observers;
	int currentPage = 1;
	bool moveToFront = true;
};
