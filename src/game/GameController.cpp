// The game controller's construction, input, tick, painting, coordinates, brush and zoom, and
// the simulation switches.
//
// [SECTION] Construction and destruction
// [SECTION] Input
// [SECTION] Per frame
// [SECTION] Painting
// [SECTION] Coordinates
// [SECTION] Brush, zoom and grid
// [SECTION] Switches
// [SECTION] HUD texts, saves and the end of the screen

#include "game/GameController.h"

#include "client/online/Client.h"
#include "common/Singleton.h"
#include "game/CommandInterface.h"
#include "game/GameModel.h"
#include "game/GameToolWindows.h"
#include "game/GameView.h"
#include "game/Menu.h"
#include "game/SearchScreen.h"
#include "game/StrokeClipping.h"
#include "game/Tool.h"
#include "graphics/renderer/Renderer.h"
#include "interface/KeyCodes.h"
#include "interface/ScreenController.h"
#include "interface/Surface.h"
#include "interface/WindowManager.h"
#include "simulation/AirField.h"
#include "simulation/Brush.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

#include <algorithm>

namespace
{

// The stick figures' command bits.
constexpr unsigned char COMMAND_LEFT = 1, COMMAND_RIGHT = 2, COMMAND_UP = 4, COMMAND_DOWN = 8;
// The tool of menu 0 whose zones the renderer shows while it is on a mouse button.
constexpr size_t GRAVITY_WALL_TOOL = 14;

// SwitchAir and SwitchGravity index these two tables with the mode after taking it modulo 5 and
// modulo 3. A new mode therefore needs a text here and a larger modulus there.
const char* const AIR_MODE_TIPS[] = {"Air: On", "Air: Pressure Off", "Air: Velocity Off", "Air: Off", "Air: No Update"};
const char* const GRAVITY_MODE_TIPS[] = {"Gravity: Vertical", "Gravity: Off", "Gravity: Radial"};

// The command bit a steering key sets; 0 for any other key.
unsigned char SteeringBit(int key, int right, int left, int down, int up)
{
	if (key == right)
		return COMMAND_RIGHT;
	if (key == left)
		return COMMAND_LEFT;
	if (key == down)
		return COMMAND_DOWN;
	if (key == up)
		return COMMAND_UP;
	return 0;
}

// A released steering key: walking stops (the old bits are kept for the facing), jumping or
// shooting ends.
void ReleaseSteering(Stickman& figure, int key, int right, int left, int down, int up)
{
	// Either walking key clears both walking bits. Releasing right while up is held turns command
	// 6 into 4, and previousCommand keeps the 6.
	if (key == right || key == left)
	{
		figure.previousCommand = figure.command;
		figure.command &= COMMAND_UP | COMMAND_DOWN;
	}
	else if (key == up)
		figure.command &= ~COMMAND_UP;
	else if (key == down)
		figure.command &= ~COMMAND_DOWN;
}

} // namespace

// [SECTION] Construction and destruction

GameController::GameController(GameScreens gameScreens)
    : gameView(new GameView()), gameModel(new GameModel(ui::DrawingSurface())), screens(std::move(gameScreens))
{
	// The property and sign tools open the game screen's own windows.
	gameModel->SetToolWindows(GameToolWindows());
	// The lambda captures this controller. The model that receives it is deleted in the
	// controller's destructor, so it does not outlive what the lambda points to.
	gameModel->BuildQuickOptionMenu([this] { ShowConsole(); });
	// The view gets its controller before it observes the model, so a notification that reaches it
	// finds the controller set.
	gameView->AttachController(this);
	gameModel->AddObserver(gameView);
	// Made once the model and view exist, since the interpreter is given the model here and the
	// view just after. Without a factory the base interface stands in. The calls below do not test
	// the pointer for null, so a factory has to return an object.
	commandInterface = screens.makeCommandInterface ? screens.makeCommandInterface(this, gameModel)
	                                                : new CommandInterface(this, gameModel);
	commandInterface->SetWindow(gameView);
	// Registered last, so that a call from the client finds the members above already set.
	Singleton<Client>::Instance().AddListener(this);
}

