// SING: a singularity. It pulls the air pressure of its cells down by its mass, swallows its
// neighbours (growing by 3 per particle and merging with other SINGs) and, when its mass has run
// out, bursts into photons, neutrons and electrons, more the more it swallowed.

#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

Element_SING::Element_SING()
{
	Identifier = "DEFAULT_PT_SING";
	Name = "SING";
	Colour = 0x242424;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.36f;
	AirLoss = 0.96f;
	Loss = 0.8f;
	Collision = 0.1f;
	Gravity = 0.12f;
	Diffusion = 0.0f;
	HotAir = -0.001f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 86;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Singularity";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_SING::update;
	Graphics = &Element::DefaultGraphics;
}

namespace
{
static_assert(PT_SING == 131 && PT_DMND == 28 && PT_PHOT == 31 && PT_NEUT == 18 && PT_ELEC == 136);

constexpr int MAX_MASS = 255;
constexpr float INVERSE_RAND_MAX = 3.0518509e-05f;

void PullPressure(Simulation* sim, int x, int y, float target)
{
	float(*pressure)[XCELLS] = sim->airPressure;
	int cx = x / CELL, cy = y / CELL;
	auto toward = [&](float& p) { p += (target - p) * 0.1f; };
	if (pressure[cy][cx] < target)
		toward(pressure[cy][cx]);
	if (y + CELL < YRES && pressure[cy + 1][cx] < target)
		toward(pressure[cy + 1][cx]);
	if (y - CELL >= 0 && pressure[cy - 1][cx] < target)
		toward(pressure[cy - 1][cx]);
	if (x + CELL < XRES)
	{
		toward(pressure[cy][cx + 1]);
		if (y + CELL < YRES)
			toward(pressure[cy + 1][cx + 1]);
	}
	if (x - CELL >= 0)
	{
		toward(pressure[cy][cx - 1]);
		if (y - CELL >= 0)
			toward(pressure[cy - 1][cx - 1]);
	}
}

// The number of particles a burst makes: the area of a disc whose radius grows with what the
// SING swallowed. A tmp below 1 (only scripts and the property tool write one) is used as the
// radius itself; the count is figured in double so that a huge one cannot overflow, and no burst
// can make more particles than the array holds.
int BurstSize(int swallowed)
{
	int radius = swallowed >= 1 ? std::min(swallowed, 255) / 8 : swallowed;
	double count = double(radius) * double(radius) * double(3.1415927f);
	return count >= double(PARTICLE_CAPACITY) ? PARTICLE_CAPACITY : int(count);
}

void Burst(Simulation* sim, Particle& sing, int x, int y)
{
	int cx = x / CELL, cy = y / CELL;
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
			if (cx + dx >= 0 && cx + dx < XCELLS && cy + dy >= 0 && cy + dy < YCELLS)
				sim->airPressure[cy + dy][cx + dx] += float(sing.tmp);
	static constexpr int kinds[3] = {PT_PHOT, PT_NEUT, PT_ELEC};
	int count = BurstSize(sing.tmp);
	for (int k = 0; k < count; ++k)
	{
		int made = sim->CreateParticle(CREATE_ANYWHERE, x, y, kinds[sim->rng() % 3]);
		if (made < 0)
		{
			if (sim->firstFreeParticle == -1)
				break;
			continue;
		}
		Particle& part = sim->particles[made];
		part.life = sim->rng() % 300;
		part.temp = 4999.0f;
		float angle = float(sim->rng()) * 2.0f * 3.1415927f * INVERSE_RAND_MAX;
		float speed = float(sim->rng()) * 5.0f * INVERSE_RAND_MAX;
		part.vx = std::cos(angle) * speed;
		part.vy = std::sin(angle) * speed;
	}
}
} // namespace

int Element_SING::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& sing = parts[i];
	PullPressure(sim, x, y, -float(sing.life));
	if (sing.life < 1)
	{
		Burst(sim, sing, x, y);
		sim->KillParticle(i);
		return 1;
	}
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
		{
			int nx = x + dx, ny = y + dy;
			if ((!dx && !dy) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int entry = pmap[ny][nx];
			if (!entry)
				continue;
			int j = MapIndex(entry);
			Particle& other = parts[j];
			if (!other.type || other.type == PT_DMND)
				continue;
			if (sim->rng() / 327 > 32)
				continue;
			if (other.type == PT_SING && other.life > 10)
			{
				if (int64_t(sing.life) + other.life <= MAX_MASS)
				{
					sing.life += other.life;
					sing.temp = ClampFloat(other.temp + sing.temp, MIN_TEMP, MAX_TEMP);
					sim->KillParticle(j);
				}
			}
			else if (int64_t(sing.life) + 3 <= MAX_MASS)
			{
				sing.tmp = SaturatingAdd(sing.tmp, 1);
				sing.life += 3;
				sing.temp = ClampFloat(other.temp + sing.temp, MIN_TEMP, MAX_TEMP);
				sim->KillParticle(j);
			}
			else if (other.type != PT_SING && sim->rng() % 100 < 1)
			{
				// A full singularity seeds a new one instead.
				int seeded = sim->CreateParticle(j, nx, ny, PT_SING);
				if (seeded >= 0)
					parts[seeded].life = sim->rng() % 50 + 60;
			}
		}
	return 0;
}
