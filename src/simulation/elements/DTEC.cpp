/*
 * Defines a solid sensor that compares the type of each particle in range with its own ctype. The
 * scan, the range limit and the sparking are left to UpdateSensor, so update supplies only the
 * test for a match. A match sets life to 1, and the following update turns that into sparks on the
 * conductors around it.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElectricContacts.h"

Element_DTEC::Element_DTEC()
{
	Identifier = "DEFAULT_PT_DTEC";
	Name = "DTEC";
	Colour = 0xFD9D18;
	MenuVisible = 1;
	MenuSection = SC_SENSOR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.96f;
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
	Description = "Creates a spark when something with its ctype is nearby";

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

	Update = &Element_DTEC::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_DTEC::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	const Particle& self = parts[i];
	return UpdateSensor(sim, i, x, y, parts, pmap, [&](int entry) {
		// A type mismatch is rejected first, so tmp matters only when both sides are LIFE. Since
		// tmp 0 accepts every kind, the LIFE kind numbered 0 cannot be singled out.
		if (MapType(entry) != self.ctype)
			return false;
		// Under LIFE the detector may look for one rule only.
		return self.ctype != PT_LIFE || self.tmp == 0 || parts[MapIndex(entry)].ctype == self.tmp;
	});
}
