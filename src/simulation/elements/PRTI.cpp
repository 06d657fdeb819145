// PRTI: the portal in. It takes what flows next to it into the Simulation's portal store, in the
// bucket of the direction it came from, on the channel its temperature selects; a PRTO of the
// same channel lets it out again. The orbit bytes in life and ctype animate the portal effect.

#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"

#include <cstdint>

Element_PRTI::Element_PRTI()
{
	Identifier = "DEFAULT_PT_PRTI";
	Name = "PRTI";
	Colour = 0xEB5917;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = -0.005f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Portal IN.  Things go in here, now with channels (same as WIFI)";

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

	Update = &Element_PRTI::update;
	Graphics = &Element_PRTI::graphics;
}

namespace
{
// Fails the build if these element numbers change.
static_assert(PT_PRTI == 109 && PT_PRTO == 110 && PT_SPRK == 15 && PT_SOAP == 149);
static_assert(PT_STKM == 55 && PT_STKM2 == 128 && PT_FIGH == 158);

constexpr int TAKEN = TYPE_PART | TYPE_LIQUID | TYPE_GAS | TYPE_ENERGY;

// Decides whether a map entry may enter the portal. Portals and stick figures are refused first,
// whatever their properties; a spark is let in by name, whether or not its properties match TAKEN.
bool Acceptable(Simulation* sim, int entry)
{
	if (!entry)
		return false;
	int t = sim->particles[MapIndex(entry)].type;
	if (!t || t == PT_PRTI || t == PT_PRTO || t == PT_STKM || t == PT_STKM2 || t == PT_FIGH)
		return false;
	return (sim->elements[t].Properties & TAKEN) || t == PT_SPRK;
}

// A product of three draws, taken modulo 2^32: signed arithmetic would overflow.
int RandomOrbitWord(Simulation* sim)
{
	uint32_t a = uint32_t(sim->rng());
	uint32_t b = uint32_t(sim->rng());
	uint32_t c = uint32_t(sim->rng());
	return int(a * b * c);
}
} // namespace

// Channels are 100 degrees wide: 295.15 K gives 3.22, so channel 3. The result is always a valid
// index into the portal store.
int Element_PRTI::channelOf(float temp)
{
	float channel = (temp - 73.15f) * 0.01f + 1.0f;
	// Written as a negation because each comparison with NaN is false; converting NaN to int would
	// be undefined.
	if (!(channel >= 0.0f)) // below zero, or not a number
		return 0;
	if (channel >= float(PORTAL_CHANNELS))
		return PORTAL_CHANNELS - 1;
	return int(channel);
}

int Element_PRTI::clampChannel(int channel)
{
	if (channel < 0)
		return 0;
	if (channel >= PORTAL_CHANNELS)
		return PORTAL_CHANNELS - 1;
	return channel;
}

// Moves four orbit points, each a distance and an angle packed as bytes in life and ctype. A zero
// word counts as unset and gets random contents first.
void Element_PRTI::animateOrbits(Simulation* sim, Particle& portal, bool outward)
{
	if (!portal.life)
		portal.life = RandomOrbitWord(sim);
	if (!portal.ctype)
		portal.ctype = RandomOrbitWord(sim);
	int distances[4], angles[4];
	Simulation::UnpackBytes(portal.life, portal.ctype, distances, angles);
	for (int k = 0; k < 4; ++k)
	{
		if (!outward)
		{
			// Distances of 12 or less restart at 128 to 255 with a new angle; 13 still steps down
			// to 1.
			if (distances[k] <= 1 || distances[k] - 12 < 1)
			{
				distances[k] = sim->rng() % 128 + 128;
				angles[k] = sim->rng() % 255;
			}
			else
			{
				distances[k] -= 12;
				angles[k] = (angles[k] + 2) % 255;
			}
		}
		else
		{
			// The outward case mirrors this: 238 steps to 254, while 239 and above restart at 0.
			if (distances[k] >= 254 || distances[k] + 16 > 254)
			{
				distances[k] = 0;
				angles[k] = sim->rng() % 255;
			}
			else
			{
				distances[k] += 16;
				angles[k] = (angles[k] + 1) % 255;
			}
		}
	}
	Simulation::PackBytes(portal.life, portal.ctype, distances, angles);
}

int Element_PRTI::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& portal = parts[i];
	int channel = channelOf(portal.temp);
	portal.tmp = channel;
	bool space = false;
	// The index d is both the neighbour's direction and the bucket it is stored in; PRTO works out
	// its bucket from the same numbering.
	for (int d = 0; d < 8; ++d)
	{
		int nx = x + sim->neighbourDx[d], ny = y + sim->neighbourDy[d];
		if (nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
			continue;
		int entry = pmap[ny][nx];
		if (!entry)
			space = true;
		if (!Acceptable(sim, entry))
		{
			// Falls back to the photon map when the particle map offers nothing acceptable.
			entry = sim->photonMap[ny][nx];
			if (!Acceptable(sim, entry))
				continue;
		}
		int j = MapIndex(entry);
		// Must come before the copy, so that the stored record is taken after the link is undone.
		if (parts[j].type == PT_SOAP)
			sim->DetachLinkedParticle(j);
		// Uses the first free slot. With the bucket full, the particle stays where it is.
		for (Particle& record : sim->portalStore[channel][d])
		{
			if (record.type)
				continue;
			// Copied before the original is changed or killed, while its data is still intact.
			record = parts[j];
			// Only the charge travels: the conductor stays.
			if (parts[j].type == PT_SPRK)
				sim->ChangeParticleType(j, nx, ny, parts[j].ctype);
			else
				sim->KillParticle(j);
			space = true;
			break;
		}
	}
	// Neither an empty neighbour nor a particle taken: the orbits are cleared, and start from
	// fresh random values once there is room.
	if (!space)
	{
		portal.life = 0;
		portal.ctype = 0;
		return 0;
	}
	animateOrbits(sim, portal, false);
	return 0;
}

// Replaces the mode bits covered by PMODE and keeps the others already set in pixelMode.
int Element_PRTI::graphics(RendererBase*, Particle*, int, int, int* pixelMode, int*, int*, int*, int*, int* glowA,
	int* glowR, int* glowG, int* glowB)
{
	*glowA = 8;
	*glowR = 255;
	*glowG = 0;
	*glowB = 0;
	*pixelMode = int((unsigned(*pixelMode) & ~PMODE) | PMODE_ADD | EFFECT_GRAVIN | EFFECT_DBGLINES);
	return 1;
}
