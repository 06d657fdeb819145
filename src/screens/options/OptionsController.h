#pragma once
// The "Simulation Options" dialogue, opened from the game screen's simulation options button.
// Every change takes effect at once; there is no cancel, and OK, Enter, Escape and a press
// outside all close it. The opener shows the view and deletes the controller once HasExited
// is set.

#include "interface/ScreenController.h"

#include <memory>

class ControllerCallback;
class GameModel;
class OptionsModel;
class OptionsView;

class OptionsController : public ScreenController
{
public:
	// Takes the callback (may be null); the game model stays the opener's.
	OptionsController(GameModel* gameModel, ControllerCallback* callback);
	// Takes the view off the screen when it is on top.
	~OptionsController() override;
	OptionsController(const OptionsController&) = delete;
	OptionsController& operator=(const OptionsController&) = delete;

	OptionsView* GetView() const { return view.get(); }
	ui::Window* GetWindow() const override;
	// Takes the view off the screen when it is on top and tells the callback.
	void Exit();

	void SetHeatSimulation(bool enabled);
	void SetAmbientHeatSimulation(bool enabled);
	void SetNewtonianGravity(bool enabled);
	void SetWaterEqualisation(bool enabled);
	void SetAirMode(int mode);
	void SetGravityMode(int mode);
	void SetEdgeMode(int mode);
	void SetFullscreen(bool fullscreen);
	void SetFastQuit(bool fastQuit);
	// Scale 2 only where the desktop holds twice the window; otherwise an error, and scale 1.
	void SetScale(bool large);

private:
	void CloseViewIfOnTop();

	GameModel* gameModel; // not owned
	std::unique_ptr<OptionsView> view;
	std::unique_ptr<OptionsModel> model;
	std::unique_ptr<ControllerCallback> callback;
};
