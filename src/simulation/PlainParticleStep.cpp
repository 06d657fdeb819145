// The shorter path of the per-particle step, for the particles of plain elements: those none of
// the step's special rules names (stick figures, ANAR, SPNG, GEL, HSWC, LIFE, SPRK, WARP, the
// melting and boiling special cases, the choosy heat conductors, energy particles, pressure
// explosives, elements with a script behaviour), while heat simulation is on and gravity is
// not radial. Such a particle does what the full path (ParticleStep.cpp) does, in the same
// order and with the same expressions, but the element's fields and the rules that apply to it
// are looked up once per frame, so its step tests only those; and as soon as a transition makes
// it another element, the full path takes over from that stage.
//
// Index:
// [SECTION] The plain elements
// [SECTION] The shorter step

#include "simulation/ParticleStepRules.h"
#include "simulation/elements/ElementClasses.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

using namespace particle_step;

namespace
{

enum : unsigned short
{
	PLAIN_HOT_AIR = 1 << 0,     // heats the air
	PLAIN_APPROACHES = 1 << 1,  // and only toward 3.5 (GAS, NBLE)
	PLAIN_FIELD = 1 << 2,       // feels the Newtonian field
	PLAIN_DIFFUSES = 1 << 3,    // random velocity each frame
	PLAIN_LIQUID = 1 << 4,      // warm liquid rises
	PLAIN_AMBIENT = 1 << 5,     // exchanges heat with the air (and ambient heat is on)
	PLAIN_CONDUCTS = 1 << 6,    // sparked by powered walls
	PLAIN_PRESSURE = 1 << 7,    // has a pressure transition
	PLAIN_TEMPERATURE = 1 << 8, // has a temperature transition
	PLAIN_BOILS = 1 << 9,       // a liquid boiling into a gas: pressure shifts the boiling point
	PLAIN_CONDENSES = 1 << 10,  // a gas condensing into a liquid: and its condensation point
	PLAIN_ASKS_FOR_WORK = 1 << 11, // the update is WATR's, which tells at once where it has nothing to do
};

// A transition target as the step keeps it: what its tests (>= 0, then < PT_NUM) make of it.
short StoredTarget(int target)
{
	return short(target < 0 ? -1 : target >= PT_NUM ? PT_NUM + 1 : target);
}

// The elements that have rules of their own in the step.
bool HasOwnStepRules(int t)
{
	switch (t)
	{
	case PT_STKM:
	case PT_STKM2:
	case PT_FIGH:
	case PT_ANAR:
	case PT_SPNG:
	case PT_GEL:
	case PT_HSWC:
	case PT_LIFE:
	case PT_SPRK:
	case PT_WARP:
	case PT_LNTG:
	case PT_SLTW:
	case PT_WTRV:
	case PT_ICEI:
	case PT_SNOW:
	case PT_LAVA:
	case PT_BMTL:
		return true;
	default:
		return HasHeatExclusions(t);
	}
}

void CountNeighbourTypes(const int* rowAbove, const int* row, const int* rowBelow, int t, int& empty, int& unlike)
{
	const int neighbours[8] = {
		rowAbove[-1], row[-1], rowBelow[-1],
		rowAbove[0], rowBelow[0],
		rowAbove[1], row[1], rowBelow[1],
	};
	empty = 0;
	unlike = 0;
	for (int entry : neighbours)
	{
		const int neighbourType = MapType(entry);
		empty += neighbourType == 0;
		unlike += neighbourType != t;
	}
}

// Whether all eight neighbours hold type t in their type bytes; then none is empty or unlike
// it (t is no empty type). The three rows are taken four entries at a time from the column
// left of the pixel; the pixel itself and the fourth column are dropped: the bits in which
// each entry differs from t are gathered, and the type bytes all match when no low byte
// gathered any.
bool NeighboursAllOfType(const int* rowAbove, const int* row, const int* rowBelow, int t)
{
	using Int4 = int __attribute__((vector_size(16)));
	Int4 above, middle, below;
	std::memcpy(&above, rowAbove - 1, sizeof above);
	std::memcpy(&middle, row - 1, sizeof middle);
	std::memcpy(&below, rowBelow - 1, sizeof below);
	const Int4 outer = {0xFF, 0xFF, 0xFF, 0};
	const Int4 sides = {0xFF, 0, 0xFF, 0};
	const Int4 differences = (((above ^ t) | (below ^ t)) & outer) | ((middle ^ t) & sides);
	uint64_t halves[2];
	std::memcpy(halves, &differences, sizeof halves);
	return !(halves[0] | halves[1]);
}

// Whether limit > draw % 250 for a draw 0..32767 and a limit 0..255, without the division. With
// draw = 250q + r, the draw times FACTOR (2^32 / 250 rounded up) is r * FACTOR + q * EXCESS in
// 32 bits, and q * EXCESS stays below FACTOR for draws this small: so that product lies below
// limit * FACTOR exactly when r lies below limit.
bool BelowRemainderOf250(int draw, unsigned limit)
{
	constexpr uint64_t FACTOR = (uint64_t(1) << 32) / 250 + 1;
	constexpr uint64_t EXCESS = FACTOR * 250 - (uint64_t(1) << 32);
	constexpr uint64_t MOST_QUOTIENT = RandomGenerator::Max / 250;
	static_assert(MOST_QUOTIENT * EXCESS < FACTOR && 249 * FACTOR + MOST_QUOTIENT * EXCESS < uint64_t(1) << 32);
	return uint32_t(unsigned(draw) * uint32_t(FACTOR)) < limit * FACTOR;
}

// The offsets in the particle map of a pixel's eight neighbours, in the order in which the
// full path lists them (column by column).
constexpr int NEIGHBOUR_OFFSETS[8] = {-XRES - 1, -1, XRES - 1, -XRES, XRES, -XRES + 1, 1, XRES + 1};

// The same pointer, which the compiler can no longer work out again from its parts. The step
// uses the particle's and the element's entries all through its length; knowing how they are
// made, GCC recomputed them from the index each time (three instructions for a particle, three
// for an element, the element's type reloaded from the stack first), rather than keep them in
// a register.
template <typename T>
T* Opaque(T* pointer)
{
	asm("" : "+r"(pointer));
	return pointer;
}

} // namespace

