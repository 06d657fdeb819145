/*
 * Defines a pipe that runs and draws through Element_PIPE's callbacks, and adds a flood that
 * passes a spark's signal through connected pipe. The signal is a bit set in each pipe particle's
 * tmp, chosen by the sparking element; ppipChanged tells the simulation that some pipe was newly
 * marked.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/FloodScratch.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

#include <cstdint>
#include <vector>

Element_PPIP::Element_PPIP()
{
	Identifier = "DEFAULT_PT_PPIP";
	Name = "PPIP";
	Colour = 0x444466;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.95f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 273.15f;
	HeatConduct = 0;
	Description = "Powered version of PIPE, use PSCN/NSCN to Activate/Deactivate.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_PIPE::update;
	Graphics = &Element_PIPE::graphics;
}

// A row-by-row flood fill: pop a point, widen it to the whole run of pipe, mark the run, then push
// unmarked pipe from the rows above and below. The bit doubles as the visited mark, so the flood
// ends once no touching pipe lacks it.
void Element_PPIP::floodTrigger(Simulation* sim, int x, int y, int sparkElement)
{
	unsigned bit;
	switch (sparkElement)
	{
	case PT_PSCN:
		bit = 0x80000000u;
		break;
	case PT_NSCN:
		bit = 0x40000000u;
		break;
	case PT_INST:
		bit = 0x20000000u;
		break;
	default:
		return;
	}
	auto pipeLacksBit = [&](int px, int py) {
		if (px < 0 || px >= XRES || py < 0 || py >= YRES)
			return false;
		int entry = sim->particleMap[py][px];
		return MapType(entry) == PT_PPIP && !(unsigned(sim->particles[MapIndex(entry)].tmp) & bit);
	};
	// Has no bounds check, so callers must keep px and py on the grid.
	auto isPipe = [&](int px, int py) { return MapType(sim->particleMap[py][px]) == PT_PPIP; };
	if (!pipeLacksBit(x, y))
		return;

	// The simulation's own stack, kept between triggers so that a trigger does not allocate
	// once it has grown.
	std::vector<FloodPoint>& stack = sim->pipeTriggerScratch.points;
	stack.clear();
	stack.push_back({uint16_t(x), uint16_t(y)});
	auto pushRow = [&](int x1, int x2, int row) {
		// Going one pixel past each end of the run lets the flood cross diagonal contacts.
		for (int qx = x1 - 1; qx <= x2 + 1; ++qx)
		{
			if (!pipeLacksBit(qx, row))
				continue;
			stack.push_back({uint16_t(qx), uint16_t(row)});
			// A full stack ends the whole flood; pipes marked so far keep their bit.
			if (stack.size() >= size_t(PARTICLE_CAPACITY))
				return false;
		}
		return true;
	};
	while (!stack.empty())
	{
		FloodPoint point = stack.back();
		stack.pop_back();
		int py = point.y;
		int x1 = point.x, x2 = point.x;
		while (x1 >= 4 && isPipe(x1 - 1, py))
			x1--;
		while (x2 < 608 && isPipe(x2 + 1, py))
			x2++;
		for (int px = x1; px <= x2; ++px)
		{
			Particle& pipe = sim->particles[MapIndex(sim->particleMap[py][px])];
			// Must be tested before the bit is set, or new marks could not be told from old ones.
			if (!(unsigned(pipe.tmp) & bit))
				sim->ppipChanged = 1;
			pipe.tmp = int(unsigned(pipe.tmp) | bit);
		}
		if (py >= 5 && !pushRow(x1, x2, py - 1))
			return;
		if (py < 379 && !pushRow(x1, x2, py + 1))
			return;
	}
}
