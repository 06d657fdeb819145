/*
 * Sets up the first shield level, which grows and strengthens when sparked. A spark next to it
 * makes new shield around the spark and may raise this particle to SHLD2; a SHLD3 neighbour may
 * raise it too. Life acts as a rest period: it counts down by itself, and sparks are ignored until
 * it is back at 0.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElectricContacts.h"

Element_SHLD1::Element_SHLD1()
{
	Identifier = "DEFAULT_PT_SHLD1";
	Name = "SHLD";
	Colour = 0xAAAAAA;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Shield, spark it to grow";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	// Pressure above 7 destroys this level, where SHLD4 holds out to 40.
	HighPressure = 7.0f;
	HighPressureTransition = PT_NONE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_SHLD1::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_SHLD1::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	for (int dx = -1; dx <= 1; ++dx)
	{
		for (int dy = -1; dy <= 1; ++dy)
		{
			if ((!dx && !dy) || !InsideScanBounds(x + dx, y + dy))
				continue;
			int entry = pmap[y + dy][x + dx];
			if (!entry)
				continue;
			if (MapType(entry) == PT_SPRK && parts[i].life == 0)
			{
				// A chance of 55 in 200, or 27.5 percent. The life of 7 set on success also makes
				// the rest of this scan ignore further sparks.
				if (sim->rng() % 200 < 55 && parts[i].life == 0)
				{
					sim->ChangeParticleType(i, x, y, PT_SHLD2);
					parts[i].life = 7;
				}
				// Runs whether or not the roll above succeeded, and is centred on the spark, so
				// shield closes in around the conductor. The -1 leaves the new particles the life
				// they were created with.
				growShield(sim, x + dx, y + dy, -1);
			}
			else if (MapType(entry) == PT_SHLD3 && sim->rng() % 10 < 4)
			{
				sim->ChangeParticleType(i, x, y, PT_SHLD2);
				parts[i].life = 7;
			}
		}
	}
	return 0;
}

// Fills the free spots of the 3 by 3 block around x, y with SHLD1; taken spots are kept as they
// are. A life of 0 or more is written to the new particles, and SHLD4 passes 7 so that its
// offshoots rest before they answer a spark.
void Element_SHLD1::growShield(Simulation* sim, int x, int y, int life)
{
	for (int dx = -1; dx <= 1; ++dx)
	{
		for (int dy = -1; dy <= 1; ++dy)
		{
			int nx = x + dx, ny = y + dy;
			if (nx < 0 || nx >= XRES || ny < 0 || ny >= YRES || sim->particleMap[ny][nx])
				continue;
			int grown = sim->CreateParticle(CREATE_WHERE_MOVABLE, nx, ny, PT_SHLD1);
			if (grown != -1 && life >= 0)
				sim->particles[grown].life = life;
		}
	}
}
