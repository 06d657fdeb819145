#pragma once
// A game model over a fresh surface, built in a temporary working folder of its own (where it
// looks for brush files and stamps), with the model's preferences cleared from the Client's
// document before it is built. RecordingObserver notes every notification by name.

#include "client/online/Client.h"
#include "common/Singleton.h"
#include "common/TemporaryFolder.h"
#include "game/GameModel.h"
#include "game/Menu.h"
#include "game/Tool.h"
#include "graphics/Graphics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

using Calls = std::vector<std::string>;

class RecordingObserver : public GameModelObserver
{
public:
	std::vector<std::string> calls;
	std::vector<std::string> logLines;

	void NotifyActiveToolsChanged(GameModel*) override { calls.push_back("ActiveTools"); }
	void NotifyBrushChanged(GameModel*) override { calls.push_back("Brush"); }
	void NotifyColourActivePresetChanged(GameModel*) override { calls.push_back("ColourActivePreset"); }
	void NotifyColourPresetsChanged(GameModel*) override { calls.push_back("ColourPresets"); }
	void NotifyColourSelectorColourChanged(GameModel*) override { calls.push_back("ColourSelectorColour"); }
	void NotifyColourSelectorVisibilityChanged(GameModel*) override { calls.push_back("ColourSelectorVisibility"); }
	void NotifyInfoTipChanged(GameModel*) override { calls.push_back("InfoTip"); }
	void NotifyLastToolChanged(GameModel*) override { calls.push_back("LastTool"); }
	void NotifyLogChanged(GameModel*, std::string line) override
	{
		calls.push_back("Log");
		logLines.push_back(line);
	}
	void NotifyMenuListChanged(GameModel*) override { calls.push_back("MenuList"); }
	void NotifyNotificationsChanged(GameModel*) override { calls.push_back("Notifications"); }
	void NotifyPausedChanged(GameModel*) override { calls.push_back("Paused"); }
	void NotifyPlaceSaveChanged(GameModel*) override { calls.push_back("PlaceSave"); }
	void NotifyQuickOptionsChanged(GameModel*) override { calls.push_back("QuickOptions"); }
	void NotifyRendererChanged(GameModel*) override { calls.push_back("Renderer"); }
	void NotifySaveChanged(GameModel*) override { calls.push_back("Save"); }
	void NotifyToolListChanged(GameModel*) override { calls.push_back("ToolList"); }
	void NotifyUserChanged(GameModel*) override { calls.push_back("User"); }
	void NotifyZoomChanged(GameModel*) override { calls.push_back("Zoom"); }
};

class GameModelTest : public ::testing::Test
{
protected:
	// Every preference the model reads or writes.
	static constexpr const char* MODEL_PREFERENCES[] = {
	    "Renderer.ColourMode",  "Renderer.DisplayModes", "Renderer.RenderModes", "Renderer.GravityField",
	    "Renderer.Decorations", "Simulation.EdgeMode",   "Decoration.Red",       "Decoration.Green",
	    "Decoration.Blue",      "Decoration.Alpha"};

	static Client& TheClient() { return Singleton<Client>::Instance(); }

	void SetUp() override
	{
		for (const char* path : MODEL_PREFERENCES)
			TheClient().SetPref(path, nlohmann::json());
		TheClient().SetAuthUser(User());
		// The stamp list of this test's empty folder: none.
		TheClient().LoadStamps();
	}

	// Builds the model now, with the preferences and files the test has set up.
	GameModel& Build()
	{
		model = std::make_unique<GameModel>(&graphics);
		return *model;
	}

	// Destroys the model, which writes its preferences.
	void Destroy() { model.reset(); }

	// A fresh observer registered with the model, its first notifications forgotten.
	RecordingObserver& Observe()
	{
		model->AddObserver(&observer);
		observer.calls.clear();
		return observer;
	}

	Tool* ToolNamed(const std::string& identifier) { return model->GetToolFromIdentifier(identifier); }

	TemporaryWorkingFolder folder;
	Graphics graphics;
	RecordingObserver observer;
	std::unique_ptr<GameModel> model;
};
