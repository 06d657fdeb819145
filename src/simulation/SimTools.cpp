// The six simulation tools and the Simulation's ways of applying them: at a pixel, over a box,
// with a brush and along a line.
//
// [SECTION] Tools
// [SECTION] Applying tools

#include "simulation/SimTools.h"

#include "common/MathUtil.h"
#include "simulation/Brush.h"
#include "simulation/Simulation.h"
#include "simulation/StrokeShapes.h"

#include <algorithm>
#include <utility>

namespace {

// The cell of a pixel, or false outside the grid (scripts may call a tool anywhere).
bool CellOf(int x, int y, int& cx, int& cy)
{
	// The range test comes before the division because C++ division rounds toward zero: with cells
	// wider than one pixel, x = -1 would otherwise pass as cell 0.
	if (x < 0 || x >= XRES || y < 0 || y >= YRES)
		return false;
	cx = x / CELL;
	cy = y / CELL;
	return true;
}

// Change of pressure or gravity mass per unit of strength, so strength 10 moves a cell by 0.3. It
// applies per pixel: a brush covering four pixels of one cell changes that cell four times.
constexpr float AIR_PER_STRENGTH = 0.03f;

} // namespace

// [SECTION] Tools

SimTool::SimTool()
	: Identifier("DEFAULT_TOOL_INVALID"), Name(""), Colour(0xFFFFFF), Description("NULL Tool, does NOTHING")
{
}

// The base tool does nothing and returns 0; the derived tools return 1 once they have changed
// something.
int SimTool::Perform(Simulation*, Particle*, int, int, float)
{
	return 0;
}

Tool_Heat::Tool_Heat()
{
	Identifier = "DEFAULT_TOOL_HEAT";
	Name = "HEAT";
	Colour = 0xFFDD00;
	Description = "Heats particles";
}

int Tool_Heat::Perform(Simulation*, Particle* particle, int, int, float strength)
{
	// ApplyTool passes null for an empty pixel, which has nothing to heat.
	if (!particle)
		return 0;
	// The clamp keeps repeated strokes within the temperature limits; a negative strength cools.
	particle->temp = ClampFloat(particle->temp + strength, MIN_TEMP, MAX_TEMP);
	return 1;
}

Tool_Cool::Tool_Cool()
{
	Identifier = "DEFAULT_TOOL_COOL";
	Name = "COOL";
	Colour = 0x00DDFF;
	Description = "Cools particles";
}

int Tool_Cool::Perform(Simulation*, Particle* particle, int, int, float strength)
{
	if (!particle)
		return 0;
	particle->temp = ClampFloat(particle->temp - strength, MIN_TEMP, MAX_TEMP);
	return 1;
}

Tool_Vac::Tool_Vac()
{
	Identifier = "DEFAULT_TOOL_VAC";
	Name = "VAC";
	Colour = 0x303030;
	Description = "Removes air pressure";
}

int Tool_Vac::Perform(Simulation* sim, Particle*, int x, int y, float strength)
{
	int cx, cy;
	if (!CellOf(x, y, cx, cy))
		return 0;
	// At strength 10 a pressure of 1.0 falls to 0.7; repeated use stops at -256.
	sim->airPressure[cy][cx] = ClampFloat(sim->airPressure[cy][cx] - strength * AIR_PER_STRENGTH, -256.0f, 256.0f);
	return 1;
}

Tool_Air::Tool_Air()
{
	Identifier = "DEFAULT_TOOL_AIR";
	Name = "AIR";
	Colour = 0xFFFFFF;
	Description = "Creates air pressure";
}

int Tool_Air::Perform(Simulation* sim, Particle*, int x, int y, float strength)
{
	int cx, cy;
	if (!CellOf(x, y, cx, cy))
		return 0;
	sim->airPressure[cy][cx] = ClampFloat(strength * AIR_PER_STRENGTH + sim->airPressure[cy][cx], -256.0f, 256.0f);
	return 1;
}

