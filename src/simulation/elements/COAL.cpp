// Coal: lit by flame, it smoulders for a hundred frames, feeding fire into its surroundings,
// and then becomes fire itself. Under pressure it crumbles into broken coal (BCOL), which
// burns the same way.
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ColourTerms.h"

#include <algorithm>
#include <cmath>

Element_COAL::Element_COAL()
{
	Identifier = "DEFAULT_PT_COAL";
	Name = "COAL";
	Colour = 0x222222;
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
	Hardness = 20;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 200;
	Description = "Solid. Burns slowly.";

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

	Update = &Element_COAL::update;
	Graphics = &Element_COAL::graphics;
}

int Element_COAL::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	return burn(sim, i, x, y, parts, pmap, true);
}

int Element_COAL::burn(Simulation* sim, int i, int x, int y, Particle* parts, int pmap[YRES][XRES], bool crumbles)
{
	Particle& self = parts[i];
	if (self.life <= 0)
	{
		sim->CreateParticle(i, x, y, PT_FIRE);
		return 1;
	}
	if (self.life < 100)
	{
		self.life--;
		int ry = sim->rng() % 3 - 1;
		int rx = sim->rng() % 3 - 1;
		sim->CreateParticle(CREATE_WHERE_MOVABLE, x + rx, y + ry, PT_FIRE);
	}

	if (crumbles)
	{
		if (sim->airPressure[y / CELL][x / CELL] > 4.3f && self.tmp > 40)
			self.tmp = 39;
		else if (self.tmp <= 0)
		{
			sim->CreateParticle(i, x, y, PT_BCOL);
			return 1;
		}
		else if (self.tmp < 40)
			self.tmp--;
	}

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
			if (rt == PT_FIRE || rt == PT_PLSM)
			{
				if (sim->rng() % 500 < 1 && self.life > 100)
					self.life = 99;
			}
			else if (rt == PT_LAVA)
			{
				Particle& lava = parts[MapIndex(r)];
				if (sim->rng() % 500 < 1 && lava.ctype == PT_IRON)
				{
					// The coal carbonises the molten iron into metal and is used up.
					lava.ctype = PT_METL;
					sim->KillParticle(i);
					return 1;
				}
			}
		}
	}

	if (self.temp > float(self.tmp2))
		self.tmp2 = TruncateToInt(self.temp); // with heat simulation off a temperature may be any float
	return 0;
}

// A grey that brightens with the hottest temperature the coal has reached, glowing red, orange
// and yellow while it is hot.
int Element_COAL::graphics(
	RendererBase*, Particle* p, int, int, int*, int*, int* colourR, int* colourG, int* colourB, int*, int*, int*, int*)
{
	int grey = ColourTerm(std::min(int((float(p->tmp2) - 295.15f) * 0.33333334f + float(*colourR)), 170));
	grey = std::max(grey, *colourG);
	*colourR = *colourG = *colourB = grey;

	float heat = p->temp - 295.15f;
	if (heat > 100.0f)
	{
		int q = int(heat > 300 ? 200.0f : heat - 100.0f);
		float phase = float(q) * 0.006283f;
		*colourR = int(std::sin(phase) * 226.0f + float(*colourR));
		*colourG = int(std::sin(double(phase) * 4.55 + 3.14) * 34.0 + *colourG);
		*colourB = int(std::sin(double(phase) * 2.22 + 3.14) * 64.0 + *colourB);
	}
	return 0;
}
