// The firework: fire launches it against gravity, and at the top of its flight it bursts into
// coloured sparks. The burst is shared with the rocket (FWRK).
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"
#include "simulation/elements/FireColours.h"

#include <cmath>

Element_FIRW::Element_FIRW()
{
	Identifier = "DEFAULT_PT_FIRW";
	Name = "FIRW";
	Colour = 0xFFA040;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.2f;
	AirDrag = 0.01f;
	AirLoss = 0.96f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 55;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Fireworks!";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_FIRW::update;
	Graphics = &Element_FIRW::graphics;
}

int Element_FIRW::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	// tmp holds the stage: zero or less waits for a flame, 1 is in flight, and anything else
	// bursts in this update.
	if (self.tmp <= 0)
	{
		for (int rx = -1; rx <= 1; rx++)
		{
			for (int ry = -1; ry <= 1; ry++)
			{
				int nx = x + rx, ny = y + ry;
				if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
					continue;
				int rt = MapType(pmap[ny][nx]);
				if (!pmap[ny][nx] || (rt != PT_FIRE && rt != PT_PLSM && rt != PT_THDR))
					continue;
				float gravity = sim->elements[PT_FIRW].Gravity;
				float gx, gy;
				sim->GetGravityField(x, y, gravity, 1.0f, gx, gy);
				// With next to no pull, a random direction of half the element's own gravity is
				// added. For a gravity of 0.1 that is a vector 0.05 long, enough to give the
				// launch a heading.
				if (gx * gx + gy * gy < 0.001f)
				{
					float angle = float(sim->rng() % 6284) * 0.001f;
					gx += std::sin(angle) * gravity * 0.5f;
					gy += std::cos(angle) * gravity * 0.5f;
				}
				self.tmp = 1;
				self.life = sim->rng() % 10 + 20;
				// Without any pull (a script may take FIRW's gravity away) there is no
				// direction to launch in: the firework rises in place and still bursts.
				float pull = std::sqrt(gx * gx + gy * gy);
				if (pull > 0.0f)
				{
					// Dividing by the pull leaves only its direction, so the kick depends on the
					// fuse alone: a life of 20 to 29 gives a speed change of 8.0 to 9.8.
					// Subtracting it sends the firework against gravity.
					float launch = float(self.life + 20) * 0.2f / pull;
					self.vx -= launch * gx;
					self.vy -= launch * gy;
				}
				return 0;
			}
		}
		return 0;
	}
	if (self.tmp == 1)
	{
		// The fuse is life, which PROP_LIFE_DEC counts down. When it runs out only the stage
		// changes here; the burst comes with the next update.
		if (self.life <= 0)
			self.tmp = 2;
		else
			self.flags &= ~FLAG_STAGNANT;
		return 0;
	}
	// The remainder is taken before the multiplication, so entry is the start of a red, green,
	// blue triple and the two reads after it stay within that triple.
	int entry = sim->rng() % FIRE_COLOUR_COUNT * 3;
	int colour = fireworkColours[entry] << 16 | fireworkColours[entry + 1] << 8 | fireworkColours[entry + 2];
	burst(sim, i, x, y, colour);
	// burst has killed particle i, so the caller is told that it is gone.
	return 1;
}

// Particle i must stay alive until the loop is done, because every spark takes half its velocity
// and its dcolour; that is why it is killed last. Sparks leave at speeds from 2.0 to 4.95 in
// random directions.
void Element_FIRW::burst(Simulation* sim, int i, int x, int y, int colour)
{
	Particle& rocket = sim->particles[i];
	for (int spark = 0; spark < 40; spark++)
	{
		int e = sim->CreateParticle(CREATE_ANYWHERE, x, y, PT_EMBR);
		// A negative index means no particle could be made; that spark is skipped, and the burst
		// just has fewer of them.
		if (e < 0)
			continue;
		Particle& ember = sim->particles[e];
		float speed = float(sim->rng() % 60 + 40) * 0.05f;
		float angle = float(sim->rng() % 6284) * 0.001f;
		ember.vx = std::cos(angle) * speed + 0.5f * rocket.vx;
		ember.vy = std::sin(angle) * speed + 0.5f * rocket.vy;
		ember.ctype = colour;
		ember.tmp = 1;
		ember.life = sim->rng() % 40 + 70;
		ember.temp = float(sim->rng() % 500) + 5750.0f;
		ember.dcolour = rocket.dcolour;
	}
	sim->airPressure[y / CELL][x / CELL] += 8.0f;
	sim->KillParticle(i);
}

int Element_FIRW::graphics(
	RendererBase*, Particle* p, int, int, int* pixelMode, int*, int*, int*, int*, int*, int*, int*, int*)
{
	if (p->tmp > 0)
		*pixelMode |= PMODE_GLOW;
	return 0;
}
