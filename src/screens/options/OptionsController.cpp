// The simulation options' controller: builds the dialogue, passes its changes on and checks
// the desktop before doubling the window.
#include "screens/options/OptionsController.h"
#include "screens/options/OptionsModel.h"
#include "screens/options/OptionsView.h"

#include "interface/ControllerCallback.h"
#include "interface/ErrorMessage.h"
#include "interface/WindowManager.h"

// Creates the options view and model for one game model and stands between them. A control's
// action calls a setter here, the model writes the setting and notifies the view, and the view
// shows the stored values again; large scale alone is checked first. The view is registered before
// it gets its controller, so the first settings update reaches it while its controller is still
// null.
OptionsController::OptionsController(GameModel* gameModel, ControllerCallback* callback)
    : gameModel(gameModel), view(std::make_unique<OptionsView>()), model(std::make_unique<OptionsModel>(gameModel)),
      callback(callback)
{
	model->AddObserver(view.get());
	view->AttachController(this);
}

OptionsController::~OptionsController()
{
	CloseViewIfOnTop();
	// The model holds a plain pointer to the view, so it goes first.
	model.reset();
	view.reset();
	callback.reset();
}

void OptionsController::CloseViewIfOnTop()
{
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	// CloseWindow is not told which window to close, so this check protects one opened over the
	// dialogue.
	if (manager.GetTopWindow() == view.get())
		manager.CloseWindow();
}

ui::Window* OptionsController::GetWindow() const
{
	return view.get();
}

void OptionsController::Exit()
{
	CloseViewIfOnTop();
	if (callback)
		callback->ControllerExit();
	HasExited = true;
}

void OptionsController::SetHeatSimulation(bool enabled)
{
	model->SetHeatSimulation(enabled);
}

void OptionsController::SetAmbientHeatSimulation(bool enabled)
{
	model->SetAmbientHeatSimulation(enabled);
}

void OptionsController::SetNewtonianGravity(bool enabled)
{
	model->SetNewtonianGravity(enabled);
}

void OptionsController::SetWaterEqualisation(bool enabled)
{
	model->SetWaterEqualisation(enabled);
}

void OptionsController::SetAirMode(int mode)
{
	model->SetAirMode(mode);
}

void OptionsController::SetGravityMode(int mode)
{
	model->SetGravityMode(mode);
}

void OptionsController::SetEdgeMode(int mode)
{
	model->SetEdgeMode(mode);
}

void OptionsController::SetFullscreen(bool fullscreen)
{
	model->SetFullscreen(fullscreen);
}

void OptionsController::SetFastQuit(bool fastQuit)
{
	model->SetFastQuit(fastQuit);
}

void OptionsController::SetScale(bool large)
{
	if (!large)
	{
		model->SetScale(false);
		return;
	}
	const ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	// Both directions must fit, and an exact fit is enough: a 600 by 400 window, for instance,
	// needs at least 1200 by 800.
	if (manager.MaxWidth >= 2 * manager.Width && manager.MaxHeight >= 2 * manager.Height)
		model->SetScale(true);
	else
	{
		new ErrorMessage("Screen resolution error", "Your screen size is too small to use this scale mode.");
		// Storing false also notifies the view, which clears the tick the user has just set.
		model->SetScale(false);
	}
}
