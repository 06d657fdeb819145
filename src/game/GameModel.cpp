// The game model's construction, observers, setters and getters.
//
// [SECTION] Construction and destruction
// [SECTION] Observers
// [SECTION] Tools and menus
// [SECTION] Brushes and quick options
// [SECTION] Decoration colour
// [SECTION] Simulation and renderer settings
// [SECTION] Zoom
// [SECTION] Saves
// [SECTION] User, notifications, log, info tip

#include "game/GameModel.h"

#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "game/DecorationTool.h"
#include "game/Menu.h"
#include "game/Notification.h"
#include "game/QuickOption.h"
#include "graphics/renderer/Renderer.h"
#include "simulation/AirField.h"
#include "simulation/Brush.h"
#include "simulation/GravityField.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/Snapshot.h"

#include <algorithm>

// [SECTION] Construction and destruction

GameModel::GameModel(Graphics* graphics)
    : sim(std::make_unique<Simulation>()), ren(std::make_unique<Renderer>(graphics, sim.get())),
      activeTools(&regularToolset)
{
	// These defaults come before the preferences are read, because ReadRendererPreferences
	// replaces a mode list only when the stored one is readable and not empty. Read in the other
	// order, the stored choice would be overwritten here.
	ren->SetRenderModes({RENDER_FIRE, RENDER_EFFE, RENDER_BASC});
	ren->SetDisplayModes({});
	ren->SetColourMode(COLOUR_DEFAULT);
	ReadRendererPreferences();
	ReadEdgeModePreference();
	TakeSignedInUser();
	LoadNewestStamp();
	// Needs the Simulation's tables and a valid activeTools, which the initialiser list has
	// already pointed at regularToolset: BuildMenus takes the last tool from that set.
	BuildMenus();
	// No observer exists yet: only the decoration tools take the colour.
	SetColourSelectorColour(ReadDecorationColourPreference());
	// activeColourPreset starts at -1, so none of these is active until SetActiveColourPreset
	// picks one by its index, 0 for white to 6 for blue.
	colourPresets = {
	    ui::Colour(255, 255, 255, 255), // white
	    ui::Colour(0, 255, 255, 255),   // cyan
	    ui::Colour(255, 0, 255, 255),   // magenta
	    ui::Colour(255, 255, 0, 255),   // yellow
	    ui::Colour(255, 0, 0, 255),     // red
	    ui::Colour(0, 255, 0, 255),     // green
	    ui::Colour(0, 0, 255, 255),     // blue
	};
}

GameModel::~GameModel()
{
	// Runs in the destructor's body, while ren still exists: the modes and flags to be stored are
	// read from it.
	WritePreferences();
	// The history holds plain pointers, so nothing else frees the snapshots still in it.
	for (Snapshot* snapshot : history)
		delete snapshot;
	// The members go in reverse order: the renderer before the simulation it draws.
}

// [SECTION] Observers

void GameModel::NotifyAll(void (GameModelObserver::*notify)(GameModel*))
{
	// The loop walks the live vector: an observer must not add another one from inside its
	// callback, since push_back may move the elements being walked.
	for (GameModelObserver* observer : observers)
		(observer->*notify)(this);
}

void GameModel::AddObserver(GameModelObserver* observer)
{
	// Registered before it is told anything, so a change made during the calls below reaches the
	// new observer too. These calls go to the new observer alone, while UpdateQuickOptions at the
	// end reaches the listeners of every option.
	observers.push_back(observer);
	observer->NotifyRendererChanged(this);
	observer->NotifyPausedChanged(this);
	observer->NotifySaveChanged(this);
	observer->NotifyBrushChanged(this);
	observer->NotifyMenuListChanged(this);
	observer->NotifyToolListChanged(this);
	observer->NotifyUserChanged(this);
	observer->NotifyZoomChanged(this);
	observer->NotifyColourSelectorVisibilityChanged(this);
	observer->NotifyColourSelectorColourChanged(this);
	observer->NotifyColourPresetsChanged(this);
	observer->NotifyColourActivePresetChanged(this);
	observer->NotifyQuickOptionsChanged(this);
	observer->NotifyLastToolChanged(this);
	UpdateQuickOptions();
}

void GameModel::UpdateQuickOptions()
{
	// Listeners belong to the single option, not to the model, so this walk is separate from
	// NotifyAll.
	for (const auto& option : quickOptions)
		for (QuickOptionListener* listener : option->GetListeners())
			listener->OnValueChanged(option.get());
}

// [SECTION] Tools and menus

