/*
 * Builds, copies and assigns the records of online saves and manages the content they own. Copying
 * and assigning both clone the held GameSave, so the two records can be changed and freed
 * independently. Both list the fields by hand, so a field added to the class must be added to each
 * of them.
 */
#include "client/SaveRecord.h"

#include "client/GameSave.h"

#include <utility>

SaveRecord::SaveRecord(int id, int date, int votesUp, int votesDown, int vote, std::string userName, std::string name,
                       std::string description, bool published, std::vector<std::string> tags)
    : id(id), date(date), votesUp(votesUp), votesDown(votesDown), userName(std::move(userName)), name(std::move(name)),
      description(std::move(description)), tags(std::move(tags)), vote(vote), published(published)
{
}

SaveRecord::SaveRecord(int id, int date, int votesUp, int votesDown, std::string userName, std::string name)
    : id(id), date(date), votesUp(votesUp), votesDown(votesDown), userName(std::move(userName)), name(std::move(name)),
      vote(0), published(true)
{
}

SaveRecord::SaveRecord(const SaveRecord& other)
    : id(other.id), date(other.date), votesUp(other.votesUp), votesDown(other.votesDown), favourite(other.favourite),
      comments(other.comments), views(other.views), version(other.version), userName(other.userName), name(other.name),
      description(other.description), tags(other.tags), vote(other.vote), published(other.published)
{
	// A record whose content is not downloaded yet has none to clone, and its copy starts with
	// null too.
	if (other.gameSave)
		gameSave = std::make_unique<GameSave>(*other.gameSave);
}

SaveRecord& SaveRecord::operator=(const SaveRecord& other)
{
	// Going on would swap the content for a clone of itself and leave pointers taken from
	// GetGameSave dangling.
	if (this == &other)
		return *this;
	// The copy of the save first: if it cannot be made, this record stays as it was.
	std::unique_ptr<GameSave> save = other.gameSave ? std::make_unique<GameSave>(*other.gameSave) : nullptr;
	id = other.id;
	date = other.date;
	votesUp = other.votesUp;
	votesDown = other.votesDown;
	favourite = other.favourite;
	comments = other.comments;
	views = other.views;
	version = other.version;
	userName = other.userName;
	name = other.name;
	description = other.description;
	tags = other.tags;
	vote = other.vote;
	published = other.published;
	// Frees the content held until now, also when the other record has none and this one becomes
	// null.
	gameSave = std::move(save);
	return *this;
}

// Defined here because deleting the content needs the complete GameSave, which the header only
// declares.
SaveRecord::~SaveRecord() = default;

void SaveRecord::SetGameSave(GameSave* save)
{
	// Resetting to the pointer already held would delete the content and keep its dead address.
	// Null drops the content.
	if (save != gameSave.get())
		gameSave.reset(save);
}
