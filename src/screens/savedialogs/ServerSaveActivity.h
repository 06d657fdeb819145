#pragma once
// "Save to server:": the dialogue that uploads the game screen's simulation to the save service
// with a name, a description, the published flag and the paused flag, beside a picture of the
// save. Publishing another author's save asks first. The dialogue closes before the upload,
// which runs on the interface thread; a refusal is shown over the game screen.
//
// Its second form asks nothing: it shows "Saving to server..." while a SaveUploadTask uploads
// the record, and closes when the task is done, handing over the record the task uploaded
// (with the service's id) or showing the task's error.
//
// Both show themselves when made and delete themselves, with their callback, when they end.

#include "client/SaveRecord.h"
#include "client/online/ThumbnailListener.h"
#include "interface/SaveUploadedCallback.h"
#include "interface/Task.h"
#include "interface/TaskListener.h"
#include "interface/WindowActivity.h"

#include <memory>

class SaveUploadTask;
class Thumbnail;

namespace ui
{
class Checkbox;
class Textbox;
} // namespace ui

class ServerSaveActivity : public WindowActivity, public ThumbnailListener, public TaskListener
{
public:
	using SaveUploadedCallback = ::SaveUploadedCallback;

	// The full dialogue over a copy of the record. Takes the callback (may be null).
	ServerSaveActivity(SaveRecord save, SaveUploadedCallback* callback);
	// The form that uploads the record at once (the flag only chooses this form).
	ServerSaveActivity(SaveRecord save, bool saveNow, SaveUploadedCallback* callback);
	~ServerSaveActivity() override;

	// Checks the name, asks before publishing another author's save, then closes and uploads.
	virtual void Save();
	// Takes the fields into the record and uploads it; tells the callback or shows the error.
	void SaveUpload();

	void NotifyDone(Task* task) override;
	void OnThumbnailReady(Thumbnail* thumbnail) override;
	void OnTick(float dt) override;
	void OnDraw() override;

	const SaveRecord& GetSave() const { return save; }
	const Thumbnail* GetThumbnail() const { return thumbnail.get(); }

	class CancelAction;
	class SaveAction;
	class PublishConfirmation;

private:
	void AskForThumbnail();

	TaskPointer uploadTask;         // the upload of the form without fields; null in the full dialogue
	SaveUploadedCallback* callback; // owned
	SaveRecord save;
	std::unique_ptr<Thumbnail> thumbnail;
	ui::Textbox* nameField = nullptr;
	ui::Textbox* descriptionField = nullptr;
	ui::Checkbox* publishedCheckbox = nullptr;
	ui::Checkbox* pausedCheckbox = nullptr;
	bool thumbnailWanted = false;
	// The user agreed to publish; the next tick, the dialogue's own, closes it and uploads.
	bool publishConfirmed = false;
};
