// The game screen's keys, drawing modes and strokes as a person uses them: the key map, the
// modifiers, free strokes, lines and boxes with Alt-snapping, fills, strokes that leave the
// grid, the zoom window and the area selections.

#include "GameScreenFixture.h"
#include "PointPrinting.h"

#include "game/Menu.h"
#include "graphics/renderer/Renderer.h"
#include "simulation/AirField.h"
#include "simulation/Brush.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Walls.h"

namespace
{

std::string InfoTipOfPreset(const Renderer& renderer, int preset)
{
	return renderer.presets[preset].name;
}

} // namespace

TEST_F(GameScreenTest, TheSimulationSwitchesAnswerTheirKeys)
{
	Simulation& sim = Sim();
	Renderer& renderer = *Model().GetRenderer();

	// The state is read instead of assumed, so the checks hold whichever way the fixture starts.
	bool paused = Model().GetPaused();
	Key(ui::KEY_SPACE);
	EXPECT_EQ(Model().GetPaused(), !paused);
	EXPECT_EQ(View().GetPauseButton()->GetToggleState(), !paused);
	Key(ui::KEY_SPACE);
	EXPECT_EQ(Model().GetPaused(), paused);

	// No frame runs between the key and the check, so the single step that was asked for is still
	// waiting to be used.
	Key('f');
	EXPECT_TRUE(Model().GetPaused());
	EXPECT_EQ(sim.framesToStep, 1);

	// Entry i is the tip after press i + 1. The mode goes 1, 2, 3, 4 and then back to 0, which is
	// why "On" comes last; the simulation has to start in mode 0 for this to match.
	const char* const airTips[] = {"Air: Pressure Off", "Air: Velocity Off", "Air: Off", "Air: No Update", "Air: On"};
	for (int i = 0; i < 5; ++i)
	{
		Key('y');
		EXPECT_EQ(sim.air->airMode, (i + 1) % 5);
		EXPECT_EQ(View().GetInfoTip(), airTips[i]);
	}
	Key('w');
	EXPECT_EQ(sim.gravityMode, 1);
	EXPECT_EQ(View().GetInfoTip(), "Gravity: Off");

	int ambient = sim.ambientHeat;
	Key('u');
	EXPECT_NE(sim.ambientHeat, ambient);

	Key('g');
	EXPECT_EQ(renderer.gridSize, 1);
	// Starting from size 1, the two Shift steps go down to 0 and then round to 9.
	Key('g', true);
	Key('g', true);
	EXPECT_EQ(renderer.gridSize, 9) << "the grid size wraps";
	bool field = renderer.gravityFieldEnabled;
	Key('g', false, true);
	EXPECT_NE(renderer.gravityFieldEnabled, field);

	Key('h');
	EXPECT_FALSE(View().GetShowHud());
	Key('h');
	EXPECT_TRUE(View().GetShowHud());
	Key('h', false, true);
	EXPECT_EQ(View().GetIntroCountdown(), 0) << "Ctrl+H hides the introduction";
	Key(ui::KEY_F1);
	EXPECT_EQ(View().GetIntroCountdown(), 8047) << "and F1 shows it again";

	// One key has to switch two flags together, the view's own and the renderer's debug lines.
	Key('d');
	EXPECT_TRUE(View().GetShowDebug());
	EXPECT_TRUE(renderer.debugLines);

	int brush = Model().GetBrushID();
	Key(ui::KEY_TAB);
	// The remainder makes the last brush lead back to the first.
	EXPECT_EQ(Model().GetBrushID(), (brush + 1) % Model().GetBrushCount());
}

