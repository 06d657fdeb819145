#pragma once
// The controller of the game screen. It builds the screen (view, model, quick options, command
// interface), receives every input event the view gets and offers it to the command interface
// first, turns strokes into tool calls, drives the Simulation once per tick and offers the
// operations that the view's buttons and keys call.
//
// GameController.cpp holds construction, input, the tick, painting, coordinates, brush, zoom
// and the simulation switches; GameControllerScreens.cpp the openers of the other screens;
// GameControllerSaves.cpp opening, reloading and clearing saves, undo and votes;
// GameControllerClipboard.cpp copying, cutting, stamps and placing; GameControllerNotices.cpp
// the Client's notices, the update and install offers and the links on signs.

#include "client/online/ClientListener.h"
#include "common/Colour.h"
#include "common/Point.h"
#include "common/Vector2d.h"
#include "game/GameScreens.h"

#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

class Client;
class CommandInterface;
class GameModel;
class GameSave;
class GameView;
class Menu;
class Notification;
class SearchScreen;
class SaveFile;
class SaveRecord;
class Snapshot;
class ScreenController;
class Tool;

class GameController : public ClientListener
{
public:
	// The model draws into the window manager's surface, which must exist by now.
	explicit GameController(GameScreens screens = {});
	~GameController() override;
	GameController(const GameController&) = delete;
	GameController& operator=(const GameController&) = delete;

	// [SECTION] Input, in view coordinates. False: a script took the event, and the view must
	// not act on it.
	bool MouseMove(int x, int y, int dx, int dy);
	bool MouseDown(int x, int y, unsigned button);
	bool MouseUp(int x, int y, unsigned button);
	bool MouseWheel(int x, int y, int d);
	bool KeyPress(int key, int character, bool shift, bool ctrl, bool alt);
	bool KeyRelease(int key, int character, bool shift, bool ctrl, bool alt);

	// [SECTION] Per frame
	// After the view has drawn.
	void Tick();
	// From the view's tick: samples the pixel under the mouse and steps the Simulation.
	void Update();

	// [SECTION] Painting, with the tool of selection 0, 1 or 2 and the current brush. Points are
	// simulation pixels; the parts of a stroke outside the grid paint nothing.
	// Takes every point from the queue: the first as a point, each later one as a segment from
	// the one before.
	void DrawPoints(int selection, std::queue<ui::Point>& points);
	void DrawLine(int selection, ui::Point start, ui::Point end);
	void DrawRect(int selection, ui::Point corner1, ui::Point corner2);
	void DrawFill(int selection, ui::Point position);
	void ToolClick(int selection, ui::Point position);

	// [SECTION] Coordinates
	// The simulation pixel under a point of the view, through the zoom window when it lies
	// there; always inside the grid.
	ui::Point PointToSimulation(ui::Point point) const;
	// As PointToSimulation inside the simulation area; a point outside it stays where it is,
	// so that a stroke that leaves the grid can be cut at the edge.
	ui::Point StrokeToSimulation(ui::Point point) const;
	// The corner of the 4 x 4 cell.
	ui::Point NormaliseToCellGrid(ui::Point point) const;

	// [SECTION] Brush, zoom and grid
	void AdjustBrushSize(int delta, bool logarithmic, bool xAxis, bool yAxis);
	void ChangeBrush();
	void SetZoomEnabled(bool enabled);
	// Centres the scope on the point, and puts the window on the side away from it.
	void SetZoomPosition(ui::Point position);
	void AdjustZoomSize(int delta, bool logarithmic);
	void AdjustGridSize(int direction);

	// [SECTION] Switches
	void SetPaused();
	void SetPaused(bool paused);
	void SetDecoration();
	void SetDecoration(bool enabled);
	// One frame, then paused.
	void FrameStep();
	void ShowGravityGrid();
	void ToggleAHeat();
	void SwitchAir();
	void SwitchGravity();
	void InvertAir();
	void ResetAir();
	void ResetSpark();
	// preset: 0 to 10.
	void LoadRenderPreset(int preset);
	void SetToolStrength(float value);
	void SetActiveMenu(Menu* menu);
	void SetActiveTool(int selection, Tool* tool);
	void SetColour(ui::Colour colour);
	void SetActiveColourPreset(int preset);

	// [SECTION] HUD texts and parts
	// Empty for a number outside the table.
	std::string ElementName(int element) const;
	std::string WallName(int wall) const;
	GameView* GetView() const { return gameView; }
	GameModel* GetModel() const { return gameModel; }
	CommandInterface* GetCommandInterface() const { return commandInterface; }
	std::vector<Menu*> GetMenuList() const;

	// [SECTION] Saves and the end of the screen
	// Open a copy of the online save or local file (the model's SetSave, SetSaveFile), after
	// an undo point. A save that cannot be read shows the reader's error and changes nothing.
	void LoadSave(SaveRecord* save);
	void LoadSaveFile(SaveFile* file);
	// Closes the view when it is on top; the screen is done.
	void Exit();
	bool HasExited() const { return HasDone; }

