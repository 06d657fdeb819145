/*
 * Draws the loading box, parses the link, then fetches the record and the data one after the other
 * on the calling thread. Exceptions serve as the common failure path: a bad link, a missing record
 * and anything thrown while fetching or loading end in the same handler.
 */
#include "app/StartupLink.h"

#include "client/GameSave.h"
#include "client/SaveRecord.h"
#include "client/online/Client.h"
#include "common/SaveLink.h"
#include "common/Singleton.h"
#include "game/GameController.h"
#include "graphics/Graphics.h"
#include "interface/ErrorMessage.h"
#include "interface/InterfaceColours.h"
#include "interface/WindowManager.h"

#include <exception>
#include <memory>
#include <stdexcept>

namespace
{

void ShowLoadingBox(const std::function<void()>& show)
{
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	Graphics* g = manager.graphics;
	// With no drawing surface the box is skipped and show is not called.
	if (!g)
		return;
	const int w = manager.Width, h = manager.Height;
	const char* text = "Loading save...";
	// The dark fill reaches one pixel beyond the 200 x 50 border on each side, hence 202 x 52.
	g->FillRect(w / 2 - 101, h / 2 - 26, 202, 52, 0, 0, 0, 210);
	g->DrawRect(w / 2 - 100, h / 2 - 25, 200, 50, 255, 255, 255, 180);
	g->DrawText(w / 2 - Graphics::TextWidth(text) / 2, h / 2 - 5, text, InfoTitleColour.Red, InfoTitleColour.Green,
	            InfoTitleColour.Blue, InfoTitleColour.Alpha);
	if (show)
		show();
}

} // namespace

void OpenStartupLink(const std::string& link, GameController& controller, const std::function<void()>& show)
{
	// Comes before the parsing, so even a link that is then ignored has drawn the box.
	ShowLoadingBox(show);
	SaveLink parsed = ParseSaveLink(link);
	if (parsed.kind == SaveLink::OtherScheme)
		return;
	try
	{
		if (parsed.kind != SaveLink::Save)
			throw std::runtime_error("Invalid Save ID");
		Client& client = Singleton<Client>::Instance();
		std::unique_ptr<SaveRecord> record = client.GetSaveInfo(parsed.id, 0);
		auto save = std::make_unique<GameSave>(client.GetSaveData(parsed.id, 0));
		if (!record)
			throw std::runtime_error("Could not load save");
		// The record takes the GameSave over through release(), while the record itself stays
		// owned here until the block ends.
		record->SetGameSave(save.release());
		controller.LoadSave(record.get());
	}
	catch (const std::exception&)
	{
		// The reason is not shown: every broken link reads the same to the user.
		new ErrorMessage("Error", "Invalid save link");
	}
}