void GameModel::SetActiveMenu(Menu* menu)
{
	// Compares addresses, so that only a menu the model holds can become active. The position
	// found is needed again below, where it tells which section the menu stands for.
	auto found = std::find_if(menuList.begin(), menuList.end(), [&](const auto& held) { return held.get() == menu; });
	if (!menu || found == menuList.end())
		return;
	activeMenu = menu;
	// A copy of the menu's list: a tool added to the menu later shows up only when the menu is
	// made active again or the menus are rebuilt.
	toolList = menu->GetToolList();
	// The decoration menu has its own three tools, and all other menus share the regular three.
	// Going from SC_DECO to SC_WALL changes the set and sends both notifications; going from
	// SC_WALL to SC_POWDERS keeps it and sends only the tool list one.
	ToolSet* tools = found - menuList.begin() == SC_DECO ? &decoToolset : &regularToolset;
	bool toolsChanged = tools != activeTools;
	activeTools = tools;
	NotifyAll(&GameModelObserver::NotifyToolListChanged);
	if (toolsChanged)
		NotifyAll(&GameModelObserver::NotifyActiveToolsChanged);
}

std::vector<Menu*> GameModel::GetMenuList() const
{
	// The model keeps ownership. The pointers hold until the next BuildMenus, which destroys the
	// menus.
	std::vector<Menu*> list;
	for (const auto& menu : menuList)
		list.push_back(menu.get());
	return list;
}

std::vector<Tool*> GameModel::GetUnlistedTools() const
{
	std::vector<Tool*> list;
	for (const auto& tool : unlistedTools)
		list.push_back(tool.get());
	return list;
}

void GameModel::SetActiveTool(int selection, Tool* tool)
{
	// The selection indexes a fixed array of three, so anything else is dropped here. The tool
	// goes into the set in use, and the other set keeps its own.
	if (selection < 0 || selection >= TOOL_SELECTIONS)
		return;
	(*activeTools)[selection] = tool;
	NotifyAll(&GameModelObserver::NotifyActiveToolsChanged);
}

Tool* GameModel::GetActiveTool(int selection) const
{
	if (selection < 0 || selection >= TOOL_SELECTIONS)
		return nullptr;
	return (*activeTools)[selection];
}

void GameModel::SetLastTool(Tool* tool)
{
	// Choosing the same tool again tells nobody.
	if (lastTool == tool)
		return;
	lastTool = tool;
	NotifyAll(&GameModelObserver::NotifyLastToolChanged);
}

Tool* GameModel::GetToolFromIdentifier(const std::string& identifier) const
{
	// Walks every menu in section order, so a tool from any menu can be found, whichever menu is
	// active.
	for (const auto& menu : menuList)
		for (Tool* tool : menu->GetToolList())
			if (tool->GetIdentifier() == identifier)
				return tool;
	return nullptr;
}

Tool* GameModel::GetElementTool(int element) const
{
	// Searches elementTools and not the menus, because life, wall and simulation tools are built
	// from numbers that start at 0 as well and could be mistaken for elements.
	for (Tool* tool : elementTools)
		if (tool->GetToolID() == element)
			return tool;
	return nullptr;
}

// [SECTION] Brushes and quick options

void GameModel::SetBrush(int index)
{
	// Converted to int so that the remainder below is taken with signed numbers. An empty list
	// returns first, as a remainder by zero is undefined.
	int count = int(brushList.size());
	if (!count)
		return;
	// Wraps both ways, since % keeps the sign of a negative index. With 5 brushes, -1 gives -1 + 5
	// = 4, the last one, and 7 gives (2 + 5) % 5 = 2.
	currentBrush = (index % count + count) % count;
	NotifyAll(&GameModelObserver::NotifyBrushChanged);
}

Brush* GameModel::GetBrush() const
{
	// currentBrush starts at 0 even while the list is empty, so the index is checked before it is
	// used.
	if (currentBrush < 0 || currentBrush >= int(brushList.size()))
		return nullptr;
	return brushList[currentBrush].get();
}

std::vector<QuickOption*> GameModel::GetQuickOptions() const
{
	std::vector<QuickOption*> list;
	for (const auto& option : quickOptions)
		list.push_back(option.get());
	return list;
}

// [SECTION] Decoration colour

void GameModel::SetColourSelectorColour(ui::Colour newColour)
{
	// Stored first, because GiveColourToDecorationTools reads the field and observers may ask for
	// it.
	colour = newColour;
	NotifyAll(&GameModelObserver::NotifyColourSelectorColourChanged);
	GiveColourToDecorationTools();
}

void GameModel::GiveColourToDecorationTools()
{
	// Without the menus there is nothing to colour, and indexing the list would run past its end.
	// The cast skips any tool in that menu that is not a decoration tool.
	if (menuList.size() > SC_DECO)
		for (Tool* tool : menuList[SC_DECO]->GetToolList())
			if (auto* decoration = dynamic_cast<DecorationTool*>(tool))
				decoration->SetColour(colour);
}

