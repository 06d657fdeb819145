/*
 * Registers a solid that banks heat, pressure and energy particles in tmp and later lets them go
 * in an explosion. While life is 0 it charges; once tmp passes 1000, life starts a countdown that
 * ends in Explode. Each update first handles the particle's own phase, then reacts to the 5 by 5
 * block around it, and last shares tmp with a poorer store nearby. A ctype of 1 marks the inert
 * state, and graphics reads tmp and life to show the phase.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"

#include <cmath>

Element_VIBR::Element_VIBR()
{
	Identifier = "DEFAULT_PT_VIBR";
	Name = "VIBR";
	Colour = 0x005000;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.85f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 273.15f;
	HeatConduct = 251;
	Description = "Vibranium. Stores energy and releases it in violent explosions.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_VIBR::update;
	Graphics = &Element_VIBR::graphics;
}

namespace {

// Row 0 counts as outside. Callers test this before they index pmap or photonMap with a random or
// neighbouring cell.
bool InsideGrid(int x, int y)
{
	return x >= 0 && x < XRES && y >= 1 && y < YRES;
}

bool IsVibranium(int t)
{
	return t == PT_VIBR || t == PT_BVBR;
}

// The last frame of the countdown: the store bursts into exotic matter and radiation.
void Explode(Simulation* sim, int i, int x, int y)
{
	// One random number supplies several offsets from separate two-bit fields. Each field is 0 to
	// 3, so the offset runs from -1 to +2.
	int r = sim->rng();
	sim->CreateParticle(i, x, y, PT_EXOT);
	sim->particles[i].tmp2 = sim->rng() % 1000;
	int k = sim->CreateParticle(CREATE_ANYWHERE, x - 1 + ((r >> 4) & 3), y - 1 + ((r >> 6) & 3), PT_ELEC);
	if (k >= 0)
		sim->particles[k].temp = 7000.0f;
	k = sim->CreateParticle(CREATE_ANYWHERE, x - 1 + ((r >> 8) & 3), y - 1 + ((r >> 10) & 3), PT_PHOT);
	if (k >= 0)
		sim->particles[k].temp = 7000.0f;
	int bx = x - 1 + ((r >> 12) & 3);
	int by = y + sim->rng() % 3 - 1;
	k = sim->CreateParticle(CREATE_WHERE_MOVABLE, bx, by, PT_BREC);
	if (k >= 0)
		sim->particles[k].temp = 7000.0f;
	// The particle at i is exotic matter by now, so this heats the new particle and not the
	// vibranium.
	sim->particles[i].temp = 9000.0f;
	sim->airPressure[y / CELL][x / CELL] += 50.0f;
}

} // namespace

int Element_VIBR::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	// A reference, so the changes below act on the air cell itself, which all particles in the
	// same CELL square share.
	float& pressure = sim->airPressure[y / CELL][x / CELL];
	if (self.ctype == 1)
	{
		// Held inert until the vacuum around it lets go or it gains energy.
		if (pressure > -2.5f || self.tmp)
		{
			self.ctype = 0;
			sim->ChangeParticleType(i, x, y, PT_VIBR);
		}
	}
	else if (self.life == 0)
	{
		// Charging: heat and pressure are stored as energy. The store may hold any value (a
		// save or the property tool put it there), so it saturates rather than wraps.
		if (self.temp > 274.65f)
		{
			self.tmp = SaturatingAdd(self.tmp, 1);
			self.temp -= 3.0f;
		}
		// The two limits lie one 3 degree step apart, so heat taken above is not handed back here:
		// 275 drops to 272 and rests.
		if (self.temp < 271.65f)
		{
			self.tmp = SaturatingSubtract(self.tmp, 1);
			self.temp += 3.0f;
		}
		if (pressure > 2.5f)
		{
			self.tmp = SaturatingAdd(self.tmp, 7);
			pressure -= 1.0f;
		}
		else if (pressure < -2.5f)
		{
			self.tmp = SaturatingSubtract(self.tmp, 2);
			pressure += 1.0f;
		}
		// With life set here, the neighbour scan below already treats this particle as discharging
		// in the same update.
		if (self.tmp > 1000)
			self.life = 750;
	}
	else
	{
		// Discharging: sparks first, then heat, then the explosion.
		if (self.life < 300)
		{
			int rx = sim->rng() % 3 - 1;
			int ry = sim->rng() % 3 - 1;
			int nx = x + rx, ny = y + ry;
			int r = InsideGrid(nx, ny) ? pmap[ny][nx] : 0;
			if (r)
			{
				int t = MapType(r);
				Particle& part = parts[MapIndex(r)];
				if ((sim->elements[t].Properties & PROP_CONDUCTS) && t != PT_BREC && part.life == 0)
				{
					// ctype must take the old type before the change to PT_SPRK, or the spark
					// would lose which conductor it runs on.
					part.life = 4;
					part.ctype = part.type;
					sim->ChangeParticleType(MapIndex(r), nx, ny, PT_SPRK);
				}
			}
		}
		if (self.life < 500)
		{
			int r = sim->rng();
			int nx = x + r % 7 - 3, ny = y + (r >> 3) % 7 - 3;
			int hit = InsideGrid(nx, ny) ? pmap[ny][nx] : 0;
			if (hit)
			{
				int t = MapType(hit);
				Particle& part = parts[MapIndex(hit)];
				// A heat switch takes the heat only at life 10, and other vibranium is passed
				// over.
				if (!IsVibranium(t) && sim->elements[t].HeatConduct && (t != PT_HSWC || part.life == 10))
				{
					// The whole store goes into one particle at the rate it was charged from heat,
					// 3 degrees a unit: a tmp of 1000 adds 3000 degrees.
					part.temp += 3.0f * float(self.tmp);
					self.tmp = 0;
				}
			}
		}
		if (self.life == 1)
		{
			// Returning at once keeps the scan and the sharing below from treating the exotic
			// matter now at i as a store.
			Explode(sim, i, x, y);
			return 1;
		}
	}

	for (int rx = -2; rx <= 2; ++rx)
	{
		for (int ry = -2; ry <= 2; ++ry)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || !InsideGrid(nx, ny))
				continue;
			int r = pmap[ny][nx];
			// The photon map is consulted only where pmap is empty, so a particle in pmap hides an
			// energy particle in the same cell.
			if (!r)
				r = sim->photonMap[ny][nx];
			if (!r)
				continue;
			int rt = MapType(r);
			Particle& other = parts[MapIndex(r)];
			if (rt == PT_EXOT)
			{
				if (sim->rng() % 250 == 0 && self.life == 0)
					sim->CreateParticle(i, x, y, PT_EXOT);
			}
			else if (rt == PT_ANAR)
			{
				sim->ChangeParticleType(i, x, y, PT_BVBR);
				pressure -= 1.0f;
			}
			else if (self.life && IsVibranium(rt) && other.life == 0)
				other.tmp = SaturatingAdd(other.tmp, 10); // the discharge spreads
			if ((sim->elements[rt].Properties & TYPE_ENERGY) && self.life == 0)
			{
				// The store swallows energy particles.
				self.tmp = SaturatingAdd(self.tmp, 20);
				sim->KillParticle(MapIndex(r));
			}
		}
	}

	// Up to nine random picks within three cells; the first poorer store found ends the search.
	for (int attempt = 0; attempt < 9; ++attempt)
	{
		int r = sim->rng();
		int rx = r % 7 - 3, ry = (r >> 3) % 7 - 3;
		int nx = x + rx, ny = y + ry;
		if ((!rx && !ry) || !InsideGrid(nx, ny))
			continue;
		int hit = pmap[ny][nx];
		if (!hit || !IsVibranium(MapType(hit)))
			continue;
		Particle& other = parts[MapIndex(hit)];
		if (other.tmp < self.tmp)
		{
			// Between any two stores: the difference in 64 bits, the share always fits.
			int64_t difference = int64_t(self.tmp) - other.tmp;
			// Stores of 10 and 3 differ by 7, so 3 units move and leave 7 and 6. A difference of 1
			// would halve to 0, so the single unit moves whole.
			int share = difference == 1 ? 1 : int(difference / 2);
			self.tmp -= share;
			other.tmp += share;
			break;
		}
	}
	// Cold and low pressure can push tmp below zero, so the floor comes after all of this update's
	// gains and losses.
	if (self.tmp < 0)
		self.tmp = 0;
	return 0;
}

int Element_VIBR::graphics(RendererBase*, Particle* p, int, int, int* pixelMode, int*, int* colourR, int* colourG,
	int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	// A tmp of 500 gives charge 50, which adds 100 to each colour and sets glowA to 30. From tmp
	// 1000, or once life is set, the flicker below takes over.
	int charge = p->tmp / 10;
	if (charge < 100 && p->life == 0)
	{
		// Brightens as it charges.
		float shade = float(2 * charge);
		*colourR += int(ClampFloat(shade, 0.0f, 255.0f));
		*colourG += int(ClampFloat(shade, 0.0f, 175.0f));
		*colourB += int(ClampFloat(shade, 0.0f, 255.0f));
		*glowA = int(ClampFloat(charge * 0.6f, 0.0f, 60.0f));
		*glowR = *colourR / 2;
		*glowG = *colourG / 2;
		*glowB = *colourB / 2;
		*pixelMode |= FIRE_BLEND;
		return 0;
	}
	// The flicker quickens as the countdown runs out.
	double flicker = std::fabs(std::sin(std::exp((750.0 - p->life) * 0.005882353))) * 200.0;
	// A very negative life makes exp overflow to infinity and sin return NaN. NaN fails both
	// comparisons, so v becomes 0 instead of going through an undefined conversion to int.
	int v = flicker >= 0.0 && flicker <= 200.0 ? int(flicker) : 0;
	*colourR = *glowR = v;
	*colourG = *glowG = 255;
	*colourB = *glowB = v;
	*glowA = 90;
	*pixelMode = FIRE_BLEND;
	return 0;
}
