#include "client/SaveFile.h"

#include "client/GameSave.h"
#include "graphics/Thumbnail.h"

SaveFile::SaveFile(std::string name) : filename(name), displayName(std::move(name)) {}

SaveFile::SaveFile(const SaveFile& other)
    : filename(other.filename), displayName(other.displayName), readError(other.readError)
{
	if (other.gameSave)
		gameSave = std::make_unique<GameSave>(*other.gameSave);
	if (other.thumbnail)
		thumbnail = std::make_unique<Thumbnail>(*other.thumbnail);
}

SaveFile::~SaveFile() = default;

void SaveFile::SetGameSave(GameSave* save)
{
	// The browsers give a record its save once, but a record given a second one must neither
	// leak the first nor free the one it was just handed.
	if (save != gameSave.get())
		gameSave.reset(save);
}

void SaveFile::SetThumbnail(Thumbnail* picture)
{
	if (picture != thumbnail.get())
		thumbnail.reset(picture);
}
