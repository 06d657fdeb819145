// The preview's fetches: started together, each on a thread of its own, and taken over on the
// main thread in whatever order they finish.
#include "screens/preview/PreviewModel.h"
#include "screens/preview/PreviewModelException.h"
#include "screens/preview/PreviewView.h"

#include "client/GameSave.h"
#include "client/ParseException.h"
#include "client/SaveRecord.h"
#include "client/online/Client.h"
#include "common/Singleton.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace
{

// Runs three independent fetches and merges their results in Update, so the model's fields change
// on the main thread only. Each fetch gets copies of the id, date or page it needs and never reads
// those fields. The record and the data may arrive in either order, and whichever is taken over
// second triggers MakeGameSave. Changes are stored first and then announced, because the views
// read them back through the getters.
Client& TheClient()
{
	return Singleton<Client>::Instance();
}

} // namespace

PreviewModel::PreviewModel() = default;

PreviewModel::~PreviewModel() = default;

void PreviewModel::UpdateSave(int newSaveID, int newSaveDate)
{
	saveID = newSaveID;
	saveDate = newSaveDate;
	save.reset();
	saveData.clear();
	comments.reset();
	NotifySaveChanged();
	NotifyCommentsChanged();

	if (!dataFetch.Working())
	{
		dataFetch.Start(
		    [id = saveID, date = saveDate](std::string&)
		    {
			    // A failed download leaves no error text: the data that is missing says it all.
			    return TheClient().GetSaveData(id, date);
		    });
	}
	if (!infoFetch.Working())
	{
		infoFetch.Start(
		    [id = saveID, date = saveDate](std::string& error)
		    {
			    std::unique_ptr<SaveRecord> record = TheClient().GetSaveInfo(id, date);
			    // The error text is picked up here because the Client's last error belongs to the
			    // thread that made the request.
			    if (!record)
				    error = TheClient().GetLastError();
			    return record;
		    });
	}
	StartCommentsFetch();
}

void PreviewModel::StartCommentsFetch()
{
	commentsLoaded = false;
	if (commentsFetch.Working())
	{
		// The running fetch cannot be redirected, so the wish is noted and Update starts the
		// follow-up. If page 3 is on its way when a posted comment asks for page 1, page 3's
		// answer is dropped and page 1 is fetched next.
		commentsAskedAgain = true;
		return;
	}
	commentsFetch.Start(
	    [id = saveID, page = commentsPageNumber](std::string& error)
	    {
		    // Pages count from 1 and the service's offset from 0: page 3 starts at (3 - 1) * 20 =
		    // 40.
		    std::vector<SaveComment> fetched =
		        TheClient().GetComments(id, (page - 1) * COMMENTS_PER_PAGE, COMMENTS_PER_PAGE);
		    error = TheClient().GetLastError();
		    return fetched;
	    });
}

void PreviewModel::UpdateComments(int page)
{
	commentsLoaded = false;
	comments.reset();
	// Set before StartCommentsFetch, which copies the number into the new thread's call.
	commentsPageNumber = page;
	NotifyCommentsChanged();
	NotifyCommentsPageChanged();
	StartCommentsFetch();
}

// Needs a record, so both callers check save first. A parse failure becomes the one exception type
// that the controller catches.
void PreviewModel::MakeGameSave()
{
	commentsTotal = save->GetComments();
	try
	{
		save->SetGameSave(new GameSave(saveData.data(), saveData.size()));
	}
	catch (const ParseException&)
	{
		throw PreviewModelException("Save file corrupt or from newer version");
	}
}

void PreviewModel::Update()
{
	if (dataFetch.JoinWhenFinished())
	{
		saveData = dataFetch.TakeResult();
		// When both fetches finish in the same tick, save is still null here and the block below
		// builds the game save instead.
		if (infoFetch.Done() && save)
		{
			MakeGameSave();
			NotifySaveChanged();
			NotifyCommentsPageChanged();
		}
	}

	if (infoFetch.JoinWhenFinished())
	{
		save = infoFetch.TakeResult();
		if (dataFetch.Done() && save)
		{
			MakeGameSave();
			NotifyCommentsPageChanged();
		}
		// Also sent while the data is still missing, so the name and details appear before the
		// picture. With no record it blanks the view before the throw.
		NotifySaveChanged();
		if (!save)
		{
			std::fprintf(stderr, "Save %d: no record (%s)\n", saveID, infoFetch.Error().c_str());
			throw PreviewModelException("Unable to load save");
		}
	}

	if (commentsFetch.JoinWhenFinished())
	{
		std::vector<SaveComment> page = commentsFetch.TakeResult();
		if (commentsAskedAgain)
		{
			commentsAskedAgain = false;
			StartCommentsFetch();
			return;
		}
		if (!commentsFetch.Error().empty())
			std::fprintf(stderr, "Save %d: comments not loaded (%s)\n", saveID, commentsFetch.Error().c_str());
		// A failed fetch is only logged; it still counts as loaded, so the user can page on.
		comments = std::make_unique<std::vector<SaveComment>>(std::move(page));
		commentsLoaded = true;
		NotifyCommentsChanged();
	}
}

bool PreviewModel::SetFavourite(bool favourite)
{
	if (!save)
		return false;
	if (TheClient().FavouriteSave(save->GetID(), favourite) != RequestOkay)
		return false;
	save->favourite = favourite;
	NotifySaveChanged();
	return true;
}

void PreviewModel::SetCommentBoxEnabled(bool enabled)
{
	if (enabled == commentBoxEnabled)
		return;
	commentBoxEnabled = enabled;
	NotifyCommentBoxEnabledChanged();
}

// Rounds up: 41 comments give (41 + 19) / 20 = 3 pages, and 0 comments give 0, which is raised to
// 1.
int PreviewModel::GetCommentsPageCount() const
{
	// In 64 bits, so that the largest count rounds up without overflowing.
	std::int64_t pages = (static_cast<std::int64_t>(commentsTotal) + COMMENTS_PER_PAGE - 1) / COMMENTS_PER_PAGE;
	return static_cast<int>(std::max<std::int64_t>(1, pages));
}

// The pointer is kept and there is no way to take it out, so the observer must stay alive for as
// long as the model notifies.
void PreviewModel::AddObserver(PreviewView* observer)
{
	observers.push_back(observer);
	observer->NotifySaveChanged(this);
	observer->NotifyCommentsChanged(this);
	observer->NotifyCommentsPageChanged(this);
	observer->NotifyCommentBoxEnabledChanged(this);
}

void PreviewModel::NotifySaveChanged()
{
	for (PreviewView* observer : observers)
		observer->NotifySaveChanged(this);
}

void PreviewModel::NotifyCommentsChanged()
{
	for (PreviewView* observer : observers)
		observer->NotifyCommentsChanged(this);
}

void PreviewModel::NotifyCommentsPageChanged()
{
	for (PreviewView* observer : observers)
		observer->NotifyCommentsPageChanged(this);
}

void PreviewModel::NotifyCommentBoxEnabledChanged()
{
	for (PreviewView* observer : observers)
		observer->NotifyCommentBoxEnabledChanged(this);
}
