// One particle's step in a frame, in its fixed order: removal at the border and in walls that
// exclude it, coupling with the air, gravity, damping and diffusion, the neighbour counts,
// heat exchange with the temperature transitions, wall electricity, pressure explosion and the
// pressure transitions, the element's behaviour and its script hook, the legacy reactions
// (LegacyReactions.cpp) and the movement (MovementStep.cpp). Each particle is finished before
// the next is visited, so later particles see what earlier ones did.
//
// The particles of plain elements take a shorter path after the border and wall rules
// (PlainParticleStep.cpp); the small rules both paths share are in ParticleStepRules.h.
//
// Index:
// [SECTION] The step
// [SECTION] Heat exchange and temperature transitions

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/ParticleStepRules.h"
#include "simulation/Simulation.h"

#include <cmath>
#include <utility>

using namespace particle_step;

namespace
{
static_assert(PT_ANAR == 113 && PT_SPNG == 90 && PT_GEL == 142 && PT_HSWC == 75 && PT_LNTG == 37);
static_assert(PT_SLTW == 27 && PT_WTRV == 23 && PT_ICEI == 13 && PT_SNOW == 16 && PT_LAVA == 6);
static_assert(PT_WARP == 96 && PT_LIFE == 78);

constexpr float FREEZE_BOUNDARY = 273.0f; // WTRV condenses into RIME below it, DSTW above
constexpr float ROCK_MELTING_POINT = 973.0f;
} // namespace

// [SECTION] The step

// Flattened: the heat exchange and the small rules are inlined into the step, which runs for
// every particle of every frame, so that their call overhead and spilled arguments go.
[[gnu::flatten]] void Simulation::StepParticle(int i)
{
	Particle& part = particles[i];
	int t = part.type;
	int x, y;
	if (!EnterStep(i, part, x, y))
		return;
	const int cx = x / CELL, cy = y / CELL;
	const Element* element = &elements[t];

	// Up to the heat exchange nothing changes the element table or the particle's type, so the
	// element's fields and the velocity are read once into locals; through the many stores to
	// maps and particles in between the compiler could not keep them otherwise. Every
	// expression keeps its operands and their order, so the results are the same bit for bit.
	const float airLoss = element->AirLoss, airDrag = element->AirDrag, hotAir = element->HotAir;
	const float gravityStrength = element->Gravity, loss = element->Loss, advection = element->Advection;
	const float diffusion = element->Diffusion;
	const int properties = element->Properties;
	float vx = part.vx, vy = part.vy;

	// The particle drags its cell's air along, and the air carries the particle (below).
	float& airVx = airVelocityX[cy][cx];
	float& airVy = airVelocityY[cy][cx];
	const float draggedX = airVx * airLoss + vx * airDrag;
	const float draggedY = airVy * airLoss + vy * airDrag;
	airVx = draggedX;
	airVy = draggedY;

	if (hotAir != 0)
		HeatAirAround(&airPressure[cy][cx], hotAir, t == PT_GAS || t == PT_NBLE);

	float gx = 0, gy = 0;
	if (gravityStrength != 0 || !(properties & TYPE_SOLID))
	{
		if (gravityMode == 2)
		{
			const int dx = x - XRES / 2, dy = y - YRES / 2;
			const double k = 1.0 / (0.01 - std::hypot(double(dx), double(dy)));
			gx = static_cast<float>(k * dx * gravityStrength);
			gy = static_cast<float>(k * dy * gravityStrength);
		}
		else if (gravityMode != 1)
			gy = gravityStrength;
		if (t == PT_ANAR)
		{
			gx -= gravityX[cy][cx];
			gy -= gravityY[cy][cx];
		}
		else if (!IsFigure(t) && !(properties & TYPE_SOLID))
		{
			gx += gravityX[cy][cx];
			gy += gravityY[cy][cx];
		}
	}

	if (!(t == PT_SPNG && (part.flags & FLAG_MOVABLE)))
	{
		vx *= loss;
		vy *= loss;
	}
	vx += draggedX * advection + gx;
	vy += draggedY * advection + gy;

	if (diffusion != 0)
	{
		vx += diffusion * (rng() * (2.0f / RandomGenerator::Max) - 1.0f);
		vy += diffusion * (rng() * (2.0f / RandomGenerator::Max) - 1.0f);
	}
	part.vx = vx;
	part.vy = vy;

	// The eight neighbours, column by column; energy particles are not seen.
	const int* const rowAbove = particleMap[y - 1] + x;
	const int* const row = particleMap[y] + x;
	const int* const rowBelow = particleMap[y + 1] + x;
	const int neighbours[8] = {
		rowAbove[-1], row[-1], rowBelow[-1],
		rowAbove[0], rowBelow[0],
		rowAbove[1], row[1], rowBelow[1],
	};
	int emptyNeighbours = 0, unlikeNeighbours = 0;
	for (int entry : neighbours)
	{
		const int neighbourType = MapType(entry);
		emptyNeighbours += neighbourType == 0;
		unlikeNeighbours += neighbourType != t;
	}

	if (!legacyHeat && !StepHeat(i, x, y, neighbours))
		return;
	StepFrom(StepStage::AFTER_HEAT, i, x, y, emptyNeighbours, unlikeNeighbours, gx, gy);
}