// Takes the screen apart from the outside in: first the client's calls, then the windows opened
// from here, the scripts, and at the end the model and view that the others use. Deleting a null
// pointer does nothing, so a screen that is not open needs no test.
GameController::~GameController()
{
	// Leaving the client's list first keeps the client from calling a controller that is half
	// destroyed.
	Singleton<Client>::Instance().RemoveListener(this);
	// The browser waits for its fetches and takes its window off the stack.
	delete search;
	// The screens opened from here go first: each takes its window off the stack when on top
	// (which brings the game view back and hands the controller an event).
	delete loginWindow;
	delete tagsWindow;
	delete activePreview;
	delete console;
	delete renderOptions;
	delete options;
	delete localBrowser;
	// The scripts go before the screen they reach into.
	delete commandInterface;
	// CloseWindow takes no argument, so the test makes sure that the game view is the window on
	// top. After Exit it may already be off the stack, and another window must not be closed in
	// its place.
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	if (manager.GetTopWindow() == gameView)
		manager.CloseWindow();
	// The model writes its preferences; the view goes last, as the model's observer.
	delete gameModel;
	delete gameView;
}

// [SECTION] Input

bool GameController::MouseMove(int x, int y, int dx, int dy)
{
	return commandInterface->OnMouseMove(x, y, dx, dy);
}

bool GameController::MouseDown(int x, int y, unsigned button)
{
	return commandInterface->OnMouseDown(x, y, button);
}

// The interpreter is asked first, with the coordinates as they came. The sign is looked up at the
// mapped point, so a click in the zoom window reaches the spot shown there. The result is the
// interpreter's answer, whether or not a link was followed.
bool GameController::MouseUp(int x, int y, unsigned button)
{
	bool goOn = commandInterface->OnMouseUp(x, y, button);
	ui::Point point = PointToSimulation(ui::Point(x, y));
	Tool* left = gameModel->GetActiveTool(0);
	// With the sign tool on the left button, a left click edits the sign instead.
	bool signTool = left && left->GetIdentifier() == "DEFAULT_UI_SIGN" && button == 1;
	if (goOn && InsideGrid(point) && !signTool)
		FollowSignLink(point);
	return goOn;
}

bool GameController::MouseWheel(int x, int y, int d)
{
	return commandInterface->OnMouseWheel(x, y, d);
}

bool GameController::KeyPress(int key, int character, bool shift, bool ctrl, bool alt)
{
	// Returning here, before a steering bit is set, lets a script take the figures' keys for
	// itself.
	if (!commandInterface->OnKeyPress(key, std::uint16_t(character), shift, ctrl, alt))
		return false;
	Simulation* sim = gameModel->GetSimulation();
	// The bits are or-ed in, so a repeated key press changes nothing and held keys combine: right
	// and up give 2 | 4 = 6. KeyRelease takes them out again.
	sim->player.command |= SteeringBit(key, ui::KEY_RIGHT, ui::KEY_LEFT, ui::KEY_DOWN, ui::KEY_UP);
	sim->player2.command |= SteeringBit(key, 'd', 'a', 's', 'w');

	// While a second figure runs, its keys steer it; Ctrl still reaches the shortcuts.
	if ((sim->elementCount[PT_STKM2] == 0 || ctrl) && !gameView->IsSelecting())
	{
		if (key == 'd')
			gameView->ToggleDebugOverlay();
		else if (key == 's')
			gameView->BeginStampSelection();
		else if (key == 'w')
			SwitchGravity();
	}
	return true;
}

bool GameController::KeyRelease(int key, int character, bool shift, bool ctrl, bool alt)
{
	if (!commandInterface->OnKeyRelease(key, std::uint16_t(character), shift, ctrl, alt))
		return false;
	Simulation* sim = gameModel->GetSimulation();
	ReleaseSteering(sim->player, key, ui::KEY_RIGHT, ui::KEY_LEFT, ui::KEY_DOWN, ui::KEY_UP);
	ReleaseSteering(sim->player2, key, 'd', 'a', 's', 'w');
	return true;
}

// [SECTION] Per frame