void GameModel::SetColourSelectorVisibility(bool visible)
{
	if (colourSelector == visible)
		return;
	colourSelector = visible;
	NotifyAll(&GameModelObserver::NotifyColourSelectorVisibilityChanged);
}

void GameModel::SetPresetColour(ui::Colour newColour)
{
	// The range is checked here because SetActiveColourPreset stores any number it is given, and
	// the starting -1 means no preset.
	if (activeColourPreset < 0 || activeColourPreset >= int(colourPresets.size()))
		return;
	colourPresets[activeColourPreset] = newColour;
	NotifyAll(&GameModelObserver::NotifyColourPresetsChanged);
}

void GameModel::SetActiveColourPreset(int preset)
{
	activeColourPreset = preset;
	NotifyAll(&GameModelObserver::NotifyColourActivePresetChanged);
}

// [SECTION] Simulation and renderer settings

void GameModel::SetPaused(bool paused)
{
	// The Simulation holds the only copy of this flag, and GetPaused reads the same one, so the
	// two cannot drift apart.
	sim->paused = paused;
	NotifyAll(&GameModelObserver::NotifyPausedChanged);
}

bool GameModel::GetPaused() const
{
	return sim->paused;
}

void GameModel::SetDecoration(bool enabled)
{
	// Set before the quick options are updated, so that a listener asking for the value gets the
	// new one.
	ren->decorations = enabled;
	UpdateQuickOptions();
	SetInfoTip(enabled ? "Decorations Layer: On" : "Decorations Layer: Off");
}

bool GameModel::GetDecoration() const
{
	return ren->decorations;
}

void GameModel::ShowGravityGrid(bool enabled)
{
	ren->gravityFieldEnabled = enabled;
	SetInfoTip(enabled ? "Gravity Grid: On" : "Gravity Grid: Off");
}

bool GameModel::GetGravityGrid() const
{
	return ren->gravityFieldEnabled;
}

void GameModel::SetAHeatEnable(bool enabled)
{
	sim->ambientHeat = enabled;
	UpdateQuickOptions();
	SetInfoTip(enabled ? "Ambient Heat: On" : "Ambient Heat: Off");
}

bool GameModel::GetAHeatEnable() const
{
	return sim->ambientHeat;
}

void GameModel::SetEdgeMode(int mode)
{
	// Two values are kept: the choice here and the mode the Simulation runs with. OpenSave changes
	// only the second, and ClearSimulation and WritePreferences use the first.
	edgeMode = mode;
	sim->SetEdgeMode(mode);
}

void GameModel::FrameStep(int frames)
{
	// Requests add up: two calls with 1 before a step is taken leave two frames to run.
	sim->framesToStep += frames;
}

// [SECTION] Zoom

void GameModel::SetZoomEnabled(bool enabled)
{
	// The zoom settings live in the renderer, and all their setters send the same notification, so
	// an observer has to read back whichever values it needs.
	ren->zoomEnabled = enabled;
	NotifyAll(&GameModelObserver::NotifyZoomChanged);
}

bool GameModel::GetZoomEnabled() const
{
	return ren->zoomEnabled;
}

void GameModel::SetZoomFactor(int factor)
{
	ren->zoomFactor = factor;
	NotifyAll(&GameModelObserver::NotifyZoomChanged);
}

int GameModel::GetZoomFactor() const
{
	return ren->zoomFactor;
}

void GameModel::SetZoomSize(int size)
{
	ren->zoomScopeSize = size;
	NotifyAll(&GameModelObserver::NotifyZoomChanged);
}

int GameModel::GetZoomSize() const
{
	return ren->zoomScopeSize;
}

void GameModel::SetZoomScopePosition(ui::Point position)
{
	ren->zoomScopePosition = position;
	NotifyAll(&GameModelObserver::NotifyZoomChanged);
}

ui::Point GameModel::GetZoomScopePosition() const
{
	return ren->zoomScopePosition;
}

void GameModel::SetZoomWindowPosition(ui::Point position)
{
	ren->zoomWindowPosition = position;
	NotifyAll(&GameModelObserver::NotifyZoomChanged);
}

ui::Point GameModel::GetZoomWindowPosition() const
{
	return ren->zoomWindowPosition;
}

// [SECTION] Saves

