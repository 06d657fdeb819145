// Salt water dissolves salt only slowly, kills plants, reacts with rubidium and puts out fire;
// boiling it leaves salt behind (a transition rule).
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_SLTW::Element_SLTW()
{
	Identifier = "DEFAULT_PT_SLTW";
	Name = "SLTW";
	Colour = 0x4050F0;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 35;

	Temperature = 295.15f;
	HeatConduct = 75;
	Description = "Saltwater, conducts electricity, difficult to freeze.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPENETRATE | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = 252.05f;
	LowTemperatureTransition = PT_ICEI;
	HighTemperature = 383.0f;
	// PT_NUM is no element: it marks that the result of boiling is picked by a special rule
	// instead of being one fixed type.
	HighTemperatureTransition = PT_NUM;

	Update = &Element_SLTW::update;
	Graphics = &Element::DefaultGraphics;
}

// Checks the particles within two pixels. Salt and plants are handled here; every other type goes
// to the helper shared with WATR, and when that returns true the scan ends with 1, because this
// particle must not be used any further.
int Element_SLTW::update(Simulation* sim, int i, int x, int y, int, int, Particle*, int pmap[YRES][XRES])
{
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
			if (rt == PT_SALT)
			{
				// One chance in 10000 per salt particle and frame. The salt itself becomes salt
				// water and this particle stays, so dissolving adds to the amount of liquid.
				if (sim->rng() % 10000 == 0)
					sim->ChangeParticleType(MapIndex(r), nx, ny, PT_SLTW);
			}
			else if (rt == PT_PLNT)
			{
				// Half a percent per plant particle and frame; the plant is removed and the water
				// is not used up.
				if (sim->rng() % 1000 < 5)
					sim->KillParticle(MapIndex(r));
			}
			else if (Element_WATR::meetRubidiumOrFire(sim, i, x, y, rt, MapIndex(r), false))
				return 1;
		}
	}
	return 0;
}
