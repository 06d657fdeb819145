// The save-to-computer dialogue: its layout, the checks on the typed name, the write that never
// replaces a file without the user's word, and its picture.
#include "screens/savedialogs/LocalSaveActivity.h"

#include "client/GameSave.h"
#include "client/LocalSaveNames.h"
#include "client/online/Client.h"
#include "client/online/ThumbnailBroker.h"
#include "common/FileReplacement.h"
#include "graphics/Graphics.h"
#include "graphics/Thumbnail.h"
#include "interface/Button.h"
#include "interface/ConfirmPrompt.h"
#include "interface/ErrorMessage.h"
#include "interface/FileSavedCallback.h"
#include "interface/InterfaceColours.h"
#include "interface/Label.h"
#include "interface/Surface.h"
#include "interface/Textbox.h"

#include <exception>
#include <vector>

namespace
{

// Asks for a file name and writes the save under it. Save checks the name and writes at once if
// the path is free; otherwise it opens a prompt, whose consent only stores the path in
// confirmedOverwrite for the next OnTick to act on. Both ways end in WriteSave, and the dialogue
// exits only when that gives true, so after an error or a question it stays open. The picture is
// asked for in the constructor, again on each tick until the broker accepts the request, and
// arrives through OnThumbnailReady.
constexpr int WIDTH = 220;
constexpr int HEIGHT = 200;

} // namespace

class LocalSaveActivity::CancelAction : public ui::ButtonAction
{
public:
	explicit CancelAction(LocalSaveActivity* dialogue) : dialogue(dialogue) {}
	void ActionCallback(ui::Button*) override { dialogue->Exit(); }

private:
	LocalSaveActivity* dialogue;
};

class LocalSaveActivity::SaveAction : public ui::ButtonAction
{
public:
	explicit SaveAction(LocalSaveActivity* dialogue) : dialogue(dialogue) {}
	void ActionCallback(ui::Button*) override { dialogue->Save(); }

private:
	LocalSaveActivity* dialogue;
};

class LocalSaveActivity::FileOverwriteConfirmation : public ConfirmDialogueCallback
{
public:
	FileOverwriteConfirmation(LocalSaveActivity* dialogue, std::string path) : dialogue(dialogue), path(std::move(path))
	{
	}
	void ConfirmCallback(DialogueResult result) override
	{
		// Only records the consent, so the write and the dialogue's Exit do not run inside the
		// prompt's callback. With another answer nothing is stored and the file stays as it is.
		if (result == ResultOkay)
			dialogue->confirmedOverwrite = path;
	}

private:
	// Not owned: the dialogue has to outlive the prompt.
	LocalSaveActivity* dialogue;
	// The path the user was asked about, kept as a copy so that later typing in the name field
	// cannot turn the consent to another file.
	std::string path;
};

LocalSaveActivity::LocalSaveActivity(SaveFile save, FileSavedCallback* callback)
    : WindowActivity(ui::Point(-1, -1), ui::Point(WIDTH, HEIGHT)), save(std::move(save)), callback(callback)
{
	auto* title = new ui::Label(ui::Point(4, 5), ui::Point(Size.X - 8, 16), "Save to computer:");
	title->SetTextColour(InfoTitleColour);
	title->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	title->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	AddComponent(title);

	// The member has to be named with this->, because the parameter of the same name has been
	// moved from.
	filenameField =
	    new ui::Textbox(ui::Point(8, 25), ui::Point(Size.X - 16, 16), this->save.GetDisplayName(), "[filename]");
	filenameField->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	filenameField->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	AddComponent(filenameField);
	FocusComponent(filenameField);

	auto* cancel = new ui::Button(ui::Point(0, Size.Y - 16), ui::Point(Size.X - 75, 16), "Cancel");
	cancel->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	cancel->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	cancel->Appearance.BorderNormal = ui::Colour(0xC8, 0xC8, 0xC8, 0xFF);
	cancel->SetActionCallback(new CancelAction(this));
	AddComponent(cancel);
	cancelButton = cancel;

	auto* okay = new ui::Button(ui::Point(Size.X - 76, Size.Y - 16), ui::Point(76, 16), "Save");
	okay->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	okay->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	okay->Appearance.TextNormal = InfoTitleColour;
	okay->SetActionCallback(new SaveAction(this));
	AddComponent(okay);
	okayButton = okay;

	// Without a game save there is nothing to draw. Otherwise the flag stays set while
	// RenderThumbnail gives false, and OnTick repeats the request.
	thumbnailWanted = this->save.GetGameSave() != nullptr;
	if (thumbnailWanted)
		thumbnailWanted = !Singleton<ThumbnailBroker>::Instance().RenderThumbnail(this->save.GetGameSave(), true, false,
		                                                                          Size.X - 16, -1, this);
	Show();
}

