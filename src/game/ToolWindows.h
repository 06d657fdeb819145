#pragma once
// The property and sign tools open dialogs of the game screen's window layer, which sits
// above the model and its tools. That layer hands the model these openers
// (GameModel::SetToolWindows); the tools keep a pointer to the model's table, so that a
// rebuild of the menus keeps them. An opener left empty opens nothing (the headless model).

#include "common/Point.h"

#include <functional>

class PropertyTool;
class SignTool;
class Simulation;

struct ToolWindows
{
	// The property dialog for the particle at the position.
	std::function<void(PropertyTool* tool, Simulation* sim, ui::Point position)> openPropertyWindow;
	// The sign dialog for sign number signID of the simulation, or for a new sign at the
	// position when signID is -1.
	std::function<void(SignTool* tool, Simulation* sim, int signID, ui::Point position)> openSignWindow;
};
