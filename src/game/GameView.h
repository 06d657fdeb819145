#pragma once
// The window of the game screen, covering the whole surface: the simulation area, the bottom
// bar of buttons, the right-hand column of quick options and menus, the row of tools above the
// bar, the decoration colour row and the notification buttons. It observes the game model and
// rebuilds or restyles its buttons when told; every button and every input event goes to the
// game controller first.
//
// GameView.cpp builds the buttons and answers the model's notifications; GameViewInput.cpp
// handles keys, the mouse and the tick (drawing modes, selections, zoom, snapping);
// GameViewDrawing.cpp draws each frame (the simulation, cursor, overlays, HUD, log, tips and
// the introduction) and writes screenshots and recorded frames.

#include "common/Point.h"
#include "game/GameModelObserver.h"
#include "interface/Window.h"
#include "simulation/SimulationSample.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <queue>
#include <string>
#include <vector>

class Brush;
class GameController;
class Menu;
class QuickOptionListener;
class Renderer;
class SplitButton;
class Thumbnail;
class ToolButton;

namespace ui
{
class Button;
}

class GameView : public ui::Window, public GameModelObserver
{
public:
	// Selection modes: what a press and a drag over the simulation do while one is active.
	enum SelectMode : int
	{
		SelectNone = 0,
		SelectStamp = 1,
		SelectCopy = 2,
		SelectCut = 3,
		SelectPlace = 4,
	};
	// Drawing modes, chosen by the left modifiers.
	enum DrawMode : int
	{
		ModePoints = 0, // free drawing
		ModeLine = 1,
		ModeRect = 2,
		ModeFill = 3,
	};

	GameView();
	~GameView() override;

	// The receiver of every action and event; set once, before the model is observed.
	void AttachController(GameController* gameController) { controller = gameController; }
	GameController* GetController() const { return controller; }
	// Ctrl changes what the search and save buttons do.
	bool IsCtrlHeld() const { return ctrlHeld; }

