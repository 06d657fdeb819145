#pragma once
// The state of the game screen: the Simulation and its Renderer, the 15 menus with every tool,
// the brushes, the quick options, the three tools on the mouse buttons, the decoration colour
// with its presets, the open online save or local file, the saves for pasting and stamps, the
// signed-in user, the notifications, the console log, the undo history and the info tip. It
// draws nothing and handles no input: every change goes through a setter, which tells every
// observer (the game view). It reads its settings from the preferences when it is built and
// writes them back when it is destroyed.
//
// The operations are spread over files: GameModel.cpp (construction, observers, setters and
// getters), GameModelMenus.cpp (the menus, tools, brushes and quick options) and
// GameModelClient.cpp (what goes through the Client: preferences, stamps, the user, votes and
// the brush files).

#include "client/online/User.h"
#include "common/Colour.h"
#include "common/Point.h"
#include "game/GameModelObserver.h"
#include "game/ToolWindows.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Brush;
class GameSave;
class Graphics;
class Menu;
class Notification;
class QuickOption;
class Renderer;
class SaveFile;
class SaveRecord;
class Simulation;
class Snapshot;
class Tool;

class GameModel
{
public:
	// Selections: 0 the left button, 1 the right button, 2 the third (middle, or Alt with a
	// button).
	static constexpr int TOOL_SELECTIONS = 3;
	// The console log keeps this many lines, newest first.
	static constexpr std::size_t LOG_LINES = 100;

	// The renderer draws into graphics (the window's surface; not owned).
	explicit GameModel(Graphics* graphics);
	// Writes the settings back to the preferences.
	~GameModel();
	GameModel(const GameModel&) = delete;
	GameModel& operator=(const GameModel&) = delete;

	// [SECTION] Observers
	// Not owned. The new observer is told the whole state at once.
	void AddObserver(GameModelObserver* observer);
	// Tells every listener of every quick option that its value may have changed.
	void UpdateQuickOptions();

	// [SECTION] Menus and tools (GameModelMenus.cpp)
	// Rebuilds the menus and their tools from the Simulation's tables, finds the active tools
	// and menu again, and adds the brushes the first time.
	void BuildMenus();
	// Rebuilds the six quick options; showConsole is what the console option does.
	void BuildQuickOptionMenu(std::function<void()> showConsole);
	// How the property and sign tools open their windows; kept across rebuilds.
	void SetToolWindows(ToolWindows windows) { toolWindows = std::move(windows); }

	void SetActiveMenu(Menu* menu);
	Menu* GetActiveMenu() const { return activeMenu; }
	std::vector<Menu*> GetMenuList() const;
	// The active menu's tools.
	std::vector<Tool*> GetToolList() const { return toolList; }
	std::vector<Tool*> GetUnlistedTools() const;
	void SetActiveTool(int selection, Tool* tool);
	// Null for an empty slot or a selection outside 0..2.
	Tool* GetActiveTool(int selection) const;
	void SetLastTool(Tool* tool);
	Tool* GetLastTool() const { return lastTool; }
	// The first tool, menus and tools in order, with the identifier; unlisted tools are not
	// searched.
	Tool* GetToolFromIdentifier(const std::string& identifier) const;
	// The tool made for the element, listed or not.
	Tool* GetElementTool(int element) const;
	void SetToolStrength(float value) { toolStrength = value; }
	float GetToolStrength() const { return toolStrength; }

	// [SECTION] Brushes
	// Any number, taken modulo the number of brushes.
	void SetBrush(int index);
	Brush* GetBrush() const;
	int GetBrushID() const { return currentBrush; }
	int GetBrushCount() const { return int(brushList.size()); }

	// [SECTION] Quick options
	std::vector<QuickOption*> GetQuickOptions() const;

	// [SECTION] Decoration colour
	// Also gives the colour to every decoration tool.
	void SetColourSelectorColour(ui::Colour colour);
	ui::Colour GetColourSelectorColour() const { return colour; }
	void SetColourSelectorVisibility(bool visible);
	bool GetColourSelectorVisibility() const { return colourSelector; }
	// Replaces the active preset; nothing without one.
	void SetPresetColour(ui::Colour colour);
	std::vector<ui::Colour> GetColourPresets() const { return colourPresets; }
	void SetActiveColourPreset(int preset);
	int GetActiveColourPreset() const { return activeColourPreset; }

	// [SECTION] Simulation and renderer settings
	Simulation* GetSimulation() const { return sim.get(); }
	Renderer* GetRenderer() const { return ren.get(); }
	void SetPaused(bool paused);
	bool GetPaused() const;
	void SetDecoration(bool enabled);
	bool GetDecoration() const;
	void ShowGravityGrid(bool enabled);
	bool GetGravityGrid() const;
	void SetAHeatEnable(bool enabled);
	bool GetAHeatEnable() const;
	// The edge mode chosen by the user; opening a save runs the simulation without edges, and
	// clearing it brings this one back.
	void SetEdgeMode(int mode);
	int GetEdgeMode() const { return edgeMode; }
	// Adds n frames to step while paused.
	void FrameStep(int frames);

