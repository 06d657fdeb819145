#pragma once
// Opens the property dialog for the clicked point, which sets one particle field over the
// connected particles of one element there.

#include "game/Tool.h"

struct ToolWindows;

class PropertyTool : public Tool
{
public:
	// windows: the model's openers, not owned.
	explicit PropertyTool(const ToolWindows* windows);

	void Click(Simulation* sim, Brush* brush, ui::Point position) override;

private:
	const ToolWindows* windows;
};