	// [SECTION] Window operations (GameViewInput.cpp, GameViewDrawing.cpp)
	void ToolTip(ui::Component* sender, ui::Point position, std::string text) override;
	void DoDraw() override;
	void DoMouseMove(int x, int y, int dx, int dy) override;
	void DoMouseDown(int x, int y, unsigned button) override;
	void DoMouseUp(int x, int y, unsigned button) override;
	void DoMouseWheel(int x, int y, int delta) override;
	void DoKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;
	void DoKeyRelease(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnTick(float dt) override;
	void OnDraw() override;
	void OnBlur() override;
	void OnMouseMove(int x, int y, int dx, int dy) override;
	void OnMouseDown(int x, int y, unsigned button) override;
	void OnMouseUp(int x, int y, unsigned button) override;
	void OnMouseWheel(int x, int y, int delta) override;
	void OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnKeyRelease(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;
	// Alt-snapped ends of a straight line and of a rectangle's second corner.
	virtual ui::Point lineSnap(ui::Point start, ui::Point end);
	virtual ui::Point rectSnap(ui::Point start, ui::Point end);

	// [SECTION] For the controller
	ui::Point GetMousePosition() const { return simulationMouse; }
	void SetSample(SimulationSample newSample) { sample = newSample; }
	void ToggleDebugOverlay();
	void BeginStampSelection();
	// Any selection mode, placing a save included.
	bool IsSelecting() const { return selectMode != SelectNone; }
	void ExitPrompt();
	// Stops recording at once, or asks before starting.
	void record();

	// [SECTION] The model's notifications (GameView.cpp)
	void NotifyActiveToolsChanged(GameModel* model) override;
	void NotifyBrushChanged(GameModel* model) override;
	void NotifyColourActivePresetChanged(GameModel* model) override;
	void NotifyColourPresetsChanged(GameModel* model) override;
	void NotifyColourSelectorColourChanged(GameModel* model) override;
	void NotifyColourSelectorVisibilityChanged(GameModel* model) override;
	void NotifyInfoTipChanged(GameModel* model) override;
	void NotifyLastToolChanged(GameModel* model) override;
	void NotifyLogChanged(GameModel* model, std::string line) override;
	void NotifyMenuListChanged(GameModel* model) override;
	void NotifyNotificationsChanged(GameModel* model) override;
	void NotifyPausedChanged(GameModel* model) override;
	void NotifyPlaceSaveChanged(GameModel* model) override;
	void NotifyQuickOptionsChanged(GameModel* model) override;
	void NotifyRendererChanged(GameModel* model) override;
	void NotifySaveChanged(GameModel* model) override;
	void NotifyToolListChanged(GameModel* model) override;
	void NotifyUserChanged(GameModel* model) override;
	void NotifyZoomChanged(GameModel* model) override;

	// [SECTION] State the tests read
	int GetDrawMode() const { return drawMode; }
	int GetSelectMode() const { return selectMode; }
	bool GetShowHud() const { return showHud; }
	bool GetShowDebug() const { return showDebug; }
	bool GetRecording() const { return recording; }
	bool GetZoomFixed() const { return zoomFixed; }
	int GetIntroCountdown() const { return introCountdown; }
	int GetScreenshotCounter() const { return screenshotCounter; }
	int GetFrameCounter() const { return frameCounter; }
	std::string GetInfoTip() const { return infoTip; }
	const std::vector<ui::Button*>& GetMenuButtons() const { return menuButtons; }
	const std::vector<ui::Button*>& GetQuickOptionButtons() const { return quickOptionButtons; }
	const std::vector<ToolButton*>& GetToolButtons() const { return toolButtons; }
	const std::vector<ToolButton*>& GetColourPresetButtons() const { return colourPresetButtons; }
	const std::vector<ui::Button*>& GetNotificationButtons() const { return notificationButtons; }
	ui::Button* GetToolScrollBar() const { return toolScrollBar; }
	ui::Button* GetColourPickerButton() const { return colourPickerButton; }
	SplitButton* GetSaveButton() const { return saveButton; }
	ui::Button* GetPauseButton() const { return pauseButton; }
	ui::Button* GetSearchButton() const { return searchButton; }
	ui::Button* GetUpVoteButton() const { return upVoteButton; }
	ui::Button* GetDownVoteButton() const { return downVoteButton; }
	ui::Button* GetTagsButton() const { return tagsButton; }
	ui::Button* GetLoginButton() const { return loginButton; }
	ui::Button* GetReloadButton() const { return reloadButton; }

private:
	class MenuAction;
	class OptionAction;
	class OptionListener;
	class ToolAction;

	// [SECTION] Helpers (GameView.cpp)
	// Takes every button of the list out of the window and deletes it.
	template <typename ButtonType> void DeleteButtons(std::vector<ButtonType*>& buttons);
	// The bottom bar's search and save buttons, white while Ctrl is held.
	void StyleCtrlButtons(bool ctrl);
	// Tool row scrolling after a mouse move to x, y (screen pixels).
	void ScrollToolRow(int x, int y);
	// The simulation point under a point of the view.
	ui::Point ToSimulation(ui::Point point) const;
	// The same for a point of a free stroke, kept outside the grid when it lies there.
	ui::Point ToStroke(ui::Point point) const;
	bool InSimulationArea(ui::Point point) const;
	// The zoom window is shown and follows the mouse.
	bool ZoomFollowing() const { return zoomEnabled && !zoomFixed; }

	// [SECTION] Helpers (GameViewInput.cpp)
	// A modifier pressed outside a stroke starts its mode at the mouse.
	void ChooseModifierMode(int mode);
	void PressShift(bool ctrl);
	void PressCtrl(bool shift);
	void ReleaseCtrl();
	void ReleaseShift();
	void BeginAreaSelection(int mode, const char* text);
	bool PlacementKey(int key, bool shift);

	// [SECTION] Helpers (GameViewDrawing.cpp)
	void DrawBrushCursor();
	void DrawPlacement();
	void DrawAreaSelection();
	void WriteCaptures();
	void DrawLog();
	void DrawHud();
	void DrawTips();
	// The top-left corner where the placed save goes for the mouse at point.
	ui::Point PlacementCorner(ui::Point point, bool cellAligned) const;

	// [SECTION] Parts of the window
	GameController* controller = nullptr;
	Renderer* renderer = nullptr;
	Brush* activeBrush = nullptr;
	ui::Button* searchButton;
	ui::Button* reloadButton;
	SplitButton* saveButton;
	ui::Button* upVoteButton;
	ui::Button* downVoteButton;
	ui::Button* tagsButton;
	ui::Button* clearButton;
	ui::Button* loginButton;
	ui::Button* simulationOptionsButton;
	ui::Button* renderOptionsButton;
	ui::Button* pauseButton;
	ui::Button* colourPickerButton; // owned; in the window only while the colour row shows
	ui::Button* toolScrollBar;
	std::vector<ui::Button*> quickOptionButtons;
	std::vector<std::unique_ptr<QuickOptionListener>> quickOptionListeners;
	std::vector<ui::Button*> menuButtons;
	std::vector<ToolButton*> toolButtons;
	std::vector<ui::Button*> notificationButtons;
	std::vector<ToolButton*> colourPresetButtons; // owned; in the window only while the row shows
	int saveKind = 0;                             // 0 nothing open, 1 an online save, 2 a local file
	Menu* lastMenu = nullptr;
	int toolScrollOffset = 0;

	// [SECTION] Input and drawing state
	int drawMode = ModePoints;
	bool mouseDrawing = false;
	int drawSelection = 0;
	ui::Point lineStart{0, 0};
	bool resetDrawModeOnRelease = false;
	std::queue<ui::Point> pointQueue;
	bool shiftHeld = false;
	bool ctrlHeld = false;
	bool snapHeld = false;
	bool altClickHeld = false;
	bool zoomEnabled = false;
	bool zoomFixed = false;
	int selectMode = SelectNone;
	ui::Point selectStart{0, 0};
	ui::Point selectEnd{0, 0};
	std::unique_ptr<Thumbnail> placePreview;
	ui::Point screenMouse{0, 0};
	ui::Point simulationMouse{0, 0};
	bool showHud = true;
	bool showDebug = false;
	bool cellAlignedBrush = false;
	int introCountdown = 2048;
	std::string introText;
	std::string infoTip;
	int infoTipCountdown = 0;
	std::string toolTip;
	ui::Point toolTipPosition{-1, -1};
	int toolTipCountdown = 0;
	std::string buttonTip;
	int buttonTipCountdown = 0;
	std::deque<std::string> logLines;
	float logFade = 0;
	SimulationSample sample;
	bool screenshotRequested = false;
	int screenshotCounter = 0;
	bool recording = false;
	int frameCounter = 0;
};
