/*
 * Hands decoration strokes to the simulation, which does the colouring. Each stroke passes on its
 * coordinates, the four channels of the stored colour and the tool's blend mode. The colour has to
 * be set before a stroke, as all its channels start at zero.
 */
#include "game/DecorationTool.h"

#include "simulation/Simulation.h"

DecorationTool::DecorationTool(int decoMode, std::string name, std::string description, std::string identifier)
    : Tool(0, std::move(name), std::move(description), 0, 0, 0, std::move(identifier)), decoMode(decoMode)
{
}

void DecorationTool::Draw(Simulation* sim, Brush* brush, ui::Point position)
{
	sim->ApplyDecorationBrush(position.X, position.Y, colour.Red, colour.Green, colour.Blue, colour.Alpha, decoMode,
	                          brush);
}

void DecorationTool::DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool)
{
	sim->ApplyDecorationLine(start.X, start.Y, end.X, end.Y, colour.Red, colour.Green, colour.Blue, colour.Alpha,
	                         decoMode, brush);
}

// The box takes no brush, so the brush's shape and radius play no part.
void DecorationTool::DrawRect(Simulation* sim, Brush*, ui::Point corner1, ui::Point corner2)
{
	sim->ApplyDecorationBox(corner1.X, corner1.Y, corner2.X, corner2.Y, colour.Red, colour.Green, colour.Blue,
	                        colour.Alpha, decoMode);
}
