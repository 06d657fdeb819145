// Adding and removing the save's tags through the Client.
#include "screens/tags/TagsModel.h"
#include "screens/tags/TagsModelException.h"
#include "screens/tags/TagsView.h"

#include "client/SaveRecord.h"
#include "client/online/Client.h"
#include "common/Singleton.h"

// Sends each tag change for the current save to the service and, once answered, replaces the
// record's tags and has the observers redraw. Observers are held as plain pointers, so they must
// outlive any notification.
void TagsModel::SetSave(SaveRecord* newSave)
{
	save = newSave;
	NotifyTagsChanged();
}

void TagsModel::AddObserver(TagsView* observer)
{
	observers.push_back(observer);
	observer->NotifyTagsChanged(this);
}

void TagsModel::AddTag(const std::string& tag)
{
	if (save)
		TakeAnswer(Singleton<Client>::Instance().AddTag(save->GetID(), tag));
}

void TagsModel::RemoveTag(const std::string& tag)
{
	if (save)
		TakeAnswer(Singleton<Client>::Instance().RemoveTag(save->GetID(), tag));
}

void TagsModel::TakeAnswer(const std::optional<std::vector<std::string>>& tags)
{
	// Throwing before SetTags keeps the record and the shown list untouched on a refusal.
	if (!tags)
		throw TagsModelException(Singleton<Client>::Instance().GetLastError());
	save->SetTags(*tags);
	NotifyTagsChanged();
}

void TagsModel::NotifyTagsChanged()
{
	for (TagsView* observer : observers)
		observer->NotifyTagsChanged(this);
}
