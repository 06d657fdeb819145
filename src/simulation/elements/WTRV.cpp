#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourBlock.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_WTRV::Element_WTRV()
{
	Identifier = "DEFAULT_PT_WTRV";
	Name = "WTRV";
	Colour = 0xA0A0FF;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = -0.1f;
	Diffusion = 0.75f;
	HotAir = 0.0003f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 4;
	Weight = 1;

	Temperature = 395.15f;
	HeatConduct = 48;
	Description = "Steam, heats up air, produced from hot water.";

	State = ST_GAS;
	Properties = TYPE_GAS;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = 371.0f;
	LowTemperatureTransition = PT_NUM;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_WTRV::update;
	Graphics = &Element::DefaultGraphics;
}

// Steam reacts with rubidium like warm water does (with heat simulation off only the waters
// do), and the steam of a hydrogen-oxygen flame cools off slowly while it is very hot.
int Element_WTRV::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	// In a cloud of steam no rubidium is near, and the scan would find nothing and draw nothing.
	const bool rubidiumMayBeNear = !BlockInsideGrid(x, y) || BlockHasType(pmap, x, y, PT_RBDM, PT_LRBD);
	for (int rx = -2; rubidiumMayBeNear && rx <= 2; rx++)
	{
		for (int ry = -2; ry <= 2; ry++)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r || (MapType(r) != PT_RBDM && MapType(r) != PT_LRBD))
				continue;
			if (!sim->legacyHeat && self.temp > 285.15f && sim->rng() % 500 == 0)
			{
				sim->ChangeParticleType(i, x, y, PT_FIRE);
				if (!self.type)
					return 1;
				self.life = 4;
				self.ctype = PT_WATR;
			}
		}
	}
	if (self.temp > 1273.0f && self.ctype == PT_FIRE)
		self.temp -= self.temp * 0.001f;
	return 0;
}
