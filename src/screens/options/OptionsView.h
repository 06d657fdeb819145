#pragma once
// The "Simulation Options" window: four checkboxes of simulation settings with their hints,
// three drop-downs (air, gravity and edge modes), the three window settings and OK, which is
// both the okay and the cancel button.

#include "interface/Window.h"

class OptionsController;
class OptionsModel;

namespace ui
{
class Checkbox;
class DropDown;
} // namespace ui

class OptionsView : public ui::Window
{
public:
	class HeatSimulationAction;
	class AmbientHeatSimulationAction;
	class NewtonianGravityAction;
	class WaterEqualisationAction;
	class ScaleAction;
	class FullscreenAction;
	class FastQuitAction;
	class AirModeChanged;
	class GravityModeChanged;
	class EdgeModeChanged;
	class CloseAction;

	OptionsView();

	void AttachController(OptionsController* c) { controller = c; }
	OptionsController* GetController() const { return controller; }
	// Every checkbox and drop-down shows the model's setting.
	void NotifySettingsChanged(OptionsModel* model);

	void OnDraw() override;
	// Any way of leaving, a press outside included, closes the dialogue with the changes kept.
	void OnTryExit(ExitMethod method) override;

	ui::Checkbox* heatSimulation;
	ui::Checkbox* ambientHeatSimulation;
	ui::Checkbox* newtonianGravity;
	ui::Checkbox* waterEqualisation;
	ui::Checkbox* scale;
	ui::Checkbox* fullscreen;
	ui::Checkbox* fastQuit;
	ui::DropDown* airMode;
	ui::DropDown* gravityMode;
	ui::DropDown* edgeMode;

private:
	OptionsController* controller = nullptr;
};
