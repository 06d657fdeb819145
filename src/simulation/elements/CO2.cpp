// Carbon dioxide: gas given off by carbonated water carries its water and drops it again;
// CO2 smothers fire, carbonates water, and fuses into oxygen under extreme conditions.
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_CO2::Element_CO2()
{
	Identifier = "DEFAULT_PT_CO2";
	Name = "CO2";
	Colour = 0x666666;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 2.0f;
	AirDrag = 0.0f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.1f;
	Diffusion = 1.0f;
	HotAir = 0.0f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 1;

	Temperature = 295.15f;
	HeatConduct = 88;
	Description = "Carbon Dioxide";

	State = ST_GAS;
	Properties = TYPE_GAS;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = 194.65f;
	LowTemperatureTransition = PT_DRIC;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_CO2::update;
	Graphics = &Element::DefaultGraphics;
}

// Returns 1 once the gas has been used up and slot i killed. Turning into water or oxygen reuses
// the slot, so those paths do not return 1.
int Element_CO2::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	for (int rx = -2; rx <= 2; rx++)
	{
		for (int ry = -2; ry <= 2; ry++)
		{
			// The water release below is drawn for each of up to 24 cells, before the cell is
			// looked up: 20 in 40000 is one chance in 2000 per cell. Clearing ctype after a
			// success keeps one particle from giving its water twice.
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			// Gas from carbonated water (ctype 5) gives its water back at some spot around it.
			if (self.ctype == 5 && sim->rng() % 40000 < 20 &&
				sim->CreateParticle(CREATE_WHERE_MOVABLE, nx, ny, PT_WATR) >= 0)
				self.ctype = 0;
			int r = pmap[ny][nx];
			if (!r)
				continue;
			int rt = MapType(r);
			if (rt == PT_FIRE)
			{
				sim->KillParticle(MapIndex(r));
				// The flame is gone in any case, but the gas is spent only once in 150 times, so
				// one particle puts out about 150 flames on average.
				if (sim->rng() % 150 == 0)
				{
					sim->KillParticle(i);
					return 1;
				}
			}
			else if ((rt == PT_WATR || rt == PT_DSTW) && sim->rng() % 250 == 0)
			{
				sim->ChangeParticleType(MapIndex(r), nx, ny, PT_CBNW);
				// Plain gas is used up by carbonating its neighbour. Gas that still carries water
				// leaves that water behind in its own slot instead of vanishing with it.
				if (self.ctype != 5)
				{
					sim->KillParticle(i);
					return 1;
				}
				sim->CreateParticle(i, x, y, PT_WATR);
			}
		}
	}

	float& pressure = sim->airPressure[y / CELL][x / CELL];
	// 9773.15 K is 9500 degrees Celsius. Both limits must be passed, and then one frame in five
	// fuses.
	if (double(self.temp) > 9773.15 && pressure > 200.0f && sim->rng() % 5 == 0)
	{
		// The oxygen takes over slot i, so self refers to it from here on and the 15000 K set
		// below goes to the oxygen.
		sim->CreateParticle(i, x, y, PT_O2);
		if (Particle* neut = Element_H2::createFusionProduct(sim, x, y, PT_NEUT))
			neut->temp = 15000.0f;
		// Electrons are rarer than neutrons: one attempt in 50 fusions, against one in each.
		if (sim->rng() % 50 == 0)
		{
			if (Particle* elec = Element_H2::createFusionProduct(sim, x, y, PT_ELEC))
				elec->temp = 15000.0f;
		}
		self.temp = 15000.0f;
		pressure += 100.0f;
	}
	return 0;
}