void GameController::Tick()
{
	// The first tick does the work that needs a finished controller: the interpreter starts before
	// it gets its first OnTick, which follows in this same call.
	if (firstTick)
	{
		commandInterface->Init();
		Client& client = Singleton<Client>::Instance();
		if (!client.GetPrefBool("InstallCheck", false))
		{
			// The preference is set before Install runs, so later starts skip the installation
			// whatever its outcome, as long as the preference is kept.
			client.SetPref("InstallCheck", true);
			Install();
		}
		firstTick = false;
	}
	commandInterface->OnTick();
}

void GameController::Update()
{
	ui::Point mouse = gameView->GetMousePosition();
	Simulation* sim = gameModel->GetSimulation();
	// With the mouse outside the grid, the renderer and the view keep their last position and
	// sample. The sample is taken before the step below, so it shows the particles as they were
	// before this frame's movement.
	if (InsideGrid(mouse))
	{
		Renderer* renderer = gameModel->GetRenderer();
		renderer->mouseX = mouse.X;
		renderer->mouseY = mouse.Y;
		gameView->SetSample(sim->GetSample(mouse.X, mouse.Y));
	}
	sim->StepFrame();
	ReapSearch();
	ReapExitedScreens();
}

// [SECTION] Painting

Tool* GameController::StrokeTool(int selection)
{
	// The tool is recorded as the last one used even when it is null or no brush is there. A null
	// result tells the painting methods to do nothing. Otherwise the strength is set anew for each
	// stroke, so a change in the model takes effect with the next one.
	Tool* tool = gameModel->GetActiveTool(selection);
	gameModel->SetLastTool(tool);
	if (!tool || !gameModel->GetBrush())
		return nullptr;
	tool->SetStrength(gameModel->GetToolStrength());
	return tool;
}

// Uses up the whole queue, which must hold at least one point, because the first is read without a
// test. Points A, B and C give a dot at A, then a line from A to B and one from B to C; parts
// outside the grid are left out.
void GameController::DrawPoints(int selection, std::queue<ui::Point>& points)
{
	Tool* tool = StrokeTool(selection);
	if (!tool)
	{
		// Emptied even though nothing is drawn, so that these points do not turn up in a later
		// stroke.
		points = {};
		return;
	}
	Brush* brush = gameModel->GetBrush();
	Simulation* sim = gameModel->GetSimulation();
	ui::Point previous = points.front();
	points.pop();
	if (InsideGrid(previous))
		tool->Draw(sim, brush, previous);
	while (!points.empty())
	{
		ui::Point start = previous, end = points.front();
		points.pop();
		// Remembered before the clipping gets start and end. The next segment then begins at the
		// point the mouse really reached and not at the grid's edge, which would bend the stroke.
		previous = end;
		if (ClipSegmentToGrid(start, end))
			tool->DrawLine(sim, brush, start, end, true);
	}
}

void GameController::DrawLine(int selection, ui::Point start, ui::Point end)
{
	Tool* tool = StrokeTool(selection);
	if (!tool)
		return;
	// The false marks a line drawn on its own; the segments of a freehand stroke in DrawPoints
	// pass true.
	if (ClipSegmentToGrid(start, end))
		tool->DrawLine(gameModel->GetSimulation(), gameModel->GetBrush(), start, end, false);
}

void GameController::DrawRect(int selection, ui::Point corner1, ui::Point corner2)
{
	Tool* tool = StrokeTool(selection);
	if (!tool)
		return;
	// The corners go on as they came, neither clipped nor put in order here.
	tool->DrawRect(gameModel->GetSimulation(), gameModel->GetBrush(), corner1, corner2);
}

void GameController::DrawFill(int selection, ui::Point position)
{
	Tool* tool = StrokeTool(selection);
	if (!tool)
		return;
	if (InsideGrid(position))
		tool->DrawFill(gameModel->GetSimulation(), gameModel->GetBrush(), position);
}

// Does not go through StrokeTool, so a click leaves the last tool and the tool's strength as they
// are.
void GameController::ToolClick(int selection, ui::Point position)
{
	Tool* tool = gameModel->GetActiveTool(selection);
	Brush* brush = gameModel->GetBrush();
	if (tool && brush && InsideGrid(position))
		tool->Click(gameModel->GetSimulation(), brush, position);
}

// [SECTION] Coordinates

