// The render options: checkboxes ticked from the renderer's modes and re-ticked after every
// change, the preset keys, which presses leave the screen, the tooltip's countdown and fade,
// and the live simulation under the bar.

#include "screens/ScreenFixture.h"
#include "screens/renderoptions/RenderController.h"
#include "screens/renderoptions/RenderModel.h"
#include "screens/renderoptions/RenderView.h"

#include "graphics/renderer/Renderer.h"
#include "interface/Checkbox.h"
#include "interface/KeyCodes.h"
#include "interface/Pictures.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <tuple>

namespace
{

// Drives the render options screen with clicks, keys, mouse moves and ticks, then compares the
// renderer's modes with the ticked boxes. A test sets the modes before it calls Open, because the
// boxes take their first ticks from the renderer. ClickBox and the key helpers then change the
// renderer through the view, Ticked reads the boxes back by their texts, and Modes and Preset give
// snapshots to compare. The model test at the end works without the screen fixture.
class RenderOptionsTest : public ScreenTest
{
protected:
	// If a controller is still held, the new one is built first and the old one destroyed before
	// the new view is shown, so a loop may call this again without a reset.
	void Open()
	{
		controller = std::make_unique<RenderController>(Renderer(), NewExitCounter());
		manager.ShowWindow(View());
	}
	::Renderer* Renderer() { return model->GetRenderer(); }
	RenderView* View() { return controller->GetView(); }

	// The texts of the ticked boxes of all three groups.
	std::set<std::string> Ticked()
	{
		std::set<std::string> ticked;
		for (const auto* group : {&View()->RenderModeBoxes(), &View()->DisplayModeBoxes(), &View()->ColourModeBoxes()})
			for (ui::Checkbox* box : *group)
				if (box->IsChecked())
					ticked.insert(box->GetText());
		return ticked;
	}
	// Matches the whole text and returns the first hit. ADD_FAILURE is used because gtest's fatal
	// assertions cannot stand in a function that returns a value.
	ui::Checkbox* Box(const std::string& text)
	{
		for (const auto* group : {&View()->RenderModeBoxes(), &View()->DisplayModeBoxes(), &View()->ColourModeBoxes()})
			for (ui::Checkbox* box : *group)
				if (box->GetText() == text)
					return box;
		ADD_FAILURE() << "no checkbox " << text;
		return nullptr;
	}
	// Presses five pixels inside the box's corner instead of calling SetChecked, so the mouse
	// handling is tested along with the mode change.
	void ClickBox(const std::string& text)
	{
		ui::Checkbox* box = Box(text);
		Click(box->Position.X + 5, box->Position.Y + 5);
	}
	// The renderer's modes, to compare with a preset.
	std::tuple<std::vector<unsigned int>, std::vector<unsigned int>, unsigned int> Modes()
	{
		return {Renderer()->GetRenderModes(), Renderer()->GetDisplayModes(), Renderer()->GetColourMode()};
	}
	std::tuple<std::vector<unsigned int>, std::vector<unsigned int>, unsigned int> Preset(int index)
	{
		const RenderPreset& preset = Renderer()->presets[index];
		return {preset.renderModes, preset.displayModes, preset.colourMode};
	}