// [SECTION] The plain elements

void Simulation::UpdatePlainElements()
{
	// A power of two, so that the step finds its element's entry by a shift.
	static_assert(sizeof(PlainElement) == 64);
	plainElementsStale = false;
	for (int t = 0; t < PT_NUM; ++t)
	{
		const Element& element = elements[t];
		PlainElement& plain = plainElements[t];
		const int properties = element.Properties;
		const bool scripted = scriptHooks && scriptHooks->LuaElementUpdateModes[t] != SCRIPT_UPDATE_NONE;
		const bool worksOutRule = element.HighPressureTransition == PT_NUM ||
			element.LowPressureTransition == PT_NUM || element.HighTemperatureTransition == PT_NUM ||
			element.LowTemperatureTransition == PT_NUM;
		plain.plain = plainShortcuts && t != 0 && element.Enabled && !legacyHeat && gravityMode != 2 && !scripted && !worksOutRule &&
			!HasOwnStepRules(t) && !(properties & TYPE_ENERGY) && !(element.Explosive & 2);
		plain.heatConduct = element.HeatConduct;
		plain.airLoss = element.AirLoss;
		plain.airDrag = element.AirDrag;
		plain.hotAir = element.HotAir;
		// The pull of the gravity mode as the particle feels it: none where the element feels
		// no gravity or the mode has none. (Only a script can change the mode during a frame,
		// and then this is worked out again.)
		const bool feelsGravity = element.Gravity != 0 || !(properties & TYPE_SOLID);
		plain.gravity = feelsGravity && gravityMode != 1 ? element.Gravity : 0.0f;
		plain.loss = element.Loss;
		plain.advection = element.Advection;
		plain.diffusion = element.Diffusion;
		plain.update = element.Update;
		plainMovers[t] = PlainMoverFor(element.Falldown);
		unsigned short rules = 0;
		if (element.HotAir != 0)
			rules |= PLAIN_HOT_AIR;
		if (t == PT_GAS || t == PT_NBLE)
			rules |= PLAIN_APPROACHES;
		if (!(properties & TYPE_SOLID))
			rules |= PLAIN_FIELD;
		if (element.Diffusion != 0)
			rules |= PLAIN_DIFFUSES;
		if (properties & TYPE_LIQUID)
			rules |= PLAIN_LIQUID;
		if (ambientHeat && !(properties & PROP_NOAMBHEAT))
			rules |= PLAIN_AMBIENT;
		if (properties & PROP_CONDUCTS)
			rules |= PLAIN_CONDUCTS;
		if (element.Update == &Element_WATR::update)
			rules |= PLAIN_ASKS_FOR_WORK;
		if (element.HighPressureTransition >= 0 || element.LowPressureTransition >= 0)
			rules |= PLAIN_PRESSURE;
		if (element.HighTemperatureTransition >= 0 || element.LowTemperatureTransition >= 0)
			rules |= PLAIN_TEMPERATURE;
		auto stateOf = [&](int target) {
			return target > 0 && target < PT_NUM ? elements[target].State : ST_NONE;
		};
		if (element.State == ST_LIQUID && stateOf(element.HighTemperatureTransition) == ST_GAS)
			rules |= PLAIN_BOILS;
		else if (element.State == ST_GAS && stateOf(element.LowTemperatureTransition) == ST_LIQUID)
			rules |= PLAIN_CONDENSES;
		plain.rules = rules;
		plain.highTemperature = element.HighTemperature;
		plain.lowTemperature = element.LowTemperature;
		plain.highTemperatureTarget = StoredTarget(element.HighTemperatureTransition);
		plain.lowTemperatureTarget = StoredTarget(element.LowTemperatureTransition);
		const float never = std::numeric_limits<float>::infinity();
		const bool high = element.HighPressureTransition >= 0;
		plain.highPressure = high ? element.HighPressure : never;
		plain.lowPressure = element.LowPressureTransition >= 0 ? element.LowPressure : -never;
		plain.newtonianPressure = high ? element.HighPressure * 0.25f : never;
	}
}