void GameModel::OpenSave(GameSave* save, bool restartGravity)
{
	// With null the world stays as it was, but the observers are still told below, because the
	// held save or file has changed.
	if (save)
	{
		// A save can pause the simulation but never resume it: a paused user who opens a running
		// save stays paused.
		SetPaused(GetPaused() || save->paused);
		sim->gravityMode = save->gravityMode;
		sim->air->airMode = save->airMode;
		sim->legacyHeat = save->legacyEnable;
		sim->waterEqualisation = save->waterEEnabled;
		// An online save restarts a running field; a local file leaves a running one alone.
		if (save->gravityEnable && (restartGravity || !sim->gravity->enabled))
			sim->gravity->Start();
		else if (!save->gravityEnable && (restartGravity || sim->gravity->enabled))
			sim->gravity->Stop();
		// Saves run without edges; the chosen edge mode stays in edgeMode for the next clear.
		sim->SetEdgeMode(0);
		// Clearing must come before Load, or it would wipe the world just loaded. The renderer's
		// accumulated effects go too, as they were drawn from the old world.
		sim->Clear();
		ren->ClearAccumulatedEffects();
		sim->Load(save);
	}
	NotifyAll(&GameModelObserver::NotifySaveChanged);
	UpdateQuickOptions();
}

void GameModel::SetSave(SaveRecord* save)
{
	// Passing the record already held, as GetSave returns it, opens it again without another copy.
	if (save != currentSave.get())
		currentSave = save ? std::make_unique<SaveRecord>(*save) : nullptr;
	// Both setters drop the other kind, so at most one of currentSave and currentFile is set.
	currentFile.reset();
	OpenSave(currentSave ? currentSave->GetGameSave() : nullptr, true);
}

void GameModel::SetSaveFile(SaveFile* file)
{
	// Works as SetSave does, but passes false, so that a gravity field already in the right state
	// is neither restarted nor stopped again.
	if (file != currentFile.get())
		currentFile = file ? std::make_unique<SaveFile>(*file) : nullptr;
	currentSave.reset();
	OpenSave(currentFile ? currentFile->GetGameSave() : nullptr, false);
}

void GameModel::ClearSimulation()
{
	// Only modes and the world are reset. currentSave and currentFile stay held; closing them
	// takes a null passed to SetSave or SetSaveFile.
	sim->gravityMode = 0;
	sim->air->airMode = 0;
	sim->legacyHeat = 0;
	sim->waterEqualisation = 0;
	sim->SetEdgeMode(edgeMode);
	sim->Clear();
	ren->ClearAccumulatedEffects();
	NotifyAll(&GameModelObserver::NotifySaveChanged);
	UpdateQuickOptions();
}

void GameModel::SetPlaceSave(GameSave* save)
{
	if (save != placeSave.get())
		placeSave = save ? std::make_unique<GameSave>(*save) : nullptr;
	NotifyAll(&GameModelObserver::NotifyPlaceSaveChanged);
}

void GameModel::SetClipboard(GameSave* save)
{
	// The save must come from new, and the caller must not delete it afterwards. No observer is
	// told.
	clipboard.reset(save);
}

void GameModel::SetStamp(GameSave* save)
{
	// Changes only the stamp held in memory; AddStamp is what also writes to the stamp store.
	if (save != stamp.get())
		stamp = save ? std::make_unique<GameSave>(*save) : nullptr;
}

// [SECTION] User, notifications, log, info tip

void GameModel::SetUser(User user)
{
	currentUser = std::move(user);
	NotifyAll(&GameModelObserver::NotifyUserChanged);
}

void GameModel::AddNotification(Notification* notification)
{
	notifications.emplace_back(notification);
	NotifyAll(&GameModelObserver::NotifyNotificationsChanged);
}

void GameModel::RemoveNotification(Notification* notification)
{
	// The list holds unique_ptrs, so the plain pointer is matched by address. Once erased the
	// notification is deleted, and the caller's pointer must not be used again.
	auto found = std::find_if(notifications.begin(), notifications.end(),
	                          [&](const auto& held) { return held.get() == notification; });
	if (found != notifications.end())
		notifications.erase(found);
	NotifyAll(&GameModelObserver::NotifyNotificationsChanged);
}

std::vector<Notification*> GameModel::GetNotifications() const
{
	std::vector<Notification*> list;
	for (const auto& notification : notifications)
		list.push_back(notification.get());
	return list;
}

void GameModel::Log(std::string message)
{
	// Copied and not moved, because the message is passed on to the observers below.
	consoleLog.push_front(message);
	// One line comes in per call, so dropping one from the old end is enough: at 101 lines the
	// oldest goes and 100 remain.
	if (consoleLog.size() > LOG_LINES)
		consoleLog.pop_back();
	// NotifyAll can pass only the model, and this notification also carries the text, hence its
	// own loop.
	for (GameModelObserver* observer : observers)
		observer->NotifyLogChanged(this, message);
}

void GameModel::SetInfoTip(std::string text)
{
	infoTip = std::move(text);
	NotifyAll(&GameModelObserver::NotifyInfoTipChanged);
}
