// Ice: salt thaws it into salt water above salt water's freezing point, and ice made from
// freeze water keeps cooling and freezes freeze powder around it.
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_ICEI::Element_ICEI()
{
	Identifier = "DEFAULT_PT_ICEI";
	Name = "ICE";
	Colour = 0xA0C0FF;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = -0.0003f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 100;

	Temperature = 245.15f;
	HeatConduct = 46;
	Description = "Solid. Freezes water. Crushes under pressure. Cools down air.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 0.8f;
	// Pressure above 0.8 crushes the ice to snow.
	HighPressureTransition = PT_SNOW;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 252.05f;
	HighTemperatureTransition = PT_NUM;

	Update = &Element_ICEI::update;
	Graphics = &Element::DefaultGraphics;
}

// Only ice whose ctype is PT_FRZW cools itself, by one degree per call, and the clamp stops it at
// MIN_TEMP.
void Element_ICEI::coolFrozenFreezeWater(Particle& part)
{
	if (part.ctype == PT_FRZW)
		part.temp = ClampFloat(part.temp - 1.0f, MIN_TEMP, MAX_TEMP);
}

int Element_ICEI::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	// Runs before the scan, so ice marked by freeze powder below starts cooling on its next
	// update.
	coolFrozenFreezeWater(self);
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
			if (rt == PT_SALT || rt == PT_SLTW)
			{
				// Reads the freezing point from the element table, so the thaw follows any change
				// made there. Colder ice is left alone, since the salt water would be below its
				// own freezing point. The draw makes it a 1 in 1000 chance per salty neighbour.
				if (self.temp > sim->elements[PT_SLTW].LowTemperature && sim->rng() % 1000 == 0)
				{
					sim->ChangeParticleType(i, x, y, PT_SLTW);
					// The ice changes first; if it is gone, the salt neighbour is left untouched.
					if (!self.type)
						return 1;
					sim->ChangeParticleType(MapIndex(r), nx, ny, PT_SLTW);
				}
			}
			else if (rt == PT_FRZZ)
			{
				// Touching the powder marks the ice at once, while the powder itself freezes only
				// on a 1 in 1000 draw.
				self.ctype = PT_FRZW;
				if (sim->rng() % 1000 == 0)
					sim->ChangeParticleType(MapIndex(r), nx, ny, PT_ICEI);
			}
		}
	}
	return 0;
}