TEST_F(GameScreenTest, TheAirKeysResetInvertAndSparksGoBack)
{
	Simulation& sim = Sim();
	sim.airPressure[10][10] = 5;
	sim.airVelocityX[10][10] = 2;
	Key('i');
	EXPECT_EQ(sim.airPressure[10][10], -5);
	EXPECT_EQ(sim.airVelocityX[10][10], -2);

	// The glass carries nonzero values in both fields, so that clearing them along with the air
	// can be seen.
	int glass = sim.CreateParticle(-1, 50, 50, PT_GLAS);
	ASSERT_GE(glass, 0);
	sim.particles[glass].aux1 = 3;
	sim.particles[glass].aux2 = 4;
	Key('=');
	EXPECT_EQ(sim.airPressure[10][10], 0);
	EXPECT_EQ(sim.particles[glass].aux1, 0);
	EXPECT_EQ(sim.particles[glass].aux2, 0);

	// The ctype decides what a spark goes back to. Only METL is usable here: 300 and -1 give it no
	// element to return to, and DUST is switched off below, so those three sparks must vanish.
	struct Case
	{
		int ctype;
		int becomes; // 0: removed
	} cases[] = {{PT_METL, PT_METL}, {300, 0}, {PT_DUST, 0}, {-1, 0}};
	// Switched off so that a ctype naming a real element can be refused as well, not just numbers
	// such as 300 and -1.
	sim.elements[PT_DUST].Enabled = 0;
	std::vector<int> sparks;
	for (size_t i = 0; i < std::size(cases); ++i)
	{
		// A spark is a conductor in another state: metal made into one, with any ctype.
		int x = 100 + 4 * int(i);
		int spark = sim.CreateParticle(-1, x, 100, PT_METL);
		ASSERT_GE(spark, 0);
		ASSERT_TRUE(sim.ChangeParticleType(spark, x, 100, PT_SPRK));
		// Written straight into the particle, which allows values that no conductor would have
		// left there.
		sim.particles[spark].ctype = cases[i].ctype;
		sim.particles[spark].life = 4;
		sparks.push_back(spark);
	}
	Key('=', false, true);
	for (size_t i = 0; i < std::size(cases); ++i)
	{
		// The particle and the grid are checked separately, because a removed spark must disappear
		// from both.
		EXPECT_EQ(sim.particles[sparks[i]].type, cases[i].becomes) << cases[i].ctype;
		EXPECT_EQ(ParticleAt(100 + 4 * int(i), 100), cases[i].becomes) << cases[i].ctype;
	}
	// The countdown of 4 belonged to the spark and must not survive in the restored metal.
	EXPECT_EQ(sim.particles[sparks[0]].life, 0);
}

TEST_F(GameScreenTest, DigitsLoadRenderPresetsAndShiftOneTheTenthInTheDebugOverlay)
{
	Renderer& renderer = *Model().GetRenderer();
	Key('3');
	EXPECT_EQ(View().GetInfoTip(), InfoTipOfPreset(renderer, 3));
	EXPECT_EQ(renderer.GetRenderModes(), renderer.presets[3].renderModes);
	EXPECT_EQ(renderer.GetDisplayModes(), renderer.presets[3].displayModes);
	Key('1', true);
	EXPECT_EQ(View().GetInfoTip(), InfoTipOfPreset(renderer, 1));
	// The same keystroke is sent before and after the overlay is switched on. It loads preset 1
	// first and preset 10 afterwards, so the overlay alone makes the difference.
	Key('d');
	Key('1', true);
	EXPECT_EQ(View().GetInfoTip(), InfoTipOfPreset(renderer, 10));
}

