#pragma once
// The save whose tags are edited, and the changes sent for it.

#include <optional>
#include <string>
#include <vector>

class SaveRecord;
class TagsView;

class TagsModel
{
public:
	virtual ~TagsModel() = default;

	// Not owned; null for none.
	void SetSave(SaveRecord* newSave);
	SaveRecord* GetSave() const { return save; }
	// Tells the observer about the tags at once.
	void AddObserver(TagsView* observer);

	// Each blocks until the service answers; on success the save's tags become the list the
	// service answered with. A refusal throws TagsModelException with the Client's text and
	// leaves the tags as they were. Without a save nothing is sent.
	void AddTag(const std::string& tag);
	void RemoveTag(const std::string& tag);

private:
	// The save's tags become the answer, or the refusal is thrown.
	void TakeAnswer(const std::optional<std::vector<std::string>>& tags);
	void NotifyTagsChanged();

	SaveRecord* save = nullptr;
	std::vector<TagsView*> observers;
};
