// PIPE and PPIP: a chain of segments, each holding at most one particle, that cases itself in
// BRCK, numbers its segments from an opening and then hands stored particles from segment to
// segment, swallowing matter at one end and letting it out at the other. PPIP shares all of it
// and adds the on/off/reverse triggers that its sparks set (its flood lives in PPIP.cpp).
//
// Index:
// [SECTION] The tmp bit field and the neighbour table
// [SECTION] The stored-particle encoding
// [SECTION] Update: triggers, casing, numbering, transport
// [SECTION] Pushing along the pipe
// [SECTION] Graphics

#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/RendererBase.h"
#include "simulation/Simulation.h"
#include "simulation/Walls.h"

#include <climits>
#include <cmath>

Element_PIPE::Element_PIPE()
{
	Identifier = "DEFAULT_PT_PIPE";
	Name = "PIPE";
	Colour = 0x444444;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.95f;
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
	HeatConduct = 0;
	Description = "Moves elements around, read FAQ on website for help.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 10.0f;
	HighPressureTransition = PT_BRMT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_PIPE::update;
	Graphics = &Element_PIPE::graphics;
}

namespace
{
static_assert(PT_NEUT == 18 && PT_PHOT == 31 && PT_SPRK == 15 && PT_BRCK == 67 && PT_STOR == 83);
static_assert(PT_PIPE == 99 && PT_PRTI == 109 && PT_ELEC == 136 && PT_SOAP == 149 && PT_PPIP == 161);

// [SECTION] The tmp bit field and the neighbour table

constexpr unsigned STORED_TYPE = 0xFF;      // element of the stored particle, 0 = empty
constexpr unsigned SINGLE_PIXEL = 0x100;    // passes particles in fixed directions
constexpr unsigned FORWARD_PRESENT = 0x200; // bits 10-12 hold the forward direction
constexpr int FORWARD_SHIFT = 10;
constexpr unsigned BACKWARD_PRESENT = 0x2000; // bits 14-16 hold the backward direction
constexpr int BACKWARD_SHIFT = 14;
constexpr unsigned DIRECTION_GROUPS = 0x1FE00; // both 4-bit direction groups, bits 9-16
constexpr unsigned REVERSED = 0x1000000;       // toggled at every reversal
constexpr unsigned SWITCHED_OFF = 0x2000000;
constexpr unsigned TRIGGER_REVERSE = 0x4000000;
constexpr unsigned TRIGGER_OFF = 0x8000000;
constexpr unsigned TRIGGER_ON = 0x10000000;
constexpr unsigned TRIGGERS = TRIGGER_REVERSE | TRIGGER_OFF | TRIGGER_ON;

// Stages of a segment's ctype.
constexpr int STAGE_NEW = 0;
constexpr int STAGE_CASED = 1;

// Pipes pass on only what can flow: never plain solids.
constexpr int TRANSPORTABLE = TYPE_PART | TYPE_LIQUID | TYPE_GAS | TYPE_ENERGY;

// Position k of a radius-1 neighbour in scan order (dx outer, dy inner); k and 7 - k are
// opposite each other.
constexpr int NEIGHBOUR_DX[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
constexpr int NEIGHBOUR_DY[8] = {-1, 0, 1, -1, 1, -1, 0, 1};

// Below this a new segment takes its phase from its temperature instead of building a casing.
constexpr float COLD_PIPE = 272.15f;

constexpr unsigned PHOT_FULL_SPECTRUM = 0x3FFFFFFF;
// What the full spectrum comes back as after its trip through a float.
constexpr int PHOT_SPECTRUM_THROUGH_FLOAT = 0x40000000;

bool IsPipe(int t)
{
	return t == PT_PIPE || t == PT_PPIP;
}

// The element of a map entry, read from the particle itself: a slot freed by a direct type = 0
// (a portal capture) leaves a stale entry that must not look occupied.
int EntryType(const Particle* parts, int entry)
{
	return entry ? parts[MapIndex(entry)].type : 0;
}

bool InsideScan(int x, int y)
{
	return x >= 0 && x < XRES && y >= 1 && y < YRES;
}

bool InsideGrid(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

// The phase a segment drawn at this temperature takes at once, or 0 in the gaps between bands.
int PhaseFromTemperature(float temp)
{
	if (temp > 173.25f && temp < 273.15f)
		return 2;
	if (temp > 73.25f && temp <= 173.15f)
		return 3;
	if (temp >= 0.0f && temp <= 73.15f)
		return 4;
	return 0;
}

void ApplyTriggers(Simulation* sim, Particle& segment, int x, int y)
{
	unsigned bits = unsigned(segment.tmp);
	bool changed = false;
	if (bits & TRIGGER_ON)
	{
		changed = bits & SWITCHED_OFF;
		bits &= ~SWITCHED_OFF;
	}
	else if (bits & TRIGGER_OFF)
	{
		changed = !(bits & SWITCHED_OFF);
		bits |= SWITCHED_OFF;
	}
	if (changed)
	{
		// The casing shows whether its pipe runs.
		int brickState = (bits & SWITCHED_OFF) ? 0 : 1;
		for (int dx = -2; dx <= 2; ++dx)
			for (int dy = -2; dy <= 2; ++dy)
			{
				if ((!dx && !dy) || !InsideScan(x + dx, y + dy))
					continue;
				int entry = sim->particleMap[y + dy][x + dx];
				if (EntryType(sim->particles, entry) == PT_BRCK)
					sim->particles[MapIndex(entry)].tmp = brickState;
			}
	}
	if (bits & TRIGGER_REVERSE)
	{
		bits ^= REVERSED;
		if (segment.ctype == 2)
			segment.ctype = 4;
		else if (segment.ctype == 4)
			segment.ctype = 2;
		if (bits & SINGLE_PIXEL)
		{
			unsigned forward = bits & 0x1E00, backward = bits & 0x1E000;
			bits = (bits & ~DIRECTION_GROUPS) | (forward << 4) | (backward >> 4);
		}
	}
	bits &= ~TRIGGERS;
	segment.tmp = int(bits);
}

void BuildCasing(Simulation* sim, Particle& segment, int x, int y)
{
	for (int dx = -2; dx <= 2; ++dx)
		for (int dy = -2; dy <= 2; ++dy)
		{
			if ((!dx && !dy) || !InsideScan(x + dx, y + dy) || sim->particleMap[y + dy][x + dx])
				continue;
			int brick = sim->CreateParticle(CREATE_WHERE_MOVABLE, x + dx, y + dy, PT_BRCK);
			if (brick >= 0 && segment.type == PT_PPIP)
				sim->particles[brick].tmp = 1; // a new powered pipe starts on
		}
	if (segment.life <= 1)
		segment.ctype = STAGE_CASED;
}

// An empty pixel next to the segment whose cell lets matter through makes it an opening.
bool HasOpening(Simulation* sim, int x, int y)
{
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
		{
			int nx = x + dx, ny = y + dy;
			if ((!dx && !dy) || !InsideScan(nx, ny) || sim->particleMap[ny][nx])
				continue;
			int cx = nx / CELL, cy = ny / CELL;
			int wall = sim->wallMap[cy][cx];
			bool blocked = wall == WL_WALLELEC || wall == WL_WALL || wall == WL_ALLOWAIR ||
				(wall == WL_EWALL && !sim->electricityMap[cy][cx]);
			if (!blocked)
				return true;
		}
	return false;
}

bool HasPipeNeighbour(Simulation* sim, int x, int y)
{
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
		{
			if ((!dx && !dy) || !InsideScan(x + dx, y + dy))
				continue;
			if (IsPipe(EntryType(sim->particles, sim->particleMap[y + dy][x + dx])))
				return true;
		}
	return false;
}

// A working segment at life 3 gives the next phase to its cased neighbours. With a complete
// casing every neighbour is occupied, so the count of occupied pixels is the neighbour's
// position number, which a single-pixel pipe keeps as its directions.
void NumberNeighbours(Simulation* sim, Particle& segment, int x, int y)
{
	Particle* parts = sim->particles;
	int phase = segment.ctype;
	int position = 0, counted = 0, last = -1;
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
		{
			if ((!dx && !dy) || !InsideScan(x + dx, y + dy))
				continue;
			int entry = sim->particleMap[y + dy][x + dx];
			int t = EntryType(parts, entry);
			if (!t)
				continue;
			int j = MapIndex(entry);
			if (IsPipe(t) && parts[j].ctype == STAGE_CASED)
			{
				parts[j].ctype = phase % 3 + 2;
				parts[j].life = 6;
				if (unsigned(segment.tmp) & SINGLE_PIXEL)
				{
					parts[j].tmp = int(unsigned(parts[j].tmp) | unsigned(position << FORWARD_SHIFT) | FORWARD_PRESENT);
					unsigned backward = unsigned((7 - position) << BACKWARD_SHIFT) | BACKWARD_PRESENT;
					segment.tmp = int(unsigned(segment.tmp) | backward);
				}
				counted++;
				last = j;
			}
			else if (IsPipe(t) && parts[j].ctype != (phase - 1) % 3 + 2)
			{
				counted++;
				last = j;
			}
			position++;
		}
	if (counted == 1)
		parts[last].tmp = int(unsigned(parts[last].tmp) | SINGLE_PIXEL);
}

// Segment i releases, swallows or takes from a STOR at one random neighbour.
void Exchange(Simulation* sim, int i, int x, int y, int emptyNeighbours)
{
	Particle* parts = sim->particles;
	Particle& segment = parts[i];
	int k = sim->rng() % 8;
	int nx = x + NEIGHBOUR_DX[k], ny = y + NEIGHBOUR_DY[k];
	if (!InsideGrid(nx, ny))
		return;
	int entry = sim->particleMap[ny][nx];
	if (!EntryType(parts, entry))
		entry = sim->photonMap[ny][nx];
	int t = EntryType(parts, entry);
	int stored = segment.tmp & int(STORED_TYPE);
	if (emptyNeighbours && !t && stored)
	{
		int released = sim->CreateParticle(CREATE_WHERE_MOVABLE, nx, ny, stored);
		if (released >= 0)
			Element_PIPE::transferPipeToPart(&segment, &parts[released]);
		return;
	}
	if (stored || !t)
		return;
	int j = MapIndex(entry);
	if (sim->elements[t].Properties & TRANSPORTABLE)
	{
		if (t == PT_SOAP)
			sim->DetachLinkedParticle(j);
		Element_PIPE::transferPartToPipe(&parts[j], &segment);
		sim->KillParticle(j);
		return;
	}
	// A STOR's tmp is only an element number when it fits one; anything else stays put.
	int held = parts[j].tmp;
	if (t == PT_STOR && held > 0 && held < PT_NUM && (sim->elements[held].Properties & TRANSPORTABLE))
		Element_PIPE::transferPipeToPipe(&parts[j], &segment);
}

// The first free record of the portal's channel and of this direction bucket takes the stored
// particle; with all 80 taken nothing moves.
void StoreInPortal(Simulation* sim, Particle& segment, const Particle& portal, int bucket)
{
	int channel = Element_PRTI::clampChannel(portal.tmp);
	if (bucket < 0 || bucket >= PORTAL_DIRECTIONS)
		return;
	for (Particle& record : sim->portalStore[channel][bucket])
	{
		if (!record.type)
		{
			Element_PIPE::transferPipeToPart(&segment, &record);
			return;
		}
	}
}
} // namespace

// [SECTION] The stored-particle encoding

int Element_PIPE::storedInt(float value)
{
	if (!(value == value))
		return 0;
	if (value >= 2147483648.0f)
		return INT_MAX;
	if (value < -2147483648.0f)
		return INT_MIN;
	return int(value);
}

void Element_PIPE::transferPartToPipe(Particle* part, Particle* segment)
{
	segment->tmp = int((unsigned(segment->tmp) & ~STORED_TYPE) | (unsigned(part->type) & STORED_TYPE));
	segment->temp = part->temp;
	segment->tmp2 = part->life;
	segment->aux1 = float(part->tmp);
	segment->aux2 = float(part->ctype);
}

void Element_PIPE::transferPipeToPart(Particle* segment, Particle* part)
{
	part->type = segment->tmp & int(STORED_TYPE);
	part->temp = segment->temp;
	part->life = segment->tmp2;
	part->tmp = storedInt(segment->aux1);
	part->ctype = storedInt(segment->aux2);
	segment->tmp = int(unsigned(segment->tmp) & ~STORED_TYPE);
	if (part->type == PT_PHOT)
	{
		if (part->ctype == PHOT_SPECTRUM_THROUGH_FLOAT)
			part->ctype = int(PHOT_FULL_SPECTRUM);
	}
	else if (part->type != PT_NEUT && part->type != PT_ELEC)
	{
		part->vx = 0;
		part->vy = 0;
	}
	part->tmp2 = 0;
	part->flags = 0;
	part->dcolour = 0;
}

void Element_PIPE::transferPipeToPipe(Particle* source, Particle* destination)
{
	destination->tmp = int((unsigned(destination->tmp) & ~STORED_TYPE) | (unsigned(source->tmp) & STORED_TYPE));
	destination->temp = source->temp;
	destination->tmp2 = source->tmp2;
	destination->aux1 = source->aux1;
	destination->aux2 = source->aux2;
	source->tmp = int(unsigned(source->tmp) & ~STORED_TYPE);
}

// [SECTION] Update: triggers, casing, numbering, transport

int Element_PIPE::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
	Particle* parts, int[YRES][XRES])
{
	Particle& segment = parts[i];
	if (unsigned(segment.tmp) & TRIGGERS)
		ApplyTriggers(sim, segment, x, y);

	bool working = segment.ctype >= 2 && segment.ctype <= 4 && !(unsigned(segment.tmp) & SWITCHED_OFF);
	if (working)
	{
		if (segment.life == 3)
		{
			NumberNeighbours(sim, segment, x, y);
			return 0;
		}
		if (segment.flags & FLAG_PIPE_RECEIVED)
			segment.flags &= ~FLAG_PIPE_RECEIVED;
		else
			pushParticle(sim, i, 0, i);
		if (!unlikeNeighbours)
			return 0;
		Exchange(sim, i, x, y, emptyNeighbours);
		return 0;
	}

	if (segment.ctype == STAGE_NEW && segment.life <= 10)
	{
		if (segment.temp < COLD_PIPE)
		{
			segment.life = 0;
			if (int phase = PhaseFromTemperature(segment.temp))
				segment.ctype = phase;
			return 0;
		}
		BuildCasing(sim, segment, x, y);
		return 0;
	}

	if (segment.ctype == STAGE_CASED)
	{
		switch (segment.life)
		{
		case 0:
			// The numbering starts from here 48 frames later.
			if (HasOpening(sim, x, y))
				segment.life = 50;
			break;
		case 5:
			if (!HasPipeNeighbour(sim, x, y))
				segment.tmp = int(unsigned(segment.tmp) | SINGLE_PIXEL);
			break;
		case 2:
			segment.ctype = 2; // the first segment of the chain
			segment.life = 6;
			break;
		default:
			break;
		}
	}
	return 0;
}

// [SECTION] Pushing along the pipe

void Element_PIPE::pushParticle(Simulation* sim, int i, int count, int origin)
{
	Particle* parts = sim->particles;
	if (!(parts[i].tmp & int(STORED_TYPE)))
		return;
	while (count < 2)
	{
		Particle& segment = parts[i];
		// A particle never moves to the segment numbered after this one: the flow runs
		// towards the opening.
		int avoid = segment.ctype % 3 + 2;
		int x = PixelOf(segment.x), y = PixelOf(segment.y);
		auto canTake = [&](int entry) {
			int t = EntryType(parts, entry);
			const Particle& target = parts[MapIndex(entry)];
			return IsPipe(t) && target.ctype != avoid && !(target.tmp & int(STORED_TYPE));
		};

		if (unsigned(segment.tmp) & FORWARD_PRESENT)
		{
			int d = (segment.tmp >> FORWARD_SHIFT) & 7;
			int nx = x + NEIGHBOUR_DX[7 - d], ny = y + NEIGHBOUR_DY[7 - d];
			if (!InsideGrid(nx, ny))
				return;
			int entry = sim->particleMap[ny][nx];
			int t = EntryType(parts, entry);
			if (!t)
			{
				int released = sim->CreateParticle(CREATE_WHERE_MOVABLE, nx, ny, segment.tmp & int(STORED_TYPE));
				if (released >= 0)
					transferPipeToPart(&segment, &parts[released]);
				return;
			}
			int j = MapIndex(entry);
			if (canTake(entry))
			{
				transferPipeToPipe(&segment, &parts[j]);
				if (j > origin)
					parts[j].flags |= FLAG_PIPE_RECEIVED;
				count++;
				i = j;
				continue;
			}
			if (t == PT_PRTI)
				StoreInPortal(sim, segment, parts[j], count);
			return;
		}

		// No fixed direction: three tries at the positions in the three low bit triples of one
		// draw. Nothing is ever let out into empty space here.
		int draw = sim->rng();
		for (int attempt = 0; attempt < 3; ++attempt)
		{
			int k = (draw >> (3 * attempt)) & 7;
			int nx = x + NEIGHBOUR_DX[k], ny = y + NEIGHBOUR_DY[k];
			if (!InsideGrid(nx, ny))
				continue;
			int entry = sim->particleMap[ny][nx];
			int t = EntryType(parts, entry);
			if (!t)
				continue;
			int j = MapIndex(entry);
			if (canTake(entry))
			{
				transferPipeToPipe(&segment, &parts[j]);
				if (j > origin)
					parts[j].flags |= FLAG_PIPE_RECEIVED;
				count++;
				pushParticle(sim, j, count, origin);
			}
			else if (t == PT_PRTI)
			{
				StoreInPortal(sim, segment, parts[j], count);
				count++;
			}
		}
		return;
	}
}

// [SECTION] Graphics

int Element_PIPE::graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
	int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	int stored = p->tmp & int(STORED_TYPE);
	if (stored)
	{
		// Drawn as the particle it holds.
		Particle content = {};
		content.type = stored;
		content.temp = p->temp;
		content.life = p->tmp2;
		content.tmp = storedInt(p->aux1);
		content.ctype = storedInt(p->aux2);
		if (stored == PT_PHOT && content.ctype == PHOT_SPECTRUM_THROUGH_FLOAT)
			content.ctype = int(PHOT_FULL_SPECTRUM);
		const GraphicsCacheEntry& cached = ren->graphicsCache[stored];
		if (cached.ready)
		{
			*pixelMode = cached.pixelMode;
			*colourA = cached.colourA;
			*colourR = cached.colourR;
			*colourG = cached.colourG;
			*colourB = cached.colourB;
			*glowA = cached.fireA;
			*glowR = cached.fireR;
			*glowG = cached.fireG;
			*glowB = cached.fireB;
			return 0;
		}
		const Element& element = ren->sim->elements[stored];
		*colourR = (element.Colour >> 16) & 0xFF;
		*colourG = (element.Colour >> 8) & 0xFF;
		*colourB = element.Colour & 0xFF;
		GraphicsFunction look = element.Graphics ? element.Graphics : &Element::DefaultGraphics;
		look(ren, &content, x, y, pixelMode, colourA, colourR, colourG, colourB, glowA, glowR, glowG, glowB);
		return 0;
	}

	int phase = p->ctype;
	if (phase != 2 && phase != 3 && phase != 4 && phase != STAGE_CASED && p->temp < COLD_PIPE)
		phase = PhaseFromTemperature(p->temp);
	switch (phase)
	{
	case 2:
		*colourR = 50, *colourG = 1, *colourB = 1;
		break;
	case 3:
		*colourR = 1, *colourG = 50, *colourB = 1;
		break;
	case 4:
		*colourR = 1, *colourG = 1, *colourB = 50;
		break;
	default:
		break; // the element's own colour, as the renderer set it
	}
	return 0;
}
