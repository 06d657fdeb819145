#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/RendererBase.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ColourTerms.h"

#include <cstdlib>

Element_GRAV::Element_GRAV()
{
	Identifier = "DEFAULT_PT_GRAV";
	Name = "GRAV";
	Colour = 0xFFE0A0;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 1.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;

	Flammable = 10;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 85;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Very light dust. Changes colour based on velocity.";

	State = ST_SOLID;
	Properties = TYPE_PART;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element::EmptyUpdate;
	Graphics = &Element_GRAV::graphics;
}

int Element_GRAV::graphics(RendererBase* ren, Particle* p, int, int, int*, int*, int* colourR, int* colourG,
	int* colourB, int*, int*, int*, int*)
{
	// The colour shows the direction of motion, and cycles with a period of 120 frames.
	// Wide enough that the frame counter's last values before it wraps need no care.
	long long f = ren->sim->frameCount;
	int c1 = int(std::llabs(f % 120 - 60));
	int c2 = int(std::llabs((f + 60) % 120 - 60));
	int d1 = int(std::llabs(f % 60 - 30));
	int d2 = int(std::llabs((f + 30) % 60 - 30));
	int r = 20, g = 20, b = 20;
	// Each sum is truncated on its own. Velocities set from outside may be of any size, even
	// infinite: the channel then saturates, and a wave at 0 adds nothing.
	auto add = [](int channel, int wave, float speed) {
		return wave ? ColourTerm(TruncateToInt(float(channel) + float(wave) * speed)) : channel;
	};
	if (p->vx > 0)
	{
		r = add(r, c1, p->vx);
		g = add(g, c2, p->vx);
		b = add(b, c1, p->vx);
	}
	if (p->vy > 0)
	{
		r = add(r, c2, p->vy);
		g = add(g, c1, p->vy);
		b = add(b, c1, p->vy);
	}
	if (p->vx < 0)
	{
		r = add(r, c1, -p->vx);
		g = add(g, c1, -p->vx);
		b = add(b, c2, -p->vx);
	}
	if (p->vy < 0)
	{
		r = add(r, d1, -p->vy);
		g = add(g, d2, -p->vy);
		b = add(b, d1, -p->vy);
	}
	*colourR = r;
	*colourG = g;
	*colourB = b;
	return 0;
}
