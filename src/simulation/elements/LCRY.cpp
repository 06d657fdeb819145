/*
 * Defines a crystal that fades between dark and bright when switched. The state sits in tmp, the
 * charge in life, and tmp2 holds a copy of the charge for the drawing. Pixels pass state changes
 * to their neighbours, so a switch at one spot travels through the whole connected body.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/RendererBase.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ColourTerms.h"
#include "simulation/elements/ElectricContacts.h"

#include <algorithm>

Element_LCRY::Element_LCRY()
{
	Identifier = "DEFAULT_PT_LCRY";
	Name = "LCRY";
	Colour = 0x505050;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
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
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Liquid Crystal. Changes colour when charged. (PSCN Charges, NSCN Discharges)";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 1273.0f;
	HighTemperatureTransition = PT_BGLA;

	Update = &Element_LCRY::update;
	Graphics = &Element_LCRY::graphics;
}

namespace {

// Hands a state change on to the neighbouring crystal pixels that are in state `from`.
void SpreadState(Simulation* sim, int x, int y, int from, int to)
{
	for (int dx = -1; dx <= 1; ++dx)
	{
		for (int dy = -1; dy <= 1; ++dy)
		{
			if ((!dx && !dy) || !InsideScanBounds(x + dx, y + dy))
				continue;
			// An empty cell fails the type test, so it needs no check of its own.
			int entry = sim->particleMap[y + dy][x + dx];
			if (MapType(entry) == PT_LCRY && sim->particles[MapIndex(entry)].tmp == from)
				sim->particles[MapIndex(entry)].tmp = to;
		}
	}
}

// A pixel goes round these in order: off, charging, on, discharging and back to off. An update
// does nothing for other values of tmp.
constexpr int LCRY_OFF = 0;
constexpr int LCRY_DISCHARGING = 1;
constexpr int LCRY_CHARGING = 2;
constexpr int LCRY_ON = 3;

} // namespace

int Element_LCRY::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int[YRES][XRES])
{
	Particle& self = parts[i];
	switch (self.tmp)
	{
	case LCRY_DISCHARGING:
		if (self.life <= 0)
			self.tmp = LCRY_OFF;
		else
		{
			// Falls from 10 to 0 in five updates; the sixth finds 0 and switches to off.
			self.life = std::max(self.life - 2, 0);
			self.tmp2 = self.life;
		}
		// Only fully lit neighbours are taken along, so pixels already fading are not disturbed.
		SpreadState(sim, x, y, LCRY_ON, LCRY_DISCHARGING);
		break;
	case LCRY_OFF:
		SpreadState(sim, x, y, LCRY_ON, LCRY_DISCHARGING);
		break;
	case LCRY_CHARGING:
		// The mirror of discharging: five steps of 2 up to 10, then on.
		if (self.life >= 10)
			self.tmp = LCRY_ON;
		else
		{
			self.life = std::min(self.life + 2, 10);
			self.tmp2 = self.life;
		}
		SpreadState(sim, x, y, LCRY_OFF, LCRY_CHARGING);
		break;
	case LCRY_ON:
		// A settled pixel keeps spreading too, so dark crystal placed beside a lit one starts
		// charging.
		SpreadState(sim, x, y, LCRY_OFF, LCRY_CHARGING);
		break;
	default:
		break;
	}
	return 0;
}

int Element_LCRY::graphics(RendererBase* ren, Particle* p, int, int, int* pixelMode, int*, int* colourR,
	int* colourG, int* colourB, int*, int*, int*, int*)
{
	// A decoration colour counts only if its top byte is nonzero.
	if (ren->decorations && (p->dcolour & 0xFF000000))
	{
		*colourR = (p->dcolour >> 16) & 0xFF;
		*colourG = (p->dcolour >> 8) & 0xFF;
		*colourB = p->dcolour & 0xFF;
		if (p->tmp2 < 10)
		{
			// Always at least 1 here, since tmp2 is below 10. A charge of 0 divides the colour by
			// 10, a charge of 8 by 2.
			const int64_t dimming = 10 - int64_t(p->tmp2);
			*colourR = int(*colourR / dimming);
			*colourG = int(*colourG / dimming);
			*colourB = int(*colourB / dimming);
		}
	}
	else
	{
		// Runs from 80 at no charge, the same grey as Colour, to 180 at full charge.
		int grey = ColourTerm((int64_t(std::min(p->tmp2, 10)) + 8) * 10);
		*colourR = *colourG = *colourB = grey;
	}
	*pixelMode |= NO_DECO;
	return 0;
}