ui::Point GameController::PointToSimulation(ui::Point point) const
{
	// Clamping comes first, so a point outside the grid counts as the nearest edge pixel, and the
	// zoom window is tested with that pixel.
	int x = std::clamp(point.X, 0, XRES - 1), y = std::clamp(point.Y, 0, YRES - 1);
	if (gameModel->GetZoomEnabled())
	{
		int factor = gameModel->GetZoomFactor(), size = gameModel->GetZoomSize();
		ui::Point window = gameModel->GetZoomWindowPosition(), scope = gameModel->GetZoomScopePosition();
		// The test of factor also guards the divisions below. With the window at x 0, size 32,
		// factor 8 and the scope at 100, a mouse x of 80 becomes 80 / 8 + 100 = 110.
		if (factor > 0 && x >= window.X && x <= window.X + size * factor && y >= window.Y &&
		    y <= window.Y + size * factor)
		{
			// The window's far edges map one pixel past the scope, which may lie past the grid.
			x = std::clamp((x - window.X) / factor + scope.X, 0, XRES - 1);
			y = std::clamp((y - window.Y) / factor + scope.Y, 0, YRES - 1);
		}
	}
	return ui::Point(x, y);
}

ui::Point GameController::StrokeToSimulation(ui::Point point) const
{
	// A point outside the grid stays unclamped, so a stroke that leaves the area keeps its
	// direction and can be clipped as a whole segment later.
	return InsideGrid(point) ? PointToSimulation(point) : point;
}

ui::Point GameController::NormaliseToCellGrid(ui::Point point) const
{
	// The integer division drops the remainder, so a point in the grid moves to the top left
	// corner of its cell: with a CELL of 4, 11 would become 8.
	return ui::Point((point.X / CELL) * CELL, (point.Y / CELL) * CELL);
}

// [SECTION] Brush, zoom and grid

void GameController::TellBrushChanged()
{
	// A missing brush is reported with radius 0 by 0. The interpreter's answer is ignored, because
	// the change has already been made.
	ui::Point radius = gameModel->GetBrush() ? gameModel->GetBrush()->GetRadius() : ui::Point(0, 0);
	commandInterface->OnBrushChanged(gameModel->GetBrushID(), radius.X, radius.Y);
}

void GameController::AdjustBrushSize(int delta, bool logarithmic, bool xAxis, bool yAxis)
{
	Brush* brush = gameModel->GetBrush();
	// Each flag means "this axis only", so both together are refused; with neither set, both radii
	// change.
	if ((xAxis && yAxis) || !brush)
		return;
	ui::Point radius = brush->GetRadius();
	// The logarithmic step is a fifth of the radius, but at least 1 so that small brushes still
	// change: with delta 1 a radius of 50 becomes 60, and one of 3 becomes 4.
	int stepX = logarithmic ? std::max(1, radius.X / 5) : 1;
	int stepY = logarithmic ? std::max(1, radius.Y / 5) : 1;
	int newX = std::clamp(radius.X + delta * stepX, 0, 200);
	int newY = std::clamp(radius.Y + delta * stepY, 0, 200);
	if (xAxis)
		brush->SetRadius(ui::Point(newX, radius.Y));
	else if (yAxis)
		brush->SetRadius(ui::Point(radius.X, newY));
	else
		brush->SetRadius(ui::Point(newX, newY));
	TellBrushChanged();
}

void GameController::ChangeBrush()
{
	// The next number is passed without a range check, so the model has to deal with one past the
	// last brush. TellBrushChanged then reads the number back from the model, and scripts hear of
	// the brush really chosen.
	gameModel->SetBrush(gameModel->GetBrushID() + 1);
	TellBrushChanged();
}

void GameController::SetZoomEnabled(bool enabled)
{
	gameModel->SetZoomEnabled(enabled);
}

void GameController::SetZoomPosition(ui::Point position)
{
	int size = gameModel->GetZoomSize(), factor = gameModel->GetZoomFactor();
	// Centres the scope on the mouse and pushes it back into the grid. With size 32 and the mouse
	// at x 10, 10 - 16 = -6 becomes 0; near the right edge the scope stops at XRES - 32.
	ui::Point scope(std::min(std::max(0, position.X - size / 2), XRES - size),
	                std::min(std::max(0, position.Y - size / 2), YRES - size));
	// The window takes the half of the area that the mouse is not in.
	ui::Point window = position.X <= 305 ? ui::Point(XRES - size * factor, 0) : ui::Point(0, 0);
	gameModel->SetZoomScopePosition(scope);
	gameModel->SetZoomWindowPosition(window);
}

