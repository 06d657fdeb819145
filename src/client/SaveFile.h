#pragma once
// A save on the local disk (a file in the saves folder or a stamp): its path, the name the
// browsers show and, once loaded, its content and picture. The record owns both and copies
// them deeply.

#include <memory>
#include <string>

class GameSave;
class Thumbnail;

class SaveFile
{
public:
	// Both the path and the shown name are the file name; nothing loaded yet.
	explicit SaveFile(std::string filename);
	SaveFile(const SaveFile& other);
	SaveFile& operator=(const SaveFile&) = delete;
	virtual ~SaveFile();

	std::string GetDisplayName() const { return displayName; }
	void SetDisplayName(std::string name) { displayName = std::move(name); }
	std::string GetFileName() const { return filename; }
	void SetFileName(std::string name) { filename = std::move(name); }

	// The content, or null until loaded; the record keeps ownership.
	GameSave* GetGameSave() const { return gameSave.get(); }
	// Takes ownership of the save; a save held before is released.
	void SetGameSave(GameSave* save);

	// Why the content could not be read (the reader's own text), or empty.
	std::string GetReadError() const { return readError; }
	void SetReadError(std::string error) { readError = std::move(error); }

	// The picture, or null; the record keeps ownership.
	Thumbnail* GetThumbnail() const { return thumbnail.get(); }
	// Takes ownership of the picture; one held before is released.
	void SetThumbnail(Thumbnail* picture);

private:
	std::unique_ptr<Thumbnail> thumbnail;
	std::unique_ptr<GameSave> gameSave;
	std::string filename;
	std::string displayName;
	std::string readError;
};
