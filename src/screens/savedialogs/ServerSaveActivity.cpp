// The save-to-server dialogues: the full form with its fields and the publish question, and the
// form that re-uploads at once on a task.
#include "screens/savedialogs/ServerSaveActivity.h"

#include "client/GameSave.h"
#include "client/online/Client.h"
#include "client/online/ThumbnailBroker.h"
#include "common/Singleton.h"
#include "graphics/Graphics.h"
#include "graphics/Thumbnail.h"
#include "interface/Button.h"
#include "interface/Checkbox.h"
#include "interface/ConfirmPrompt.h"
#include "interface/ErrorMessage.h"
#include "interface/InterfaceColours.h"
#include "interface/Label.h"
#include "interface/Surface.h"
#include "interface/Textbox.h"
#include "screens/savedialogs/SaveUploadTask.h"

namespace
{

// The two widths lie on either side of the 220 that OnDraw tests, so only the full form gets the
// dividing line.
constexpr int FULL_WIDTH = 440;
constexpr int FULL_HEIGHT = 200;
constexpr int UPLOAD_ONLY_WIDTH = 200;
constexpr int UPLOAD_ONLY_HEIGHT = 50;
constexpr int DESCRIPTION_LIMIT = 254;

Client& TheClient()
{
	return Singleton<Client>::Instance();
}

// Hands back the component with its own type, so a new one can be aligned inside the expression
// that creates it.
template <typename T> T* Aligned(T* component, int vertical = ui::Style::AlignMiddle)
{
	component->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	component->Appearance.VerticalAlign = vertical;
	return component;
}

} // namespace

// Ends the dialogue without an upload; the SaveUploadedCallback is not called.
class ServerSaveActivity::CancelAction : public ui::ButtonAction
{
public:
	explicit CancelAction(ServerSaveActivity* dialogue) : dialogue(dialogue) {}
	void ActionCallback(ui::Button*) override { dialogue->Exit(); }

private:
	ServerSaveActivity* dialogue;
};

class ServerSaveActivity::SaveAction : public ui::ButtonAction
{
public:
	explicit SaveAction(ServerSaveActivity* dialogue) : dialogue(dialogue) {}
	void ActionCallback(ui::Button*) override { dialogue->Save(); }

private:
	ServerSaveActivity* dialogue;
};

// Only records the agreement; OnTick does the closing and the upload. Any other answer leaves the
// dialogue open.
class ServerSaveActivity::PublishConfirmation : public ConfirmDialogueCallback
{
public:
	explicit PublishConfirmation(ServerSaveActivity* dialogue) : dialogue(dialogue) {}
	void ConfirmCallback(DialogueResult result) override
	{
		if (result == ResultOkay)
			dialogue->publishConfirmed = true;
	}

private:
	ServerSaveActivity* dialogue;
};

// The body says this->save because the plain name means the parameter, which the initialiser list
// has already moved from.
ServerSaveActivity::ServerSaveActivity(SaveRecord save, SaveUploadedCallback* callback)
    : WindowActivity(ui::Point(-1, -1), ui::Point(FULL_WIDTH, FULL_HEIGHT)), callback(callback), save(std::move(save))
{
	const int half = Size.X / 2;
	auto* title = Aligned(new ui::Label(ui::Point(4, 5), ui::Point(half - 8, 16), "Save to server:"));
	title->SetTextColour(InfoTitleColour);
	AddComponent(title);

	auto* previewTitle = Aligned(new ui::Label(ui::Point(half + 4, 5), ui::Point(half - 8, 16), "Preview:"));
	previewTitle->SetTextColour(InfoTitleColour);
	AddComponent(previewTitle);

	nameField =
	    Aligned(new ui::Textbox(ui::Point(8, 25), ui::Point(half - 16, 16), this->save.GetName(), "[save name]"));
	AddComponent(nameField);

	descriptionField = Aligned(new ui::Textbox(ui::Point(8, 65), ui::Point(half - 16, Size.Y - 85),
	                                           this->save.GetDescription(), "[save description]"),
	                           ui::Style::AlignTop);
	descriptionField->SetMultiline(true);
	descriptionField->SetLimit(DESCRIPTION_LIMIT);
	AddComponent(descriptionField);

	// Another author's save is never published under the user's name unless the user ticks
	// the box again.
	publishedCheckbox = new ui::Checkbox(ui::Point(8, 45), ui::Point(half - 80, 16), "Publish");
	publishedCheckbox->SetChecked(this->save.GetPublished() &&
	                              this->save.GetUserName() == TheClient().GetAuthUser().Username);
	AddComponent(publishedCheckbox);

	pausedCheckbox = new ui::Checkbox(ui::Point(160, 45), ui::Point(55, 16), "Paused");
	// A record without a GameSave leaves the box unticked; the pointer is tested before paused is
	// read.
	pausedCheckbox->SetChecked(this->save.GetGameSave() && this->save.GetGameSave()->paused);
	AddComponent(pausedCheckbox);

	auto* cancel = Aligned(new ui::Button(ui::Point(0, Size.Y - 16), ui::Point(half - 75, 16), "Cancel"));
	cancel->Appearance.BorderNormal = ui::Colour(0xC8, 0xC8, 0xC8, 0xFF);
	cancel->SetActionCallback(new CancelAction(this));
	AddComponent(cancel);
	cancelButton = cancel;

	auto* okay = Aligned(new ui::Button(ui::Point(half - 76, Size.Y - 16), ui::Point(76, 16), "Save"));
	okay->Appearance.TextNormal = InfoTitleColour;
	okay->SetActionCallback(new SaveAction(this));
	AddComponent(okay);
	okayButton = okay;

	thumbnailWanted = this->save.GetGameSave() != nullptr;
	AskForThumbnail();
	Show();
}

