/*
 * Defines a liquid that collects charge in tmp2, runs a repeating countdown in tmp and counts as
 * excited while life is above 1000. Its update first scans the 5x5 block, where it can be consumed
 * or turn into a neighbour's type, and then steps both counters. After that it may raise the air
 * pressure, become WARP, share charge with one EXOT neighbour and react to cold. The steps rely on
 * this order, since the later tests use the limited counters and the updated pressure. The
 * graphics callback reads the same fields to choose between a flash, a shifting colour and a grey.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/RendererBase.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ColourTerms.h"

#include <cmath>

Element_EXOT::Element_EXOT()
{
	Identifier = "DEFAULT_PT_EXOT";
	Name = "EXOT";
	Colour = 0x404040;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.3f;
	AirDrag = 0.02f;
	AirLoss = 0.95f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.15f;
	Diffusion = 0.0f;
	HotAir = 0.0003f;
	Falldown = 2;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 2;
	Weight = 46;

	Temperature = 293.15f;
	HeatConduct = 250;
	Description = "Exotic matter. Explodes with excess exposure to electrons.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_EXOT::update;
	Graphics = &Element_EXOT::graphics;
}

namespace {

// What excited exotic matter never turns into.
bool KeepsExotic(int t)
{
	switch (t)
	{
	case PT_EXOT:
	case PT_BREC:
	case PT_DMND:
	case PT_CLNE:
	case PT_PRTI:
	case PT_PRTO:
	case PT_PCLN:
	case PT_PHOT:
	case PT_VOID:
	case PT_NBHL:
	case PT_WARP:
	case PT_NEUT:
		return true;
	default:
		return false;
	}
}

} // namespace

int Element_EXOT::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	int ownType = self.type;
	for (int rx = -2; rx <= 2; ++rx)
	{
		for (int ry = -2; ry <= 2; ++ry)
		{
			int nx = x + rx, ny = y + ry;
			if (nx < 0 || nx >= XRES || ny < 0 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r)
				continue;
			int rt = MapType(r);
			Particle& other = parts[MapIndex(r)];
			if (rt == PT_WARP && other.tmp2 > 2000 && sim->rng() % 100 == 0)
				self.tmp2 = SaturatingAdd(self.tmp2, 100);
			// The excited state spreads from one EXOT to the next, but only from a neighbour still
			// at exactly 1500. The 1000 that an electron sets is not enough to count as excited.
			if (rt == PT_EXOT && other.life == 1500 && sim->rng() % 1000 == 0)
				self.life = 1500;
			if (rt == PT_LAVA && other.ctype == PT_TTAN && sim->rng() % 10 == 0)
			{
				// Molten titanium and exotic matter make vibranium.
				other.ctype = PT_VIBR;
				sim->KillParticle(i);
				return 1;
			}
			// The countdown restarts at 250, so this is open only for the values 250 to 246, about
			// five updates in each cycle.
			if (self.tmp > 245 && self.life > 1000 && !KeepsExotic(rt))
			{
				sim->CreateParticle(i, x, y, rt);
				// Slot i still holds a particle, now of the neighbour's type, so the result is 0
				// and not 1.
				return 0;
			}
		}
	}

	// Both fields may hold any stored value, and the saturating form keeps the lowest int from
	// wrapping round.
	self.tmp = SaturatingSubtract(self.tmp, 1);
	self.tmp2 = SaturatingSubtract(self.tmp2, 1);
	// Restarts the countdown: 1 drops to 0 and becomes 250. Values above the range are brought
	// back to it too.
	if (self.tmp < 1 || self.tmp > 250)
		self.tmp = 250;
	// A reference into the air grid: all pixels of a CELL block share this value, and the changes
	// below take effect at once.
	float& pressure = sim->airPressure[y / CELL][x / CELL];
	if (self.tmp2 < 1)
		self.tmp2 = 1;
	else if (self.tmp2 > 6000)
	{
		self.tmp2 = 10000;
		// An excited particle does not turn into WARP here. It stays at 10000 and adds no
		// pressure.
		if (self.life <= 1000)
		{
			sim->ChangeParticleType(i, x, y, PT_WARP);
			return 0;
		}
	}
	else if (self.life <= 1000)
		pressure += float(self.tmp2) * 6.25e-6f;

	// A second way to WARP, through high pressure and heat, which needs far less charge and does
	// not depend on life. The pressure includes what this particle has just added.
	if (pressure > 200.0f && self.temp > 9000.0f && self.tmp2 > 200)
	{
		self.tmp2 = 6000;
		sim->ChangeParticleType(i, x, y, PT_WARP);
		return 0;
	}

	if (self.tmp2 > 100)
	{
		// Tries up to nine random pixels and shares with at most one neighbour per update.
		for (int attempt = 0; attempt < 9; ++attempt)
		{
			int rx = sim->rng() % 5 - 2;
			int ry = sim->rng() % 5 - 2;
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r || MapType(r) != ownType)
				continue;
			Particle& other = parts[MapIndex(r)];
			// The lower limit also keeps the subtraction below from overflowing.
			if (other.tmp2 >= 0 && other.tmp2 < self.tmp2)
			{
				int difference = self.tmp2 - other.tmp2;
				// Half the difference moves and the total is kept: 107 and 100 become 104 and 103.
				// A difference of 1 would halve to 0, so one unit is moved instead.
				int share = difference == 1 ? 1 : difference / 2;
				self.tmp2 -= share;
				other.tmp2 += share;
				break;
			}
		}
	}

	if (self.temp < 273.15f)
	{
		// Cold exotic matter freezes in place and draws the air in.
		self.vx = 0.0f;
		self.vy = 0.0f;
		pressure -= 0.01f;
		// This can leave tmp at 0, which the next update turns into 250.
		self.tmp--;
	}
	return 0;
}

int Element_EXOT::graphics(RendererBase* ren, Particle* p, int, int, int* pixelMode, int* colourA, int* colourR,
	int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	int charge = p->tmp2;
	int heat = TruncateToInt(p->temp);
	int t = p->tmp;
	// In the normal state a roll from 1 to 1000 is compared with the charge: a charge of 1 never
	// flashes, 500 does so in about half the frames, and anything above 1000 always does. A flash
	// returns early and skips the common ending.
	if (p->life <= 1000)
	{
		// Drawing advances the simulation's own random sequence.
		if (ren->sim && ren->sim->rng() % 1000 + 1 < charge)
		{
			float f = float(charge) * 0.04045f;
			*colourR = int(std::sin(f + 4.0f) * 127.0f + 150.0f);
			*colourG = int(std::sin(f + 6.0f) * 127.0f + 150.0f);
			*colourB = int(std::sin(f + 8.0f) * 127.0f + 150.0f);
			*glowA = 100;
			*glowR = *glowG = *glowB = 0;
			*pixelMode |= PMODE_FLAT | PMODE_FLARE;
			return 0;
		}
		// Heat moves the three channels through sine waves of different phase, while the countdown
		// sets the base brightness, from about 147 at tmp 250 down towards 0.
		float f = float(heat) * 0.00045f;
		float shade = float(t) * 0.5882352941176471f;
		*colourR = ColourTerm(int64_t(std::sin(f + 4.0f) * 127.0f + shade));
		*colourG = ColourTerm(int64_t(std::sin(f + 6.0f) * 127.0f + shade));
		*colourB = ColourTerm(int64_t(std::sin(f + 8.0f) * 127.0f + shade));
	}
	else
	{
		// The excited state uses one wave for all channels, which gives a grey that pulses as the
		// temperature changes.
		int v = ColourTerm(int64_t(std::sin(heat * 0.013 + 6.0) * 127.0 + t * 0.3448275862068966 + 80.0));
		*colourR = *colourG = *colourB = v;
	}
	*colourA = *glowA = ColourTerm(t / 6);
	*glowR = *colourR;
	*glowG = *colourG;
	*glowB = *colourB;
	*pixelMode |= FIRE_ADD | PMODE_BLUR;
	return 0;
}