TEST_F(GameScreenTest, ArrowsAndLettersSteerTheStickFigures)
{
	Simulation& sim = Sim();
	Press(ui::KEY_RIGHT);
	Press(ui::KEY_UP);
	// Neither key has been released, so both bits are set: 2 for right and 4 for up.
	EXPECT_EQ(sim.player.command, 2 | 4);
	// Left was never pressed, yet its release clears both sideways bits. The command goes from 6
	// to 4, and the 6 is copied to previousCommand first.
	Release(ui::KEY_LEFT);
	EXPECT_EQ(sim.player.previousCommand, 2 | 4) << "the old bits are kept for the facing";
	EXPECT_EQ(sim.player.command, 4) << "releasing left stops walking right too";
	Release(ui::KEY_UP);
	EXPECT_EQ(sim.player.command, 0);

	// Without a second figure, d toggles the debug overlay besides steering.
	Press('d');
	EXPECT_EQ(sim.player2.command, 2);
	EXPECT_TRUE(View().GetShowDebug());
	Release('d');

	ASSERT_GE(sim.CreateParticle(-1, 300, 100, PT_STKM2), 0);
	// From here the view has to see that a second figure exists, which changes what d and s mean.
	ASSERT_GT(sim.elementCount[PT_STKM2], 0);
	Press('d');
	// The overlay was already on from the press above. A second toggle would have switched it off,
	// so finding it still on means the shortcut did not run.
	EXPECT_TRUE(View().GetShowDebug()) << "a second figure takes d for itself";
	Release('d');
	Press('s');
	// Without a second figure s would begin a stamp selection; now it only sets bit 8 of the
	// figure's command.
	EXPECT_EQ(View().GetSelectMode(), GameView::SelectNone);
	EXPECT_EQ(sim.player2.command, 8);
	Release('s');
	Key('d', false, true);
	EXPECT_FALSE(View().GetShowDebug()) << "with Ctrl the shortcut still works";
}

TEST_F(GameScreenTest, AScriptThatTakesAKeyStopsEverythingElse)
{
	// Each of the three presses below would normally leave a trace: the pause state, the figure's
	// command and the line mode.
	script->passKeys = false;
	bool paused = Model().GetPaused();
	Press(ui::KEY_SPACE);
	Press(ui::KEY_RIGHT);
	Press(ui::KEY_LSHIFT, true);
	EXPECT_EQ(Model().GetPaused(), paused);
	EXPECT_EQ(Sim().player.command, 0);
	EXPECT_EQ(View().GetDrawMode(), GameView::ModePoints);
	// The script is still told of the key, Space being the first one pressed, even though the game
	// never acts on it.
	EXPECT_EQ(script->events.front(), "key 32");
}

TEST_F(GameScreenTest, BracketsResizeTheBrushOrTheZoomScope)
{
	Brush& brush = *Model().GetBrush();
	brush.SetRadius(ui::Point(50, 10));
	Key(']');
	// Each axis grows in proportion to its own size, here by a fifth: 50 + 10 = 60 and 10 + 2 =
	// 12.
	EXPECT_EQ(brush.GetRadius(), ui::Point(60, 12)) << "logarithmic steps without Alt";
	Key('[', false, false, true);
	EXPECT_EQ(brush.GetRadius(), ui::Point(59, 11)) << "single steps with Alt";
	Press(ui::KEY_LSHIFT, true);
	Key(']', true, false, true);
	EXPECT_EQ(brush.GetRadius(), ui::Point(60, 11)) << "Shift changes only x";
	Release(ui::KEY_LSHIFT);
	EXPECT_EQ(script->events.back(), "release 304");
	// Only the presence of the brush event is checked, not its place, because the key releases add
	// events after it.
	EXPECT_NE(std::find(script->events.begin(), script->events.end(), "brush 0 60 11"), script->events.end());

	// While z is held the brackets act on the zoom scope instead of the brush.
	Press('z');
	int size = Model().GetZoomSize();
	Key(']', false, false, true);
	EXPECT_EQ(Model().GetZoomSize(), size + 1);
	// The factor falls as the scope grows but never below 3: a size of 32 would give 256 / 32 = 8,
	// while a size of 100 would give 2 and is raised to 3.
	EXPECT_EQ(Model().GetZoomFactor(), std::max(3, 256 / (size + 1)));
	Release('z');
	EXPECT_FALSE(Model().GetZoomEnabled());
}

