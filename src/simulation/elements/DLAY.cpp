#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElectricContacts.h"

#include <algorithm>
#include <cmath>

Element_DLAY::Element_DLAY()
{
	Identifier = "DEFAULT_PT_DLAY";
	Name = "DLAY";
	Colour = 0x753590;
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

	Temperature = 277.15f;
	HeatConduct = 0;
	Description = "Conducts with temperature-dependent delay. (use HEAT/COOL).";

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

	Update = &Element_DLAY::update;
	Graphics = &Element_DLAY::graphics;
}

namespace {

// Far beyond the brightness term of any DLAY its update has clamped (999,900 at most).
constexpr double DLAY_BRIGHTNESS_LIMIT = 1000000.0;

} // namespace

int Element_DLAY::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	int oldLife = parts[i].life;
	if (parts[i].life > 0)
		parts[i].life--;
	if (parts[i].temp >= 10272.15)
		parts[i].temp = 10272.15f;
	if (parts[i].temp <= 274.15)
		parts[i].temp = 274.15f;

	for (int dx = -2; dx <= 2; ++dx)
	{
		for (int dy = -2; dy <= 2; ++dy)
		{
			if ((!dx && !dy) || !InsideScanBounds(x + dx, y + dy))
				continue;
			int entry = pmap[y + dy][x + dx];
			if (!entry)
				continue;
			int n = MapIndex(entry);
			if (IsInsulated(sim, n, i))
				continue;
			Particle& other = parts[n];
			switch (MapType(entry))
			{
			case PT_SPRK:
				// The delay in frames is about the temperature in Celsius.
				if (other.life > 0 && other.life < 4 && other.ctype == PT_PSCN && parts[i].life == 0)
					parts[i].life = TruncateToInt(double(parts[i].temp) - 273.15);
				break;
			case PT_DLAY:
				// A neighbour of higher index counts down later in this frame; the one frame
				// between them keeps a connected body in step. A delay set from outside may
				// stand at the end of the int range, where the step stops.
				if (parts[i].life == 0 && other.life != 0)
					parts[i].life = SaturatingSubtract(other.life, n > i ? 1 : 0);
				else if (parts[i].life != 0 && other.life == 0)
					other.life = SaturatingAdd(parts[i].life, n > i ? 1 : 0);
				break;
			case PT_NSCN:
				if (oldLife == 1)
					sim->CreateParticle(CREATE_WHERE_MOVABLE, x + dx, y + dy, PT_SPRK);
				break;
			default:
				break;
			}
		}
	}
	return 0;
}

int Element_DLAY::graphics(RendererBase*, Particle* p, int, int, int*, int*, int* colourR, int* colourG,
	int* colourB, int*, int*, int*, int*)
{
	// Brighter the more of the delay is left. Before its first update a DLAY may still sit at
	// or near 273.15 K, where the quotient has no sensible value: NaN draws no change and the
	// term is bounded well beyond what a clamped DLAY reaches (9999 frames over 1 K), so the
	// conversion and the colour arithmetic after it stay in range.
	double brightness = double(p->life) / (double(p->temp) - 273.15) * 100.0;
	int a = 0;
	if (!std::isnan(brightness))
		a = int(std::clamp(brightness, -DLAY_BRIGHTNESS_LIMIT, DLAY_BRIGHTNESS_LIMIT));
	*colourR += a;
	*colourG += a;
	*colourB += a;
	return 0;
}