// [SECTION] The shorter step

// The rare ways of the step are kept out of its body, so that they take no registers from the
// common one. (Marked cold as well, they made GCC lay out the common way worse.)
[[gnu::noinline]] void Simulation::JoinFullPath(StepStage stage, int i, int x, int y, int t, float gx, float gy)
{
	// Nothing the step did before the transition changed the map around the particle, so these
	// are the counts the full path takes before its heat exchange, against the type it had then.
	const int* const row = particleMap[y] + x;
	int emptyNeighbours, unlikeNeighbours;
	CountNeighbourTypes(row - XRES, row, row + XRES, t, emptyNeighbours, unlikeNeighbours);
	StepFrom(stage, i, x, y, emptyNeighbours, unlikeNeighbours, gx, gy);
}

[[gnu::noinline]] float Simulation::ShareHeatAmongMixed(Particle& part, int x, int y)
{
	const int* const row = particleMap[y] + x;
	int neighbours[8];
	for (int k = 0; k < 8; ++k)
		neighbours[k] = row[NEIGHBOUR_OFFSETS[k]];
	return ShareHeat(part, neighbours, false, true);
}

// GCC's straight-line vectoriser finds nothing worth a vector in this step, but it packs the
// generator's four state words into one vector before each store, some instructions more per
// draw than four plain stores; so it is switched off for this one function.
[[gnu::optimize("no-tree-slp-vectorize")]] void Simulation::StepPlainParticle(int i)
{
	Particle& part = *Opaque(&particles[i]);
	// The particle loop takes this path only for a type in the table, whose element is plain,
	// so the opening rules need not test the type.
	if (static_cast<unsigned>(part.type) >= PT_NUM)
		__builtin_unreachable();
	int x, y;
	if (!EnterStep(i, part, x, y))
		return;
	const int t = part.type;
	const PlainElement& plain = *Opaque(&plainElements[t]);
	const unsigned rules = plain.rules;
	const int cx = x / CELL, cy = y / CELL;
	// The cell's entries in the cell fields are taken by one index, so that it is worked out
	// once rather than for each field and each use.
	const int cell = cy * XCELLS + cx;
	auto inCell = [cell](auto (*field)[XCELLS]) -> auto& { return *(field[0] + cell); };
	float vx = part.vx, vy = part.vy;

	float& airVx = inCell(airVelocityX);
	float& airVy = inCell(airVelocityY);
	const float draggedX = airVx * plain.airLoss + vx * plain.airDrag;
	const float draggedY = airVy * plain.airLoss + vy * plain.airDrag;
	airVx = draggedX;
	airVy = draggedY;

	if (rules & PLAIN_HOT_AIR)
		HeatAirAround(&inCell(airPressure), plain.hotAir, rules & PLAIN_APPROACHES);

	float gx = 0, gy = plain.gravity;
	if (rules & PLAIN_FIELD)
	{
		gx += inCell(gravityX);
		gy += inCell(gravityY);
	}
	vx *= plain.loss;
	vy *= plain.loss;
	vx += draggedX * plain.advection + gx;
	vy += draggedY * plain.advection + gy;
	if (rules & PLAIN_DIFFUSES)
	{
		vx += plain.diffusion * (rng() * (2.0f / RandomGenerator::Max) - 1.0f);
		vy += plain.diffusion * (rng() * (2.0f / RandomGenerator::Max) - 1.0f);
	}
	part.vx = vx;
	part.vy = vy;

	// The rows above and below are at fixed offsets from this one.
	const int* const row = particleMap[y] + x;
	const int* const rowAbove = row - XRES;
	const int* const rowBelow = row + XRES;
	int emptyNeighbours = 0, unlikeNeighbours = 0;
	auto joinFullPath = [&](StepStage stage) { JoinFullPath(stage, i, x, y, t, gx, gy); };

	// Heat: warm liquid rises, then the draw that decides whether the particle conducts (the
	// element's HeatConduct against the draw % 250, as the full path's floats compare them).
	if (rules & PLAIN_LIQUID)
	{
		const int above = row[-2 * XRES];
		if (MapType(above) == t)
		{
			Particle& other = particles[MapIndex(above)];
			if (other.temp < part.temp)
				std::swap(other.temp, part.temp);
		}
	}
	if (BelowRemainderOf250(rng(), plain.heatConduct))
	{
		if (rules & PLAIN_AMBIENT)
			ExchangeHeatWithCell(part, inCell(airHeat));
		float average;
		if (!ShareHeatWithOwnKind(particles, part, t, [row](int k) { return row[NEIGHBOUR_OFFSETS[k]]; }, average))
			average = ShareHeatAmongMixed(part, x, y);
		// The average is clamped already, as the full path's last clamp would leave it. The
		// transition rules of the full path, for an element none of whose rules is worked out
		// in code.
		if (rules & PLAIN_TEMPERATURE)
		{
			float tHigh = average, tLow = average;
			if (rules & PLAIN_BOILS)
				tHigh = average - 2 * inCell(airPressure);
			else if (rules & PLAIN_CONDENSES)
				tLow = average - 2 * inCell(airPressure);
			int target = NO_TRANSITION;
			if (tHigh > plain.highTemperature && plain.highTemperatureTarget >= 0)
				target = plain.highTemperatureTarget;
			else if (plain.lowTemperature > tLow && plain.lowTemperatureTarget >= 0)
				target = plain.lowTemperatureTarget;
			if (target >= 0)
			{
				if (!ApplyTemperatureTarget(i, x, y, target))
					return;
				if (part.type != t)
					return joinFullPath(StepStage::AFTER_HEAT);
				vx = part.vx;
				vy = part.vy;
			}
		}
	}
	else
	{
		// Written back only when the clamp changes it. Mostly it does not: the bits of a
		// temperature from +0 to MAX_TEMP, read as an unsigned number, are those up to
		// MAX_TEMP's; all others (negative numbers, -0, NaN, the larger ones) take the two tests.
		static_assert(MIN_TEMP == 0);
		const float temp = part.temp;
		if (std::bit_cast<uint32_t>(temp) > std::bit_cast<uint32_t>(MAX_TEMP)) [[unlikely]]
		{
			if (temp < MIN_TEMP)
				part.temp = MIN_TEMP;
			else if (temp > MAX_TEMP)
				part.temp = MAX_TEMP;
		}
	}

	if (rules & PLAIN_CONDUCTS)
	{
		// ContactCell's cell, which inside the live band always lies on the grid.
		static_assert(CELL == 4 && BAND_LEFT / CELL >= 1 && BAND_RIGHT / CELL + 1 < XCELLS && BAND_TOP / CELL >= 1 &&
			BAND_BOTTOM / CELL + 1 < YCELLS);
		// Kept in the program's data (a local table was built on the stack at every call) as
		// steps from the particle's own cell, by the pixel's place in it.
		static constexpr auto ACROSS = [] {
			constexpr int ACROSS_EDGE[CELL] = {-1, 0, 0, 1};
			std::array<int, CELL * CELL> steps{};
			for (int row = 0; row < CELL; ++row)
				for (int column = 0; column < CELL; ++column)
					steps[row * CELL + column] = ACROSS_EDGE[row] * XCELLS + ACROSS_EDGE[column];
			return steps;
		}();
		const unsigned place = unsigned(y) % CELL * CELL + unsigned(x) % CELL;
		if ((&inCell(electricityMap))[ACROSS[place]] == 12 && part.life == 0)
		{
			ChangeParticleType(i, x, y, PT_SPRK);
			if (!part.type)
				return;
			part.life = 4;
			part.ctype = t;
			return joinFullPath(StepStage::AFTER_CONTACT);
		}
	}

	// Mostly no pressure threshold is crossed, and the transitions are not looked at: each of
	// their tests needs its threshold crossed (an infinite one never is, nor a NaN).
	if ((rules & PLAIN_PRESSURE) &&
		(inCell(airPressure) > plain.highPressure || inCell(airPressure) < plain.lowPressure ||
			std::fabs(inCell(gravityX)) + std::fabs(inCell(gravityY)) > plain.newtonianPressure))
	{
		if (!ApplyPressureTransitions(i, x, y))
			return;
		if (part.type != t)
			return joinFullPath(StepStage::AFTER_PRESSURE);
		vx = part.vx;
		vy = part.vy;
	}

	// Nothing since the heat exchange has changed the map, so the counts are those of the full
	// path, which takes them before it; they are taken only when something reads them. An
	// update that can tell at once that it has nothing to do (no draw, no change) is not called
	// where it has not; where its look around found the particle inside a body of its own
	// element, the counts are known.
	bool counted = false;
	if (plain.update)
	{
		bool work = true;
		if (rules & PLAIN_ASKS_FOR_WORK)
		{
			bool oneType;
			work = Element_WATR::HasWork(particleMap, x, y, oneType);
			counted = oneType && MapType(row[0]) == t;
		}
		if (work)
		{
			if (!counted)
				CountNeighbourTypes(rowAbove, row, rowBelow, t, emptyNeighbours, unlikeNeighbours);
			counted = true;
			if (plain.update(this, i, x, y, emptyNeighbours, unlikeNeighbours, particles, particleMap) || !part.type)
				return;
			vx = part.vx;
			vy = part.vy;
		}
	}
	// A particle at rest does not move (MoveStep's first test, without the call). Only the calls
	// above can have changed the velocity stored at the top.
	if (vx == 0 && vy == 0)
		return;
	if (!counted && !NeighboursAllOfType(rowAbove, row, rowBelow, t))
		CountNeighbourTypes(rowAbove, row, rowBelow, t, emptyNeighbours, unlikeNeighbours);
	// By the particle's element now, which an update may have changed.
	plainMovers[part.type](*this, i, x, y, emptyNeighbours, unlikeNeighbours, gx, gy);
}