TEST_F(GameScreenTest, AFreeStrokePaintsAlongTheMouse)
{
	// With the simulation paused the dust stays where it was painted until the checks read it.
	Model().SetPaused(true);
	Drag({100, 100}, {200, 140});
	// The drag goes diagonally to (140, 140), then along.
	EXPECT_EQ(ParticleAt(100, 100), PT_DUST);
	EXPECT_EQ(ParticleAt(120, 120), PT_DUST);
	EXPECT_EQ(ParticleAt(170, 140), PT_DUST);
	EXPECT_EQ(ParticleAt(200, 140), PT_DUST);
	EXPECT_EQ(ParticleAt(150, 200), 0);
	EXPECT_EQ(Model().GetLastTool(), ToolNamed("DEFAULT_PT_DUST"));

	// The right button paints its own tool, which erases.
	Drag({100, 100}, {200, 140}, 3);
	EXPECT_EQ(ParticleAt(120, 120), 0);
	EXPECT_EQ(ParticleAt(170, 140), 0);
}

TEST_F(GameScreenTest, AStrokeThatLeavesTheGridPaintsNothingAlongTheEdge)
{
	Model().GetBrush()->SetRadius(ui::Point(1, 1));
	Model().SetPaused(true);
	// Out through the right edge, down outside it, and back in lower down.
	MouseDown(590, 100);
	Frame();
	for (ui::Point at :
	     {ui::Point(600, 110), ui::Point(620, 130), ui::Point(627, 250), ui::Point(627, 360), ui::Point(600, 370)})
	{
		// A frame after every move makes each of these points part of the stroke, including those
		// outside the grid.
		MoveMouse(at.X, at.Y);
		Frame();
	}
	MouseUp(600, 370);
	Frame();
	EXPECT_EQ(ParticleAt(600, 110), PT_DUST);
	// This point lies on the way from (600, 110) to (620, 130), one column before the last.
	EXPECT_EQ(ParticleAt(610, 120), PT_DUST) << "the part inside reaches the edge";
	// The rows checked keep clear of both crossings of column 611, which the stroke passes near y
	// = 121 going out and near y = 366 coming back.
	for (int y = 140; y <= 355; ++y)
		EXPECT_EQ(ParticleAt(611, y), 0) << "nothing where the mouse never was, y " << y;
	// Between (627, 360) and (600, 370) the stroke has gone 16 of 27 columns when it reaches 611,
	// so it has come down about 6 of the 10 rows.
	EXPECT_EQ(ParticleAt(611, 366), PT_DUST) << "the way back in";
}

TEST_F(GameScreenTest, ShiftDrawsStraightLinesAndAltSnapsThem)
{
	// Radius 0 leaves a line one pixel wide, so that single pixels beside it can be expected
	// empty.
	Model().GetBrush()->SetRadius(ui::Point(0, 0));
	Model().SetPaused(true);
	Press(ui::KEY_LSHIFT, true);
	EXPECT_EQ(View().GetDrawMode(), GameView::ModeLine);
	Drag({100, 100}, {160, 130});
	EXPECT_EQ(ParticleAt(130, 115), PT_DUST);
	EXPECT_EQ(ParticleAt(130, 100), 0) << "a line, not a stroke along the way";

	Press(ui::KEY_LALT, true, false, true);
	// A rise of 3 over 10 is about 17 degrees, nearer to level than to a diagonal, so the line
	// ends at (110, 200) instead of under the mouse.
	Drag({100, 200}, {110, 203});
	for (int x = 100; x <= 110; ++x)
		EXPECT_EQ(ParticleAt(x, 200), PT_DUST) << x;
	EXPECT_EQ(ParticleAt(110, 203), 0);
	Release(ui::KEY_LALT, true);
	Release(ui::KEY_LSHIFT);
	EXPECT_EQ(View().GetDrawMode(), GameView::ModePoints);
}

