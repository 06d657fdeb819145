// PSTN: a line of piston particles that a spark makes extend an arm of new PSTN particles,
// pushing what lies in front, or pull the arm back in. A FRME block in front is moved row by
// row. Moves made here set positions directly and update only the particle map.

#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

#include <algorithm>

Element_PSTN::Element_PSTN()
{
	Identifier = "DEFAULT_PT_PSTN";
	Name = "PSTN";
	Colour = 0xAA9999;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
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
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Piston, extends and pushes particles";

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

	Update = &Element_PSTN::update;
	Graphics = &Element_PSTN::graphics;
}

namespace
{
static_assert(PT_SPRK == 15 && PT_PSCN == 35 && PT_PSTN == 168 && PT_FRME == 169);

constexpr int DEFAULT_MAX_SIZE = 31;
constexpr int DEFAULT_ARM_LIMIT = 255;
constexpr int ARM_SEGMENT = 1;
// A frame block is moved as the row in front of the piston and up to 14 rows on either side.
constexpr int FRAME_REACH = 14;

// The work list shared by every moveStack call; -1 marks an empty pixel. A piston's tmp sets
// its reach, so every walk stops at the list's end: a larger tmp moves at most this many.
constexpr int WORK_LIST_SIZE = 272;
int workList[WORK_LIST_SIZE];

bool InsideGrid(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

bool InsideScan(int x, int y)
{
	return x >= 0 && x < XRES && y >= 1 && y < YRES;
}

int EntryType(const Particle* parts, int entry)
{
	return entry ? parts[MapIndex(entry)].type : 0;
}

// Moves particle i by (dx, dy) pixels, keeping only the particle map up to date.
void Shift(Simulation* sim, int i, int dx, int dy)
{
	Particle& part = sim->particles[i];
	int x = PixelOf(part.x), y = PixelOf(part.y);
	if (InsideGrid(x, y))
		sim->particleMap[y][x] = 0;
	part.x += float(dx);
	part.y += float(dy);
	x = PixelOf(part.x);
	y = PixelOf(part.y);
	if (InsideGrid(x, y))
		sim->particleMap[y][x] = MapEntry(part.type, i);
}

// Which way a spark of life 3 within two pixels straight out tells the piston to go: 2
// extend (PSCN), 1 retract (any other conductor), 0 no spark. The last spark met decides.
int SenseSpark(Simulation* sim, int x, int y)
{
	static constexpr int offsets[8][2] = {{-2, 0}, {-1, 0}, {0, -2}, {0, -1}, {0, 1}, {0, 2}, {1, 0}, {2, 0}};
	int state = 0;
	for (const auto& offset : offsets)
	{
		int nx = x + offset[0], ny = y + offset[1];
		if (!InsideScan(nx, ny))
			continue;
		int entry = sim->particleMap[ny][nx];
		if (EntryType(sim->particles, entry) != PT_SPRK)
			continue;
		const Particle& spark = sim->particles[MapIndex(entry)];
		if (spark.life == 3)
			state = spark.ctype == PT_PSCN ? 2 : 1;
	}
	return state;
}

int PushStack(Simulation* sim, int x, int y, int dx, int dy, int maxSize, int amount)
{
	// Computed wide: a piston's tmp may be anything.
	long long total = (long long)amount + maxSize;
	if (total <= 0)
		return 0;
	int limit = int(std::min<long long>(total, WORK_LIST_SIZE));
	int length = 0, empties = 0, particles = 0;
	for (int px = x, py = y; length < limit; px += dx, py += dy)
	{
		if (!InsideGrid(px, py))
			break;
		int entry = sim->particleMap[py][px];
		if (!EntryType(sim->particles, entry))
		{
			workList[length++] = -1;
			if (++empties == amount)
				break;
		}
		else
		{
			if (length >= maxSize)
				break;
			workList[length++] = MapIndex(entry);
			particles++;
		}
	}
	if (!empties)
		return 0;
	if (!particles)
		return empties;
	// From the far end back: each particle closes up into the empty pixels ahead of it.
	int shift = 0;
	for (int k = length - 1; k >= 0; --k)
	{
		if (workList[k] < 0)
			shift++;
		else if (shift)
			Shift(sim, workList[k], shift * dx, shift * dy);
	}
	return empties;
}

int PullStack(Simulation* sim, int x, int y, int dx, int dy, int maxSize, int amount)
{
	if (maxSize <= 0)
		return 0;
	int limit = std::min(maxSize, WORK_LIST_SIZE);
	int length = 0;
	for (int px = x, py = y; length < limit; px += dx, py += dy)
	{
		if (!InsideGrid(px, py))
			break;
		int entry = sim->particleMap[py][px];
		if (!EntryType(sim->particles, entry))
			break;
		workList[length++] = MapIndex(entry);
	}
	if (!length)
		return 0;
	for (int k = 0; k < length; ++k)
		Shift(sim, workList[k], -amount * dx, -amount * dy);
	return amount;
}
} // namespace

int Element_PSTN::moveStack(Simulation* sim, int x, int y, int dx, int dy, int maxSize, int amount, bool retract,
	bool nested)
{
	if (!nested && InsideGrid(x, y) && EntryType(sim->particles, sim->particleMap[y][x]) == PT_FRME)
	{
		// Each row of the frame moves by what its own call achieves; the piston then takes
		// the smallest.
		int crossX = dx ? 0 : 1, crossY = dx ? 1 : 0;
		int result = amount;
		for (int side = 1; side >= -1; side -= 2)
		{
			for (int c = side > 0 ? 0 : 1; c <= FRAME_REACH; ++c)
			{
				int px = x + side * c * crossX, py = y + side * c * crossY;
				if (!InsideGrid(px, py))
					continue;
				if (EntryType(sim->particles, sim->particleMap[py][px]) != PT_FRME)
					break;
				result = std::min(result, moveStack(sim, px, py, dx, dy, maxSize, amount, retract, true));
			}
		}
		return result;
	}
	if (retract)
		return PullStack(sim, x, y, dx, dy, maxSize, amount);
	return PushStack(sim, x, y, dx, dy, maxSize, amount);
}

int Element_PSTN::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& piston = parts[i];
	if (piston.ctype)
		return 0; // arm segments do nothing of their own
	int maxSize = piston.tmp ? piston.tmp : DEFAULT_MAX_SIZE;
	int armLimit = piston.tmp2 ? piston.tmp2 : DEFAULT_ARM_LIMIT;
	if (piston.life)
		return 0;
	int state = SenseSpark(sim, x, y);
	if (!state)
		return 0;

