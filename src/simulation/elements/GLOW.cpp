/*
 * A liquid whose colour shows its surroundings: the update stores pressure in ctype and motion in
 * tmp, and the drawing turns these and the temperature into colour and glow. It also slowly turns
 * touching water into deuterium and is used up in doing so.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"

#include <cmath>
#include <cstdlib>

Element_GLOW::Element_GLOW()
{
	Identifier = "DEFAULT_PT_GLOW";
	Name = "GLOW";
	Colour = 0x445464;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.3f;
	AirDrag = 0.02f;
	AirLoss = 0.98f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.15f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 2;
	Weight = 40;

	Temperature = 315.15f;
	HeatConduct = 44;
	Description = "Glow, Glows under pressure";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_GLOW::update;
	Graphics = &Element_GLOW::graphics;
}

int Element_GLOW::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	bool consumed = false;
	for (int rx = -1; rx <= 1; ++rx)
	{
		for (int ry = -1; ry <= 1; ++ry)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			// A 0.25% chance per water neighbour; several can convert in one pass, since the glow
			// is killed only after the loop.
			if (!r || MapType(r) != PT_WATR || sim->rng() % 2000 >= 5)
				continue;
			if (sim->ChangeParticleType(MapIndex(r), nx, ny, PT_DEUT))
				parts[MapIndex(r)].life = 10;
			consumed = true;
		}
	}
	Particle& self = parts[i];
	int cx = x / CELL, cy = y / CELL;
	// Saturating: the air and the particle's own velocity may hold anything a script wrote.
	self.ctype = TruncateToInt(sim->airPressure[cy][cx] * 16.0f);
	// The two velocity components are summed before the absolute value, so equal and opposite ones
	// cancel: (1, -1) counts as no motion.
	self.tmp = SaturatingAdd(TruncateToInt(std::fabs((sim->airVelocityY[cy][cx] + sim->airVelocityX[cy][cx]) * 16.0f)),
		TruncateToInt(std::fabs((self.vy + self.vx) * 64.0f)));
	if (consumed)
	{
		sim->KillParticle(i);
		return 1;
	}
	return 0;
}

int Element_GLOW::graphics(RendererBase*, Particle* p, int, int, int* pixelMode, int*, int* colourR, int* colourG,
	int* colourB, int*, int* glowR, int* glowG, int* glowB)
{
	// Red follows the temperature, green the pressure, blue the motion.
	*colourR = TruncateToInt(ClampFloat(p->temp + 64.0f - 307.13f, 0.0f, 255.0f));
	*colourG = int(ClampFloat(float(p->ctype) + 64.0f, 0.0f, 255.0f));
	*colourB = int(ClampFloat(float(p->tmp) + 64.0f, 0.0f, 255.0f));
	*glowR = TruncateToInt(ClampFloat(p->temp - 307.13f, 0.0f, 128.0f) * 0.02f);
	*glowG = int(ClampFloat(float(p->ctype), 0.0f, 128.0f) * 0.02f);
	*glowB = int(ClampFloat(float(p->tmp), 0.0f, 128.0f) * 0.02f);
	*pixelMode |= FIRE_ADD;
	return 0;
}
