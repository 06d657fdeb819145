/*
 * Defines light as particles whose ctype is a mask of 30 wavelength bits. Each update removes a
 * photon with no bits left, sometimes lets a hot one act as fire, and then handles isotopes beside
 * it and quartz beneath it. Drawing turns the same mask into a colour, so whatever changes ctype
 * also changes how the photon looks.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"

#include <bit>
#include <cmath>

Element_PHOT::Element_PHOT()
{
	Identifier = "DEFAULT_PT_PHOT";
	Name = "PHOT";
	Colour = 0xFFFFFF;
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

	Temperature = 1195.15f;
	HeatConduct = 251;
	Description = "Photons. Travel in straight lines.";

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

	Update = &Element_PHOT::update;
	Graphics = &Element_PHOT::graphics;
}

// Counts the bits in three 12-bit windows that overlap by three: blue from bit 0, green from bit
// 9, red from bit 18. The full mask gives 12 each, the scale is 624 / 37 = 16, and the result is
// an even 192, a light grey.
void Element_PHOT::wavelengthColour(int mask, int& r, int& g, int& b)
{
	unsigned bits = unsigned(mask);
	r = std::popcount((bits >> 18) & 0xFFF);
	g = std::popcount((bits >> 9) & 0xFFF);
	b = std::popcount(bits & 0xFFF);
	// The added 1 keeps the divisor above zero for an empty mask. Fewer bits give a larger scale,
	// so a narrow band is not drawn dim.
	int scale = 624 / (r + g + b + 1);
	r *= scale;
	g *= scale;
	b *= scale;
}

int Element_PHOT::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
	Particle* parts, int pmap[YRES][XRES])
{
	Particle& photon = parts[i];
	photon.aux1 = float(x);
	photon.aux2 = float(y);
	// Only the low 30 bits carry light; higher bits alone do not keep a photon alive.
	if (!(photon.ctype & 0x3FFFFFFF))
	{
		sim->KillParticle(i);
		return 1;
	}
	// Above 506 kelvin, one frame in ten runs the fire update at the photon's place, with the
	// photon's own index.
	if (photon.temp > 506.0f && sim->rng() % 10 < 1)
		Element_FIRE::update(sim, i, x, y, emptyNeighbours, unlikeNeighbours, parts, pmap);

	for (int rx = -1; rx <= 1; ++rx)
	{
		for (int ry = -1; ry <= 1; ++ry)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 0 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r)
				continue;
			int t = MapType(r);
			// The draw is made only next to an isotope and succeeds 5 times in 2000, or once in
			// 400 per neighbour per frame.
			if ((t != PT_ISOZ && t != PT_ISZS) || sim->rng() % 2000 >= 5)
				continue;
			// A photon passing through the isotope knocks another one out of it.
			photon.vx *= 0.9f;
			photon.vy *= 0.9f;
			// Reusing the isotope's slot turns that particle into the new photon, so the isotope
			// is used up.
			int released = sim->CreateParticle(MapIndex(r), nx, ny, PT_PHOT);
			float angle, speed;
			// The two isotopes draw angle and speed in opposite order, which matters for a
			// repeatable random sequence. The factor is 1/127: speeds run from about 1 to 2 for
			// ISOZ and up to about 2.8 for ISZS.
			if (t == PT_ISOZ)
			{
				angle = float(sim->rng() % 360) * 3.14159f * 0.0055555557f;
				speed = float(sim->rng() % 128 + 128) * 0.007874016f;
			}
			else
			{
				speed = float(sim->rng() % 228 + 128) * 0.007874016f;
				angle = float(sim->rng() % 360) * 3.14159f * 0.0055555557f;
			}
			if (released >= 0)
			{
				parts[released].vx = std::cos(angle) * speed;
				parts[released].vy = std::sin(angle) * speed;
			}
			// Charged to the photon's own cell even when the isotope lies in the next one.
			sim->airPressure[y / CELL][x / CELL] -= 15.0f;
		}
	}

	int under = pmap[y][x];
	if (under && MapType(under) == PT_QRTZ)
	{
		// Quartz scatters light, splits white light into one band and keeps the photon alive.
		float angle = float(sim->rng() % 360) * 3.14159f * 0.0055555557f;
		photon.vx = std::cos(angle) * 3.0f;
		photon.vy = std::sin(angle) * 3.0f;
		// Five adjacent bits are kept. The shift is at most 25, so the highest bit is 29 and the
		// band stays inside the mask. A photon that is already coloured keeps its wavelengths.
		if (photon.ctype == 0x3FFFFFFF)
			photon.ctype = 0x1F << (sim->rng() % 26);
		photon.life = SaturatingAdd(photon.life, 1); // a stored life may be any int
	}
	return 0;
}

int Element_PHOT::graphics(RendererBase*, Particle* p, int, int, int* pixelMode, int*, int* colourR, int* colourG,
	int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	int r, g, b;
	// The glow takes the same colour as the pixel, and flat drawing is replaced by additive modes,
	// so overlapping photons brighten each other.
	wavelengthColour(p->ctype, r, g, b);
	*colourR = *glowR = r;
	*colourG = *glowG = g;
	*colourB = *glowB = b;
	*glowA = 100;
	*pixelMode &= ~PMODE_FLAT;
	*pixelMode |= FIRE_ADD | PMODE_ADD;
	return 0;
}
