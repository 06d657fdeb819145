/*
 * Turns tool calls into new particles in the simulation. The element and Game-of-Life tools work
 * out one integer, with the element in the low 8 bits and any extra data above, and hand it to
 * shared paint helpers. The element tools get it through a virtual call, so a derived tool changes
 * what is painted by overriding one method. Lightning goes its own way: it creates one particle
 * and writes its life and temperature directly.
 */
#include "game/ElementTools.h"

#include "simulation/Brush.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <algorithm>

namespace
{

// The fills spread over the connected region of the same particle type and wall, unrestricted.
constexpr int NO_RESTRICTION = -1;

// Without a brush the sum is 0, so coil size and bolt life still get a value.
int RadiusSum(Brush* brush)
{
	if (!brush)
		return 0;
	ui::Point radius = brush->GetRadius();
	return radius.X + radius.Y;
}

// Every painting operation with one value, shared by the element and Game-of-Life tools.
void PaintPoint(Simulation* sim, Brush* brush, ui::Point position, int value)
{
	sim->CreateParticlesWithBrush(position.X, position.Y, value, brush);
}

void PaintLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, int value)
{
	sim->CreateParticleLine(start.X, start.Y, end.X, end.Y, value, brush);
}

void PaintBox(Simulation* sim, ui::Point corner1, ui::Point corner2, int value)
{
	sim->CreateParticleBox(corner1.X, corner1.Y, corner2.X, corner2.Y, value, 0);
}

void PaintFill(Simulation* sim, ui::Point position, int value)
{
	sim->FloodParticles(position.X, position.Y, value, NO_RESTRICTION, NO_RESTRICTION, 0);
}

} // namespace

// [SECTION] Elements

int ElementTool::PaintValue(Brush*) const
{
	return toolID;
}

void ElementTool::Draw(Simulation* sim, Brush* brush, ui::Point position)
{
	PaintPoint(sim, brush, position, PaintValue(brush));
}

void ElementTool::DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool)
{
	PaintLine(sim, brush, start, end, PaintValue(brush));
}

void ElementTool::DrawRect(Simulation* sim, Brush* brush, ui::Point corner1, ui::Point corner2)
{
	PaintBox(sim, corner1, corner2, PaintValue(brush));
}

void ElementTool::DrawFill(Simulation* sim, Brush* brush, ui::Point position)
{
	PaintFill(sim, position, PaintValue(brush));
}

void PlopTool::Click(Simulation* sim, Brush*, ui::Point position)
{
	sim->CreateParticle(CREATE_WHERE_MOVABLE, position.X, position.Y, toolID);
}

int Element_TESC_Tool::PaintValue(Brush* brush) const
{
	// Radii 4 and 4 give 8 * 4 + 7 = 39, stored above the element number; without a brush the size
	// is 7.
	return toolID | ((RadiusSum(brush) * 4 + 7) << 8);
}

// [SECTION] Lightning

void Element_LIGH_Tool::Draw(Simulation* sim, Brush* brush, ui::Point position)
{
	if (sim->frameCount < nextUse)
		return;
	int i = sim->CreateParticle(CREATE_BY_BRUSH, position.X, position.Y, toolID);
	// No particle was made. Returning before nextUse is set lets the next call try again at once.
	if (i < 0)
		return;
	// Radii 10 and 10 give life 20, temperature 3000 and a pause of 5 frames; at the cap of 55
	// they are 8250 and 13.
	int life = std::min(RadiusSum(brush), 55);
	sim->particles[i].life = life;
	sim->particles[i].temp = float(life * 150);
	nextUse = life / 4 + sim->frameCount;
}

// [SECTION] Game of Life

int GolTool::PaintValue() const
{
	return (toolID << 8) | PT_LIFE;
}

void GolTool::Draw(Simulation* sim, Brush* brush, ui::Point position)
{
	PaintPoint(sim, brush, position, PaintValue());
}

void GolTool::DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool)
{
	PaintLine(sim, brush, start, end, PaintValue());
}

void GolTool::DrawRect(Simulation* sim, Brush*, ui::Point corner1, ui::Point corner2)
{
	PaintBox(sim, corner1, corner2, PaintValue());
}

void GolTool::DrawFill(Simulation* sim, Brush*, ui::Point position)
{
	PaintFill(sim, position, PaintValue());
}
