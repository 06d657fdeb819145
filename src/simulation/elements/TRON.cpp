#include "simulation/elements/ElementClasses.h"

#include "common/ColourSpace.h"
#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"

#include <limits>
#include <mutex>

Element_TRON::Element_TRON()
{
	Identifier = "DEFAULT_PT_TRON";
	Name = "TRON";
	Colour = 0xA9FF00;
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
	Hardness = 0;
	Weight = 100;

	Temperature = 0.0f;
	HeatConduct = 40;
	Description = "Smart particles, Travels in straight lines and avoids obstacles.  Grows with time.";

	State = ST_NONE;
	Properties = TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_TRON::update;
	Graphics = &Element_TRON::graphics;

	initColours();
}

namespace
{
// Bits of a TRON particle's tmp.
constexpr int TRON_HEAD = 0x1;
constexpr int TRON_NO_GROWTH = 0x2;
constexpr int TRON_SKIP = 0x4;
constexpr int TRON_LASTING = 0x8;
constexpr int TRON_CRASHED = 0x10;
constexpr int TRON_DIRECTION_SHIFT = 5;
constexpr int TRON_STEADY = 0x10000;
// What a head hands to the next one (no-growth, lasting, the hue and steady), and what stays
// of a head that has become trail (lasting, crashed and the colour bits).
constexpr int TRON_INHERITED = 0x1F80A;
constexpr int TRON_TRAIL_KEPT = 0xF818;

// Directions 0 left, 1 up, 2 right, 3 down; +1 and +3 turn to the sides, +2 reverses.
constexpr int directionX[4] = {-1, 0, 1, 0};
constexpr int directionY[4] = {0, -1, 0, 1};

bool UsableAfter(Simulation* sim, int x, int y, int steps)
{
	return x >= 5 && x <= 607 && y >= 5 && y <= 379 && sim->wallMap[y / CELL][x / CELL] == 0 &&
		Element_TRON::canMoveTo(sim, sim->particleMap[y][x], steps);
}
} // namespace

int Element_TRON::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int[YRES][XRES])
{
	Particle& self = parts[i];
	if (self.tmp & TRON_SKIP)
	{
		// A head made ahead of the particle pass this frame moves from the next frame on.
		self.tmp &= ~TRON_SKIP;
		return 0;
	}
	if (self.tmp & TRON_HEAD)
	{
		int heading = (self.tmp >> TRON_DIRECTION_SHIFT) & 3;
		int roll = sim->rng() % 340;
		int wanted = heading;
		if (!(self.tmp & TRON_STEADY) && (roll == 1 || roll == 3))
			wanted = (heading + roll) % 4;

		int depth = self.tmp2;
		int ahead = probeDirection(sim, x, y, wanted, depth);
		int first = wanted, second = wanted;
		int firstRoom = 0, secondRoom = 0;
		if (ahead < depth)
		{
			if (self.tmp & TRON_STEADY)
			{
				first = (wanted + 1) % 4;
				second = (wanted + 3) % 4;
			}
			else if (wanted == heading)
			{
				first = (wanted + 1 + 2 * (sim->rng() % 2)) % 4;
				second = (first + 2) % 4;
			}
			else
			{
				first = heading;
				second = (wanted + 2) % 4;
			}
			firstRoom = probeDirection(sim, x, y, first, depth);
			secondRoom = probeDirection(sim, x, y, second, depth);
		}

		// On equal room the wanted direction beats the first alternative, and that the second.
		int chosen = wanted;
		if (firstRoom < secondRoom && ahead < secondRoom)
			chosen = second;
		else if (ahead < firstRoom)
			chosen = first;

		if (newHead(sim, x + directionX[chosen], y + directionY[chosen], i, chosen) == -1)
			self.tmp |= TRON_CRASHED;
		self.tmp &= TRON_TRAIL_KEPT;
		self.life = self.tmp2;
	}
	else if ((self.tmp & TRON_LASTING) && self.life < std::numeric_limits<int>::max())
		self.life++;
	return 0;
}