// The field pointers stay null in this form, so Save and SaveUpload, which read them, must not be
// called on it. thumbnailWanted stays false, so no picture is asked for.
ServerSaveActivity::ServerSaveActivity(SaveRecord save, bool, SaveUploadedCallback* callback)
    : WindowActivity(ui::Point(-1, -1), ui::Point(UPLOAD_ONLY_WIDTH, UPLOAD_ONLY_HEIGHT)), callback(callback),
      save(std::move(save))
{
	auto* label = new ui::Label(ui::Point(0, 0), Size, "Saving to server...");
	label->SetTextColour(InfoTitleColour);
	label->Appearance.HorizontalAlign = ui::Style::AlignCentre;
	label->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	AddComponent(label);

	// The task works on its own copy, so the dialogue's GetSave does not show the id the service
	// gives. The listener is attached before the start so that the end of the upload cannot be
	// missed.
	uploadTask.reset(new SaveUploadTask(this->save));
	uploadTask->AttachListener(this);
	uploadTask->Start();
	Show();
}

ServerSaveActivity::~ServerSaveActivity()
{
	// A running upload is waited for before anything it reports to is gone.
	uploadTask.reset();
	delete callback;
}

// The name is checked first, so an empty one never brings up the publish question. When that
// question is asked, this call ends with nothing uploaded; OnTick goes on after the agreement
// without repeating these checks.
void ServerSaveActivity::Save()
{
	if (nameField->GetText().empty())
	{
		new ErrorMessage("Error", "You must specify a save name.");
		return;
	}
	if (save.GetUserName() != TheClient().GetAuthUser().Username && publishedCheckbox->IsChecked())
	{
		new ConfirmPrompt("Publish",
		                  "This save was created by " + save.GetUserName() +
		                      ", you're about to publish this under your own name; If you haven't been given "
		                      "permission by the author to do so, please untick the publish box, otherwise continue",
		                  new PublishConfirmation(this));
		return;
	}
	// SaveUpload still reads the fields after this, so Exit must leave the dialogue alive until
	// the current call has returned.
	Exit();
	SaveUpload();
}

void ServerSaveActivity::SaveUpload()
{
	save.SetName(nameField->GetText());
	save.SetDescription(descriptionField->GetText());
	save.SetPublished(publishedCheckbox->IsChecked());
	// Whoever made the save before, the record goes out under the user's name and with its former
	// id cleared.
	save.userName = TheClient().GetAuthUser().Username;
	save.SetID(0);
	if (GameSave* gameSave = save.GetGameSave())
		gameSave->paused = pausedCheckbox->IsChecked();

	if (TheClient().UploadSave(save) != RequestOkay)
	{
		new ErrorMessage("Error", "Upload failed with error:\n" + TheClient().GetLastError());
		return;
	}
	if (callback)
		callback->SaveUploaded(save);
}

// uploadTask keeps the task until the destructor, so the raw pointer stays good after Exit as long
// as the dialogue itself lives. Closing comes first, so an error message opens after it.
void ServerSaveActivity::NotifyDone(Task*)
{
	auto* task = static_cast<SaveUploadTask*>(uploadTask.get());
	Exit();
	if (task->GetSuccess())
	{
		// The task's record, which carries the id the service gave it.
		if (callback)
			callback->SaveUploaded(task->GetSave());
	}
	else
		new ErrorMessage("Error", task->GetError());
}

// RenderThumbnail returns false when it refuses; thumbnailWanted then stays true for another try,
// and an accepted request ends the asking. The width passed is 440 / 2 - 16 = 204, the same as the
// text fields.
void ServerSaveActivity::AskForThumbnail()
{
	if (thumbnailWanted)
		thumbnailWanted = !Singleton<ThumbnailBroker>::Instance().RenderThumbnail(save.GetGameSave(), false, true,
		                                                                          Size.X / 2 - 16, -1, this);
}

// Takes ownership of the picture and deletes the one held before.
void ServerSaveActivity::OnThumbnailReady(Thumbnail* ready)
{
	thumbnail.reset(ready);
}

void ServerSaveActivity::OnTick(float)
{
	AskForThumbnail();
	if (uploadTask)
		uploadTask->Poll();
	// The flag is cleared before anything else, so one agreement gives one upload even if another
	// tick comes before the dialogue is gone.
	if (publishConfirmed)
	{
		publishConfirmed = false;
		Exit();
		SaveUpload();
	}
}

void ServerSaveActivity::OnDraw()
{
	Graphics* g = ui::DrawingSurface();
	if (!g)
		return;
	const int x = Position.X, y = Position.Y, w = Size.X, h = Size.Y;
	g->ClearRect(x - 2, y - 2, w + 3, h + 3);
	g->DrawRect(x, y, w, h, 255, 255, 255, 255);
	if (w > 220)
		g->DrawLine(x + w / 2 - 1, y, x + w / 2 - 1, y + h - 1, 255, 255, 255, 255);
	// The picture is centred in the right half: one 204 wide starts 220 + (220 - 204) / 2 = 228
	// from the left edge. Without pixels only its frame is drawn.
	if (thumbnail)
	{
		int tx = x + w / 2 + (w / 2 - thumbnail->width) / 2;
		int ty = y + 25;
		if (thumbnail->pixels)
			g->DrawImage(thumbnail->pixels, tx, ty, thumbnail->width, thumbnail->height, 255);
		g->DrawRect(tx, ty, thumbnail->width, thumbnail->height, 180, 180, 180, 255);
	}
}
