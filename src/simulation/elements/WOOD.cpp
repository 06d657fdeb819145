#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

#include <algorithm>

Element_WOOD::Element_WOOD()
{
	Identifier = "DEFAULT_PT_WOOD";
	Name = "WOOD";
	Colour = 0xC0A040;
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

	Flammable = 20;
	Explosive = 0;
	Meltable = 0;
	Hardness = 15;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 164;
	Description = "Solid. Flammable.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPENETRATE;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 873.0f;
	HighTemperatureTransition = PT_FIRE;

	Update = nullptr;
	Graphics = &Element_WOOD::graphics;
}

// Wood darkens as it chars and turns bluish when frozen. The hottest temperature above 450 K
// is remembered in tmp, so charred wood stays dark after it cools; drawing writes it.
int Element_WOOD::graphics(
	RendererBase*, Particle* p, int, int, int*, int*, int* colourR, int* colourG, int* colourB, int*, int*, int*, int*)
{
	float hottest = std::max(p->temp, float(p->tmp));
	if (hottest > 400.0f)
	{
		float above = hottest - 400.0f;
		*colourR -= int(ClampFloat(above * 0.33333334f, 0, 172));
		*colourG -= int(ClampFloat(above * 0.25f, 0, 140));
		*colourB -= int(ClampFloat(above * 0.05f, 0, 44));
		// tmp may hold any value, and so may the hottest of the two.
		if (hottest > 450.0f)
			p->tmp = TruncateToInt(hottest);
	}
	if (hottest < 273.0f)
	{
		float below = 273.0f - hottest;
		*colourR -= int(ClampFloat(below * 0.2f, 0, 40));
		*colourG += int(ClampFloat(below * 0.25f, 0, 40));
		*colourB += int(ClampFloat(below * 0.6666667f, 0, 150));
	}
	return 0;
}
