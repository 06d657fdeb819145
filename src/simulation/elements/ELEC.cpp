/*
 * Defines the electron, an energy particle that reacts with what it finds in the 5x5 block around
 * it. Some reactions change only the neighbour and let the scan go on, water ends the update with
 * the electron still alive, and glass, DEUT and conductors use the electron up. The scan runs
 * column by column, so the first ending reaction it meets decides the outcome. The graphics
 * callback gives the particle a glow in its own colour.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"

Element_ELEC::Element_ELEC()
{
	Identifier = "DEFAULT_PT_ELEC";
	Name = "ELEC";
	Colour = 0xDFEFFF;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 1.0f;
	Collision = -0.99f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = -1;

	Temperature = 495.15f;
	HeatConduct = 251;
	Description = "Electrons";

	State = ST_GAS;
	Properties = TYPE_ENERGY | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_ELEC::update;
	Graphics = &Element_ELEC::graphics;
}

int Element_ELEC::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& electron = parts[i];
	electron.aux1 = float(x);
	electron.aux2 = float(y);
	if (pmap[y][x] && MapType(pmap[y][x]) == PT_GLOW)
		sim->ChangeParticleType(i, x, y, PT_PHOT);

	for (int rx = -2; rx <= 2; ++rx)
	{
		for (int ry = -2; ry <= 2; ++ry)
		{
			// The centre pixel is not skipped, so matter lying under the electron reacts as well.
			int nx = x + rx, ny = y + ry;
			if (nx < 0 || nx >= XRES || ny < 0 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			// The photon map is read only where pmap is empty, so an energy particle lying over
			// matter is not seen. The flag keeps the source for the NEUT case.
			bool fromPhotonMap = !r;
			if (!r)
				r = sim->photonMap[ny][nx];
			if (!r)
				continue;
			int t = MapType(r);
			int j = MapIndex(r);
			switch (t)
			{
			case PT_GLAS:
				// The electron shatters into a shower of sparks around the glass.
				for (int ex = nx - 1; ex <= nx + 1; ++ex)
				{
					for (int ey = ny - 1; ey <= ny + 1; ++ey)
					{
						if (ex < 0 || ex >= XRES || ey < 0 || ey >= YRES)
							continue;
						int k = sim->CreateParticle(CREATE_WHERE_MOVABLE, ex, ey, PT_EMBR);
						if (k < 0)
							continue;
						parts[k].tmp = 0;
						parts[k].life = 50;
						// Sparks take 80% of the electron's heat: 495.15 K gives about 396 K. The
						// electron is killed only after the loops because each spark reads its
						// temperature.
						parts[k].temp = electron.temp * 0.8f;
						parts[k].vx = float(sim->rng() % 20 - 10);
						parts[k].vy = float(sim->rng() % 20 - 10);
					}
				}
				sim->KillParticle(i);
				return 1;
			case PT_LCRY:
				// Gives a value from 5 to 9.
				parts[j].tmp2 = sim->rng() % 5 + 5;
				break;
			case PT_WATR:
			case PT_DSTW:
			case PT_SLTW:
			case PT_CBNW:
				// Electrolysis: the electron splits the water and goes on.
				sim->CreateParticle(j, nx, ny, sim->rng() > 10921 ? PT_H2 : PT_O2);
				// Ending here limits an electron to splitting one water particle per update.
				return 1;
			case PT_NEUT:
				// Only a neutron taken from the photon map is changed, and its life and ctype are
				// cleared only when the type change reports success.
				if (fromPhotonMap && sim->ChangeParticleType(j, nx, ny, PT_H2))
				{
					parts[j].life = 0;
					parts[j].ctype = 0;
				}
				break;
			case PT_DEUT:
				// DEUT stores one unit per electron up to 6000. At the cap it still absorbs the
				// electron and is still cooled to 0.
				if (parts[j].life < 6000)
					parts[j].life++;
				parts[j].temp = 0.0f;
				sim->KillParticle(i);
				return 1;
			case PT_EXOT:
				parts[j].tmp2 = SaturatingAdd(parts[j].tmp2, 5); // tmp2 may hold any stored value
				parts[j].life = 1000;
				break;
			default:
				break;
			}
			// Scripts may make any of the elements above a conductor too.
			if ((sim->elements[t].Properties & PROP_CONDUCTS) && (t != PT_NBLE || electron.temp < 2273.15f))
			{
				// NBLE counts as a conductor only for an electron below 2273.15 K. The type tested
				// is the one read before the switch, so a neutron just turned into H2 is still
				// judged as NEUT. The electron is used up even if no spark could be created.
				sim->CreateParticle(CREATE_WHERE_MOVABLE, nx, ny, PT_SPRK);
				sim->KillParticle(i);
				return 1;
			}
		}
	}
	return 0;
}

int Element_ELEC::graphics(RendererBase*, Particle*, int, int, int* pixelMode, int*, int* colourR, int* colourG,
	int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	*glowA = 70;
	*glowR = *colourR;
	*glowG = *colourG;
	*glowB = *colourB;
	*pixelMode |= FIRE_ADD;
	return 0;
}
