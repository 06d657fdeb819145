// CONV: learns an element like a clone and then turns everything around it into that element.

#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

#include <iterator>

Element_CONV::Element_CONV()
{
	Identifier = "DEFAULT_PT_CONV";
	Name = "CONV";
	Colour = 0x0AAB0A;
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
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Solid. Converts everything into whatever it first touches.";

	State = ST_NONE;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_CONV::update;
	Graphics = &Element::DefaultGraphics;
}

namespace
{
// The build stops if one of these three element numbers moves.
static_assert(PT_CONV == 85 && PT_DMND == 28 && PT_LIFE == 78);

// Handed to learn as the elements to pass over: the clone types, the stickmen and CONV itself,
// which would be no use as a target.
constexpr int CONVERTER_SKIP[] = {PT_CLNE, PT_PCLN, PT_BCLN, PT_STKM, PT_PBCN, PT_STKM2, PT_CONV};
} // namespace

int Element_CONV::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	const Particle& converter = parts[i];
	// A frame spent learning converts nothing; conversion starts on a later update, once
	// isLearning turns false.
	if (Element_CLNE::isLearning(sim, converter))
	{
		Element_CLNE::learn(sim, i, x, y, CONVERTER_SKIP, int(std::size(CONVERTER_SKIP)), false);
		return 0;
	}
	int target = converter.ctype;
	if (target == PT_CONV)
		return 0;
	// LIFE needs its rule as well as its number, so tmp is packed above the low eight bits: rule 3
	// gives 78 + 3 * 256 = 846.
	int created = target == PT_LIFE ? (PT_LIFE | (converter.tmp << 8)) : target;
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
		{
			int nx = x + dx, ny = y + dy;
			if (nx < 0 || nx >= XRES || ny < 0 || ny >= YRES)
				continue;
			// Whatever is in the photon map goes first. A particle lying under a photon is reached
			// only in a later frame, when the photon has moved on or is left out of the map.
			int entry = sim->photonMap[ny][nx];
			if (!entry)
				entry = pmap[ny][nx];
			if (!entry)
				continue;
			int j = MapIndex(entry);
			// The type comes from the particle and not from the map entry, because the particle
			// may have died or changed since the map was filled; 0 means dead. The centre cell is
			// not skipped above, so the PT_CONV test also keeps the converter from replacing
			// itself. Leaving out the target type avoids remaking finished particles each frame,
			// and for LIFE it leaves cells of another rule as they are.
			int t = parts[j].type;
			if (!t || t == PT_CONV || t == PT_DMND || t == target)
				continue;
			sim->CreateParticle(j, nx, ny, created);
		}
	return 0;
}
