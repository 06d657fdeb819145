// With heat simulation off, temperatures do not change by contact; water boils, freezes and
// condenses by touching what would have heated or cooled it, with fixed chances, and a few
// liquids change under pressure.

#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

namespace
{
static_assert(PT_WTRV == 23 && PT_WATR == 2 && PT_SLTW == 27 && PT_DSTW == 25 && PT_ICEI == 13);
static_assert(PT_SNOW == 16 && PT_OIL == 3 && PT_GAS == 10 && PT_DESL == 58 && PT_SALT == 26);

bool IsWater(int t)
{
	return t == PT_WATR || t == PT_DSTW;
}

bool IsHeater(int t)
{
	return t == PT_FIRE || t == PT_LAVA;
}
} // namespace

int Element::LegacyUpdate(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// The rules are those of the element the particle had when the reactions began, even if it
	// changes on the way.
	const int t = parts[i].type;
	const float pressure = sim->airPressure[y / CELL][x / CELL];
	switch (t)
	{
	case PT_OIL:
		if (pressure < -6.0f)
			sim->ChangeParticleType(i, x, y, PT_GAS);
		return 0;
	case PT_GAS:
		if (pressure > 6.0f)
			sim->ChangeParticleType(i, x, y, PT_OIL);
		return 0;
	case PT_DESL:
		if (pressure > 12.0f)
		{
			sim->ChangeParticleType(i, x, y, PT_FIRE);
			parts[i].life = sim->rng() % 50 + 120;
		}
		return 0;
	case PT_WTRV:
	case PT_WATR:
	case PT_SLTW:
	case PT_DSTW:
	case PT_ICEI:
	case PT_SNOW:
		break;
	default:
		return 0;
	}

	for (int dx = -2; dx <= 2; ++dx)
		for (int dy = -2; dy <= 2; ++dy)
		{
			const int nx = x + dx, ny = y + dy;
			if ((dx == 0 && dy == 0) || nx < 0 || nx >= XRES || ny < 0 || ny >= YRES)
				continue;
			const int entry = pmap[ny][nx];
			if (!entry)
				continue;
			const int other = MapType(entry);
			const int j = MapIndex(entry);
			switch (t)
			{
			case PT_WTRV:
				if (other == PT_WATR || other == PT_DSTW || other == PT_SLTW)
				{
					if (sim->rng() % 1000 < 1)
					{
						sim->ChangeParticleType(i, x, y, PT_WATR);
						sim->ChangeParticleType(j, nx, ny, PT_WATR);
					}
				}
				else if (other == PT_ICEI || other == PT_SNOW)
				{
					if (sim->rng() % 1000 < 1)
					{
						sim->ChangeParticleType(i, x, y, PT_WATR);
						if (sim->rng() % 1000 < 1)
							sim->ChangeParticleType(j, nx, ny, PT_WATR);
					}
				}
				break;
			case PT_WATR:
			case PT_DSTW:
				if (IsHeater(other) && sim->rng() % 10 < 1)
					sim->ChangeParticleType(i, x, y, PT_WTRV);
				break;
			case PT_SLTW:
				if (IsHeater(other) && sim->rng() % 10 < 1)
					sim->ChangeParticleType(i, x, y, sim->rng() % 4 == 0 ? PT_SALT : PT_WTRV);
				break;
			case PT_ICEI:
				if (IsWater(other) && sim->rng() % 1000 < 1)
					sim->ChangeParticleType(j, nx, ny, PT_ICEI);
				break;
			case PT_SNOW:
				if (IsWater(other))
				{
					if (sim->rng() % 1000 < 1)
					{
						sim->ChangeParticleType(i, x, y, PT_ICEI);
						sim->ChangeParticleType(j, nx, ny, PT_ICEI);
					}
					if (sim->rng() % 1000 < 15)
						sim->ChangeParticleType(i, x, y, PT_WATR);
				}
				break;
			}
		}

	if (t == PT_WTRV && sim->airPressure[y / CELL][x / CELL] > 4.0f)
		sim->ChangeParticleType(i, x, y, PT_DSTW);
	return 0;
}
