/*
 * Defines a liquid that tints its surroundings and turns photons into electrons. The update
 * handles both effects, while graphics derives the colour from the bits of ctype and adds a glow
 * when the particle moves. BIZRG uses the same two functions, so they must hold for the gas as
 * well as the liquid.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ColourTerms.h"

#include <bit>
#include <cmath>

Element_BIZR::Element_BIZR()
{
	Identifier = "DEFAULT_PT_BIZR";
	Name = "BIZR";
	Colour = 0x00FF77;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 295.15f;
	HeatConduct = 29;
	Description = "Bizarre... contradicts the normal state changes.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	// The order is reversed: cooling below 100 makes gas and heating above 400 makes a solid.
	LowTemperature = 100.0f;
	LowTemperatureTransition = PT_BIZRG;
	HighTemperature = 400.0f;
	HighTemperatureTransition = PT_BIZRS;

	Update = &Element_BIZR::update;
	Graphics = &Element_BIZR::graphics;
}

int Element_BIZR::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	// Its decoration bleeds into everything around it that is not bizarre itself.
	if (self.dcolour)
	{
		const unsigned int own = self.dcolour;
		for (int dx = -2; dx <= 2; dx++)
		{
			for (int dy = -2; dy <= 2; dy++)
			{
				int nx = x + dx, ny = y + dy;
				if ((!dx && !dy) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
					continue;
				int entry = pmap[ny][nx];
				int t = MapType(entry);
				if (!entry || t == PT_BIZR || t == PT_BIZRG || t == PT_BIZRS)
					continue;
				Particle& other = parts[MapIndex(entry)];
				unsigned int blended = 0;
				// Blends the four bytes one at a time, including the top one. A channel of 200
				// beside 100 becomes 195. Truncation favours darkening: 100 beside 110 gives 100.5
				// and stays at 100, so a channel stops rising once it is less than 20 below its
				// source.
				for (int shift = 24; shift >= 0; shift -= 8)
				{
					float theirs = float((other.dcolour >> shift) & 0xFF);
					float ours = float((own >> shift) & 0xFF);
					blended |= unsigned(int(theirs * 0.95f + ours * 0.050000012f)) << shift;
				}
				other.dcolour = blended;
			}
		}
	}

	// A photon that enters it comes out as an electron.
	int entry = sim->photonMap[y][x];
	// The photon map is checked first; the ordinary map is only the fallback.
	if (!entry)
		entry = pmap[y][x];
	if (entry && MapType(entry) == PT_PHOT)
	{
		int photon = MapIndex(entry);
		sim->ChangeParticleType(photon, x, y, PT_ELEC);
		parts[photon].ctype = 0;
	}
	return 0;
}

int Element_BIZR::graphics(RendererBase*, Particle* p, int, int, int* pixelMode, int*, int* colourR, int* colourG,
	int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	// The colour is that of the wavelengths in ctype, as for a photon, kept at one brightness.
	unsigned int wavelengths = unsigned(p->ctype);
	// The three 12-bit windows overlap by three bits, so bits 18 to 20 count for both red and
	// green, and bits 9 to 11 for both green and blue.
	int r = std::popcount((wavelengths >> 18) & 0xFFFu);
	int g = std::popcount((wavelengths >> 9) & 0xFFFu);
	int b = std::popcount(wavelengths & 0xFFFu);
	// The added 1 avoids dividing by zero when ctype is 0, which gives black. With all 30 bits
	// set, each count is 12, scale is 16 and each channel is 192.
	int scale = 624 / (r + g + b + 1);
	*colourR = r * scale;
	*colourG = g * scale;
	*colourB = b * scale;
	// Horizontal speed scales the colour, while vertical speed adds equally to each channel. With
	// speeds 2 and 1, a channel of 192 gives 2 * 38 + 1 = 77. At rest the glow outputs are left
	// untouched.
	float speedX = std::fabs(p->vx), speedY = std::fabs(p->vy);
	if (speedX + speedY > 0)
	{
		// Moving, it glows; velocities set from outside may be of any size.
		*glowA = 255;
		*glowR = ColourTerm(TruncateToInt(speedX * float(*colourR / 5) + speedY));
		*glowG = ColourTerm(TruncateToInt(speedX * float(*colourG / 5) + speedY));
		*glowB = ColourTerm(TruncateToInt(speedX * float(*colourB / 5) + speedY));
		*pixelMode |= FIRE_ADD;
	}
	return 0;
}
