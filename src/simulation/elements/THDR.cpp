/*
 * Makes a lightning particle discharge into whatever lies within two cells. Resting conductors
 * become sparks, while other materials outside a short list of exceptions raise the air pressure
 * at the bolt. Either kind of hit normally uses the bolt up, but it is removed only after the full
 * scan, so one bolt can strike several neighbours. With legacyHeat on, a hit on a non-conductor
 * may rarely turn it into fire instead.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"

Element_THDR::Element_THDR()
{
	Identifier = "DEFAULT_PT_THDR";
	Name = "THDR";
	Colour = 0xFFFFA0;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 0.3f;
	Collision = -0.99f;
	Gravity = 0.6f;
	Diffusion = 0.62f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 1;

	Temperature = 9273.15f;
	HeatConduct = 1;
	Description = "Lightning! Very hot, inflicts damage upon most materials, transfers current to metals.";

	State = ST_NONE;
	Properties = TYPE_PART;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_THDR::update;
	Graphics = &Element_THDR::graphics;
}

int Element_THDR::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// Killing the bolt inside the loop would leave the later steps writing to a dead particle, so
	// the hit is only noted here.
	bool spent = false;
	for (int rx = -2; rx <= 2; ++rx)
	{
		for (int ry = -2; ry <= 2; ++ry)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r)
				continue;
			int t = MapType(r);
			int j = MapIndex(r);
			// Conductors that fail this test, such as water or metal whose life is not 0, fall
			// through to the pressure branch.
			if ((sim->elements[t].Properties & PROP_CONDUCTS) && parts[j].life == 0 && t != PT_WATR &&
				t != PT_SLTW && parts[j].ctype != PT_SPRK)
			{
				// The bolt charges the conductor it strikes and is used up.
				parts[j].ctype = t;
				sim->ChangeParticleType(j, nx, ny, PT_SPRK);
				parts[j].life = 4;
				spent = true;
			}
			else if (t != PT_CLNE && t != PT_THDR && t != PT_SPRK && t != PT_DMND && t != PT_FIRE && t != PT_NEUT &&
				t != PT_PHOT)
			{
				// This adds up per neighbour: three such hits add 300 to the bolt's air cell.
				sim->airPressure[y / CELL][x / CELL] += 100.0f;
				// With legacyHeat off the bolt is always spent and no random number is drawn. With
				// it on, 199 rolls in 200 spend it.
				if (!sim->legacyHeat || sim->rng() % 200 >= 1)
					spent = true;
				else
				{
					// The fire gets a life of 120 to 169.
					sim->ChangeParticleType(i, x, y, PT_FIRE);
					parts[i].life = sim->rng() % 50 + 120;
				}
			}
		}
	}
	if (spent)
	{
		// The 1 tells the caller that the particle is gone.
		sim->KillParticle(i);
		return 1;
	}
	return 0;
}

// Nothing is read from the particle, so every bolt gets the same glow.
int Element_THDR::graphics(RendererBase*, Particle*, int, int, int* pixelMode, int*, int*, int*, int*, int* glowA,
	int* glowR, int* glowG, int* glowB)
{
	*glowA = 160;
	*glowR = 144;
	*glowG = 192;
	*glowB = 255;
	*pixelMode |= FIRE_ADD;
	return 1;
}