LocalSaveActivity::~LocalSaveActivity()
{
	// The dialogue owns the callback; deleting null does nothing.
	delete callback;
}

void LocalSaveActivity::Save()
{
	std::string name = filenameField->GetText();
	if (name.empty())
	{
		new ErrorMessage("Error", "You must specify a filename.");
		return;
	}
	std::string problem = SaveNameProblem(name);
	if (!problem.empty())
	{
		ShowError(problem);
		return;
	}
	std::string path = LocalSavePath(LOCAL_SAVES_FOLDER, name);
	// Set before the write because WriteSave hands this save to the callback. The name and path
	// stay set even if the user then declines to overwrite.
	save.SetDisplayName(name);
	save.SetFileName(path);
	if (Client::FileExists(path))
	{
		AskToOverwrite(path);
		return;
	}
	// The check above may be out of date by now, so the write is told to refuse an existing file
	// as well.
	if (WriteSave(path, false))
		Exit();
}

// Gives true only when the file is written and the callback told. On false the user has already
// been shown an error or the overwrite question, so callers need not report anything.
bool LocalSaveActivity::WriteSave(const std::string& path, bool overwrite)
{
	GameSave* gameSave = save.GetGameSave();
	std::vector<unsigned char> data;
	std::string reason;
	try
	{
		// A missing game save leaves the data empty, as a throwing Serialise does, and both end in
		// the error below; only the exception adds a reason.
		if (gameSave)
			data = gameSave->Serialise();
	}
	catch (const std::exception& error)
	{
		reason = error.what();
	}
	if (data.empty())
	{
		// An empty result is never a save; writing it would only destroy the old file.
		ShowError("Could not make the save data" + (reason.empty() ? std::string(".") : ":\n" + reason));
		return false;
	}

	Client::MakeDirectory(LOCAL_SAVES_FOLDER);
	std::string error;
	if (overwrite)
	{
		if (!WriteFileAtomically(path, data, &error))
		{
			ShowError("Could not write the save file:\n" + error);
			return false;
		}
	}
	else
	{
		switch (WriteNewFileAtomically(path, data, &error))
		{
		case NewFileResult::Written:
			break;
		case NewFileResult::Exists:
			// It appeared after the check: the user decides, as for any file that is there.
			AskToOverwrite(path);
			return false;
		case NewFileResult::Failed:
			ShowError("Could not write the save file:\n" + error);
			return false;
		}
	}
	// Reached only once the file is in place, so the callback never hears of a save that failed.
	if (callback)
		callback->FileSaved(&save);
	return true;
}

void LocalSaveActivity::AskToOverwrite(const std::string& path)
{
	// Returns without waiting for the answer, which comes back through confirmedOverwrite.
	new ConfirmPrompt("Overwrite file", "Are you sure you wish to overwrite\n" + path,
	                  new FileOverwriteConfirmation(this, path));
}

void LocalSaveActivity::ShowError(const std::string& message)
{
	new ErrorMessage("Error", message);
}

void LocalSaveActivity::OnThumbnailReady(Thumbnail* ready)
{
	// Takes ownership of the picture and frees the one held before.
	thumbnail.reset(ready);
}

void LocalSaveActivity::OnTick(float)
{
	if (thumbnailWanted)
		thumbnailWanted = !Singleton<ThumbnailBroker>::Instance().RenderThumbnail(save.GetGameSave(), true, false,
		                                                                          Size.X - 16, -1, this);
	if (confirmedOverwrite)
	{
		// Copied and cleared before the write, so that one consent allows one attempt; left set, a
		// failing write would be repeated on each tick with a new error box.
		std::string path = *confirmedOverwrite;
		confirmedOverwrite.reset();
		if (WriteSave(path, true))
			Exit();
	}
}

void LocalSaveActivity::OnDraw()
{
	Graphics* g = ui::DrawingSurface();
	if (!g)
		return;
	g->ClearRect(Position.X - 2, Position.Y - 2, Size.X + 3, Size.Y + 3);
	g->DrawRect(Position.X, Position.Y, Size.X, Size.Y, 255, 255, 255, 255);
	if (thumbnail)
	{
		// Centres the picture: one 204 wide in the 220 wide dialogue starts (220 - 204) / 2 = 8
		// from the left edge.
		int x = Position.X + (Size.X - thumbnail->width) / 2;
		int y = Position.Y + 45;
		if (thumbnail->pixels)
			g->DrawImage(thumbnail->pixels, x, y, thumbnail->width, thumbnail->height, 255);
		g->DrawRect(x, y, thumbnail->width, thumbnail->height, 180, 180, 180, 255);
	}
}
