/*
 * Defines a solid that reacts to air pressure. The update records in tmp whether the local
 * pressure is strong in either direction, and the drawing picks the look from that flag alone.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"

Element_INVIS::Element_INVIS()
{
	Identifier = "DEFAULT_PT_INVIS";
	Name = "INVS";
	Colour = 0x00CCCC;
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
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 15;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 164;
	Description = "Invisible to everything while under pressure.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPASS;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_INVIS::update;
	Graphics = &Element_INVIS::graphics;
}

int Element_INVIS::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int[YRES][XRES])
{
	float pressure = sim->airPressure[y / CELL][x / CELL];
	// Both limits are strict: 4.0 gives 0 and 4.1 or -4.1 gives 1. The flag is rewritten on each
	// update, so it drops as soon as the pressure does.
	parts[i].tmp = (pressure > 4.0f || pressure < -4.0f) ? 1 : 0;
	return 0;
}

// With tmp at 0 the outputs keep the values passed in; otherwise a faint blue is blended in,
// replacing the pixel mode.
int Element_INVIS::graphics(RendererBase*, Particle* p, int, int, int* pixelMode, int* colourA, int* colourR,
	int* colourG, int* colourB, int*, int*, int*, int*)
{
	// Seen only while the pressure holds it open.
	if (!p->tmp)
		return 0;
	*colourA = 100;
	*colourR = 15;
	*colourG = 0;
	*colourB = 150;
	*pixelMode = PMODE_BLEND;
	return 0;
}
