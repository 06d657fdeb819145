// What the game model reaches through the Client: its preferences, read when it is built and
// written back when it is destroyed, the newest stamp, the signed-in user, votes, the stamp
// store and the brush files.

#include "game/GameModel.h"

#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "client/online/Client.h"
#include "common/Singleton.h"
#include "game/BrushFiles.h"
#include "game/GameModelException.h"
#include "graphics/renderer/Renderer.h"
#include "simulation/Brush.h"
#include "simulation/Simulation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <optional>

namespace
{

Client& TheClient()
{
	return Singleton<Client>::Instance();
}

// A stored list of modes, or nothing when it is missing or holds anything but the hexadecimal
// texts the model writes: a damaged list must not leave the renderer without modes.
std::optional<std::vector<unsigned int>> ReadModeList(const char* path)
{
	Client& client = TheClient();
	nlohmann::json stored;
	try
	{
		stored = client.GetPref(path);
	}
	catch (const nlohmann::json::exception&)
	{
		return std::nullopt;
	}
	auto isHexadecimal = [](const nlohmann::json& element)
	{
		if (!element.is_string())
			return false;
		const std::string& text = element.get_ref<const std::string&>();
		return !text.empty() && text.size() <= 8 &&
		       std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
	};
	if (!stored.is_array() || !std::all_of(stored.begin(), stored.end(), isHexadecimal))
		return std::nullopt;
	return client.GetPrefUIntegerArray(path);
}

// A colour channel as stored: above 255 is full, below 0 keeps its low eight bits.
std::uint8_t Channel(int value)
{
	return std::uint8_t(value > 255 ? 255 : value & 0xFF);
}

} // namespace

void GameModel::ReadRendererPreferences()
{
	// Whatever fails here leaves the rest of these settings at their defaults.
	try
	{
		Client& client = TheClient();
		ren->SetColourMode(client.GetPrefUInteger("Renderer.ColourMode", 0));
		if (auto modes = ReadModeList("Renderer.DisplayModes"); modes && !modes->empty())
			ren->SetDisplayModes(*modes);
		if (auto modes = ReadModeList("Renderer.RenderModes"); modes && !modes->empty())
			ren->SetRenderModes(*modes);
		ren->gravityFieldEnabled = client.GetPrefBool("Renderer.GravityField", false);
		ren->decorations = client.GetPrefBool("Renderer.Decorations", true);
	}
	catch (const std::exception&)
	{
	}
}

void GameModel::ReadEdgeModePreference()
{
	edgeMode = TheClient().GetPrefInteger("Simulation.EdgeMode", 0);
	sim->SetEdgeMode(edgeMode);
}

void GameModel::TakeSignedInUser()
{
	User user = TheClient().GetAuthUser();
	if (user.ID)
		currentUser = user;
}

void GameModel::LoadNewestStamp()
{
	Client& client = TheClient();
	std::vector<std::string> newest = client.GetStamps(0, 1);
	if (newest.empty())
		return;
	std::unique_ptr<SaveFile> file = client.GetStamp(newest[0]);
	if (file && file->GetGameSave())
		stamp = std::make_unique<GameSave>(*file->GetGameSave());
}

ui::Colour GameModel::ReadDecorationColourPreference() const
{
	Client& client = TheClient();
	return ui::Colour(
	    Channel(client.GetPrefInteger("Decoration.Red", 200)), Channel(client.GetPrefInteger("Decoration.Green", 100)),
	    Channel(client.GetPrefInteger("Decoration.Blue", 50)), Channel(client.GetPrefInteger("Decoration.Alpha", 255)));
}

void GameModel::WritePreferences()
{
	Client& client = TheClient();
	client.SetPref("Renderer.ColourMode", ren->GetColourMode());
	client.SetPref("Renderer.DisplayModes", ren->GetDisplayModes());
	client.SetPref("Renderer.RenderModes", ren->GetRenderModes());
	client.SetPref("Renderer.GravityField", ren->gravityFieldEnabled);
	client.SetPref("Renderer.Decorations", bool(ren->decorations));
	// The chosen edge mode, not the simulation's: an open save runs without edges.
	client.SetPref("Simulation.EdgeMode", edgeMode);
	client.SetPref("Decoration.Red", int(colour.Red));
	client.SetPref("Decoration.Green", int(colour.Green));
	client.SetPref("Decoration.Blue", int(colour.Blue));
	client.SetPref("Decoration.Alpha", int(colour.Alpha));
}

void GameModel::SetVote(int direction)
{
	if (!currentSave)
		return;
	Client& client = TheClient();
	if (client.Vote(currentSave->GetID(), direction) != RequestOkay)
		throw GameModelException("Could not vote: " + client.GetLastError());
	currentSave->vote = direction;
	NotifyAll(&GameModelObserver::NotifySaveChanged);
}

bool GameModel::AddStamp(GameSave* save)
{
	std::unique_ptr<GameSave> added(save);
	if (!added || TheClient().AddStamp(added.get()).empty())
		return false;
	stamp = std::move(added);
	return true;
}

void GameModel::AddBrushFiles()
{
	for (auto& brush : LoadBrushFiles(BRUSH_FOLDER))
		brushList.push_back(std::move(brush));
}