void GameController::AdjustZoomSize(int delta, bool logarithmic)
{
	int size = gameModel->GetZoomSize();
	int step = logarithmic ? std::max(1, size / 10) : 1;
	int newSize = std::clamp(size + delta * step, 5, 64);
	gameModel->SetZoomSize(newSize);
	// The factor falls as the scope grows, which keeps the window at no more than 256 pixels a
	// side: size 32 gives factor 8, size 64 gives 4, and size 5 gives 51, a window of 255.
	// SetZoomPosition uses both values, so they have to be changed together.
	gameModel->SetZoomFactor(std::max(3, 256 / newSize));
}

void GameController::AdjustGridSize(int direction)
{
	Renderer* renderer = gameModel->GetRenderer();
	// The size runs through 0 to 9 in a circle. Adding 9 steps down by one without a negative
	// remainder: 0 becomes 9 and 5 becomes 4. A direction of 0 counts as down.
	renderer->gridSize = direction <= 0 ? (renderer->gridSize + 9) % 10 : (renderer->gridSize + 1) % 10;
}

// [SECTION] Switches

void GameController::SetPaused()
{
	SetPaused(!gameModel->GetPaused());
}

void GameController::SetPaused(bool paused)
{
	gameModel->SetPaused(paused);
}

void GameController::SetDecoration()
{
	SetDecoration(!gameModel->GetDecoration());
}

void GameController::SetDecoration(bool enabled)
{
	gameModel->SetDecoration(enabled);
}

void GameController::FrameStep()
{
	// One frame is asked for and the pause is then set, so a simulation that was running stops as
	// well.
	gameModel->FrameStep(1);
	SetPaused(true);
}

void GameController::ShowGravityGrid()
{
	// The switch is flipped before the quick options are updated; the other way round they would
	// be updated from the old state.
	gameModel->ShowGravityGrid(!gameModel->GetGravityGrid());
	gameModel->UpdateQuickOptions();
}

void GameController::ToggleAHeat()
{
	gameModel->SetAHeatEnable(!gameModel->GetAHeatEnable());
}

void GameController::SwitchAir()
{
	AirField* air = gameModel->GetSimulation()->air;
	air->airMode = (air->airMode + 1) % 5;
	gameModel->SetInfoTip(AIR_MODE_TIPS[air->airMode]);
}

void GameController::SwitchGravity()
{
	Simulation* sim = gameModel->GetSimulation();
	sim->gravityMode = (sim->gravityMode + 1) % 3;
	gameModel->SetInfoTip(GRAVITY_MODE_TIPS[sim->gravityMode]);
}

void GameController::InvertAir()
{
	// Changes the sign of the pressure and of both velocity parts in place, cell by cell. A second
	// call in the same state brings the old values back.
	Simulation* sim = gameModel->GetSimulation();
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
		{
			sim->airPressure[y][x] = -sim->airPressure[y][x];
			sim->airVelocityX[y][x] = -sim->airVelocityX[y][x];
			sim->airVelocityY[y][x] = -sim->airVelocityY[y][x];
		}
}

void GameController::ResetAir()
{
	Simulation* sim = gameModel->GetSimulation();
	sim->air->Clear();
	// Glass and quartz keep the pressure they felt in their working values.
	for (int i = 0; i <= sim->lastActiveParticle && i < PARTICLE_CAPACITY; ++i)
	{
		// lastActiveParticle is itself an index to visit, hence the inclusive bound of the loop;
		// the capacity test keeps i inside the array.
		Particle& particle = sim->particles[i];
		if (particle.type == PT_GLAS || particle.type == PT_QRTZ)
			particle.aux1 = particle.aux2 = 0;
	}
}

