#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

Element_LIGH::Element_LIGH()
{
	Identifier = "DEFAULT_PT_LIGH";
	Name = "LIGH";
	Colour = 0xFFFFC0;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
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
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "More realistic lightning. Set pen size to set the size of the lightning.";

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

	Update = &Element_LIGH::update;
	Graphics = &Element_LIGH::graphics;
}

namespace {

// The longest branch drawn: a bolt with the largest life a save holds (65535) reaches about
// 164,000 pixels, and the grid's diagonal is 722.
constexpr double MAX_BRANCH_LENGTH = 1 << 18;

bool InsideGrid(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

// Directions in degrees wrap into 0..360.
float WrapDegrees(float angle)
{
	if (angle < 0.0f)
		angle += 360.0f;
	if (angle >= 360.0f)
		angle -= 360.0f;
	return angle;
}

// The bolt heats, charges and shakes what it touches.
void StrikeNeighbours(Simulation* sim, int x, int y, int power, Particle* parts, int pmap[YRES][XRES])
{
	float& pressure = sim->airPressure[y / CELL][x / CELL];
	for (int rx = -2; rx <= 2; ++rx)
	{
		for (int ry = -2; ry <= 2; ++ry)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || !InsideGrid(nx, ny))
				continue;
			int r = pmap[ny][nx];
			if (!r)
				continue;
			int t = MapType(r);
			if (t == PT_LIGH || t == PT_TESC)
				continue;
			int j = MapIndex(r);
			Particle& part = parts[j];
			const Element& element = sim->elements[t];
			if (t != PT_CLNE && t != PT_THDR && t != PT_DMND && t != PT_FIRE && t != PT_NEUT && t != PT_PHOT)
			{
				if ((element.Properties & PROP_CONDUCTS) && part.life == 0)
					sim->CreateParticle(j, nx, ny, PT_SPRK);
				pressure += float(power / 400);
				if (element.HeatConduct)
					part.temp = ClampFloat(float(part.temp + power * 0.6666666666666666), MIN_TEMP, MAX_TEMP);
			}
			if (t == PT_DEUT || t == PT_PLUT)
			{
				part.temp = ClampFloat(part.temp + float(power), MIN_TEMP, MAX_TEMP);
				pressure += float(power / 35);
				if (sim->rng() % 3 == 0 && sim->ChangeParticleType(j, nx, ny, PT_NEUT))
				{
					part.life = sim->rng() % 480 + 480;
					part.vx = float(sim->rng() % 10 - 5);
					part.vy = float(sim->rng() % 10 - 5);
				}
			}
			if ((t == PT_COAL || t == PT_BCOL) && part.life > 100)
				part.life = 99;
			if (element.HeatConduct)
				part.temp = ClampFloat(part.temp + float(power / 10), MIN_TEMP, MAX_TEMP);
			if ((t == PT_STKM && sim->player.emitElement != PT_LIGH) ||
				(t == PT_STKM2 && sim->player2.emitElement != PT_LIGH))
				part.life = SaturatingSubtract(part.life, power / 100); // the body's life may be any int
		}
	}
}

// A branch of the bolt: a line from (x, y) in the direction angle (degrees), whose far end,
// when it is a new LIGH, becomes a growing tip.
void GrowBranch(Simulation* sim, int i, int x, int y, float angle, int lineTmp, int tipTmp, int tipThreshold,
	int firstTipRow)
{
	Particle& self = sim->particles[i];
	// The life may be anything a save or the property tool stored (at least 2 here). Past
	// MAX_BRANCH_LENGTH a branch would only run on outside the grid, far longer than any bolt
	// the elements make; the cut keeps both its ends and its walk in range.
	int64_t life = self.life;
	int length = int(std::min<double>(double(sim->rng() % (life + 1)) + double(life) * 1.5, MAX_BRANCH_LENGTH));
	float radians = angle * 3.1415927f * 0.0055555557f;
	int ex = int(std::cos(radians) * float(length));
	int ey = int(-std::sin(radians) * float(length));
	Element_LIGH::createLine(sim, x, y, x + ex, y + ey, PT_LIGH, TruncateToInt(self.temp), self.life, lineTmp, 0);
	int tx = x + ex, ty = y + ey;
	if (tx < 0 || tx >= XRES || ty < firstTipRow || ty >= YRES || (!ex && !ey))
		return;
	int r = sim->particleMap[ty][tx];
	if (!r || MapType(r) != PT_LIGH)
		return;
	Particle& tip = sim->particles[MapIndex(r)];
	tip.tmp2 = sim->rng() % 200 > int64_t(self.tmp2) * self.tmp2 / 10 + tipThreshold ? 2 : 1;
	tip.life = int(self.life * 0.6666666666666666 - sim->rng() % 2);
	tip.tmp = tipTmp;
	tip.temp = self.temp;
}

} // namespace

