/*
 * Sets up a light powder that turns to salt water where it meets salt. The constructor fills in
 * the material's constants and hooks up update, which cools the particle first and then searches
 * the 5x5 block around it for PT_SALT or PT_SLTW.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_SNOW::Element_SNOW()
{
	Identifier = "DEFAULT_PT_SNOW";
	Name = "SNOW";
	Colour = 0xC0E0FF;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.01f;
	AirLoss = 0.96f;
	Loss = 0.9f;
	Collision = -0.1f;
	Gravity = 0.05f;
	Diffusion = 0.01f;
	HotAir = -0.00005f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 50;

	Temperature = 265.15f;
	HeatConduct = 46;
	Description = "Light particles.";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 273.0f;
	// PT_NUM lies past the last valid type, so it names no material to turn into.
	HighTemperatureTransition = PT_NUM;

	Update = &Element_SNOW::update;
	Graphics = &Element::DefaultGraphics;
}

// Snow melts into salt water with salt at any temperature; snow made from freeze water keeps
// cooling like such ice.
int Element_SNOW::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	Element_ICEI::coolFrozenFreezeWater(self);
	for (int rx = -2; rx <= 2; rx++)
	{
		for (int ry = -2; ry <= 2; ry++)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r || (MapType(r) != PT_SALT && MapType(r) != PT_SLTW))
				continue;
			// One chance in 1000 for each salty neighbour, so ten of them give about 1% per
			// update.
			if (sim->rng() % 1000 == 0)
			{
				// The change can leave the slot empty; self.type is then 0 and the neighbour stays
				// as it is.
				sim->ChangeParticleType(i, x, y, PT_SLTW);
				if (!self.type)
					return 1;
				sim->ChangeParticleType(MapIndex(r), nx, ny, PT_SLTW);
			}
		}
	}
	return 0;
}