TEST_F(GameScreenTest, ALineLeavingTheGridIsCutAtTheEdge)
{
	Model().GetBrush()->SetRadius(ui::Point(0, 0));
	Model().SetPaused(true);
	Press(ui::KEY_LSHIFT, true);
	MouseDown(580, 100);
	MoveMouse(627, 300);
	MouseUp(627, 300);
	Frame();
	Release(ui::KEY_LSHIFT);
	// The line from (580, 100) towards (627, 300) crosses x = 611 near y = 232.
	EXPECT_EQ(ParticleAt(580, 100), PT_DUST);
	// Column 611 is 31 of the 47 columns along, and 31 / 47 of the 200 rows is about 132, which
	// gives y = 232.
	EXPECT_EQ(ParticleAt(611, 232), PT_DUST);
	// Had the end point merely been moved to the edge, the line would have reached (611, 300).
	// Empty pixels below the crossing show that the slope was kept.
	for (int y = 240; y < YRES; ++y)
		EXPECT_EQ(ParticleAt(611, y), 0) << y;
}

TEST_F(GameScreenTest, CtrlDrawsBoxesAndAltMakesThemSquares)
{
	Model().GetBrush()->SetRadius(ui::Point(0, 0));
	Model().SetPaused(true);
	Press(ui::KEY_LCTRL, false, true);
	EXPECT_EQ(View().GetDrawMode(), GameView::ModeRect);
	Drag({100, 100}, {120, 110});
	EXPECT_EQ(ParticleAt(110, 105), PT_DUST);
	// The far corner belongs to the box, and the pixel diagonally beyond it does not.
	EXPECT_EQ(ParticleAt(120, 110), PT_DUST);
	EXPECT_EQ(ParticleAt(121, 111), 0);

	Press(ui::KEY_LALT, false, true, true);
	Drag({200, 100}, {210, 103});
	// The offsets 10 and 3 become 7 on both sides, so the corner follows neither the longer nor
	// the shorter one.
	EXPECT_EQ(ParticleAt(207, 107), PT_DUST) << "the square to (207, 107)";
	EXPECT_EQ(ParticleAt(208, 108), 0);
	Release(ui::KEY_LALT, false, true);
	Release(ui::KEY_LCTRL);
}

TEST_F(GameScreenTest, CtrlShiftFillsOncePerTickWhileTheButtonIsHeld)
{
	Simulation& sim = Sim();
	Model().SetPaused(true);
	// A closed box of walls around the press.
	sim.CreateWallBox(80, 80, 120, 80, WL_WALL);
	sim.CreateWallBox(80, 120, 120, 120, WL_WALL);
	sim.CreateWallBox(80, 80, 80, 120, WL_WALL);
	sim.CreateWallBox(120, 80, 120, 120, WL_WALL);
	Press(ui::KEY_LSHIFT, true);
	Press(ui::KEY_LCTRL, true, true);
	EXPECT_EQ(View().GetDrawMode(), GameView::ModeFill);
	MouseDown(100, 100);
	// The fill needs a tick with the button down, so a frame has to run before the release.
	Frame();
	MouseUp(100, 100);
	Frame();
	EXPECT_EQ(ParticleAt(100, 100), PT_DUST);
	EXPECT_EQ(ParticleAt(90, 110), PT_DUST);
	EXPECT_EQ(ParticleAt(200, 200), 0) << "the fill stays inside the walls";
	Release(ui::KEY_LCTRL, true);
	Release(ui::KEY_LSHIFT);
}

TEST_F(GameScreenTest, ReleasingShiftDuringALineStillDrawsItThenFreeDrawingReturns)
{
	Model().GetBrush()->SetRadius(ui::Point(0, 0));
	Model().SetPaused(true);
	Press(ui::KEY_LSHIFT, true);
	MouseDown(100, 300);
	MoveMouse(140, 300);
	// Shift goes up while the mouse button is still down, so the stroke has to remember the mode
	// it began in.
	Release(ui::KEY_LSHIFT);
	EXPECT_EQ(View().GetDrawMode(), GameView::ModeLine) << "the mode lasts until the stroke ends";
	MouseUp(140, 300);
	Frame();
	EXPECT_EQ(ParticleAt(120, 300), PT_DUST);
	EXPECT_EQ(View().GetDrawMode(), GameView::ModePoints);
}

