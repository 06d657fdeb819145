#pragma once
// Changes the decoration colour of the particles under a stroke in one blend mode (the
// Simulation's DecorationMode). The model copies the colour selector's colour into every
// decoration tool.

#include "common/Colour.h"
#include "game/Tool.h"

class DecorationTool : public Tool
{
public:
	DecorationTool(int decoMode, std::string name, std::string description, std::string identifier);

	void Draw(Simulation* sim, Brush* brush, ui::Point position) override;
	void DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool dragging) override;
	void DrawRect(Simulation* sim, Brush* brush, ui::Point corner1, ui::Point corner2) override;

	int GetDecoMode() const { return decoMode; }
	ui::Colour GetColour() const { return colour; }
	void SetColour(ui::Colour value) { colour = value; }

private:
	int decoMode;
	ui::Colour colour = ui::Colour(0, 0, 0, 0); // until the model hands over the selector's
};
