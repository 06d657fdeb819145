#pragma once
// The whole game screen (GameScreenFixture.h) for the controller's operations on saves, the
// clipboard, stamps, undo and notices, with what a test needs around them: reading the dialogue
// on top of the stack, particles with every field set, and a controller whose saves of an area
// fail as the test chooses.

#include "GameScreenFixture.h"

#include "client/GameSave.h"
#include "interface/ErrorMessage.h"
#include "interface/Label.h"
#include "simulation/ElementNumbers.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A controller whose save of an area is whatever the test's function makes (null: no save).
class ChosenSaveController : public GameController
{
public:
	explicit ChosenSaveController(std::function<std::unique_ptr<GameSave>()> make) : make(std::move(make)) {}

protected:
	std::unique_ptr<GameSave> SaveRegion(ui::Point, ui::Point) override { return make(); }

private:
	std::function<std::unique_ptr<GameSave>()> make;
};

class GameOperationsTest : public GameScreenTest
{
protected:
	void TearDown() override
	{
		// Dialogues left open delete themselves only when answered.
		while (manager.GetTopWindow() && manager.GetTopWindow() != controller->GetView())
		{
			ui::Window* left = manager.GetTopWindow();
			manager.CloseWindow();
			delete left;
		}
		GameScreenTest::TearDown();
	}

	// Replaces the controller with one whose area saves come from make.
	void UseChosenSaves(std::function<std::unique_ptr<GameSave>()> make)
	{
		controller.reset();
		controller = std::make_unique<ChosenSaveController>(std::move(make));
		manager.ShowWindow(controller->GetView());
	}

	// Reads the protected component list of any window.
	struct OpenWindow : ui::Window
	{
		static constexpr auto list = &OpenWindow::components;
	};

	// The texts of the labels of the window on top, in order; empty while the game view is on
	// top.
	std::vector<std::string> TopTexts() const
	{
		std::vector<std::string> texts;
		ui::Window* top = manager.GetTopWindow();
		if (!top || top == controller->GetView())
			return texts;
		for (ui::Component* c : top->*OpenWindow::list)
			if (auto* label = dynamic_cast<ui::Label*>(c))
				texts.push_back(label->GetText());
		return texts;
	}
	bool ErrorShown() const { return dynamic_cast<ErrorMessage*>(manager.GetTopWindow()) != nullptr; }

	// A particle of the type at the pixel with every field given a value of its own, and it
	// pinned there: the tests compare records, so nothing may move.
	int Particle(int x, int y, int type, int seed)
	{
		int i = Sim().CreateParticle(-1, x, y, type);
		EXPECT_GE(i, 0);
		if (i < 0)
			return i;
		::Particle& p = Sim().particles[i];
		p.life = 100 + seed;
		p.ctype = PT_WATR;
		p.vx = 0.25f * float(seed);
		p.vy = -0.5f * float(seed);
		p.temp = 300.0f + float(seed);
		p.flags = 0x20u + unsigned(seed);
		p.tmp = 1000 + seed;
		p.tmp2 = 2000 + seed;
		p.dcolour = 0xFF102030u + unsigned(seed);
		return i;
	}
	// The indices of the live particles whose position rounds to the pixel, searched in the
	// array itself (the maps are rebuilt only by a frame).
	std::vector<int> ParticlesAt(int x, int y)
	{
		std::vector<int> found;
		for (int i = 0; i < PARTICLE_CAPACITY; i++)
		{
			const ::Particle& p = Sim().particles[i];
			if (p.type && int(p.x + 0.5f) == x && int(p.y + 0.5f) == y)
				found.push_back(i);
		}
		return found;
	}
	int LiveParticles()
	{
		int count = 0;
		for (int i = 0; i < PARTICLE_CAPACITY; i++)
			count += Sim().particles[i].type != 0;
		return count;
	}
};