// The rest of the step from a stage on, for the particle's element as it is now; the shorter
// path of plain elements joins here when a transition has made the particle something else.
void Simulation::StepFrom(StepStage stage, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, float gx,
	float gy)
{
	Particle& part = particles[i];
	int t = part.type;
	const Element* element = &elements[t];
	const int cx = x / CELL, cy = y / CELL;
	switch (stage)
	{
	case StepStage::AFTER_HEAT:
		if (t == PT_LIFE)
			part.temp = ClampFloat(part.temp - 50.0f, MIN_TEMP, MAX_TEMP);

		if ((element->Properties & PROP_CONDUCTS) || t == PT_SPRK)
		{
			int nx, ny;
			if (ContactCell(x, y, cx, cy, nx, ny))
			{
				if (t != PT_SPRK)
				{
					if (part.life == 0 && electricityMap[ny][nx] == 12)
					{
						ChangeParticleType(i, x, y, PT_SPRK);
						// A disabled SPRK removes the particle, whose life is now the free list's link.
						if (!part.type)
							return;
						part.life = 4;
						part.ctype = t;
						t = part.type;
						element = &elements[t];
					}
				}
				else if (SparkPowersWall(wallMap[ny][nx]))
					FloodWallElectricity(nx, ny);
			}
		}
		[[fallthrough]];
	case StepStage::AFTER_CONTACT:
		if ((element->Explosive & 2) && airPressure[cy][cx] > 2.5f)
		{
			part.life = rng() % 80 + 180;
			part.temp = ClampFloat(elements[PT_FIRE].Temperature + element->Flammable / 2, MIN_TEMP, MAX_TEMP);
			ChangeParticleType(i, x, y, PT_FIRE);
			if (!part.type)
				return;
			airPressure[cy][cx] += 0.25f;
		}
		if (!ApplyPressureTransitions(i, x, y))
			return;
		t = part.type;
		element = &elements[t];
		[[fallthrough]];
	case StepStage::AFTER_PRESSURE:
		break;
	}

	const int scriptMode = scriptHooks ? scriptHooks->LuaElementUpdateModes[t] : SCRIPT_UPDATE_NONE;
	if (element->Update && scriptMode != SCRIPT_UPDATE_REPLACE)
	{
		if (element->Update(this, i, x, y, emptyNeighbours, unlikeNeighbours, particles, particleMap))
			return;
		if (t == PT_WARP)
		{
			x = PixelOf(part.x);
			y = PixelOf(part.y);
		}
	}
	if (scriptMode != SCRIPT_UPDATE_NONE && scriptHooks->LuaRunElementUpdate)
	{
		const int removed =
			scriptHooks->LuaRunElementUpdate(this, i, x, y, emptyNeighbours, unlikeNeighbours, particles, particleMap);
		// A script may change any element: what the shorter path knows of them is worked out again.
		plainElementsStale = true;
		if (removed)
			return;
		x = PixelOf(part.x);
		y = PixelOf(part.y);
	}
	// A behaviour may have put the particle anywhere; off the grid it has no pixel to act from,
	// and the next frame's border check removes it.
	if (x < 0 || x >= XRES || y < 0 || y >= YRES)
		return;

	if (legacyHeat)
		Element::LegacyUpdate(this, i, x, y, emptyNeighbours, unlikeNeighbours, particles, particleMap);

	if (part.type)
		MoveStep(i, x, y, emptyNeighbours, unlikeNeighbours, gx, gy);
}

