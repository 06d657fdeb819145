// Hydrogen: burns hot on contact with flame, plasma or lava, turns diesel into oil under
// pressure, and fuses into noble gas at extreme heat and pressure.
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_H2::Element_H2()
{
	Identifier = "DEFAULT_PT_H2";
	Name = "HYGN";
	Colour = 0x5070FF;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 2.0f;
	AirDrag = 0.0f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 3.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 1;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Combines with O2 to make WATR";

	State = ST_GAS;
	Properties = TYPE_GAS;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_H2::update;
	Graphics = &Element::DefaultGraphics;
}

// The row offset is drawn before the column offset.
Particle* Element_H2::createFusionProduct(Simulation* sim, int x, int y, int type)
{
	// Each offset is -1, 0 or 1, so the product is aimed at the 3x3 block around (x, y). A
	// negative index from CreateParticle becomes nullptr, which callers must test before writing.
	int ry = sim->rng() % 3 - 1;
	int rx = sim->rng() % 3 - 1;
	int j = sim->CreateParticle(CREATE_ANYWHERE, x + rx, y + ry, type);
	return j >= 0 ? &sim->particles[j] : nullptr;
}

int Element_H2::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	// A reference, not a copy: the 30 added by fusion below lands in the air cell itself.
	float& pressure = sim->airPressure[y / CELL][x / CELL];
	for (int rx = -2; rx <= 2; rx++)
	{
		for (int ry = -2; ry <= 2; ry++)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r)
				continue;
			int rt = MapType(r);
			Particle& neighbour = parts[MapIndex(r)];
			if (pressure > 8.0f && rt == PT_DESL)
			{
				sim->ChangeParticleType(MapIndex(r), nx, ny, PT_WATR);
				sim->ChangeParticleType(i, x, y, PT_OIL);
				// A type of 0 means the particle did not survive the change, so slot i must not be
				// used further.
				if (!self.type)
					return 1;
				continue;
			}
			// Above 45 nothing ignites the gas, which lets it stay hydrogen up to the fusion
			// threshold of 50.
			if (pressure > 45.0f)
				continue;
			bool ignites = false;
			if (rt == PT_FIRE)
			{
				// Bit 2 of the fire's tmp picks the hotter of the two flame temperatures.
				neighbour.temp = (neighbour.tmp & 2) ? 3473.0f : 2473.15f;
				neighbour.tmp |= 1;
				ignites = true;
			}
			else if ((rt == PT_PLSM && !(neighbour.tmp & 4)) || (rt == PT_LAVA && neighbour.ctype != PT_BMTL))
				ignites = true;
			if (ignites)
			{
				// The fire takes over slot i, so self now refers to the fire and the two lines
				// below adjust it. The heat added is a quotient of the draw: 3270 adds 10 degrees.
				sim->CreateParticle(i, x, y, PT_FIRE);
				self.tmp |= 1;
				self.temp += float(sim->rng() / 327);
			}
		}
	}

	if (self.temp > 2273.15f && pressure > 50.0f && sim->rng() % 5 == 0)
	{
		// Saved before slot i is rebuilt as noble gas, because the products and the final
		// temperature all start from the heat of the hydrogen.
		float hot = self.temp;
		sim->CreateParticle(i, x, y, PT_NBLE);
		if (Particle* neut = createFusionProduct(sim, x, y, PT_NEUT))
			neut->temp = hot;
		if (sim->rng() % 10 == 0)
		{
			if (Particle* elec = createFusionProduct(sim, x, y, PT_ELEC))
				elec->temp = hot;
		}
		if (Particle* phot = createFusionProduct(sim, x, y, PT_PHOT))
		{
			phot->ctype = 0x7C0000;
			phot->temp = hot;
		}
		if (Particle* plasma = createFusionProduct(sim, x, y, PT_PLSM))
		{
			plasma->tmp |= 4; // made by fusion: it does not ignite hydrogen or oxygen
			plasma->temp = hot;
		}
		// With hot at 2300 the noble gas ends between 3050 and 3549 degrees.
		self.temp = hot + 750.0f + float(sim->rng() % 500);
		// Raises a cell at 51 to 81, so hot hydrogen nearby stays above the fusion threshold.
		pressure += 30.0f;
	}
	return 0;
}
