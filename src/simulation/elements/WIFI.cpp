/*
 * Registers a transmitter that links conductors over a distance through the shared table
 * sim->wireless. Its temperature selects a channel; update then either sparks the neighbours if
 * slot 0 of that channel is set, or records a neighbouring spark in slot 1. As it reads one slot
 * and writes the other, the order in which transmitters update does not affect what they receive.
 * graphics colours the particle by the channel that update left in tmp.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElectricContacts.h"

#include <cmath>

Element_WIFI::Element_WIFI()
{
	Identifier = "DEFAULT_PT_WIFI";
	Name = "WIFI";
	Colour = 0x40A060;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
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
	Hardness = 2;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Wireless transmitter, color coded.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 15.0f;
	HighPressureTransition = PT_BRMT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_WIFI::update;
	Graphics = &Element_WIFI::graphics;
}

int Element_WIFI::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// Single precision on purpose: it puts 0 °C on channel 3 and 100 °C on channel 4.
	parts[i].tmp = TruncateToInt((parts[i].temp - 73.15f) * 0.01f + 1.0f);
	// Each channel spans 100 degrees: 295.15 gives 3.22 and so channel 3. Both limits matter
	// because tmp indexes the table next.
	if (parts[i].tmp >= 101)
		parts[i].tmp = 100;
	if (parts[i].tmp < 0)
		parts[i].tmp = 0;
	int* channel = sim->wireless[parts[i].tmp];

	for (int dx = -1; dx <= 1; ++dx)
	{
		for (int dy = -1; dy <= 1; ++dy)
		{
			if ((!dx && !dy) || !InsideScanBounds(x + dx, y + dy))
				continue;
			int entry = pmap[y + dy][x + dx];
			if (!entry)
				continue;
			int t = MapType(entry);
			Particle& other = parts[MapIndex(entry)];
			// A set channel only sends here, so a transmitter does not pick up the sparks it has
			// just made.
			if (channel[0])
			{
				if ((t == PT_PSCN || t == PT_NSCN || t == PT_INWR) && other.life == 0)
				{
					other.ctype = t;
					sim->ChangeParticleType(MapIndex(entry), x + dx, y + dy, PT_SPRK);
					other.life = 4;
				}
			}
			else if (t == PT_SPRK && other.ctype != PT_NSCN && other.life >= 3)
			{
				// Sparks on PT_NSCN are ignored, and one started at life 4 counts only while its
				// life is still 3 or more.
				channel[1] = 1;
				sim->wirelessRefresh = 2;
			}
		}
	}
	return 0;
}

int Element_WIFI::graphics(RendererBase*, Particle* p, int, int, int* pixelMode, int*, int* colourR, int* colourG,
	int* colourB, int*, int*, int*, int*)
{
	// 100 channels times 0.0628 is nearly a full turn of the sine, so the colours run once round
	// the circle.
	float q = float(p->tmp) * 0.0628f;
	*colourR = int(std::sin(double(q)) * 127 + 128);
	*colourG = int(std::sin(double(q + 2)) * 127 + 128);
	*colourB = int(std::sin(double(q + 4)) * 127 + 128);
	*pixelMode |= EFFECT_DBGLINES;
	return 0;
}