int Element_TRON::graphics(RendererBase*, Particle* p, int, int, int* pixelMode, int* colourA, int* colourR,
	int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	// The index is five bits of tmp, always inside the table.
	int colour = colourTable[(p->tmp >> 11) & (ColourCount - 1)];
	*colourR = (colour >> 16) & 0xFF;
	*colourG = (colour >> 8) & 0xFF;
	*colourB = colour & 0xFF;
	if (p->tmp & TRON_HEAD)
		*pixelMode |= PMODE_GLOW;
	if (p->tmp & TRON_CRASHED)
	{
		*pixelMode |= FIRE_ADD | PMODE_FLARE;
		*glowR = *colourR;
		*glowG = *colourG;
		*glowB = *colourB;
		*glowA = 255;
	}
	if (!(p->tmp & TRON_HEAD) && p->life < p->tmp2)
	{
		// The last frames of a trail fade out. A life or tmp2 set from outside can put the
		// ratio anywhere, even at minus infinity; the alpha stays a byte.
		*pixelMode &= ~PMODE_FLAT;
		*pixelMode |= PMODE_BLEND;
		*colourA = int(ClampFloat(float(p->life) / float(p->tmp2) * 255.0f, 0.0f, 255.0f));
	}
	return 0;
}

bool Element_TRON::canMoveTo(Simulation* sim, int mapEntry, int steps)
{
	if (!mapEntry)
		return true;
	const Particle& occupant = sim->particles[MapIndex(mapEntry)];
	if (occupant.type <= 0 || occupant.type >= PT_NUM)
		return false;
	if (occupant.type == PT_SWCH && occupant.life >= 10)
		return true;
	if (occupant.type == PT_INVIS && occupant.tmp == 1)
		return true;
	// A particle that will have died before the head gets there; trails are of this kind.
	int properties = sim->elements[occupant.type].Properties;
	if (occupant.life < steps)
	{
		if ((properties & PROP_LIFE_KILL_DEC) && occupant.life > 0)
			return true;
		if ((properties & PROP_LIFE_KILL) && (properties & PROP_LIFE_DEC))
			return true;
	}
	return false;
}

int Element_TRON::probeDirection(Simulation* sim, int x, int y, int direction, int count)
{
	// A triangle ahead: at forward distance i the two side runs reach count - i - 1 pixels.
	int dx = directionX[direction & 3], dy = directionY[direction & 3];
	int usable = 0;
	for (int i = 1; i <= count; i++)
	{
		int fx = x + i * dx, fy = y + i * dy;
		if (!UsableAfter(sim, fx, fy, i - 1))
			return usable;
		usable++;
		for (int side = -1; side <= 1; side += 2)
		{
			int sx = side * dy, sy = side * dx;
			for (int k = 1; k < count - i; k++)
			{
				if (!UsableAfter(sim, fx + k * sx, fy + k * sy, i - 1 + k))
					break;
				usable++;
			}
		}
	}
	return usable;
}

int Element_TRON::newHead(Simulation* sim, int x, int y, int i, int direction)
{
	int n = sim->CreateParticle(CREATE_WHERE_MOVABLE, x, y, PT_TRON);
	if (n == -1)
		return -1;
	Particle& parent = sim->particles[i];
	Particle& head = sim->particles[n];
	// Whenever the timer has reached 100 the trail grows one frame longer.
	if (parent.life >= 100)
	{
		if (!(parent.tmp & TRON_NO_GROWTH) && parent.tmp2 < std::numeric_limits<int>::max())
			parent.tmp2++;
		parent.life = 5;
	}
	head.tmp = ((direction << TRON_DIRECTION_SHIFT) | (parent.tmp & TRON_INHERITED)) + TRON_HEAD;
	// A slot above the parent is visited later in this same particle pass.
	if (n > i)
		head.tmp += TRON_SKIP;
	head.ctype = parent.ctype;
	head.tmp2 = parent.tmp2;
	head.life = parent.life + 2;
	return 1;
}

int Element_TRON::colourTable[Element_TRON::ColourCount] = {};

void Element_TRON::initColours()
{
	// Hues from 368 on lie outside the colour wheel, where HsvToRgb leaves its outputs alone: those
	// entries keep the colour of the last hue on the wheel (entry 22, hue 352) instead of whatever
	// the variables happened to hold. Only a tmp set from outside reaches them.
	int r = 0, g = 0, b = 0;
	// Every construction of TRON comes here, possibly on two threads at once, while a renderer may
	// be reading the table. The values never change, so the lock serialises the first fill and a
	// later refill writes nothing that is already right.
	static std::mutex fillLock;
	std::lock_guard<std::mutex> lock(fillLock);
	for (int i = 0; i < ColourCount; i++)
	{
		HsvToRgb(i * 16, 255, 255, &r, &g, &b);
		int colour = r << 16 | g << 8 | b;
		if (colourTable[i] != colour)
			colourTable[i] = colour;
	}
}