	// [SECTION] Zoom
	void SetZoomEnabled(bool enabled);
	bool GetZoomEnabled() const;
	void SetZoomFactor(int factor);
	int GetZoomFactor() const;
	void SetZoomSize(int size);
	int GetZoomSize() const;
	void SetZoomScopePosition(ui::Point position);
	ui::Point GetZoomScopePosition() const;
	void SetZoomWindowPosition(ui::Point position);
	ui::Point GetZoomWindowPosition() const;

	// [SECTION] Saves
	// Opens a copy of the online save (or none), dropping the open local file.
	void SetSave(SaveRecord* save);
	SaveRecord* GetSave() const { return currentSave.get(); }
	// Opens a copy of the local file (or none), dropping the open online save.
	void SetSaveFile(SaveFile* file);
	SaveFile* GetSaveFile() const { return currentFile.get(); }
	// Empties the world and brings back the default modes and the chosen edge mode.
	void ClearSimulation();
	// Votes on the open online save (blocking); throws GameModelException when the vote fails.
	// Nothing without an open online save.
	void SetVote(int direction);
	// Keeps a copy.
	void SetPlaceSave(GameSave* save);
	GameSave* GetPlaceSave() const { return placeSave.get(); }
	// Takes ownership.
	void SetClipboard(GameSave* save);
	GameSave* GetClipboard() const { return clipboard.get(); }
	// Keeps a copy.
	void SetStamp(GameSave* save);
	// Takes ownership and adds the save to the stamp store. False, keeping the stamp held
	// before, when the store could not write it.
	bool AddStamp(GameSave* save);
	GameSave* GetStamp() const { return stamp.get(); }

	// [SECTION] User, notifications, log, history, info tip
	void SetUser(User user);
	User GetUser() const { return currentUser; }
	// Takes ownership.
	void AddNotification(Notification* notification);
	// Deletes the notification when it is in the list; tells the observers either way.
	void RemoveNotification(Notification* notification);
	std::vector<Notification*> GetNotifications() const;
	void Log(std::string message);
	std::deque<std::string> GetLog() const { return consoleLog; }
	// The model deletes the snapshots it holds when it is destroyed; whoever replaces the
	// history deletes the snapshots it leaves out.
	void SetHistory(std::deque<Snapshot*> snapshots) { history = std::move(snapshots); }
	std::deque<Snapshot*> GetHistory() const { return history; }
	void SetInfoTip(std::string text);
	std::string GetInfoTip() const { return infoTip; }

private:
	using ToolSet = std::array<Tool*, TOOL_SELECTIONS>;

	// Calls the notification on every observer, in registration order.
	void NotifyAll(void (GameModelObserver::*notify)(GameModel*));
	void GiveColourToDecorationTools();
	// The steps SetSave and SetSaveFile share once the new save is held; null loads nothing.
	void OpenSave(GameSave* save, bool restartGravity);

	// GameModelMenus.cpp
	void AddElementTools();
	void AddFixedTools();
	void AddBuiltInBrushes();

	// GameModelClient.cpp
	void ReadRendererPreferences();
	void ReadEdgeModePreference();
	void TakeSignedInUser();
	void LoadNewestStamp();
	ui::Colour ReadDecorationColourPreference() const;
	void WritePreferences();
	void AddBrushFiles();

	std::vector<std::unique_ptr<Notification>> notifications;
	std::unique_ptr<GameSave> stamp;
	std::unique_ptr<GameSave> clipboard;
	std::unique_ptr<GameSave> placeSave;
	std::deque<std::string> consoleLog;
	std::vector<GameModelObserver*> observers;
	std::vector<Tool*> toolList;
	std::vector<Tool*> elementTools;
	std::vector<std::unique_ptr<Tool>> unlistedTools;
	std::vector<std::unique_ptr<Menu>> menuList;
	std::vector<std::unique_ptr<QuickOption>> quickOptions;
	Menu* activeMenu = nullptr;
	int currentBrush = 0;
	std::vector<std::unique_ptr<Brush>> brushList;
	std::unique_ptr<SaveRecord> currentSave;
	std::unique_ptr<SaveFile> currentFile;
	std::unique_ptr<Simulation> sim;
	std::unique_ptr<Renderer> ren;
	Tool* lastTool = nullptr;
	ToolSet* activeTools;
	ToolSet decoToolset{};
	ToolSet regularToolset{};
	User currentUser;
	float toolStrength = 1.0f;
	std::deque<Snapshot*> history;
	int activeColourPreset = -1;
	std::vector<ui::Colour> colourPresets;
	bool colourSelector = false;
	ui::Colour colour = ui::Colour(255, 0, 0, 255);
	int edgeMode = 0;
	std::string infoTip;
	ToolWindows toolWindows;
};
