#pragma once
// A save of the online service: the metadata the service reports and, once its data has been
// downloaded, its content. The record owns the content and copies it deeply.

#include <memory>
#include <string>
#include <vector>

class GameSave;

class SaveRecord
{
public:
	int id;
	int date; // seconds
	int votesUp;
	int votesDown;
	// Filled by the online client straight after construction from the save-information reply.
	bool favourite = false;
	int comments = 0;
	int views = 0;
	int version = 0;
	std::string userName;
	std::string name;
	std::string description;
	std::vector<std::string> tags;
	int vote; // the signed-in user's own vote
	bool published;

	// The record of a save-information reply.
	SaveRecord(int id, int date, int votesUp, int votesDown, int vote, std::string userName, std::string name,
	           std::string description, bool published, std::vector<std::string> tags);
	// The record of a search result: no description, no tags, no vote, published.
	SaveRecord(int id, int date, int votesUp, int votesDown, std::string userName, std::string name);
	SaveRecord(const SaveRecord& other);
	SaveRecord& operator=(const SaveRecord& other);
	~SaveRecord();

	int GetID() const { return id; }
	void SetID(int newID) { id = newID; }
	int GetDate() const { return date; }
	int GetVotesUp() const { return votesUp; }
	int GetVotesDown() const { return votesDown; }
	int GetVote() const { return vote; }
	bool GetFavourite() const { return favourite; }
	int GetComments() const { return comments; }
	int GetViews() const { return views; }
	int GetVersion() const { return version; }
	std::string GetUserName() const { return userName; }
	std::string GetName() const { return name; }
	void SetName(std::string text) { name = std::move(text); }
	std::string GetDescription() const { return description; }
	void SetDescription(std::string text) { description = std::move(text); }
	std::vector<std::string> GetTags() const { return tags; }
	void SetTags(std::vector<std::string> list) { tags = std::move(list); }
	bool GetPublished() const { return published; }
	void SetPublished(bool value) { published = value; }

	// The content, null until downloaded; the record keeps ownership.
	GameSave* GetGameSave() const { return gameSave.get(); }
	// Releases the save held before and takes ownership of this one.
	void SetGameSave(GameSave* save);

private:
	std::unique_ptr<GameSave> gameSave;
};
