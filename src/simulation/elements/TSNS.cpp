/*
 * Registers a heat sensor and supplies only its trigger test. update passes a lambda to
 * UpdateSensor, which is given the maps and the particle array, and the lambda decides whether a
 * given map entry counts as hot enough. The sensor's own temp serves as the threshold, so setting
 * its temperature sets its trigger point.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElectricContacts.h"

Element_TSNS::Element_TSNS()
{
	Identifier = "DEFAULT_PT_TSNS";
	Name = "TSNS";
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
	// Zero conduction keeps the threshold in temp from drifting towards the heat it measures.
	HeatConduct = 0;
	Description = "Creates a spark when there's a nearby particle with a greater temperature";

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

	Update = &Element_TSNS::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_TSNS::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	const Particle& self = parts[i];
	return UpdateSensor(sim, i, x, y, parts, pmap, [&](int entry) {
		// Other sensors and the metal they are usually wired with never trigger it.
		int t = MapType(entry);
		// The comparison is strict: at the default 295.15 a neighbour at exactly 295.15 does not
		// trigger it.
		return t != PT_TSNS && t != PT_METL && parts[MapIndex(entry)].temp > self.temp;
	});
}