int Element_LIGH::nearestPart(Simulation* sim, int i, int range)
{
	if (range == -1)
		range = 722; // the integer part of the grid diagonal
	const Particle& self = sim->particles[i];
	float xi = float(int(self.x)), yi = float(int(self.y));
	int nearest = -1;
	int nearestDistance = range;
	for (int j = 0; j <= sim->lastActiveParticle; ++j)
	{
		const Particle& other = sim->particles[j];
		if (!other.type || !other.life || j == i)
			continue;
		if (other.type == PT_NEUT || other.type == PT_PHOT || other.type == PT_THDR || other.type == PT_LIGH)
			continue;
		// Compared before it is cut to an int: a position a script wrote may be anything.
		float distance = std::fabs(xi - other.x) + std::fabs(yi - other.y);
		if (distance < float(nearestDistance))
		{
			nearest = j;
			nearestDistance = int(distance);
		}
	}
	return nearest;
}

int Element_LIGH::contactPartOfType(Simulation* sim, int i, int type)
{
	int x = TruncateToInt(sim->particles[i].x), y = TruncateToInt(sim->particles[i].y);
	for (int rx = -2; rx <= 2; ++rx)
	{
		for (int ry = -2; ry <= 2; ++ry)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || !InsideGrid(nx, ny))
				continue;
			int r = sim->particleMap[ny][nx];
			if (r && MapType(r) == type)
				return MapIndex(r);
		}
	}
	return -1;
}

bool Element_LIGH::createSegment(Simulation* sim, int x, int y, int type, int temp, int life, int tmp, int tmp2)
{
	int k = sim->CreateParticle(CREATE_WHERE_MOVABLE, x, y, type);
	if (k >= 0)
	{
		Particle& segment = sim->particles[k];
		segment.life = life;
		segment.tmp = tmp;
		segment.tmp2 = tmp2;
		segment.temp = float(temp);
		return false;
	}
	if (!InsideGrid(x, y))
		return false;
	int r = sim->particleMap[y][x];
	if (!r)
		return false;
	const Particle& there = sim->particles[MapIndex(r)];
	int t = MapType(r);
	if (t == PT_VOID || (t == PT_PVOD && there.life >= 10))
		return !there.ctype || (there.ctype == type) != bool(there.tmp & 1);
	return t == PT_BHOL || t == PT_NBHL;
}

void Element_LIGH::createLine(Simulation* sim, int x1, int y1, int x2, int y2, int type, int temp, int life, int tmp,
	int tmp2)
{
	// Walk along the longer axis; the error term decides when the shorter one steps.
	bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
	if (steep)
	{
		std::swap(x1, y1);
		std::swap(x2, y2);
	}
	int majorSpan = x2 - x1;
	float slope = majorSpan ? float(std::abs(y2 - y1)) / float(majorSpan) : 0.0f;
	int minorStep = y1 < y2 ? 1 : -1;
	int majorStep = majorSpan < 0 ? -1 : 1;
	float error = 0.0f;
	int minor = y1;
	for (int major = x1;; major += majorStep)
	{
		int px = steep ? minor : major;
		int py = steep ? major : minor;
		if (createSegment(sim, px, py, type, temp, life, tmp, tmp2))
			return;
		if (major == x2)
			return;
		error += slope;
		if (majorStep > 0 && error >= 0.5f)
		{
			minor += minorStep;
			error -= 1.0f;
		}
		else if (majorStep < 0 && error <= -0.5f)
		{
			minor += minorStep;
			error += 1.0f;
		}
	}
}

