/*
 * Defines a falling powder that waits until something other than itself, embers or the spared
 * materials comes within two pixels, then fills a disc of radius 8 with hot embers, raises the air
 * pressure there, throws out fast embers and removes itself. The whole blast runs within one
 * update call and uses pmap to tell what to spare.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"

Element_BOMB::Element_BOMB()
{
	Identifier = "DEFAULT_PT_BOMB";
	Name = "BOMB";
	Colour = 0xFFF288;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Bomb.";

	State = ST_NONE;
	Properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC | PROP_SPARKSETTLE;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_BOMB::update;
	Graphics = &Element_BOMB::graphics;
}

namespace {

// Guards the indexing of pmap and of the pressure grid. Unlike the touch scan, which leaves out
// row 0, it lets the blast reach that row.
bool InsideGrid(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

// What no bomb blast removes.
bool IsBlastProof(int t)
{
	return t == PT_DMND || t == PT_CLNE || t == PT_PCLN || t == PT_BCLN;
}

} // namespace

int Element_BOMB::update(Simulation* sim, int i, int x, int y, int, int, Particle*, int pmap[YRES][XRES])
{
	bool touched = false;
	// Both loops stop at the first hit; otherwise the next occupied neighbour would overwrite
	// touched.
	for (int rx = -2; rx <= 2 && !touched; ++rx)
	{
		for (int ry = -2; ry <= 2 && !touched; ++ry)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r)
				continue;
			int t = MapType(r);
			touched = t != PT_BOMB && t != PT_EMBR && t != PT_VIBR && !IsBlastProof(t);
		}
	}
	if (!touched)
		return 0;

	// The bomb leaves the map first, so that the blast fills its own pixel too.
	if (pmap[y][x] && MapIndex(pmap[y][x]) == i)
		pmap[y][x] = 0;
	for (int ny = -8; ny <= 8; ++ny)
	{
		for (int nx = -8; nx <= 8; ++nx)
		{
			int px = x + nx, py = y + ny;
			// Keeps offsets whose squares sum to at most 64: (8, 0) gives exactly 1 and is in, (6,
			// 6) gives 72 / 64 = 1.125 and is out.
			if (!InsideGrid(px, py) || float(nx * nx) / 64.0f + float(ny * ny) / 64.0f > 1.0f)
				continue;
			int r = pmap[py][px];
			if (r && (IsBlastProof(MapType(r)) || MapType(r) == PT_VIBR))
				continue;
			sim->DeleteParticleAt(px, py, 0);
			// Added once per blasted pixel, so a pressure cell gains 0.1 for each of its pixels
			// that lies in the disc and was not spared.
			sim->airPressure[py / CELL][px / CELL] += 0.1f;
			int k = sim->CreateParticle(CREATE_ANYWHERE, px, py, PT_EMBR);
			if (k >= 0)
			{
				sim->particles[k].tmp = 2;
				sim->particles[k].life = 2;
				sim->particles[k].temp = MAX_TEMP;
			}
		}
	}
	// A ring of flying embers around the crater.
	for (int ny = -9; ny <= 9; ++ny)
	{
		for (int nx = -9; nx <= 9; ++nx)
		{
			int px = x + nx, py = y + ny;
			// Walks the full disc of radius 9, not just its rim, and passes over pixels that pmap
			// shows as occupied.
			if (!InsideGrid(px, py) || float(nx * nx) / 81.0f + float(ny * ny) / 81.0f > 1.0f || pmap[py][px])
				continue;
			int k = sim->CreateParticle(CREATE_ANYWHERE, px, py, PT_EMBR);
			if (k >= 0)
			{
				Particle& ember = sim->particles[k];
				ember.tmp = 0;
				ember.life = 50;
				ember.temp = MAX_TEMP;
				ember.vx = float(sim->rng() % 40 - 20);
				ember.vy = float(sim->rng() % 40 - 20);
			}
		}
	}
	sim->KillParticle(i);
	return 1;
}

int Element_BOMB::graphics(RendererBase*, Particle*, int, int, int* pixelMode, int*, int*, int*, int*, int*, int*,
	int*, int*)
{
	*pixelMode |= PMODE_FLARE;
	return 1;
}
