#pragma once
// Paints wall type toolID on the cells under a stroke. A straight line started on a fan sets
// the velocity of the whole connected fan instead of drawing.

#include "game/Tool.h"

class WallTool : public Tool
{
public:
	WallTool(int toolID, std::string name, std::string description, int red, int green, int blue,
	         std::string identifier, IconFunction texture = nullptr);

	void Draw(Simulation* sim, Brush* brush, ui::Point position) override;
	void DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool dragging) override;
	void DrawRect(Simulation* sim, Brush* brush, ui::Point corner1, ui::Point corner2) override;
	// Every wall but STREAMLINE, which is never flood-filled.
	void DrawFill(Simulation* sim, Brush* brush, ui::Point position) override;

private:
	void SetFanVelocity(Simulation* sim, ui::Point start, ui::Point end);
};
