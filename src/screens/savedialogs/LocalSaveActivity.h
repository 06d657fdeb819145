#pragma once
// "Save to computer:": the dialogue that writes the game screen's simulation as a save file in
// the folder "Saves" under a name the user types, with a picture of the save. A name that is
// no plain file name is refused with a message; an existing file is replaced only after the
// user agreed, also when it appeared after the check. A save that cannot be made or written
// shows "Error" with the reason and keeps the dialogue open, the old file whole. The written
// file goes to the callback, and the dialogue closes.
//
// The dialogue shows itself when made and deletes itself, with its callback, when it ends.

#include "client/SaveFile.h"
#include "client/online/ThumbnailListener.h"
#include "interface/WindowActivity.h"

#include <memory>
#include <optional>
#include <string>

class FileSavedCallback;
class Thumbnail;

namespace ui
{
class Textbox;
}

class LocalSaveActivity : public WindowActivity, public ThumbnailListener
{
public:
	// The dialogue keeps the copy of the save file (its GameSave is what is written) and owns
	// the callback, which may be null.
	LocalSaveActivity(SaveFile save, FileSavedCallback* callback);
	~LocalSaveActivity() override;

	// Checks the typed name and writes the file, asking first when one of that name is there.
	virtual void Save();
	// Writes the save to the path, replacing a file there only when overwrite is set, and tells
	// the callback. False, with the reason shown, when nothing was written; a file that is
	// there (without overwrite) brings up the question whether to replace it.
	bool WriteSave(const std::string& path, bool overwrite);

	void OnThumbnailReady(Thumbnail* thumbnail) override;
	void OnTick(float dt) override;
	void OnDraw() override;

	const SaveFile& GetSaveFile() const { return save; }
	const Thumbnail* GetThumbnail() const { return thumbnail.get(); }

	class CancelAction;
	class SaveAction;
	class FileOverwriteConfirmation;

private:
	void AskToOverwrite(const std::string& path);
	void ShowError(const std::string& message);

	SaveFile save;
	std::unique_ptr<Thumbnail> thumbnail;
	ui::Textbox* filenameField;
	FileSavedCallback* callback; // owned
	// The broker refused the picture for now; the next tick asks again.
	bool thumbnailWanted = false;
	// The user agreed to replace this file; the next tick, the dialogue's own, writes it (the
	// prompt answers from its own window, where the dialogue cannot end itself).
	std::optional<std::string> confirmedOverwrite;
};
