#pragma once
// The whole game screen, headless: the game model test's set-up (a temporary working folder
// for screenshots, stamps and brushes, a surface, the model's preferences cleared), the
// process-wide window manager over that surface, the fake platform, and a controller whose
// view is shown on the stack. Input
// goes in as the main loop feeds it; Frame runs one tick and one draw.
//
// The command interface is a ScriptedInterface: it records the events it is offered and gives
// the answers the test chose.

#include "GameModelFixture.h"
#include "interface/FakePlatform.h"

#include "game/CommandInterface.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameScreens.h"
#include "game/GameView.h"
#include "interface/Button.h"
#include "interface/KeyCodes.h"
#include "interface/WindowManager.h"
#include "simulation/Simulation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ScriptedInterface : public CommandInterface
{
public:
	using CommandInterface::CommandInterface;

	bool OnBrushChanged(int selection, int rx, int ry) override
	{
		events.push_back("brush " + std::to_string(selection) + " " + std::to_string(rx) + " " + std::to_string(ry));
		return true;
	}
	bool OnMouseMove(int, int, int, int) override { return Note("move", passMouse); }
	bool OnMouseDown(int, int, unsigned) override { return Note("down", passMouse); }
	bool OnMouseUp(int, int, unsigned) override { return Note("up", passMouse); }
	bool OnMouseWheel(int, int, int) override { return Note("wheel", passMouse); }
	bool OnKeyPress(int key, std::uint16_t, bool, bool, bool) override
	{
		return Note("key " + std::to_string(key), passKeys);
	}
	bool OnKeyRelease(int key, std::uint16_t, bool, bool, bool) override
	{
		return Note("release " + std::to_string(key), passKeys);
	}
	void OnTick() override { ++ticks; }
	void Init() override { ++inits; }

	bool passKeys = true;
	bool passMouse = true;
	int ticks = 0;
	int inits = 0;
	std::vector<std::string> events;

private:
	bool Note(std::string event, bool answer)
	{
		events.push_back(std::move(event));
		return answer;
	}
};

class GameScreenTest : public GameModelTest
{
protected:
	void SetUp() override
	{
		GameModelTest::SetUp();
		// The first tick asks to register the program only on a first run.
		TheClient().SetPref("InstallCheck", true);
		manager.graphics = &graphics;
		manager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
		manager.UnBreak();
		manager.mouseButtons = 0;
		manager.onMouseMove(0, 0);
		GameScreens screens;
		screens.makeCommandInterface = [this](GameController* controller, GameModel* model)
		{
			script = new ScriptedInterface(controller, model);
			return script;
		};
		controller = std::make_unique<GameController>(std::move(screens));
		manager.ShowWindow(controller->GetView());
	}

	void TearDown() override
	{
		controller.reset();
		while (manager.GetTopWindow())
			manager.CloseWindow();
		manager.graphics = nullptr;
		manager.mouseButtons = 0;
		manager.UnBreak();
		manager.Exit();
	}

	GameView& View() { return *controller->GetView(); }
	GameModel& Model() { return *controller->GetModel(); }
	Simulation& Sim() { return *Model().GetSimulation(); }

	void Press(int key, bool shift = false, bool ctrl = false, bool alt = false)
	{
		manager.onKeyPress(key, std::uint16_t(key < 128 ? key : 0), shift, ctrl, alt);
	}
	void Release(int key, bool shift = false, bool ctrl = false, bool alt = false)
	{
		manager.onKeyRelease(key, std::uint16_t(key < 128 ? key : 0), shift, ctrl, alt);
	}
	void Key(int key, bool shift = false, bool ctrl = false, bool alt = false)
	{
		Press(key, shift, ctrl, alt);
		Release(key, shift, ctrl, alt);
	}
	void MoveMouse(int x, int y) { manager.onMouseMove(x, y); }
	void MouseDown(int x, int y, unsigned button = 1)
	{
		MoveMouse(x, y);
		manager.onMouseClick(x, y, button);
	}
	void MouseUp(int x, int y, unsigned button = 1) { manager.onMouseUnclick(x, y, button); }
	void Click(int x, int y, unsigned button = 1)
	{
		MouseDown(x, y, button);
		MouseUp(x, y, button);
	}
	// A press at from, moves in steps of at most 4 pixels with a frame after each, and the
	// release at to.
	void Drag(ui::Point from, ui::Point to, unsigned button = 1)
	{
		MouseDown(from.X, from.Y, button);
		Frame();
		ui::Point at = from;
		while (!(at == to))
		{
			at.X += std::clamp(to.X - at.X, -4, 4);
			at.Y += std::clamp(to.Y - at.Y, -4, 4);
			MoveMouse(at.X, at.Y);
			Frame();
		}
		MouseUp(to.X, to.Y, button);
		Frame();
	}
	// One pass of the main loop without the input: the tick, then the draw.
	void Frame()
	{
		manager.Tick();
		manager.Draw();
	}
	// Runs frames until the introduction has gone (a key press shortens it to 50 ticks).
	void DismissIntroduction()
	{
		Key('o'); // a key with no meaning
		for (int i = 0; i < 60 && View().GetIntroCountdown(); ++i)
			Frame();
	}
	Tool* ToolNamed(const std::string& identifier) { return Model().GetToolFromIdentifier(identifier); }
	int ParticleAt(int x, int y) { return Sim().particleMap[y][x] & 0xFF; }
	int CountOf(int element)
	{
		int count = 0;
		for (int y = 0; y < YRES; ++y)
			for (int x = 0; x < XRES; ++x)
				count += ParticleAt(x, y) == element;
		return count;
	}
	std::string NewestLog() { return Model().GetLog().empty() ? "" : Model().GetLog().front(); }
	pixel At(int x, int y) const { return graphics.pixels[y * Graphics::WIDTH + x]; }

	FakePlatform platform;
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	ScriptedInterface* script = nullptr; // owned by the controller
	std::unique_ptr<GameController> controller;
};
