// The game controller: the order of its construction and first tick, the mapping of view
// points to the simulation through the zoom window, brush and zoom sizes, the tool switches
// and the strokes of an empty tool slot.

#include "GameScreenFixture.h"
#include "PointPrinting.h"

#include "game/Menu.h"
#include "game/QuickOption.h"
#include "graphics/renderer/Renderer.h"
#include "interface/ConfirmPrompt.h"
#include "simulation/Brush.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Walls.h"

TEST_F(GameScreenTest, TheFirstTickRunsTheScriptsStartAndEveryTickItsTick)
{
	// Building the controller does not start the scripts; that waits for the first frame.
	EXPECT_EQ(script->inits, 0);
	Frame();
	Frame();
	EXPECT_EQ(script->inits, 1);
	EXPECT_EQ(script->ticks, 2);
	EXPECT_EQ(Model().GetQuickOptions().size(), 6u);
}

TEST_F(GameScreenTest, AFirstRunMarksTheInstallOfferAsMade)
{
	// The fixture's controller goes first and the preference is cleared before the next one is
	// built, so the new one begins as on a first run.
	controller.reset();
	TheClient().SetPref("InstallCheck", false);
	controller = std::make_unique<GameController>();
	manager.ShowWindow(controller->GetView());
	Frame();
	// The fallback is false, so true can only come from a stored value.
	EXPECT_TRUE(TheClient().GetPrefBool("InstallCheck", false));
	// The offer itself is on top; Escape declines it.
	EXPECT_NE(dynamic_cast<ConfirmPrompt*>(manager.GetTopWindow()), nullptr);
	Key(ui::KEY_ESCAPE);
	EXPECT_EQ(manager.GetTopWindow(), controller->GetView());
}

TEST_F(GameScreenTest, TickSamplesThePixelUnderTheMouseAndStepsTheFrame)
{
	Simulation& sim = Sim();
	ASSERT_GE(sim.CreateParticle(-1, 200, 100, PT_METL), 0);
	int frames = sim.frameCount;
	MoveMouse(200, 100);
	Frame();
	EXPECT_EQ(Model().GetRenderer()->mouseX, 200);
	EXPECT_EQ(Model().GetRenderer()->mouseY, 100);
	EXPECT_EQ(sim.frameCount, frames + 1);
	// Paused, a frame step lets exactly one frame through.
	Key(ui::KEY_SPACE);
	frames = sim.frameCount;
	Frame();
	EXPECT_EQ(sim.frameCount, frames);
	// One key press allows one step: of the two frames that follow, only one may raise the count.
	Key('f');
	Frame();
	Frame();
	EXPECT_EQ(sim.frameCount, frames + 1);
}

TEST_F(GameScreenTest, ViewPointsMapThroughTheZoomWindowAndStayOnTheGrid)
{
	GameController& c = *controller;
	// Points outside are clamped to the nearest grid position: x to 0..611, y to 0..383.
	EXPECT_EQ(c.PointToSimulation({-5, 400}), ui::Point(0, 383));
	EXPECT_EQ(c.PointToSimulation({700, 10}), ui::Point(611, 10));
	EXPECT_EQ(c.StrokeToSimulation({700, -10}), ui::Point(700, -10)) << "a stroke keeps points off the grid";

	Model().SetZoomSize(32);
	// The window covers 32 * 8 = 256 view pixels a side. A point inside maps to the scope's corner
	// plus its distance from the window's corner divided by 8, rounded down: (17, 9) gives (100 +
	// 2, 50 + 1).
	Model().SetZoomFactor(8);
	Model().SetZoomScopePosition({100, 50});
	Model().SetZoomWindowPosition({0, 0});
	Model().SetZoomEnabled(true);
	struct Case
	{
		ui::Point view, simulation;
	} cases[] = {
	    {{0, 0}, {100, 50}},     {{17, 9}, {102, 51}},
	    {{255, 255}, {131, 81}}, {{256, 256}, {132, 82}}, // one past the window's last column: one past the scope
	    {{257, 10}, {257, 10}},                           // beside the window
	};
	for (const Case& k : cases)
		EXPECT_EQ(c.PointToSimulation(k.view), k.simulation) << k.view;

	// A scope at the grid's corner: the window's far edge would map past the grid.
	Model().SetZoomScopePosition({XRES - 32, YRES - 32});
	// Unclamped, 256 / 8 = 32 past the scope's corner would give (XRES, YRES), one beyond the last
	// column and row.
	EXPECT_EQ(c.PointToSimulation({256, 256}), ui::Point(XRES - 1, YRES - 1));
	// Cells are 4 pixels wide, and a point goes to its cell's upper left corner: 7 becomes 4 and
	// 13 becomes 12.
	EXPECT_EQ(c.NormaliseToCellGrid({7, 13}), ui::Point(4, 12));
}

TEST_F(GameScreenTest, BrushSizesStayBetweenZeroAndTwoHundred)
{
	Brush& brush = *Model().GetBrush();
	struct Case
	{
		ui::Point radius;
		int delta;
		// A logarithmic step grows with the radius, here by a fifth but at least 1: 50 gains 10,
		// 10 gains 2 and 3 gains 1. One axis flag limits the change to that axis; with both set
		// the brush keeps its size.
		bool logarithmic, xAxis, yAxis;
		ui::Point result;
	} cases[] = {
	    {{0, 0}, -1, false, false, false, {0, 0}},   {{200, 200}, 1, false, false, false, {200, 200}},
	    {{50, 10}, 1, true, false, false, {60, 12}}, {{3, 3}, 1, true, false, false, {4, 4}},
	    {{10, 10}, 1, false, true, false, {11, 10}}, {{10, 10}, -1, false, false, true, {10, 9}},
	    {{10, 10}, 1, false, true, true, {10, 10}},  {{198, 5}, 3, false, false, false, {200, 8}},
	};
	for (const Case& k : cases)
	{
		brush.SetRadius(k.radius);
		// Each axis is clamped by itself: {198, 5} by 3 stops at 200 in x and still reaches 8 in
		// y.
		controller->AdjustBrushSize(k.delta, k.logarithmic, k.xAxis, k.yAxis);
		EXPECT_EQ(brush.GetRadius(), k.result) << k.radius << " by " << k.delta;
	}
}

