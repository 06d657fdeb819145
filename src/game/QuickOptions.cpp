/*
 * Connects the column's buttons to the settings they switch. For the toggles, perform changes a
 * setting in the model, its renderer or its simulation, and GetToggle asks for the current state,
 * so the options hold no copy that could go stale when a setting is changed elsewhere. The console
 * option has no state and only runs the function it was given.
 */
#include "game/QuickOptions.h"

#include "game/GameModel.h"
#include "graphics/renderer/Renderer.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"

SandEffectOption::SandEffectOption(GameModel* model) : QuickOption("P", "Sand effect", model) {}

void SandEffectOption::perform()
{
	Simulation* sim = model->GetSimulation();
	sim->sandEffect = !sim->sandEffect;
}

bool SandEffectOption::GetToggle()
{
	return model->GetSimulation()->sandEffect;
}

DrawGravOption::DrawGravOption(GameModel* model) : QuickOption("G", "Draw gravity field", model) {}

void DrawGravOption::perform()
{
	// The flag itself, not ShowGravityGrid: the view tells the listeners after perform.
	Renderer* renderer = model->GetRenderer();
	renderer->gravityFieldEnabled = !renderer->gravityFieldEnabled;
	// The flag is read after the flip, so the tip names the new state.
	model->SetInfoTip(renderer->gravityFieldEnabled ? "Gravity Grid: On" : "Gravity Grid: Off");
}

bool DrawGravOption::GetToggle()
{
	return model->GetGravityGrid();
}

DecorationsOption::DecorationsOption(GameModel* model) : QuickOption("D", "Draw decorations", model) {}

void DecorationsOption::perform()
{
	model->SetDecoration(!model->GetDecoration());
}

bool DecorationsOption::GetToggle()
{
	return model->GetDecoration();
}

NGravityOption::NGravityOption(GameModel* model) : QuickOption("N", "Newtonian Gravity", model) {}

void NGravityOption::perform()
{
	GravityField* gravity = model->GetSimulation()->gravity;
	// Gravity is switched through Start and Stop rather than by writing the flag. The flag is read
	// once, before either call, to choose both the call and its tip.
	if (gravity->enabled)
	{
		gravity->Stop();
		model->SetInfoTip("Newtonian Gravity: Off");
	}
	else
	{
		gravity->Start();
		model->SetInfoTip("Newtonian Gravity: On");
	}
}

bool NGravityOption::GetToggle()
{
	return model->GetSimulation()->gravity->enabled;
}

AHeatOption::AHeatOption(GameModel* model) : QuickOption("A", "Ambient heat", model) {}

void AHeatOption::perform()
{
	model->SetAHeatEnable(!model->GetAHeatEnable());
}

bool AHeatOption::GetToggle()
{
	return model->GetAHeatEnable();
}

ConsoleShowOption::ConsoleShowOption(GameModel* model, std::function<void()> showConsole)
    : QuickOption("C", "Show Console", model), showConsole(std::move(showConsole))
{
}

void ConsoleShowOption::perform()
{
	// Calling an empty std::function throws, so an option made without one does nothing.
	if (showConsole)
		showConsole();
}