	std::unique_ptr<RenderController> controller;
};

TEST_F(RenderOptionsTest, OpeningTicksTheBoxesWhoseWholeModeTheRendererHolds)
{
	// BLUR and BASC share all bits but their lowest with BLOB and GLOW: those stay unticked.
	Renderer()->SetRenderModes({RENDER_BLUR, RENDER_BASC});
	Renderer()->SetDisplayModes({DISPLAY_AIRV, DISPLAY_PERS});
	Renderer()->SetColourMode(COLOUR_DEFAULT);
	Open();
	EXPECT_EQ(Ticked(), (std::set<std::string>{"Blur", "Point", "Velocity", "Persistent"}));

	controller.reset();
	Renderer()->SetRenderModes({RENDER_FIRE});
	Renderer()->SetDisplayModes({});
	Renderer()->SetColourMode(COLOUR_LIFE);
	Open();
	EXPECT_EQ(Ticked(), (std::set<std::string>{"Fire", "Life"}));
}

TEST_F(RenderOptionsTest, TheColourBoxesAreOneChoiceAndUntickingGivesTheDefault)
{
	Renderer()->SetColourMode(COLOUR_HEAT);
	Open();
	ClickBox("Life");
	EXPECT_EQ(Renderer()->GetColourMode(), COLOUR_LIFE);
	EXPECT_FALSE(Box("Heat")->IsChecked());
	EXPECT_TRUE(Box("Life")->IsChecked());
	ClickBox("Life");
	EXPECT_EQ(Renderer()->GetColourMode(), COLOUR_DEFAULT);
	EXPECT_FALSE(Box("Life")->IsChecked());
}

TEST_F(RenderOptionsTest, RenderModesAreAddedAndRemovedAsTheirBoxesAreTicked)
{
	Renderer()->SetRenderModes({RENDER_BASC});
	Open();
	ClickBox("Glow");
	// Glow joins behind the mode already held; removing Point then takes out the first entry and
	// leaves {RENDER_GLOW}.
	EXPECT_EQ(Renderer()->GetRenderModes(), (std::vector<unsigned int>{RENDER_BASC, RENDER_GLOW}));
	ClickBox("Point");
	EXPECT_EQ(Renderer()->GetRenderModes(), (std::vector<unsigned int>{RENDER_GLOW}));
	// Point shares every bit but one with Glow; unticked, it must stay so.
	EXPECT_EQ(Ticked(), (std::set<std::string>{"Glow"}));
}

TEST_F(RenderOptionsTest, TickingADisplayModeUnticksTheTickedAirDisplay)
{
	Renderer()->SetDisplayModes({DISPLAY_AIRP});
	Open();
	// Without this, the later check that Pressure is unticked could pass on a box that had no tick
	// to lose.
	ASSERT_TRUE(Box("Pressure")->IsChecked());
	ClickBox("Warp");
	EXPECT_TRUE(Box("Warp")->IsChecked());
	EXPECT_FALSE(Box("Pressure")->IsChecked());
	EXPECT_EQ(Renderer()->GetDisplayModes(), (std::vector<unsigned int>{DISPLAY_WARP}));
	ClickBox("Warp");
	EXPECT_EQ(Renderer()->GetDisplayModes(), (std::vector<unsigned int>{}));
}

TEST_F(RenderOptionsTest, TheDigitKeysLoadPresetsAndShiftOneLoadsTheLast)
{
	struct Case
	{
		const char* name;
		int key;
		bool shift;
		int preset; // -1: nothing is loaded
	};
	// Shift changes the meaning of 1 but not of 2: Shift+1 gives preset 10, Shift+2 still gives
	// preset 2.
	const Case cases[] = {
	    {"0", '0', false, 0},
	    {"Shift+1", '1', true, 10},
	    {"Shift+2", '2', true, 2},
	    {"1", '1', false, 1},
	    {"9", '9', false, 9},
	    {"a letter", 'a', false, -1},
	    {"Escape", ui::KEY_ESCAPE, false, -1},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// A state that is no preset's.
		Renderer()->SetRenderModes({RENDER_BLOB});
		Renderer()->SetDisplayModes({DISPLAY_EFFE});
		Renderer()->SetColourMode(COLOUR_BASC);
		Open();
		auto before = Modes();
		if (c.shift)
			ShiftKey(c.key, 0);
		else
			Key(c.key, static_cast<std::uint16_t>(c.key));
		// The conditional evaluates one side, so Preset, which uses its index unchecked, is not
		// called with -1.
		EXPECT_EQ(Modes(), c.preset < 0 ? before : Preset(c.preset));
		EXPECT_EQ(manager.GetTopWindow(), View()) << "no key leaves the screen";
	}
}

TEST_F(RenderOptionsTest, APresetButtonLoadsItsPresetAndReticksEveryGroup)
{
	Open();
	Click(419 + 10, 390 + 5); // "Heat gradient display mode preset"
	EXPECT_EQ(Modes(), Preset(9));
	EXPECT_EQ(Ticked(), (std::set<std::string>{"Point", "H-Gradient"}));
	// Pressed with preset 9 still loaded: H-Gradient has to lose its tick while Point, in both
	// presets, keeps its own.
	Click(458 + 10, 390 + 5); // "Fancy display mode preset"
	EXPECT_EQ(Modes(), Preset(7));
	EXPECT_EQ(Ticked(), (std::set<std::string>{"Fire", "Glow", "Blur", "Effects", "Point", "Warp"}));
}

TEST_F(RenderOptionsTest, OnlyPressesAboveTheBarOrRightOfTheAreaLeave)
{
	struct Case
	{
		int x, y;
		bool leaves;
	};
	// The cases sit on both sides of each edge: at x 300, y 384 stays and 383 leaves; at y 400,
	// level with the bar, x 612 stays and 613 leaves.
	const Case cases[] = {{300, 384, false}, {612, 400, false}, {300, 383, true}, {613, 400, true}, {0, 0, true}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
		// The counter outlives each controller, so it restarts for every case.
		controllerExits = 0;
		Open();
		Click(c.x, c.y, 3);
		EXPECT_EQ(controller->HasExited, c.leaves);
		EXPECT_EQ(controllerExits, c.leaves ? 1 : 0);
		EXPECT_EQ(manager.GetTopWindow() == View(), !c.leaves);
		// Where the press did not leave, this destruction is what takes the view away; the host
		// must be on top either way.
		controller.reset();
		EXPECT_EQ(manager.GetTopWindow(), host.get());
	}
}

TEST_F(RenderOptionsTest, ATooltipShowsFullyUntilItsLastTicksAndThenFades)
{
	Open();
	MoveMouse(Box("Fire")->Position.X + 3, Box("Fire")->Position.Y + 3);
	EXPECT_EQ(View()->ShownToolTip(), "Fire effect for gasses");
	EXPECT_EQ(View()->ToolTipCountdown(), RenderView::TOOL_TIP_TICKS);

	View()->OnTick(0.25f); // less than one counts one
	EXPECT_EQ(View()->ToolTipCountdown(), 499);
	// Fractions are dropped: 3.9 counts three, from 499 to 496.
	View()->OnTick(3.9f);
	EXPECT_EQ(View()->ToolTipCountdown(), 496);
	// Leaves 52. The checked alphas fit five per tick left, capped at 255: 52 and 51 give 255, 50
	// gives 250 and 1 gives 5.
	View()->OnTick(496 - 52);
	EXPECT_EQ(View()->ToolTipAlpha(), 255);
	View()->OnTick(1);
	EXPECT_EQ(View()->ToolTipCountdown(), 51);
	EXPECT_EQ(View()->ToolTipAlpha(), 255);
	View()->OnTick(1);
	EXPECT_EQ(View()->ToolTipAlpha(), 250);
	View()->OnTick(49);
	EXPECT_EQ(View()->ToolTipAlpha(), 5);
	// One tick is left here. Infinity has no int value, so the step must be limited before any
	// conversion, and the countdown must end at 0, not below.
	View()->OnTick(std::numeric_limits<float>::infinity()); // a stalled frame
	EXPECT_EQ(View()->ToolTipCountdown(), 0);
}

TEST_F(RenderOptionsTest, TheViewDrawsTheLiveSimulationTheBarAndTheTooltip)
{
	Simulation* sim = model->GetSimulation();
	for (int x = 100; x < 300; ++x)
		sim->CreateParticle(-1, x, 200, PT_DUST);
	Renderer()->SetRenderModes({RENDER_BASC});
	Open();
	manager.Draw();
	EXPECT_NE(At(150, 200), 0u) << "the dust is drawn";
	EXPECT_EQ(At(150, 384), 0xC8C8C8u) << "the bar's top line";
	EXPECT_EQ(At(98, 420), 0xC8C8C8u) << "the first divider";
	EXPECT_EQ(At(612, 100), 0xFFFFFFu) << "the right edge of the area";

	// Looks for a lit pixel in a strip just above the bar's top line at y 384, well away from the
	// dust at y 200.
	auto tooltipRowLit = [&]
	{
		for (int y = 372; y < 382; ++y)
			for (int x = 6; x < 60; ++x)
				if (At(x, y) != 0)
					return true;
		return false;
	};
	EXPECT_FALSE(tooltipRowLit());
	MoveMouse(Box("Effects")->Position.X + 3, Box("Effects")->Position.Y + 3);
	manager.Draw();
	EXPECT_TRUE(tooltipRowLit());
	SavePicture(graphics, "render-options", 0, 0, Graphics::WIDTH, Graphics::HEIGHT, 2);
}

TEST(RenderModelTest, PresetsOutsideTheRangeOrWithoutARendererChangeNothing)
{
	// The renderer gets plain pointers to these two, so they are declared before it and destroyed
	// after it.
	auto graphics = std::make_unique<Graphics>();
	auto sim = std::make_unique<Simulation>(); // far too large for the stack
	::Renderer renderer(graphics.get(), sim.get());
	RenderModel model;
	model.LoadRenderPreset(0); // no renderer: nothing, and no crash
	EXPECT_EQ(model.GetRenderMode(), 0u);
	EXPECT_EQ(model.GetColourMode(), 0u);

	model.SetRenderer(&renderer);
	renderer.SetRenderModes({RENDER_BLOB});
	// Just below the range, just past it, and the lowest int; RENDER_BLOB still standing alone
	// shows that nothing was loaded.
	for (int index : {-1, Renderer::PRESET_COUNT, std::numeric_limits<int>::min()})
	{
		model.LoadRenderPreset(index);
		EXPECT_EQ(renderer.GetRenderModes(), (std::vector<unsigned int>{RENDER_BLOB})) << index;
	}
	model.LoadRenderPreset(Renderer::PRESET_COUNT - 1);
	EXPECT_EQ(renderer.GetColourMode(), COLOUR_LIFE);
}

} // namespace
