// The simulation options' model: each setting read from and written to where it lives.
#include "screens/options/OptionsModel.h"
#include "screens/options/OptionsView.h"

#include "client/online/Client.h"
#include "game/GameModel.h"
#include "interface/WindowManager.h"
#include "simulation/AirField.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"

namespace
{

// Reads and writes each option in the object that holds it and keeps no copy of its own.
// Simulation settings go through a pointer taken at construction, the edge mode through the game
// model, and window settings to the window manager and the client's preferences. Each setter
// writes first and notifies last, so that the views read the new state back through the getters.
ui::WindowManager& Manager()
{
	return Singleton<ui::WindowManager>::Instance();
}

Client& TheClient()
{
	return Singleton<Client>::Instance();
}

} // namespace

// The simulation is fetched once, so the game model must keep the same one for as long as this
// model is used.
OptionsModel::OptionsModel(GameModel* gameModel) : gameModel(gameModel), sim(gameModel->GetSimulation()) {}

void OptionsModel::AddObserver(OptionsView* view)
{
	observers.push_back(view);
	view->NotifySettingsChanged(this);
}

void OptionsModel::NotifySettingsChanged()
{
	for (OptionsView* view : observers)
		view->NotifySettingsChanged(this);
}

bool OptionsModel::GetHeatSimulation() const
{
	return !sim->legacyHeat;
}

void OptionsModel::SetHeatSimulation(bool enabled)
{
	// The stored flag has the opposite sense: true is stored as 0, which GetHeatSimulation turns
	// back into true.
	sim->legacyHeat = enabled ? 0 : 1;
	NotifySettingsChanged();
}

bool OptionsModel::GetAmbientHeatSimulation() const
{
	return sim->ambientHeat != 0;
}

void OptionsModel::SetAmbientHeatSimulation(bool enabled)
{
	sim->ambientHeat = enabled ? 1 : 0;
	NotifySettingsChanged();
}

bool OptionsModel::GetNewtonianGravity() const
{
	return sim->gravity->enabled;
}

void OptionsModel::SetNewtonianGravity(bool enabled)
{
	// The call is made even when the field is already in the wanted state. The views then read the
	// field's own enabled flag, not the argument.
	if (enabled)
		sim->gravity->Start();
	else
		sim->gravity->Stop();
	NotifySettingsChanged();
}

bool OptionsModel::GetWaterEqualisation() const
{
	return sim->waterEqualisation != 0;
}

void OptionsModel::SetWaterEqualisation(bool enabled)
{
	sim->waterEqualisation = enabled ? 1 : 0;
	NotifySettingsChanged();
}

int OptionsModel::GetAirMode() const
{
	return sim->air->airMode;
}

void OptionsModel::SetAirMode(int mode)
{
	// Stored as given, without a range check; the view's drop-down offers 0 to 4.
	sim->air->airMode = mode;
	NotifySettingsChanged();
}

int OptionsModel::GetGravityMode() const
{
	return sim->gravityMode;
}

void OptionsModel::SetGravityMode(int mode)
{
	sim->gravityMode = mode;
	NotifySettingsChanged();
}

int OptionsModel::GetEdgeMode() const
{
	return gameModel->GetEdgeMode();
}

void OptionsModel::SetEdgeMode(int mode)
{
	gameModel->SetEdgeMode(mode);
	NotifySettingsChanged();
}

bool OptionsModel::GetScale() const
{
	// A scale other than 2 counts as not large.
	return Manager().Scale == 2;
}

void OptionsModel::SetScale(bool large)
{
	// One local feeds both the manager and the preference, so the two agree: true gives 2, false
	// gives 1.
	int scale = large ? 2 : 1;
	Manager().Scale = scale;
	TheClient().SetPref("Scale", scale);
	NotifySettingsChanged();
}

bool OptionsModel::GetFullscreen() const
{
	return Manager().Fullscreen;
}

void OptionsModel::SetFullscreen(bool fullscreen)
{
	Manager().Fullscreen = fullscreen;
	TheClient().SetPref("Fullscreen", fullscreen);
	NotifySettingsChanged();
}

bool OptionsModel::GetFastQuit() const
{
	return Manager().FastQuit;
}

void OptionsModel::SetFastQuit(bool fastQuit)
{
	Manager().FastQuit = fastQuit;
	TheClient().SetPref("FastQuit", fastQuit);
	NotifySettingsChanged();
}