	// Left, up, down, right; a piston that reaches up never also reaches down.
	static constexpr int directions[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
	bool upIsPiston = false;
	for (const auto& direction : directions)
	{
		int dx = direction[0], dy = direction[1];
		if (dy == 1 && upIsPiston)
			continue;
		if (!InsideScan(x + dx, y + dy) || EntryType(parts, pmap[y + dy][x + dx]) != PT_PSTN)
			continue;
		if (dy == -1)
			upIsPiston = true;
		if (maxSize <= 0)
			continue;

		int pistonCount = 0, armCount = 0;
		int ex = x + dx, ey = y + dy;
		bool gaveUp = false;
		while (true)
		{
			if (!InsideGrid(ex, ey))
			{
				gaveUp = true;
				break;
			}
			int entry = pmap[ey][ex];
			if (EntryType(parts, entry) != PT_PSTN)
				break;
			if (parts[MapIndex(entry)].ctype == 0)
				pistonCount++;
			else
				armCount++;
			if (pistonCount >= maxSize)
			{
				gaveUp = true;
				break;
			}
			ex += dx;
			ey += dy;
		}
		if (gaveUp)
			continue;

		if (state == 2)
		{
			int amount = pistonCount;
			if (armCount + amount > armLimit)
				amount = armLimit - armCount;
			if (amount <= 0)
				continue;
			int moved = moveStack(sim, ex, ey, dx, dy, maxSize, amount, false, false);
			for (int k = 0; k < moved; ++k)
			{
				int arm = sim->CreateParticle(CREATE_ANYWHERE, ex, ey, PT_PSTN);
				if (arm >= 0)
					parts[arm].ctype = ARM_SEGMENT;
				ex += dx;
				ey += dy;
			}
		}
		else if (armCount)
		{
			int amount = std::min(pistonCount, armCount);
			for (int k = 1; k <= amount; ++k)
				sim->DeleteParticleAt(ex - k * dx, ey - k * dy, 0);
			moveStack(sim, ex, ey, dx, dy, maxSize, amount, true, false);
		}
	}
	return 0;
}

int Element_PSTN::graphics(RendererBase*, Particle* p, int, int, int*, int*, int* colourR, int* colourG, int*, int*,
	int*, int*, int*)
{
	if (p->ctype)
	{
		// Arms look bluer than the body.
		*colourR -= 60;
		*colourG -= 60;
	}
	return 0;
}