bool Simulation::ApplyPressureTransitions(int i, int x, int y)
{
	Particle& part = particles[i];
	const int t = part.type;
	const Element* element = &elements[t];
	const int high = element->HighPressureTransition;
	if (high < 0 && element->LowPressureTransition < 0)
		return true;
	const int cx = x / CELL, cy = y / CELL;
	const float pressure = airPressure[cy][cx];
	int target = NO_TRANSITION;
	float newtonian = 0;
	if (pressure > element->HighPressure && high >= 0)
	{
		if (high != PT_NUM)
			target = high;
		else if (t == PT_BMTL && (pressure > 2.5f || (pressure > 1.0f && part.tmp == 1)))
			target = PT_BRMT;
	}
	else if (pressure < element->LowPressure && element->LowPressureTransition >= 0)
	{
		if (element->LowPressureTransition != PT_NUM)
			target = element->LowPressureTransition;
	}
	else if (high >= 0 &&
		(newtonian = std::fabs(gravityX[cy][cx]) + std::fabs(gravityY[cy][cx])) > element->HighPressure * 0.25f)
	{
		if (high != PT_NUM)
			target = high;
		else if (t == PT_BMTL && (newtonian > 0.625f || (newtonian > 0.25f && part.tmp == 1)))
			target = PT_BRMT;
	}
	if (target >= 0 && target < PT_NUM)
	{
		part.life = 0;
		ChangeParticleType(i, x, y, target);
		if (!part.type)
			return false;
		if (target == PT_FIRE)
			part.life = rng() % 50 + 120;
	}
	return true;
}

// [SECTION] Heat exchange and temperature transitions

bool Simulation::StepHeat(int i, int x, int y, const int neighbours[8])
{
	Particle& part = particles[i];
	const int t = part.type;
	const Element& element = elements[t];
	const int cx = x / CELL, cy = y / CELL;

	// GEL conducts and convects in proportion to its water content.
	const float gelScale = t == PT_GEL ? part.tmp * 2.55f : 1.0f;

	if ((element.Properties & TYPE_LIQUID) && (t != PT_GEL || gelScale > float(rng() % 255 + 1)))
	{
		// Warm liquid rises: swap temperatures with a colder particle of the same liquid two
		// pixels above.
		const int above = particleMap[y - 2][x];
		if (MapType(above) == t)
		{
			Particle& other = particles[MapIndex(above)];
			if (other.temp < part.temp)
				std::swap(other.temp, part.temp);
		}
	}

	const bool conducts =
		(t != PT_HSWC || part.life == 10) && float(element.HeatConduct) * gelScale > float(rng() % 250);
	if (!conducts)
	{
		// Transitions are tested only in frames in which the particle conducts.
		part.temp = ClampFloat(part.temp, MIN_TEMP, MAX_TEMP);
		return true;
	}

	if (ambientHeat && !(element.Properties & PROP_NOAMBHEAT))
		ExchangeHeatWithAir(part, cx, cy);
	const float average = ShareHeat(part, neighbours, HasHeatExclusions(t), t != PT_HSWC);
	return ApplyTemperatureTransitions(i, x, y, average);
}

