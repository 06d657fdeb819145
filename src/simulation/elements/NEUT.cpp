/*
 * Moves neutrons through matter and lets them change it. Each update visits the eight neighbours:
 * water and ice slow the neutron, plutonium may split, deuterium may burst into more neutrons, and
 * other types go through a table of chance conversions. Fission and bursts raise the air pressure,
 * which in turn raises the odds of later ones, so a chain reaction feeds itself. The burst routine
 * takes slots from the free list directly and therefore has to keep the maps, counts and slot
 * bounds right itself.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

Element_NEUT::Element_NEUT()
{
	Identifier = "DEFAULT_PT_NEUT";
	Name = "NEUT";
	Colour = 0x20E0FF;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 1.0f;
	Collision = -0.99f;
	Gravity = 0.0f;
	Diffusion = 0.01f;
	HotAir = 0.002f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = -1;

	Temperature = 299.15f;
	HeatConduct = 60;
	Description = "Neutrons. Interact with matter in odd ways.";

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

	Update = &Element_NEUT::update;
	Graphics = &Element_NEUT::graphics;
}

namespace {

// What a neutron does to a neighbour of type t by the first rule of its table; false when it
// was absorbed by TTAN and is gone.
bool TransmuteNeighbour(Simulation* sim, int i, int j, int nx, int ny, int t)
{
	auto& rng = sim->rng;
	switch (t)
	{
	case PT_GUNP:
		if (rng() % 1000 < 15)
			sim->ChangeParticleType(j, nx, ny, PT_DUST);
		break;
	case PT_DYST:
		if (rng() % 1000 < 15)
			sim->ChangeParticleType(j, nx, ny, PT_YEST);
		break;
	// No draw here: every contact turns yeast back, while the opposite change above succeeds 15
	// times in 1000.
	case PT_YEST:
		sim->ChangeParticleType(j, nx, ny, PT_DYST);
		break;
	case PT_WATR:
		if (rng() % 100 < 15)
			sim->ChangeParticleType(j, nx, ny, PT_DSTW);
		break;
	case PT_PLEX:
		if (rng() % 1000 < 15)
			sim->ChangeParticleType(j, nx, ny, PT_GOO);
		break;
	case PT_NITR:
		if (rng() % 1000 < 15)
			sim->ChangeParticleType(j, nx, ny, PT_DESL);
		break;
	case PT_PLNT:
		if (rng() % 100 < 5)
			sim->CreateParticle(j, nx, ny, PT_WOOD);
		break;
	case PT_DESL:
		if (rng() % 1000 < 15)
			sim->ChangeParticleType(j, nx, ny, PT_GAS);
		break;
	case PT_COAL:
		if (rng() % 100 < 5)
			sim->CreateParticle(j, nx, ny, PT_WOOD);
		break;
	case PT_DUST:
		if (rng() % 100 < 5)
			sim->ChangeParticleType(j, nx, ny, PT_FWRK);
		break;
	case PT_FWRK:
		if (rng() % 100 < 5)
			sim->particles[j].ctype = PT_DUST;
		break;
	case PT_ACID:
		if (rng() % 100 < 5)
			sim->CreateParticle(j, nx, ny, PT_ISOZ);
		break;
	case PT_TTAN:
		if (rng() % 100 < 5)
		{
			// The neutron itself is removed, so the caller must stop using slot i; false makes it
			// return at once.
			sim->KillParticle(i);
			return false;
		}
		break;
	case PT_EXOT:
		if (rng() % 100 < 5)
			sim->particles[j].life = 1500;
		break;
	default:
		break;
	}
	return true;
}

} // namespace

int Element_NEUT::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
	Particle* parts, int pmap[YRES][XRES])
{
	// Read once, so pressure added by a fission in this loop does not alter the odds for the
	// remaining neighbours.
	float pressure = sim->airPressure[y / CELL][x / CELL];
	for (int rx = -1; rx <= 1; ++rx)
	{
		for (int ry = -1; ry <= 1; ++ry)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r)
				continue;
			int t = MapType(r);
			int j = MapIndex(r);
			Particle& neutron = parts[i];
			// Water and ice moderate the neutron.
			if (t == PT_WATR || t == PT_ICEI || t == PT_SNOW)
			{
				// Applied per neighbour: eight water pixels leave 0.995^8, about 96% of the speed.
				neutron.vx *= 0.995f;
				neutron.vy *= 0.995f;
			}
			if (t == PT_PLUT)
			{
				// At pressure 20 the chance is 23 in 1000; at -3 or less it is nil. The 64-bit sum
				// cannot overflow.
				if (sim->rng() % 1000 >= int64_t(TruncateToInt(pressure)) + 3)
					continue;
				// Fission: more neutrons, or a hot lump of lava or uranium.
				if (sim->rng() % 100 >= 33)
				{
					// Passing j reuses the plutonium's own slot, so the atom is replaced rather
					// than joined by a neutron.
					int k = sim->CreateParticle(j, nx, ny, PT_NEUT);
					if (k >= 0)
					{
						parts[k].vx = parts[k].vx * 0.25f + neutron.vx;
						parts[k].vy = parts[k].vy * 0.25f + neutron.vy;
					}
				}
				else
				{
					// Of all fissions, 67% give a neutron, 22% lava and 11% uranium.
					int product = sim->rng() % 3 != 0 ? PT_LAVA : PT_URAN;
					int k = sim->CreateParticle(j, nx, ny, product);
					if (k >= 0)
					{
						parts[k].temp = MAX_TEMP;
						if (product == PT_LAVA)
						{
							parts[k].tmp = 100;
							parts[k].ctype = PT_PLUT;
						}
					}
				}
				sim->airPressure[y / CELL][x / CELL] += 10.0f;
				Element_FIRE::update(sim, i, x, y, emptyNeighbours, unlikeNeighbours, parts, pmap);
			}
			else if (t == PT_DEUT)
			{
				Particle& deut = parts[j];
				// With life 500 and pressure 10 the chance is 5 + 10 + 4 = 19 in 1000.
				if (sim->rng() % 1000 >= int64_t(deut.life / 100) + TruncateToInt(pressure) + 4)
					continue;
				float burstTemp = ClampFloat(float(deut.life) * 500.0f + deut.temp, MIN_TEMP, MAX_TEMP);
				// The burst must come before the kill: deut refers to the slot itself, and a free
				// slot's life holds a list link instead of a store.
				createBurst(sim, deut.life, nx, ny, burstTemp, PT_NEUT);
				sim->KillParticle(j);
			}
			else if (!TransmuteNeighbour(sim, i, j, nx, ny, t))
				return 1;
		}
	}
	return 0;
}

// Returns 0 when the full burst was made, or -1 when it was refused or the slots ran out;
// particles made before that stay.
int Element_NEUT::createBurst(Simulation* sim, int n, int x, int y, float temp, int type)
{
	// A life of 500 gives 10 particles; anything below 100 gives one, and 17000 or more gives 340.
	int count = std::clamp(n / 50, 1, 340);
	if (x < 0 || x >= XRES || y < 0 || y >= YRES || type <= 0 || type >= PT_NUM || !sim->elements[type].Enabled)
		return -1;
	// Stick figures need their records, which only CreateParticle sets up.
	if (type == PT_STKM || type == PT_STKM2 || type == PT_FIGH)
		return -1;
	bool energy = sim->elements[type].Properties & TYPE_ENERGY;
	for (int k = 0; k < count; ++k)
	{
		// Gives speeds from about 1.008 to 2.008.
		float speed = float(sim->rng() % 128 + 128) * 0.007874016f;
		float angle = float(sim->rng() % 360) * 3.1415927f * 0.0055555557f;
		int slot = sim->firstFreeParticle;
		if (slot < 0)
			return -1;
		Particle& part = sim->particles[slot];
		// Free slots are chained through life, so the next one must be read before the reset below
		// wipes it.
		sim->firstFreeParticle = part.life;
		if (slot > sim->lastActiveParticle)
			sim->lastActiveParticle = slot;
		// Every field a new particle starts with, so nothing of the slot's last tenant stays.
		part = Particle{};
		part.type = type;
		part.x = float(x);
		part.y = float(y);
		// From 480 to 959; neutrons count this down and die when it runs out.
		part.life = sim->rng() % 480 + 480;
		part.vx = std::cos(angle) * speed;
		part.vy = std::sin(angle) * speed;
		part.temp = temp;
		if (type == PT_GLAS || type == PT_QRTZ)
			part.aux2 = sim->airPressure[y / CELL][x / CELL];
		int entry = MapEntry(type, slot);
		int(&map)[YRES][XRES] = energy ? sim->photonMap : sim->particleMap;
		// The whole burst shares one pixel, but a map cell holds a single entry, so the first
		// occupant keeps it.
		if (!map[y][x])
			map[y][x] = entry;
		sim->elementCount[type]++;
		// Added per particle, so a burst of 10 raises the cell by 60.
		sim->airPressure[y / CELL][x / CELL] += 6.0f;
	}
	return 0;
}

// Reads nothing from the particle, so every neutron glows alike; the mode is added with OR to keep
// flags already set.
int Element_NEUT::graphics(RendererBase*, Particle*, int, int, int* pixelMode, int*, int*, int*, int*, int* glowA,
	int* glowR, int* glowG, int* glowB)
{
	*glowA = 120;
	*glowR = 10;
	*glowG = 80;
	*glowB = 120;
	*pixelMode |= FIRE_ADD;
	return 1;
}
