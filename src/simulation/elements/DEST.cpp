/*
 * Attacks one randomly chosen cell within two pixels per frame, heating itself and raising the air
 * pressure with each hit. The first hit arms it by setting life, which then acts as a fuse that
 * kills shorten. What happens to the target depends on its type: nuclear fuel may become a
 * neutron, INSL turns to plasma, and the rest is destroyed or heated. The target's temperature
 * then feeds a last rise in pressure.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"

#include <algorithm>

Element_DEST::Element_DEST()
{
	Identifier = "DEFAULT_PT_DEST";
	Name = "DEST";
	Colour = 0xFF3311;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = -0.05f;
	AirDrag = 0.0f;
	AirLoss = 0.95f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.4f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 101;

	Temperature = 295.15f;
	HeatConduct = 150;
	Description = "More destructive Bomb.";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_DEST::update;
	Graphics = &Element_DEST::graphics;
}

int Element_DEST::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	int rx = sim->rng() % 5 - 2;
	int ry = sim->rng() % 5 - 2;
	int tx = x + rx, ty = y + ry;
	if (tx < 0 || tx >= XRES || ty < 0 || ty >= YRES)
		return 0;
	int r = pmap[ty][tx];
	if (!r)
		return 0;
	int rt = MapType(r);
	// A draw of 0, 0 picks the bomb's own cell, which the PT_DEST test normally turns away.
	if (rt == PT_DEST || rt == PT_DMND || rt == PT_BCLN || rt == PT_CLNE || rt == PT_PCLN || rt == PT_PBCN)
		return 0;

	Particle& self = parts[i];
	int j = MapIndex(r);
	float& pressure = sim->airPressure[y / CELL][x / CELL];
	// Outside 1 to 37 the bomb counts as not yet armed. The new fuse is 30 to 49, so one that is
	// still above 37 at the next hit is armed again, with the full heat and pressure once more.
	if (self.life <= 0 || self.life > 37)
	{
		self.life = sim->rng() % 20 + 30;
		self.temp += 20000.0f;
		pressure += 60.0f;
	}
	self.temp += 10000.0f;
	if (rt == PT_PLUT || rt == PT_DEUT)
	{
		pressure += 20.0f;
		self.temp += 18000.0f;
		if (sim->rng() % 2 == 0)
		{
			// Read before the slot is remade as a neutron, so that the 40000 degrees are added to
			// the heat of the fuel and not to that of the new particle.
			float oldTemp = parts[j].temp;
			sim->CreateParticle(j, tx, ty, PT_NEUT);
			parts[j].temp = ClampFloat(oldTemp + 40000.0f, MIN_TEMP, MAX_TEMP);
			pressure += 10.0f;
			self.life -= 4;
		}
	}
	else if (rt == PT_INSL)
		sim->CreateParticle(j, tx, ty, PT_PLSM);
	else if (sim->rng() % 3 == 0)
	{
		sim->KillParticle(j);
		self.life -= (sim->elements[rt].Properties & TYPE_SOLID) ? 12 : 4;
		// A solid costs 12, so a fuse of 10 would drop to -2 and the next hit would arm the bomb
		// afresh. Keeping it at 1 lets it run out.
		if (self.life < 1)
			self.life = 1;
		self.temp += 10000.0f;
	}
	else if (sim->elements[rt].HeatConduct)
		parts[j].temp = ClampFloat(parts[j].temp + 10000.0f, MIN_TEMP, MAX_TEMP);

	// The slot keeps its temperature after the target was killed or replaced.
	float targetTemp = parts[j].temp;
	// A target at 9450 K under a pressure of 90 gives 10.5 + 10, cut to 20, so the pressure rises
	// by 60. The cap limits the rise to 80 per hit.
	pressure += float(std::min(TruncateToInt(targetTemp * 0.0011111111f + pressure * 0.11111111f), 40) + 40);
	// The additions above are made unchecked; this one clamp brings their sum back into range.
	self.temp = ClampFloat(self.temp, MIN_TEMP, MAX_TEMP);
	return 0;
}

int Element_DEST::graphics(RendererBase*, Particle* p, int, int, int* pixelMode, int*, int*, int*, int*, int*, int*,
	int*, int*)
{
	*pixelMode |= p->life ? PMODE_LFLARE : PMODE_SPARK;
	return 0;
}
