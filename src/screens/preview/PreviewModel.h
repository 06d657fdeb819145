#pragma once
// The state of one save preview: the save's record, its data and one page of its comments,
// each fetched on a thread of its own and taken over by the main thread in Update, and what the
// user asked for (to open the save, to see the comment box).

#include "client/online/SaveComment.h"
#include "screens/preview/SaveFetch.h"

#include <memory>
#include <vector>

class PreviewView;
class SaveRecord;

class PreviewModel
{
public:
	// The comments of one page.
	static constexpr int COMMENTS_PER_PAGE = 20;

	PreviewModel();
	// Waits for the fetches still running.
	virtual ~PreviewModel();
	PreviewModel(const PreviewModel&) = delete;
	PreviewModel& operator=(const PreviewModel&) = delete;

	// Forgets what was fetched and starts the fetches of the save (of that version, when the
	// date is not 0) and of its current comment page; a kind still being fetched is not started
	// again.
	void UpdateSave(int saveID, int saveDate);
	// Forgets the comments shown and fetches that page.
	void UpdateComments(int page);
	// On the main thread, every tick: takes over the fetches that have finished. The save is
	// made from its data once both the record and the data are in. Throws
	// PreviewModelException when there is no record or the data does not read as a save.
	void Update();

	// Sends the favourite flag; only when done does the record take it. False (with the
	// Client's last error on this thread) when the service refused it or there is no record.
	bool SetFavourite(bool favourite);
	void SetDoOpen(bool open) { doOpen = open; }
	bool GetDoOpen() const { return doOpen; }
	// Tells the views only when it changes.
	void SetCommentBoxEnabled(bool enabled);
	bool GetCommentBoxEnabled() const { return commentBoxEnabled; }

	// Null until the record is in; owned by the model.
	SaveRecord* GetSaveInfo() const { return save.get(); }
	// Null while the page is being fetched.
	const std::vector<SaveComment>* GetComments() const { return comments.get(); }
	bool GetCommentsLoaded() const { return commentsLoaded; }
	int GetCommentsPageNum() const { return commentsPageNumber; }
	// At least 1, whatever the record says.
	int GetCommentsPageCount() const;

	// Tells the view about everything at once.
	void AddObserver(PreviewView* observer);

private:
	void StartCommentsFetch();
	// The save made from the fetched data goes into the record.
	void MakeGameSave();

	void NotifySaveChanged();
	void NotifyCommentsChanged();
	void NotifyCommentsPageChanged();
	void NotifyCommentBoxEnabledChanged();

	bool doOpen = false;
	bool commentBoxEnabled = false;
	std::vector<PreviewView*> observers;
	std::unique_ptr<SaveRecord> save;
	std::vector<unsigned char> saveData;
	std::unique_ptr<std::vector<SaveComment>> comments;
	int saveID = 0;
	int saveDate = 0;
	bool commentsLoaded = false;
	int commentsTotal = 0; // the record's count of comments
	int commentsPageNumber = 1;

	// Comments were asked for while a fetch of them was on its way: that one's answer is
	// stale, and another fetch follows it.
	bool commentsAskedAgain = false;

	// Each fetch keeps what its thread writes.
	SaveFetch<std::vector<unsigned char>> dataFetch;
	SaveFetch<std::unique_ptr<SaveRecord>> infoFetch;
	SaveFetch<std::vector<SaveComment>> commentsFetch;
};