	// [SECTION] The other screens (GameControllerScreens.cpp), saves, undo and votes
	// (GameControllerSaves.cpp), clipboard and stamps (GameControllerClipboard.cpp), the
	// install offer and notifications (GameControllerNotices.cpp)
	void OpenSearch();
	void OpenSavePreview(int saveID, int saveDate);
	void OpenSavePreview();
	void OpenLogin();
	void OpenTags();
	void OpenStamps();
	void OpenOptions();
	void OpenRenderOptions();
	void OpenColourPicker();
	void OpenElementSearch();
	void OpenLocalBrowse();
	void OpenLocalSaveWindow(bool asCurrent);
	void OpenSaveWindow();
	void SaveAsCurrent();
	void ShowConsole();
	void Install();
	void ReloadSim();
	void ClearSim();
	void CopyRegion(ui::Point corner1, ui::Point corner2);
	void CutRegion(ui::Point corner1, ui::Point corner2);
	void StampRegion(ui::Point corner1, ui::Point corner2);
	void LoadClipboard();
	void LoadStamp();
	void PlaceSave(ui::Point position);
	void TransformSave(matrix2d transform);
	void TranslateSave(ui::Point offset);
	void HistorySnapshot();
	void HistoryRestore();
	void Vote(int direction);
	void RemoveNotification(Notification* notification);

	// [SECTION] What the Client tells the game screen (GameControllerScreens.cpp)
	// The model takes a copy of the Client's signed-in user.
	void NotifyAuthUserChanged(Client* sender) override;

	// [SECTION] The Client's notices and the update (GameControllerNotices.cpp)
	void NotifyUpdateAvailable(Client* sender) override;
	void NotifyNewNotification(Client* sender, std::pair<std::string, std::string> notification) override;
	// Ends the game screen and starts the download of the offered update.
	void StartUpdate();

protected:
	// The area as a new save, or null when none can be made (GameControllerClipboard.cpp).
	virtual std::unique_ptr<GameSave> SaveRegion(ui::Point corner1, ui::Point corner2);

private:
	// The tool of the selection as the stroke's tool, with the model's strength; null when the
	// slot is empty or there is no brush.
	Tool* StrokeTool(int selection);
	void TellBrushChanged();
	// A sign under the released point may be a link to a save or a discussion
	// (GameControllerNotices.cpp).
	void FollowSignLink(ui::Point position);
	// Deletes the screens that have exited, at the end of every Update (GameControllerScreens.cpp).
	void ReapExitedScreens();
	// Shows the screen's window and keeps it in the field, deleting the one held before.
	void ShowScreen(ScreenController*& field, ScreenController* screen);
	// A save opened from the preview, with an error message when it cannot be loaded.
	void OpenPreviewedSave(SaveRecord* save);
	// Takes an undo point, then runs a load of the save (expanded first when collapsed) that
	// may throw: a save that cannot be read is not loaded, a throw brings the world back from
	// the undo point, and either shows the error's text under the title
	// (GameControllerSaves.cpp).
	bool LoadGuarded(const std::string& errorTitle, GameSave* save, const std::function<void()>& load);
	// The save ready to go into the world: expanded when it was collapsed. False (with the
	// reader's error shown under the title) when it cannot be read.
	bool ReadyToLoad(GameSave* save, const std::string& errorTitle);
	// A copy of the save, expanded, becomes the save to place (GameControllerClipboard.cpp).
	void PreparePlaceSave(GameSave* save);
	void MovePlaceSave(matrix2d transform, vector2d translate);
	// The undo point, or null when the Simulation could make none (GameControllerSaves.cpp).
	Snapshot* TakeUndoPoint();

	// [SECTION] Saving and opening local saves and stamps (SaveScreenCallbacks.cpp)
	// How the save dialogues, the save-file browser and the stamp browser hand back what the
	// user did.
	class LocalSaveCallback;
	class SaveUploadedCallback;
	class LocalSaveOpenCallback;
	class StampsCallback;
	// The whole simulation as a save, with the running modes as its flags; null when the
	// Simulation could not make one.
	std::unique_ptr<GameSave> CurrentSimulationSave() const;
	// The save to the server dialogue over the record, which gets the current simulation.
	void OpenServerSave(SaveRecord save, bool uploadNow);
	// Writes the simulation over the open local file, saying so when it cannot.
	void WriteOpenSaveFile();
	// Puts the stamp the browser chose into paste mode (and maybe to the front of the list).
	void TakeChosenStamp();

	bool firstTick = true;
	GameView* gameView;                           // owned
	GameModel* gameModel;                         // owned
	CommandInterface* commandInterface = nullptr; // owned
	GameScreens screens;
	// The online save browser, kept with its state between openings until it gave a save.
	SearchScreen* search = nullptr;
	class SearchCallback;
	void ReapSearch();
	// The online screens, owned; null while none is open. The tag editor stays until the next
	// one replaces it.
	ScreenController* loginWindow = nullptr;
	ScreenController* activePreview = nullptr;
	ScreenController* tagsWindow = nullptr;
	ScreenController* console = nullptr; // owned; made on the first request and kept
	// The render options and the simulation options, owned; null when none is held. The
	// render options go once they have exited, the simulation options at the next opening.
	ScreenController* renderOptions = nullptr;
	ScreenController* options = nullptr;
	// The stamp browser (a StampBrowserScreen), owned; null while none is open.
	ScreenController* localBrowser = nullptr;
	bool HasDone = false;
};