TEST_F(GameScreenTest, APressOutsideTheSimulationStartsNoStrokeButTheScriptSeesIt)
{
	Model().SetPaused(true);
	// y = 395 lies below the grid, in the strip of the tool row. The mouse then moves into the
	// grid, so only the place of the press can keep the stroke from starting.
	MouseDown(300, 395);
	Frame();
	MoveMouse(300, 200);
	Frame();
	MouseUp(300, 200);
	Frame();
	EXPECT_EQ(CountOf(PT_DUST), 0);
	EXPECT_NE(std::find(script->events.begin(), script->events.end(), "down"), script->events.end());

	// This time the press is inside the grid, and only the script's refusal stands between it and
	// a stroke.
	script->passMouse = false;
	MouseDown(300, 200);
	Frame();
	MouseUp(300, 200);
	Frame();
	EXPECT_EQ(CountOf(PT_DUST), 0) << "a script took the press";
}

TEST_F(GameScreenTest, TheZoomWindowFollowsTheMouseUntilAClickFixesIt)
{
	Press('z');
	EXPECT_TRUE(Model().GetZoomEnabled());
	MoveMouse(100, 100);
	Frame();
	int size = Model().GetZoomSize(), factor = Model().GetZoomFactor();
	// The scope is centred on the mouse, so its corner lies half its size up and to the left.
	EXPECT_EQ(Model().GetZoomScopePosition(), ui::Point(100 - size / 2, 100 - size / 2));
	// With the mouse in the left part of the grid the window is pushed against the right edge: its
	// width is the scope's size times the factor.
	EXPECT_EQ(Model().GetZoomWindowPosition(), ui::Point(XRES - size * factor, 0)) << "on the side away";
	Click(100, 100);
	EXPECT_TRUE(View().GetZoomFixed());
	Release('z');
	EXPECT_TRUE(Model().GetZoomEnabled()) << "a fixed window stays";
	EXPECT_EQ(CountOf(PT_DUST), 0) << "the fixing click paints nothing";

	// Drawing in the fixed window paints the magnified place.
	Model().SetPaused(true);
	Model().GetBrush()->SetRadius(ui::Point(0, 0));
	ui::Point window = Model().GetZoomWindowPosition(), scope = Model().GetZoomScopePosition();
	// Every scope pixel fills a block of factor by factor window pixels. The extra 1 lands inside
	// the block of pixel (5, 7) and not on its border, so dividing by the factor gives 5 and 7
	// again.
	Click(window.X + 5 * factor + 1, window.Y + 7 * factor + 1);
	Frame();
	EXPECT_EQ(ParticleAt(scope.X + 5, scope.Y + 7), PT_DUST);
}

TEST_F(GameScreenTest, CtrlCSelectsAnAreaAndAnotherButtonLeavesIt)
{
	Key('c', false, true);
	EXPECT_EQ(View().GetSelectMode(), GameView::SelectCopy);
	EXPECT_NE(View().GetInfoTip().find("Select an area to copy"), std::string::npos);
	Key(ui::KEY_SPACE);
	EXPECT_EQ(View().GetSelectMode(), GameView::SelectCopy) << "Space still pauses in a selection";
	// A copy would add to the log, so an unchanged length shows that the drag was given up.
	size_t logged = Model().GetLog().size();
	// The drag covers a proper area, so it is the right button and not an empty selection that
	// ends it.
	MouseDown(100, 100, 3);
	MoveMouse(150, 150);
	MouseUp(150, 150, 3);
	EXPECT_EQ(View().GetSelectMode(), GameView::SelectNone);
	EXPECT_EQ(Model().GetLog().size(), logged) << "nothing was copied";

	Key('s');
	EXPECT_EQ(View().GetSelectMode(), GameView::SelectStamp);
	// Outside a selection this key would have moved the air mode from 0 to 1.
	Key('y');
	EXPECT_EQ(Sim().air->airMode, 0) << "other keys do nothing during a selection";
}