// Turns each spark back into the element kept in its ctype and removes those that have none to go
// back to.
void GameController::ResetSpark()
{
	Simulation* sim = gameModel->GetSimulation();
	for (int i = 0; i <= sim->lastActiveParticle && i < PARTICLE_CAPACITY; ++i)
	{
		Particle& particle = sim->particles[i];
		if (particle.type != PT_SPRK)
			continue;
		int element = particle.ctype;
		// The range is tested before ctype is used as an index. A ctype that names no enabled
		// element leads to the removal below.
		if (element >= 0 && element < PT_NUM && sim->elements[element].Enabled)
		{
			// Adding 0.5 before the cut rounds to the nearest pixel: 10.6 becomes 11 and 10.4
			// becomes 10. The life is cleared afterwards, so the restored element does not carry
			// on with the spark's.
			sim->ChangeParticleType(i, int(particle.x + 0.5f), int(particle.y + 0.5f), element);
			particle.life = 0;
		}
		else
			sim->KillParticle(i);
	}
}

void GameController::LoadRenderPreset(int preset)
{
	// A number outside the table changes nothing and shows no tip.
	if (preset < 0 || preset >= Renderer::PRESET_COUNT)
		return;
	Renderer* renderer = gameModel->GetRenderer();
	const RenderPreset& chosen = renderer->presets[preset];
	gameModel->SetInfoTip(chosen.name);
	renderer->SetRenderModes(chosen.renderModes);
	renderer->SetDisplayModes(chosen.displayModes);
	renderer->SetColourMode(chosen.colourMode);
}

void GameController::SetToolStrength(float value)
{
	gameModel->SetToolStrength(value);
}

void GameController::SetActiveMenu(Menu* menu)
{
	gameModel->SetActiveMenu(menu);
	std::vector<Menu*> menus = gameModel->GetMenuList();
	// The size is tested before the index, so a list too short to hold the decoration menu hides
	// the colour selector.
	gameModel->SetColourSelectorVisibility(menus.size() > SC_DECO && menu == menus[SC_DECO]);
}

void GameController::SetActiveTool(int selection, Tool* tool)
{
	gameModel->SetActiveTool(selection, tool);
	Renderer* renderer = gameModel->GetRenderer();
	// Switched off first and on again only if some selection holds the gravity wall tool. Giving
	// one button another tool thus leaves the zones visible while a different button still has it.
	renderer->gravityZonesEnabled = false;
	gameModel->SetLastTool(tool);
	std::vector<Menu*> menus = gameModel->GetMenuList();
	if (menus.empty())
		return;
	std::vector<Tool*> walls = menus[SC_WALL]->GetToolList();
	// With too few wall tools there is nothing to compare with, and the zones stay off.
	if (walls.size() <= GRAVITY_WALL_TOOL)
		return;
	for (int i = 0; i < GameModel::TOOL_SELECTIONS; ++i)
		if (gameModel->GetActiveTool(i) == walls[GRAVITY_WALL_TOOL])
			renderer->gravityZonesEnabled = true;
}

void GameController::SetColour(ui::Colour colour)
{
	// Selector and preset get the same colour, so the two do not drift apart.
	gameModel->SetColourSelectorColour(colour);
	gameModel->SetPresetColour(colour);
}

void GameController::SetActiveColourPreset(int preset)
{
	gameModel->SetActiveColourPreset(preset);
}

// [SECTION] HUD texts, saves and the end of the screen

std::string GameController::ElementName(int element) const
{
	// A number out of range, a missing simulation and a null name all give an empty text, so the
	// caller can use the result without a test.
	if (element < 0 || element >= PT_NUM || !gameModel || !gameModel->GetSimulation())
		return "";
	const char* name = gameModel->GetSimulation()->elements[element].Name;
	return name ? name : "";
}

std::string GameController::WallName(int wall) const
{
	// Keeps the same rules as ElementName, for wall numbers from 0 to WALL_TYPE_COUNT - 1.
	if (wall < 0 || wall >= WALL_TYPE_COUNT || !gameModel || !gameModel->GetSimulation())
		return "";
	const char* name = gameModel->GetSimulation()->wallTypes[wall].name;
	return name ? name : "";
}

std::vector<Menu*> GameController::GetMenuList() const
{
	// The list is a copy, but its pointers lead to the same menus the model uses.
	return gameModel->GetMenuList();
}

void GameController::Exit()
{
	// Only takes the view off the stack; view and model live on until the destructor. HasDone is
	// set even when another window is on top and nothing was closed.
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	if (manager.GetTopWindow() == gameView)
		manager.CloseWindow();
	HasDone = true;
}
