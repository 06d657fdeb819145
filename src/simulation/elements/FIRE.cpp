// Fire spreads through one update shared with LAVA and PLSM, which the updates of SPRK, NEUT,
// PHOT and LIGH also call with their own particle so that they ignite what they touch.
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourBlock.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/RendererBase.h"
#include "simulation/Simulation.h"

#include <cstdint>

Element_FIRE::Element_FIRE()
{
	Identifier = "DEFAULT_PT_FIRE";
	Name = "FIRE";
	Colour = 0xFF1000;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.9f;
	AirDrag = 0.04f;
	AirLoss = 0.97f;
	Loss = 0.2f;
	Collision = 0.0f;
	Gravity = -0.1f;
	Diffusion = 0.0f;
	HotAir = 0.001f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 2;

	Temperature = 695.15f;
	HeatConduct = 88;
	Description = "Ignites flammable materials. Heats air.";

	State = ST_GAS;
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 2773.0f;
	HighTemperatureTransition = PT_PLSM;

	Update = &Element_FIRE::update;
	Graphics = &Element_FIRE::graphics;
}

namespace
{
// Fire does not reach through walls; a STREAMLINE only guides air and lets it pass.
bool BehindWall(const Simulation* sim, int x, int y)
{
	int wall = sim->wallMap[y / CELL][x / CELL];
	return wall != WL_ERASE && wall != WL_STREAM;
}

// What a solidifying lava becomes: its recorded element, or stone when it has none.
int SolidifiedType(const Particle& lava)
{
	return lava.ctype ? lava.ctype : PT_STNE;
}

bool ResistsFlameMelting(int type)
{
	switch (type)
	{
	case PT_METL:
	case PT_IRON:
	case PT_ETRD:
	case PT_PSCN:
	case PT_NSCN:
	case PT_NTCT:
	case PT_PTCT:
	case PT_BMTL:
	case PT_BRMT:
	case PT_SALT:
	case PT_INWR:
		return true;
	default:
		return false;
	}
}
} // namespace

int Element_FIRE::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
	Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	int t = self.type;

	// Burning out. The flame goes on to the ignition scan in the same update whatever it became,
	// so its last frame can still light its neighbours.
	if (t == PT_PLSM && self.ctype == PT_NBLE)
	{
		if (self.life <= 1)
		{
			sim->ChangeParticleType(i, x, y, PT_NBLE);
			if (!self.type)
				return 1;
			self.life = 0;
			t = PT_NBLE;
		}
	}
	else if ((t == PT_PLSM || t == PT_FIRE) && self.life <= 1 && (self.tmp & 3) == 3)
	{
		// Fed by both hydrogen and oxygen: the flame leaves water behind.
		sim->ChangeParticleType(i, x, y, PT_DSTW);
		if (!self.type)
			return 1;
		self.life = 0;
		self.ctype = PT_FIRE;
		t = PT_DSTW;
	}
	else if (t == PT_FIRE && self.life <= 1 && self.temp < 625.0f)
	{
		sim->ChangeParticleType(i, x, y, PT_SMKE);
		if (!self.type)
			return 1;
		self.life = sim->rng() % 20 + 250;
		t = PT_SMKE;
	}

	// Ignition.
	const Element& fire = sim->elements[PT_FIRE];
	// A block inside the grid needs no test of its pixels' positions.
	const bool inside = BlockInsideGrid(x, y);
	for (int rx = -2; rx <= 2; rx++)
	{
		for (int ry = -2; ry <= 2; ry++)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || (!inside && (nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)))
				continue;
			int r = pmap[ny][nx];
			if (!r || BehindWall(sim, nx, ny))
				continue;
			int rt = MapType(r);
			int n = MapIndex(r);
			const Element& target = sim->elements[rt];
			if (!emptyNeighbours && !target.Explosive)
				continue;
			if (t == PT_SPRK && (rt == PT_INSL || rt == PT_RBDM || rt == PT_LRBD))
				continue;
			if (t == PT_PHOT && rt == PT_INSL)
				continue;
			if (rt == PT_SPNG && parts[n].life)
				continue; // a wet sponge
			if (!target.Flammable)
				continue;
			int pressureBonus = TruncateToInt(10.0f * sim->airPressure[ny / CELL][nx / CELL]);
			if (sim->rng() % 1000 >= int64_t(target.Flammable) + pressureBonus)
				continue;
			int flammable = target.Flammable;
			bool explosive = target.Explosive != 0;
			sim->ChangeParticleType(n, nx, ny, PT_FIRE);
			int life = sim->rng() % 80 + 180;
			if (parts[n].type == PT_FIRE)
			{
				parts[n].temp = ClampFloat(float(flammable / 2) + fire.Temperature, MIN_TEMP, MAX_TEMP);
				parts[n].life = life;
				parts[n].ctype = 0;
				parts[n].tmp = 0;
			}
			if (explosive)
				sim->airPressure[y / CELL][x / CELL] += 0.25f;
		}
	}

	if (sim->legacyHeat)
		updateLegacy(sim, i, x, y, emptyNeighbours, unlikeNeighbours, parts, pmap);
	// A flame quenched by the legacy rules is gone: nothing more of its step may run on the
	// freed slot. A flame that only changed into smoke or water goes on as that.
	return self.type ? 0 : 1;
}

