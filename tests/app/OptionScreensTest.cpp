// The program's openers for the render options, the simulation options, the colour picker and
// the element search, reached from the game screen's buttons and keys as a person reaches
// them: each screen comes up over the game view, its change reaches the running game at once,
// and the game view is back on top once it has closed.

#include "game/GameScreenFixture.h"

#include "app/OptionScreens.h"
#include "game/QuickOption.h"
#include "graphics/renderer/Renderer.h"
#include "screens/colourpicker/ColourPickerActivity.h"
#include "screens/elementsearch/ElementSearchActivity.h"
#include "screens/options/OptionsView.h"
#include "screens/renderoptions/RenderView.h"
#include "simulation/Simulation.h"

namespace
{

// The game screen's buttons, in window pixels.
constexpr ui::Point SIMULATION_OPTIONS_BUTTON(588, 415);
constexpr ui::Point RENDER_OPTIONS_BUTTON(604, 415);
constexpr ui::Point COLOUR_SWATCH(306, 393);

class CountingListener : public QuickOptionListener
{
public:
	void OnValueChanged(QuickOption*) override { ++changes; }
	int changes = 0;
};

class OptionScreensTest : public GameScreenTest
{
protected:
	void SetUp() override
	{
		GameScreenTest::SetUp();
		// The game screen again, with the program's openers in its table.
		controller.reset();
		script = nullptr;
		GameScreens screens;
		AddOptionScreens(screens);
		controller = std::make_unique<GameController>(std::move(screens));
		manager.ShowWindow(controller->GetView());
		DismissIntroduction();
	}

	void ClickAt(ui::Point at) { Click(at.X, at.Y); }
	void Type(const std::string& text)
	{
		for (char c : text)
		{
			Key(static_cast<unsigned char>(c));
			Frame();
		}
	}
	bool GameOnTop() const { return manager.GetTopWindow() == controller->GetView(); }
};

TEST_F(OptionScreensTest, TheRenderOptionsChangeTheGamesRendererAndLeaveOnAPressAbove)
{
	Renderer* renderer = Model().GetRenderer();
	ClickAt(RENDER_OPTIONS_BUTTON);
	ASSERT_NE(dynamic_cast<RenderView*>(manager.GetTopWindow()), nullptr);
	Frame();
	Key('2'); // the pressure preset
	EXPECT_EQ(renderer->GetDisplayModes(), std::vector<unsigned int>{DISPLAY_AIRP});
	Click(300, 200);
	EXPECT_TRUE(GameOnTop());
	// The exited screen is reaped by the game's next update, and the button opens a new one.
	Frame();
	ClickAt(RENDER_OPTIONS_BUTTON);
	ASSERT_NE(dynamic_cast<RenderView*>(manager.GetTopWindow()), nullptr);
	Key('0');
	EXPECT_EQ(renderer->GetDisplayModes(), std::vector<unsigned int>{DISPLAY_AIRC});
}

TEST_F(OptionScreensTest, TheSimulationOptionsChangeTheRunningSimulationAndRefreshTheQuickOptions)
{
	CountingListener listener;
	Model().GetQuickOptions().front()->AddListener(&listener);
	Sim().legacyHeat = 0;
	ClickAt(SIMULATION_OPTIONS_BUTTON);
	auto* view = dynamic_cast<OptionsView*>(manager.GetTopWindow());
	ASSERT_NE(view, nullptr);
	Frame();
	Click(view->Position.X + 8 + 5, view->Position.Y + 23 + 8); // untick "Heat simulation"
	EXPECT_EQ(Sim().legacyHeat, 1);
	EXPECT_EQ(listener.changes, 0);
	Key(ui::KEY_RETURN);
	EXPECT_TRUE(GameOnTop());
	EXPECT_EQ(listener.changes, 1) << "the quick options were brought up to date";
	Model().GetQuickOptions().front()->RemoveListener(&listener);
	// The next opening replaces the closed dialogue.
	ClickAt(SIMULATION_OPTIONS_BUTTON);
	EXPECT_NE(dynamic_cast<OptionsView*>(manager.GetTopWindow()), nullptr);
}

TEST_F(OptionScreensTest, ThePickedColourBecomesTheDecorationColourAndThePresetsColour)
{
	Model().SetColourSelectorColour(ui::Colour(10, 20, 30, 40));
	Model().SetActiveColourPreset(2);
	Key('b'); // the decoration tools, with the swatch
	Frame();
	ClickAt(COLOUR_SWATCH);
	auto* picker = dynamic_cast<ColourPickerActivity*>(manager.GetTopWindow());
	ASSERT_NE(picker, nullptr);
	Frame();
	// The picker opens on the current colour: the blue box reads 30.
	ui::Point blue = picker->Position + ui::Point(75 + 15, 152 + 8);
	Click(blue.X, blue.Y);
	Key(ui::KEY_END);
	Key(ui::KEY_BACKSPACE);
	Key(ui::KEY_BACKSPACE);
	Type("255");
	Key(ui::KEY_RETURN);
	Frame();
	EXPECT_TRUE(GameOnTop());
	EXPECT_EQ(Model().GetColourSelectorColour(), ui::Colour(10, 20, 255, 40));
	EXPECT_EQ(Model().GetColourPresets()[2], ui::Colour(10, 20, 255, 40));
}

TEST_F(OptionScreensTest, EscapeLeavesThePickerWithoutAColour)
{
	Model().SetColourSelectorColour(ui::Colour(10, 20, 30, 40));
	controller->OpenColourPicker();
	ASSERT_NE(dynamic_cast<ColourPickerActivity*>(manager.GetTopWindow()), nullptr);
	Key(ui::KEY_ESCAPE);
	Frame();
	EXPECT_TRUE(GameOnTop());
	EXPECT_EQ(Model().GetColourSelectorColour(), ui::Colour(10, 20, 30, 40));
}

TEST_F(OptionScreensTest, TheSearchFromTheKeyMakesTheFoundToolTheLeftTool)
{
	Key('e');
	auto* search = dynamic_cast<ElementSearchActivity*>(manager.GetTopWindow());
	ASSERT_NE(search, nullptr);
	// Every menu's tools in menu order, then the unlisted ones: the first menu's first tool
	// leads the empty query's results.
	EXPECT_EQ(search->FirstResult(), Model().GetMenuList().front()->GetToolList().front());
	Frame();
	Type("dust");
	Key(ui::KEY_RETURN);
	Frame();
	EXPECT_TRUE(GameOnTop());
	EXPECT_EQ(Model().GetActiveTool(0), ToolNamed("DEFAULT_PT_DUST"));
}

TEST_F(OptionScreensTest, AScreenStillOpenWhenTheGameEndsGoesWithIt)
{
	ClickAt(RENDER_OPTIONS_BUTTON);
	ASSERT_NE(dynamic_cast<RenderView*>(manager.GetTopWindow()), nullptr);
	controller.reset();
	EXPECT_EQ(manager.GetTopWindow(), nullptr);
}

} // namespace