TEST_F(GameScreenTest, ZoomScopeSizesStayBetweenFiveAndSixtyFour)
{
	struct Case
	{
		int size, delta;
		bool logarithmic;
		// The factor is 256 divided by the new size, rounded down, so the window stays close to
		// 256 pixels wide: 256 / 35 gives 7 and 256 / 5 gives 51.
		int newSize, factor;
	} cases[] = {{5, -1, false, 5, 51}, {64, 1, false, 64, 4}, {32, 1, true, 35, 7}, {6, -3, true, 5, 51}};
	for (const Case& k : cases)
	{
		Model().SetZoomSize(k.size);
		controller->AdjustZoomSize(k.delta, k.logarithmic);
		EXPECT_EQ(Model().GetZoomSize(), k.newSize) << k.size;
		EXPECT_EQ(Model().GetZoomFactor(), k.factor) << k.size;
	}
	// The loop above left its own size and factor; the positions below depend on 32 and 8.
	Model().SetZoomSize(32);
	Model().SetZoomFactor(8);
	// The scope is centred on the point and then kept on the grid: 600 - 16 = 584 is cut to XRES -
	// 32 = 580, and 380 - 16 = 364 to YRES - 32 = 352. With the scope on the right, the window
	// goes to the left edge.
	controller->SetZoomPosition({600, 380});
	EXPECT_EQ(Model().GetZoomScopePosition(), ui::Point(XRES - 32, YRES - 32));
	EXPECT_EQ(Model().GetZoomWindowPosition(), ui::Point(0, 0));
	// Just left of the middle, 305 - 16 = 289 fits as it is, 5 - 16 is raised to 0, and the window
	// changes to the right side, away from the scope.
	controller->SetZoomPosition({305, 5});
	EXPECT_EQ(Model().GetZoomScopePosition(), ui::Point(289, 0));
	EXPECT_EQ(Model().GetZoomWindowPosition(), ui::Point(XRES - 256, 0));
}

TEST_F(GameScreenTest, TheGravityWallOnAnyButtonShowsTheGravityZones)
{
	Renderer& renderer = *Model().GetRenderer();
	Tool* gravityWall = Model().GetMenuList()[SC_WALL]->GetToolList()[WL_GRAV];
	// The tool is picked by its place in the wall menu, so this guards against a changed menu
	// order.
	ASSERT_EQ(gravityWall->GetIdentifier(), "DEFAULT_WL_14");
	controller->SetActiveTool(1, gravityWall);
	EXPECT_TRUE(renderer.gravityZonesEnabled);
	EXPECT_EQ(Model().GetLastTool(), gravityWall);
	controller->SetActiveTool(0, ToolNamed("DEFAULT_PT_WATR"));
	EXPECT_TRUE(renderer.gravityZonesEnabled) << "still on the right button";
	// Replacing the wall in slot 1 leaves it on neither of the two buttons set here, and only then
	// do the zones go off.
	controller->SetActiveTool(1, ToolNamed("DEFAULT_PT_NONE"));
	EXPECT_FALSE(renderer.gravityZonesEnabled);
}

TEST_F(GameScreenTest, AnEmptyToolSlotPaintsNothingAndLeavesTheLastToolEmpty)
{
	Model().SetActiveTool(0, nullptr);
	Model().SetPaused(true);
	std::queue<ui::Point> points;
	points.push({100, 100});
	points.push({120, 100});
	controller->DrawPoints(0, points);
	// DrawPoints uses up the caller's queue even when there is no tool to draw with.
	EXPECT_TRUE(points.empty());
	controller->DrawLine(0, {100, 110}, {120, 110});
	controller->DrawRect(0, {100, 120}, {120, 130});
	controller->DrawFill(0, {300, 300});
	EXPECT_EQ(Model().GetLastTool(), nullptr);
	EXPECT_EQ(CountOf(PT_DUST), 0);
}

TEST_F(GameScreenTest, AQuickOptionButtonTogglesItsSettingAndShowsIt)
{
	ui::Button* sandEffect = View().GetQuickOptionButtons()[0];
	// The checks compare with the starting value, so they hold whichever way the setting begins.
	bool before = Sim().sandEffect;
	EXPECT_EQ(sandEffect->GetToggleState(), before);
	// Seven pixels in from the button's corner, so the click lands on the button and not on its
	// border.
	Click(sandEffect->Position.X + 7, sandEffect->Position.Y + 7);
	EXPECT_EQ(bool(Sim().sandEffect), !before);
	EXPECT_EQ(sandEffect->GetToggleState(), !before);

	// Rebuilding the options rebuilds the buttons; the old listeners go with them.
	Model().BuildQuickOptionMenu([] {});
	ASSERT_EQ(View().GetQuickOptionButtons().size(), 6u);
	// A listener left over from the first set of buttons would make this 2.
	for (QuickOption* option : Model().GetQuickOptions())
		EXPECT_EQ(option->GetListeners().size(), 1u);
	Model().UpdateQuickOptions();
	// The button is fetched again because sandEffect points to one from before the rebuild.
	EXPECT_EQ(View().GetQuickOptionButtons()[0]->GetToggleState(), !before);
}
