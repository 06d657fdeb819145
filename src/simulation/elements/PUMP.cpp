/*
 * Sets up a powered solid that uses its own temperature as a pressure setting. In a frame where
 * CountDownPower lets it run, it first limits that temperature, then moves the air pressure around
 * it a tenth of the way towards it, and last passes its power on through SpreadPower. Without
 * power it leaves the air alone.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ColourTerms.h"
#include "simulation/elements/ElectricContacts.h"

#include <algorithm>

Element_PUMP::Element_PUMP()
{
	Identifier = "DEFAULT_PT_PUMP";
	Name = "PUMP";
	Colour = 0x0A0A3B;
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
	Hardness = 10;
	Weight = 100;

	Temperature = 273.15f;
	HeatConduct = 0;
	Description = "Changes pressure to its temp when activated. (use HEAT/COOL).";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_PUMP::update;
	Graphics = &Element_PUMP::graphics;
}

int Element_PUMP::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int[YRES][XRES])
{
	if (!CountDownPower(parts[i]))
		return 0;
	// Has to come before the loop, which takes the temperature as its target: 17.15 K to 529.15 K
	// keeps the target between -256 and 256. The limit is written back into the particle.
	clampTemperature(parts[i]);
	// The pump drives the pressure of its cell and the four cells beside it towards its
	// temperature in Celsius.
	for (int ey = -1; ey <= 1; ++ey)
	{
		for (int ex = -1; ex <= 1; ++ex)
		{
			if (ex && ey)
				continue;
			// Near an edge single cells drop out: at x = 3 the middle column gives -1 and is
			// skipped, while the right one gives 0 and passes.
			if (!(x - 4 + ex >= 0 && y - 4 + ey > 0 && x + 4 + ex < XRES && y + 4 + ey < YRES))
				continue;
			float& pressure = sim->airPressure[y / CELL + ey][x / CELL + ex];
			// Closes a tenth of the gap per frame. At 295.15 K the target is 22, so a pressure of
			// 0 goes to 2.2 and then to 4.18.
			pressure = float(double(pressure) +
				(double(parts[i].temp) - 273.15 - double(pressure)) * 0.10000000149011612);
		}
	}
	SpreadPower(sim, i, x, y);
	return 0;
}

void Element_PUMP::clampTemperature(Particle& part)
{
	if (part.temp >= 529.15)
		part.temp = 529.15f;
	if (part.temp <= 17.149999999999977)
		part.temp = 17.15f;
}

// Blue brightens with life up to 190 at life 10; higher values add no more.
int Element_PUMP::graphics(RendererBase*, Particle* p, int, int, int*, int*, int*, int*, int* colourB, int*, int*,
	int*, int*)
{
	*colourB += ColourTerm(int64_t(std::min(p->life, 10)) * 19);
	return 0;
}
