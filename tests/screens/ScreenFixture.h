#pragma once
// A fixture for the secondary screens: the widget fixture's window manager, fake platform and
// full-screen host window (standing in for the game view below the screen), and a game model
// built in a temporary working folder with its preferences cleared, as the game screen has it.
// ControllerExitCount notes how often a screen's controller reported that it closed.

#include "CountingControllerCallback.h"
#include "interface/WidgetFixture.h"

#include "client/online/Client.h"
#include "common/Singleton.h"
#include "common/TemporaryFolder.h"
#include "game/GameModel.h"
#include "interface/ControllerCallback.h"

#include <nlohmann/json.hpp>

#include <memory>

class ScreenTest : public WidgetTest
{
protected:
	ScreenTest()
	{
		for (const char* path :
		     {"Renderer.ColourMode", "Renderer.DisplayModes", "Renderer.RenderModes", "Renderer.GravityField",
		      "Renderer.Decorations", "Simulation.EdgeMode", "Decoration.Red", "Decoration.Green", "Decoration.Blue",
		      "Decoration.Alpha", "Scale", "Fullscreen", "FastQuit"})
			TheClient().SetPref(path, nlohmann::json());
		TheClient().SetAuthUser(User());
		TheClient().LoadStamps();
		model = std::make_unique<GameModel>(&graphics);
	}
	~ScreenTest() override
	{
		model.reset();
		manager.Scale = 1;
		manager.Fullscreen = false;
		manager.FastQuit = true;
		manager.SetMaxSize(0, 0);
	}

	static Client& TheClient() { return Singleton<Client>::Instance(); }

	ControllerCallback* NewExitCounter() { return new CountingControllerCallback(controllerExits); }

	// A press and release with any button, without moving there first.
	void Press(int x, int y, unsigned button = 1)
	{
		manager.onMouseClick(x, y, button);
		manager.onMouseUnclick(x, y, button);
	}
	void ShiftKey(int key, std::uint16_t character)
	{
		manager.onKeyPress(key, character, true, false, false);
		manager.onKeyRelease(key, character, true, false, false);
	}
	// Types the characters one key each, as the shell sends printable keys, with a pass of the
	// main loop (a tick) after each.
	void Type(const std::string& text)
	{
		for (unsigned char c : text)
		{
			Key(c, c);
			Tick();
		}
	}

	TemporaryWorkingFolder folder;
	std::unique_ptr<GameModel> model;
	int controllerExits = 0;
};