int Element_FIRE::updateLegacy(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	int t = self.type;
	if (t == PT_SPRK)
		return 0;
	for (int rx = -2; rx <= 2; rx++)
	{
		for (int ry = -2; ry <= 2; ry++)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r || BehindWall(sim, nx, ny))
				continue;
			int rt = MapType(r);
			int n = MapIndex(r);
			int pressure = int(sim->airPressure[ny / CELL][nx / CELL]);
			if (pressure < 1)
				pressure = 1;

			// Melting.
			int meltable = sim->elements[rt].Meltable;
			bool flame = t == PT_FIRE || t == PT_PLSM;
			if (meltable && !(flame && ResistsFlameMelting(rt)) && sim->rng() % 1000 < meltable * pressure)
			{
				if (t == PT_LAVA && self.life <= 0)
				{
					int solid = SolidifiedType(self);
					self.life = 0;
					self.ctype = 0;
					sim->ChangeParticleType(i, x, y, solid);
					return 1;
				}
				int melted = rt == PT_BRMT ? PT_BMTL : rt == PT_SAND ? PT_GLAS : rt;
				sim->ChangeParticleType(n, nx, ny, PT_LAVA);
				int life = sim->rng() % 120 + 240;
				if (parts[n].type == PT_LAVA)
				{
					parts[n].ctype = melted;
					parts[n].life = life;
				}
			}

			// Thawing and quenching test the neighbour as it was before either changed it.
			if (rt == PT_ICEI || rt == PT_SNOW)
			{
				sim->ChangeParticleType(n, nx, ny, PT_WATR);
				if (t == PT_FIRE)
				{
					sim->KillParticle(i);
					return 1;
				}
				if (t == PT_LAVA)
				{
					self.life = 0;
					sim->ChangeParticleType(i, x, y, PT_STNE);
					if (!self.type)
						return 1;
					t = PT_STNE;
				}
			}
			if (rt == PT_WATR || rt == PT_DSTW || rt == PT_SLTW)
			{
				sim->KillParticle(n);
				if (t == PT_FIRE)
				{
					sim->KillParticle(i);
					return 1;
				}
				if (t == PT_LAVA)
				{
					int solid = SolidifiedType(self);
					self.life = 0;
					self.ctype = 0;
					sim->ChangeParticleType(i, x, y, solid);
					if (!self.type)
						return 1;
					t = self.type;
				}
			}
		}
	}
	return 0;
}

int Element_FIRE::graphics(RendererBase* ren, Particle* p, int, int, int* pixelMode, int*, int* colourR, int* colourG,
	int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	drawFlame(ren->flameGradient, float(p->life), colourR, colourG, colourB, glowA, glowR, glowG, glowB);
	*pixelMode = FIRE_ADD;
	return 0;
}

void Element_FIRE::drawFlame(const unsigned char* ramp, float life, int* colourR, int* colourG, int* colourB,
	int* glowA, int* glowR, int* glowG, int* glowB)
{
	float position = ClampFloat(life, 0, 200);
	int at = int(ClampFloat(position * 3, 0, 597));
	*colourR = *glowR = ramp[at];
	*colourG = *glowG = ramp[at + 1];
	*colourB = *glowB = ramp[at + 2];
	*glowA = 255;
}
