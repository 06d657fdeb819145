// The rocket: heat or a neutron lights it, it flies against gravity on a short fuse and bursts
// into sparks of one random colour.
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

#include <algorithm>
#include <cmath>

Element_FWRK::Element_FWRK()
{
	Identifier = "DEFAULT_PT_FWRK";
	Name = "FWRK";
	Colour = 0x666666;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.4f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 97;

	Temperature = 295.15f;
	HeatConduct = 100;
	Description = "First fireworks made, activated by heat/neutrons.";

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

	Update = &Element_FWRK::update;
	Graphics = &Element::DefaultGraphics;
}

// Life is the state: 0 is unlit, 3 to 44 in flight, 1 or 2 the moment to burst. The burst has to
// come before life reaches 0, which would mean unlit again.
int Element_FWRK::update(
	Simulation* sim, int i, int x, int y, int emptyNeighbours, int, Particle* parts, int[YRES][XRES])
{
	Particle& self = parts[i];
	if (self.life == 0)
	{
		// At 500 K the left side is 21.5, so 22 of 100000 throws light it. A ctype of 1 skips
		// heat, room and dice, and is cleared only at launch, so a blocked rocket tries again.
		bool ignites =
			(self.temp > 400.0f && emptyNeighbours && self.temp * 0.025f + 9.0f > float(sim->rng() % 100000)) ||
			self.ctype == 1;
		if (ignites)
		{
			float gravity = sim->elements[PT_FWRK].Gravity;
			float gx, gy;
			sim->GetGravityField(x, y, gravity, 1.0f, gx, gy);
			// Almost weightless: a random direction of length 0.2 (half of Gravity) stands in for
			// the pull.
			if (gx * gx + gy * gy < 0.001f)
			{
				float angle = float(sim->rng() % 6284) * 0.001f;
				gx += std::sin(angle) * gravity * 0.5f;
				gy += std::cos(angle) * gravity * 0.5f;
			}
			// Without any pull there is no "against gravity" to fly to: the rocket stays unlit.
			float largest = std::max(std::fabs(gx), std::fabs(gy));
			if (largest > 0.0f)
			{
				// Scales the larger component to one cell: a pull of (0, 0.4) gives the cell
				// directly above.
				float step = 1.0f / largest;
				int tx = int(float(x) - step * gx + 0.5f);
				int ty = int(float(y) - step * gy + 0.5f);
				if (sim->EvaluateMove(PT_FWRK, tx, ty))
				{
					// Taken before the scatter, so the kick is about 15 however strong gravity is.
					// With that pull, spread 0 and swerve -100, the pull becomes (0.2, 0.3) and
					// the velocity changes by (-7.5, -11.25).
					float thrust = 15.0f / std::sqrt(gx * gx + gy * gy);
					int spread = sim->rng() % 200 - 100;
					gx += float(spread) * gx * 0.002f;
					gy += float(spread) * gy * 0.002f;
					int swerve = sim->rng() % 200 - 100;
					gx -= float(swerve) * gy * 0.005f;
					gy += float(swerve) * gx * 0.005f;
					self.ctype = 0;
					self.vx -= thrust * gx;
					self.vy -= thrust * gy;
					self.life = sim->rng() % 10 + 18;
					return 0;
				}
			}
		}
	}
	if (self.life >= 45)
		self.life = 0;
	if (self.life == 1 || self.life == 2)
	{
		int red = sim->rng() % 245 + 11;
		int green = sim->rng() % 245 + 11;
		int blue = sim->rng() % 245 + 11;
		Element_FIRW::burst(sim, i, x, y, red << 16 | green << 8 | blue);
		return 1;
	}
	return 0;
}