Tool_Grav::Tool_Grav()
{
	Identifier = "DEFAULT_TOOL_GRAV";
	Name = "GRAV";
	Colour = 0xCCCCFF;
	Description = "Creates a short-lasting gravity well";
}

int Tool_Grav::Perform(Simulation* sim, Particle*, int x, int y, float strength)
{
	int cx, cy;
	if (!CellOf(x, y, cx, cy))
		return 0;
	// Adds to the mass map shared with the GravityField. Unlike the pressure tools it has no
	// clamp, so repeated strokes keep adding up.
	sim->gravityMass[cy][cx] = strength * AIR_PER_STRENGTH + sim->gravityMass[cy][cx];
	return 1;
}

Tool_NGrv::Tool_NGrv()
{
	Identifier = "DEFAULT_TOOL_NGRV";
	Name = "NGRV";
	Colour = 0xAACCFF;
	Description = "Creates a short-lasting negative gravity well";
}

int Tool_NGrv::Perform(Simulation* sim, Particle*, int x, int y, float strength)
{
	int cx, cy;
	if (!CellOf(x, y, cx, cy))
		return 0;
	sim->gravityMass[cy][cx] -= strength * AIR_PER_STRENGTH;
	return 1;
}

std::vector<SimTool*> GetTools()
{
	// The order fixes the tool numbers: 0 is HEAT and 5 is NGRV. Reordering would change what a
	// stored number selects.
	return {new Tool_Heat(), new Tool_Cool(), new Tool_Vac(), new Tool_Air(), new Tool_Grav(), new Tool_NGrv()};
}

// [SECTION] Applying tools

int Simulation::ApplyTool(int x, int y, int tool, float strength)
{
	if (tool < 0 || tool >= int(tools.size()))
		return 0;
	// Tested before the maps are indexed, so brushes and lines may hand over pixels beyond the
	// edge.
	if (x < 0 || x >= XRES || y < 0 || y >= YRES)
		return 0;
	// An ordinary particle takes precedence over an energy particle on the same pixel. With
	// neither, the pointer stays null and the air and gravity tools still work on the cell.
	Particle* particle = nullptr;
	if (particleMap[y][x])
		particle = &particles[MapIndex(particleMap[y][x])];
	else if (photonMap[y][x])
		particle = &particles[MapIndex(photonMap[y][x])];
	return tools[tool]->Perform(this, particle, x, y, strength);
}

void Simulation::ApplyToolBox(int x1, int y1, int x2, int y2, int tool, Brush*, float strength)
{
	if (y1 > y2)
		std::swap(y1, y2);
	// Corners may come in any order and are cut to the grid before looping: x from 5 to -3 becomes
	// 0..5. A box wholly outside leaves an empty range.
	int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), XRES - 1);
	y1 = std::max(y1, 0);
	y2 = std::min(y2, YRES - 1);
	for (int y = y1; y <= y2; ++y)
		for (int x = left; x <= right; ++x)
			ApplyTool(x, y, tool, strength);
}

void Simulation::ApplyToolBrush(int x, int y, int tool, Brush* brush, float strength)
{
	if (!brush)
		return;
	// Each brush pixel gets the full strength, with no falloff toward the rim.
	ForEachBrushPixel(brush, x, y, [&](int px, int py) { ApplyTool(px, py, tool, strength); });
}

void Simulation::ApplyToolLine(int x1, int y1, int x2, int y2, int tool, Brush* brush, float strength)
{
	if (!brush)
		return;
	ui::Point radius = brush->GetRadius();
	// The brush is applied at each point of the line, so a pixel covered from several points
	// receives the strength several times.
	StepLine(x1, y1, x2, y2, radius.X + radius.Y == 0, true, StrokeReach::Around(radius.X, radius.Y),
		[&](int x, int y) { ApplyToolBrush(x, y, tool, brush, strength); });
}
