// PRTO: the portal out. Into each free pixel around it, it lets out one particle per frame from
// the portal store of its channel, read from the bucket of the opposite direction or one of its
// two neighbours. Stick figures come back through it even where the one-figure rule would
// refuse them, since their records never stopped counting as present.

#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"

Element_PRTO::Element_PRTO()
{
	Identifier = "DEFAULT_PT_PRTO";
	Name = "PRTO";
	Colour = 0x0020EB;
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
	HotAir = 0.005f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Portal OUT.  Things come out here, now with channels (same as WIFI)";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_PRTO::update;
	Graphics = &Element_PRTO::graphics;
}

namespace
{
static_assert(PT_PRTO == 110 && PT_SPRK == 15 && PT_STKM == 55 && PT_STKM2 == 128 && PT_FIGH == 158);

// A charge that came through sparks every conductor around the portal.
void SparkAround(Simulation* sim, int x, int y)
{
	static constexpr int offsets[8][2] = {{1, 0}, {1, 1}, {1, -1}, {0, -1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
	for (const auto& offset : offsets)
		sim->CreateParticle(CREATE_WHERE_MOVABLE, x + offset[0], y + offset[1], PT_SPRK);
}

// Lets the record out at (nx, ny); false when it cannot be created there, and then every
// stick-figure flag it touched is as it was.
bool LetOut(Simulation* sim, Particle& record, int nx, int ny)
{
	int t = record.type;
	Stickman* figure = nullptr;
	if (t == PT_STKM)
		figure = &sim->player;
	else if (t == PT_STKM2)
		figure = &sim->player2;
	else if (t == PT_FIGH)
		figure = &sim->fighters[record.tmp & 0xFF];
	unsigned char wasSpawned = figure ? figure->spawned : 0;
	bool countLowered = false;
	// The figure still counts as present; let the creation below make it anew.
	if (figure)
		figure->spawned = 0;
	if (t == PT_FIGH && sim->fighterCount > 0)
	{
		sim->fighterCount--;
		countLowered = true;
	}
	int made = sim->CreateParticle(CREATE_WHERE_MOVABLE, nx, ny, t);
	if (made < 0)
	{
		if (figure)
			figure->spawned = wasSpawned;
		if (countLowered)
			sim->fighterCount++;
		return false;
	}
	Particle& part = sim->particles[made];
	if (t == PT_FIGH)
	{
		// The new particle took the lowest free fighter record; it keeps its own one.
		sim->fighters[part.tmp & 0xFF].spawned = 0;
		sim->fighters[record.tmp & 0xFF].spawned = 1;
	}
	float vx = part.vx, vy = part.vy;
	part = record;
	if (record.vx == 0 && record.vy == 0)
	{
		part.vx = vx;
		part.vy = vy;
	}
	part.x = float(nx);
	part.y = float(ny);
	record = Particle{};
	return true;
}
} // namespace

int Element_PRTO::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& portal = parts[i];
	int channel = Element_PRTI::channelOf(portal.temp);
	portal.tmp = channel;
	bool space = false;
	for (int d = 0; d < 8; ++d)
	{
		int nx = x + sim->neighbourDx[d], ny = y + sim->neighbourDy[d];
		if (nx < 0 || nx >= XRES || ny < 1 || ny >= YRES || pmap[ny][nx])
			continue;
		space = true;
		for (int slot = 0; slot < PORTAL_SLOTS; ++slot)
		{
			// The opposite direction or one of its two neighbours.
			int bucket = (d + 3 + sim->rng() % 3) % 8;
			Particle& record = sim->portalStore[channel][bucket][slot];
			if (record.type == PT_SPRK)
			{
				SparkAround(sim, x, y);
				record = Particle{};
				break;
			}
			if (!record.type)
				continue;
			if (LetOut(sim, record, nx, ny))
				break;
		}
	}
	if (!space)
	{
		portal.life = 0;
		portal.ctype = 0;
		return 0;
	}
	Element_PRTI::animateOrbits(sim, portal, true);
	return 0;
}

int Element_PRTO::graphics(RendererBase*, Particle*, int, int, int* pixelMode, int*, int*, int*, int*, int* glowA,
	int* glowR, int* glowG, int* glowB)
{
	*glowA = 8;
	*glowR = 0;
	*glowG = 0;
	*glowB = 255;
	*pixelMode = int((unsigned(*pixelMode) & ~PMODE) | PMODE_ADD | EFFECT_GRAVOUT | EFFECT_DBGLINES);
	return 1;
}