int Element_LIGH::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
	Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	int power = TruncateToInt(double(float(self.life / 40 + 1) * self.temp) * 0.65);
	Element_FIRE::update(sim, i, x, y, emptyNeighbours, unlikeNeighbours, parts, pmap);
	if (sim->ambientHeat)
	{
		float& heat = sim->airHeat[y / CELL][x / CELL];
		heat = std::min(heat + float(power / 50), MAX_TEMP);
	}
	StrikeNeighbours(sim, x, y, power, parts, pmap);

	// Every state but a growing tip lasts one update.
	if (self.tmp2 == 3)
	{
		self.tmp2 = 0;
		return 1;
	}
	if (self.tmp2 <= -1)
	{
		// Any state below 0 ends the bolt, also one a script wrote.
		sim->KillParticle(i);
		return 1;
	}
	if (self.tmp2 == 0 || self.life <= 1)
	{
		self.tmp2 = -1;
		return 1;
	}

	int hit = -1;
	int target = nearestPart(sim, i, TruncateToInt(self.life * 2.5));
	if (target != -1)
	{
		int dx = TruncateToInt(parts[target].x - float(x));
		int dy = TruncateToInt(parts[target].y - float(y));
		float angle = 0.0f;
		if (dx || dy)
			angle = std::atan2(float(-dy), float(dx));
		if (angle < 0.0f)
			angle += 6.2831855f;
		float offAxis = std::fabs(angle - float(self.tmp) * 3.1415927f * 0.0055555557f);
		if (offAxis > 3.1415927f)
			offAxis = 6.2831855f - offAxis;
		// A weak bolt strikes anything near; a strong one only what lies ahead of it.
		if (self.life < 5 || offAxis < 2.5132742f)
		{
			createLine(sim, x, y, x + dx, y + dy, PT_LIGH, TruncateToInt(self.temp), self.life,
				SaturatingSubtract(self.tmp, 90), 0);
			if (parts[target].type == PT_TESC)
				hit = target;
			else
			{
				int contact = contactPartOfType(sim, target, PT_LIGH);
				if (contact != -1)
				{
					Particle& end = parts[contact];
					end.tmp2 = 3;
					end.life = int(self.life * 0.5 - 1);
					end.tmp = SaturatingSubtract(self.tmp, 180);
					end.temp = self.temp;
					hit = contact;
				}
			}
		}
	}

	float mainAngle = WrapDegrees(float(int64_t(self.tmp) + sim->rng() % 60 - 30));
	bool forks = self.tmp2 == 2 && hit == -1;
	float forkAngle = 0.0f;
	if (forks)
		forkAngle = WrapDegrees(mainAngle + 100.0f - float(sim->rng() % 200));
	// One wrap brings only the angles the elements make into 0..360; one from a stored tmp may
	// lie anywhere.
	GrowBranch(sim, i, x, y, mainAngle, TruncateToInt(mainAngle), TruncateToInt(mainAngle), 60, 0);
	if (forks)
		GrowBranch(sim, i, x, y, forkAngle, TruncateToInt(forkAngle), TruncateToInt(mainAngle), 40, 1);
	self.tmp2 = -1;
	return 1;
}

int Element_LIGH::graphics(RendererBase*, Particle*, int, int, int* pixelMode, int*, int* colourR, int* colourG,
	int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	*colourR = *glowR = 235;
	*colourG = *glowG = 245;
	*colourB = *glowB = 255;
	*glowA = 120;
	*pixelMode |= FIRE_ADD | PMODE_GLOW;
	return 1;
}