bool Simulation::ApplyTemperatureTransitions(int i, int x, int y, float average)
{
	Particle& part = particles[i];
	const int t = part.type;
	const Element& element = elements[t];
	const int cx = x / CELL, cy = y / CELL;

	// Pressure shifts the boiling point of liquids that boil into a gas and the condensation
	// point of gases that condense into a liquid.
	auto stateOf = [&](int target) {
		return target > 0 && target < PT_NUM ? elements[target].State : ST_NONE;
	};
	const float pressure = airPressure[cy][cx];
	float tHigh = average, tLow = average;
	if ((element.State == ST_LIQUID && stateOf(element.HighTemperatureTransition) == ST_GAS) || t == PT_LNTG ||
		t == PT_SLTW)
		tHigh = average - 2 * pressure;
	else if ((element.State == ST_GAS && stateOf(element.LowTemperatureTransition) == ST_LIQUID) || t == PT_WTRV)
		tLow = average - 2 * pressure;

	// Ice and snow remember what they melt into; anything unusable (negative values included,
	// which would index outside the element table) means water.
	if ((t == PT_ICEI || t == PT_SNOW) &&
		(part.ctype <= 0 || part.ctype >= PT_NUM || part.ctype == PT_ICEI || part.ctype == PT_SNOW))
		part.ctype = PT_WATR;

	int target = NO_TRANSITION;
	if (tHigh > element.HighTemperature && element.HighTemperatureTransition >= 0)
	{
		const int rule = element.HighTemperatureTransition;
		if (rule != PT_NUM)
			target = rule;
		else if (t == PT_ICEI || t == PT_SNOW)
		{
			const int melt = part.ctype;
			const bool refreezes = melt < PT_NUM && elements[melt].LowTemperatureTransition == t &&
				elements[melt].LowTemperature >= part.temp;
			if (!(melt >= PT_NUM || melt == t || refreezes))
			{
				part.ctype = 0;
				part.life = 0;
				target = melt;
			}
		}
		else if (t == PT_SLTW)
			target = rng() % 4 == 0 ? PT_SALT : PT_WTRV;
	}
	else if (element.LowTemperature > tLow && element.LowTemperatureTransition >= 0)
	{
		const int rule = element.LowTemperatureTransition;
		if (rule != PT_NUM)
			target = rule;
		else if (t == PT_WTRV)
			target = part.temp < FREEZE_BOUNDARY ? PT_RIME : PT_DSTW;
		else if (t == PT_LAVA)
		{
			const int rock = part.ctype;
			if (rock <= 0 || rock >= PT_NUM || rock == PT_LAVA)
			{
				if (part.temp < ROCK_MELTING_POINT)
					target = PT_STNE;
			}
			else
			{
				const Element& rockElement = elements[rock];
				const bool staysMolten = (rock == PT_THRM && part.temp >= elements[PT_BMTL].HighTemperature) ||
					((rock == PT_VIBR || rock == PT_BVBR) && part.temp >= 273.15f) ||
					(rockElement.HighTemperatureTransition == PT_LAVA && part.temp >= rockElement.HighTemperature) ||
					(rockElement.HighTemperatureTransition != PT_LAVA && part.temp >= ROCK_MELTING_POINT);
				if (!staysMolten)
				{
					part.ctype = 0;
					target = rock;
					if (rock == PT_THRM)
					{
						target = PT_BMTL;
						part.tmp = 0;
					}
					else if (rock == PT_PLUT)
					{
						target = PT_LAVA;
						part.tmp = 0;
					}
				}
			}
		}
	}

	return ApplyTemperatureTarget(i, x, y, target);
}

bool Simulation::ApplyTemperatureTarget(int i, int x, int y, int target)
{
	Particle& part = particles[i];
	const int t = part.type;
	const Element& element = elements[t];
	const int cx = x / CELL, cy = y / CELL;
	if (target >= 0 && target < PT_NUM)
	{
		if (target == PT_ICEI || target == PT_LAVA || target == PT_SNOW)
			part.ctype = t;
		if (!(target == PT_ICEI && part.ctype == PT_FRZW))
			part.life = 0;
		if (elements[target].State == ST_GAS && element.State != ST_GAS)
			airPressure[cy][cx] += 0.5f;
		ChangeParticleType(i, x, y, target);
		if (!part.type)
			return false;
		if (IsFlame(target))
			part.life = rng() % 50 + 120;
		if (target == PT_LAVA)
		{
			// Molten forms solidify into their intact relatives.
			if (part.ctype == PT_BRMT)
				part.ctype = PT_BMTL;
			else if (part.ctype == PT_SAND || part.ctype == PT_BGLA)
				part.ctype = PT_GLAS;
			else if (part.ctype == PT_PQRT)
				part.ctype = PT_QRTZ;
		}
	}

	part.temp = ClampFloat(part.temp, MIN_TEMP, MAX_TEMP);
	if (part.type == PT_LAVA)
	{
		part.life = TruncateToInt(ClampFloat((part.temp - 700.0f) * 0.14285715f, 0.0f, 400.0f));
		// Burning thermite and plutonium keep their lava at a fixed heat while they last.
		if (part.ctype == PT_THRM && part.tmp > 0)
		{
			--part.tmp;
			part.temp = 3500.0f;
		}
		if (part.ctype == PT_PLUT && part.tmp > 0)
		{
			--part.tmp;
			part.temp = MAX_TEMP;
		}
	}
	return true;
}
