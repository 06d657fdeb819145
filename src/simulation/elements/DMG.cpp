/*
 * Explodes on the first contact with almost anything, throwing particles and air outwards within a
 * radius of 25 pixels. update first searches the near surroundings for a trigger, then removes
 * itself and visits the blast area once. Materials there change into their high-pressure form,
 * whatever the actual pressure, or else into the one CrushedForm names.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

#include <cmath>

Element_DMG::Element_DMG()
{
	Identifier = "DEFAULT_PT_DMG";
	Name = "DMG";
	Colour = 0x88FF88;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
	Enabled = 1;

	Advection = 0.0f;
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
	Description = "DMG.";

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

	Update = &Element_DMG::update;
	Graphics = &Element_BOMB::graphics;
}

namespace {

// The broken form a crushing blast leaves of a material without a pressure transition of its
// own, or 0.
int CrushedForm(int t)
{
	// Asked only when the element's own table entry names no valid result; 0 leaves the material
	// as it is.
	switch (t)
	{
	case PT_BMTL:
		return PT_BRMT;
	case PT_GLAS:
		return PT_BGLA;
	case PT_COAL:
		return PT_BCOL;
	case PT_QRTZ:
		return PT_PQRT;
	default:
		return 0;
	}
}

} // namespace

int Element_DMG::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	bool touched = false;
	// The flag stands in both loop conditions, so one trigger ends the whole search.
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
			// Its own kind, embers, diamond and these clone types do not set it off, so a heap of
			// DMG can lie still.
			touched = t != PT_DMG && t != PT_EMBR && t != PT_DMND && t != PT_CLNE && t != PT_PCLN && t != PT_BCLN;
		}
	}
	if (!touched)
		return 0;

	// From here on only the position is used, not slot i, and the final return of 1 reports that
	// the particle is gone.
	sim->KillParticle(i);
	for (int ny = -25; ny <= 25; ++ny)
	{
		for (int nx = -25; nx <= 25; ++nx)
		{
			int px = x + nx, py = y + ny;
			// The centre is left out because it has no direction to be pushed in.
			if ((!nx && !ny) || px < 0 || px >= XRES || py < 0 || py >= YRES)
				continue;
			// The distance is cut to a whole number, so the edge lies just short of 26: (25, 7) at
			// 25.96 is inside, (25, 8) at 26.2 is not.
			if (int(std::sqrt(double(nx * nx + ny * ny))) > 25)
				continue;
			int r = pmap[py][px];
			if (!r)
				continue;
			// Every particle is pushed straight away from the centre, and its cell with it.
			float angle = float(std::atan2(double(ny), double(nx)));
			// The push is 7 at any distance. An offset of (3, 4) gives 4.2 across and 5.6 down.
			float fx = float(std::cos(double(angle)) * 7.0);
			float fy = float(std::sin(double(angle)) * 7.0);
			int j = MapIndex(r);
			Particle& part = parts[j];
			part.vx += fx;
			part.vy += fy;
			int cx = px / CELL, cy = py / CELL;
			// Added once per particle, so a crowded air cell gets a stronger blast than a sparse
			// one, and an empty one gets none.
			sim->airVelocityX[cy][cx] += fx;
			sim->airVelocityY[cy][cx] += fy;
			sim->airPressure[cy][cx] += 1.0f;

			int t = part.type;
			// A dead particle has type 0 and is passed over; the range test also guards the table
			// lookup below.
			if (t <= 0 || t >= PT_NUM)
				continue;
			// The limit itself is not consulted: DESL, for example, turns to fire here even at low
			// pressure.
			int crushed = sim->elements[t].HighPressureTransition;
			if (crushed >= 0 && crushed < PT_NUM)
				sim->ChangeParticleType(j, px, py, crushed);
			else if (CrushedForm(t))
				sim->ChangeParticleType(j, px, py, CrushedForm(t));
		}
	}
	return 1;
}
