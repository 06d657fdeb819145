#pragma once
// The small rules of the per-particle step, shared by its full path (ParticleStep.cpp) and its
// shorter path for plain elements (PlainParticleStep.cpp): the live band, the walls that remove
// a particle, the pairs that exchange no heat, the conductive walls a spark powers, the cell a
// conductor touches; the border and wall rules that open the step, and the heat exchange with
// the air and with the neighbours.

#include "common/MathUtil.h"
#include "simulation/Element.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"
#include "simulation/SimulationConstants.h"
#include "simulation/Walls.h"

#include <cstring>

namespace particle_step
{

static_assert(PT_STKM == 55 && PT_STKM2 == 128 && PT_FIGH == 158);

// The live band: a particle whose pixel leaves it is removed.
constexpr int BAND_LEFT = 4, BAND_RIGHT = XRES - 5, BAND_TOP = 4, BAND_BOTTOM = YRES - 5;

inline bool IsFigure(int t)
{
	return t == PT_STKM || t == PT_STKM2 || t == PT_FIGH;
}

// The walls that remove a particle of this element from their cell (stick figures excepted).
inline bool WallRemoves(int wall, const Element& element, int t, int electricity)
{
	switch (wall)
	{
	case WL_WALL:
	case WL_WALLELEC:
	case WL_ALLOWAIR:
	case WL_DESTROYALL:
		return true;
	case WL_ALLOWLIQUID:
		return element.Falldown != 2;
	case WL_ALLOWPOWDER:
		return element.Falldown != 1;
	case WL_ALLOWGAS:
		return !(element.Properties & TYPE_GAS);
	case WL_ALLOWENERGY:
		return !(element.Properties & TYPE_ENERGY);
	case WL_DETECT:
		return t == PT_METL || t == PT_SPRK;
	case WL_EWALL:
		return electricity == 0;
	default:
		return false;
	}
}

// Pairs that never exchange heat: filters with the rays they filter, ELEC with DEUT.
inline bool HeatExcluded(int t, int neighbour)
{
	switch (t)
	{
	case PT_FILT:
		return neighbour == PT_BRAY || neighbour == PT_BIZR || neighbour == PT_BIZRG;
	case PT_BRAY:
	case PT_PHOT:
	case PT_BIZR:
	case PT_BIZRG:
		return neighbour == PT_FILT;
	case PT_ELEC:
		return neighbour == PT_DEUT;
	case PT_DEUT:
		return neighbour == PT_ELEC;
	default:
		return false;
	}
}

// The elements for which HeatExcluded can be true at all.
inline bool HasHeatExclusions(int t)
{
	return t == PT_FILT || t == PT_BRAY || t == PT_PHOT || t == PT_BIZR || t == PT_BIZRG || t == PT_ELEC ||
		t == PT_DEUT;
}

// The conductive walls a SPRK powers when it touches them.
inline bool SparkPowersWall(int wall)
{
	return wall == WL_DETECT || wall == WL_EWALL || wall == WL_ALLOWLIQUID || wall == WL_WALLELEC ||
		wall == WL_ALLOWALLELEC || wall == WL_EHOLE;
}

inline bool IsFlame(int t)
{
	return t == PT_FIRE || t == PT_PLSM || t == PT_HFLM;
}

// The cell a conductor at pixel (x, y) of cell (cx, cy) touches: the neighbour cell across the
// nearest cell edge, if any; false when that lies outside the grid.
inline bool ContactCell(int x, int y, int cx, int cy, int& nx, int& ny)
{
	nx = cx;
	ny = cy;
	if (x % CELL == 0)
		--nx;
	else if (x % CELL == CELL - 1)
		++nx;
	if (y % CELL == 0)
		--ny;
	else if (y % CELL == CELL - 1)
		++ny;
	return nx >= 0 && nx < XCELLS && ny >= 0 && ny < YCELLS;
}

// A hot-air element's push on the pressure of its cell (top, in the pressure field) and of the
// cells right of and below it (for a pixel in the live band these all lie on the grid); GAS and
// NBLE (approaches) push toward 3.5 and no further. The four cells are independent and take the
// same expression each, so they are computed as one vector: the two cells of each row side by
// side.
inline void HeatAirAround(float* top, float hotAir, bool approaches)
{
	static_assert(BAND_RIGHT + CELL < XRES && BAND_BOTTOM + CELL < YRES);
	using Float2 = float __attribute__((vector_size(8)));
	using Float4 = float __attribute__((vector_size(16)));
	float* const bottom = top + XCELLS;
	// The rows are joined in registers (through memory, GCC built the vector on the stack).
	Float2 topRow, bottomRow;
	std::memcpy(&topRow, top, sizeof topRow);
	std::memcpy(&bottomRow, bottom, sizeof bottomRow);
	Float4 cells = __builtin_shufflevector(topRow, bottomRow, 0, 1, 2, 3);
	if (!approaches)
		cells += hotAir;
	else
	{
		const Float4 limit = {3.5f, 3.5f, 3.5f, 3.5f};
		const Float4 raised = cells + (limit - cells) * hotAir;
		cells = cells < limit ? raised : cells;
	}
	std::memcpy(top, &cells, 2 * sizeof(float));
	std::memcpy(bottom, reinterpret_cast<const char*>(&cells) + 2 * sizeof(float), 2 * sizeof(float));
}

// The heat exchange of a particle with the air of its cell (air, in the air's heat field).
inline void ExchangeHeatWithCell(Particle& part, float& air)
{
	const float change = ClampFloat((air - part.temp) * 0.04f, -MAX_TEMP, MAX_TEMP);
	part.temp += change;
	air -= change;
}

// The records of the eight neighbours when all are particles of element t; false when one is
// empty or of another element. entryAt(k) gives the map entry of neighbour k. An empty entry
// would give particle 0; unless that is of element t itself, its type test turns the entry
// down, so the test for empty entries is made only then (emptyMayPass).
template <bool emptyMayPass, typename EntryAt>
inline bool FindOwnKind(Particle* particles, int t, EntryAt entryAt, Particle* own[8])
{
	// The record's size, which the compiler no longer knows: multiplying by a constant 56, it
	// spent three instructions on each of the eight entries rather than one multiply.
	size_t size = sizeof(Particle);
	asm("" : "+r"(size));
	char* const records = reinterpret_cast<char*>(particles);
	for (int k = 0; k < 8; ++k)
	{
		// Map entries are never negative, so the index is taken unsigned.
		const unsigned entry = entryAt(k);
		if (emptyMayPass && !entry)
			return false;
		own[k] = reinterpret_cast<Particle*>(records + (entry >> 8) * size);
		if (own[k]->type != t)
			return false;
	}
	return true;
}

// The heat share when all eight neighbours are particles of element t, the common case: the
// particle and its neighbours take the average of the nine, summed in the neighbours' order.
// entryAt(k) gives the map entry of neighbour k. False, having changed nothing, when one is
// empty or of another element.
template <typename EntryAt>
inline bool ShareHeatWithOwnKind(Particle* particles, Particle& part, int t, EntryAt entryAt, float& average)
{
	Particle* own[8];
	if (particles[0].type == t ? !FindOwnKind<true>(particles, t, entryAt, own)
							   : !FindOwnKind<false>(particles, t, entryAt, own))
		return false;
	float sum = 0;
	for (Particle* other : own)
		sum += other->temp;
	average = ClampFloat((sum + part.temp) / 9, MIN_TEMP, MAX_TEMP);
	part.temp = average;
	for (Particle* other : own)
		other->temp = average;
	return true;
}

} // namespace particle_step

// [SECTION] The opening rules of both paths

inline bool Simulation::EnterStep(int i, const Particle& part, int& x, int& y)
{
	using namespace particle_step;
	const int t = part.type;
	x = PixelOf(part.x);
	y = PixelOf(part.y);
	// A type outside the table can only come from a direct write during this frame; it has no
	// element record to follow.
	if (x < BAND_LEFT || x > BAND_RIGHT || y < BAND_TOP || y > BAND_BOTTOM || static_cast<unsigned>(t) >= PT_NUM)
	{
		KillParticle(i);
		return false;
	}
	const int cx = x / CELL, cy = y / CELL;
	// By one index, as the step takes its cell's other fields, so that it is worked out once.
	const int cell = cy * XCELLS + cx;
	const int wall = *(wallMap[0] + cell);
	if (wall)
	{
		if (!IsFigure(t) && WallRemoves(wall, elements[t], t, *(electricityMap[0] + cell)))
		{
			KillParticle(i);
			return false;
		}
		if (wall == WL_DETECT && electricityMap[cy][cx] < 8)
			FloodWallElectricity(cx, cy);
	}
	return true;
}

// [SECTION] Heat exchange of both paths

inline void Simulation::ExchangeHeatWithAir(Particle& part, int cx, int cy)
{
	particle_step::ExchangeHeatWithCell(part, airHeat[cy][cx]);
}

inline float Simulation::ShareHeat(Particle& part, const int neighbours[8], bool choosy, bool ownKindTakesPart)
{
	// Most neighbours are of the particle's own element. Having got this far the element
	// conducts (a zero HeatConduct never passes the draw), no element refuses its own kind, and
	// only HSWC can be switched off; so such a neighbour takes part without the tests below.
	// Only a few elements refuse some partners (choosy), so the others skip that test for all
	// eight.
	const int t = part.type;
	if (ownKindTakesPart)
	{
		// Mostly all eight are there and of the particle's own element: the loop below then
		// takes all eight in order, and so does this one, without its tests.
		float average;
		if (particle_step::ShareHeatWithOwnKind(particles, part, t, [&](int k) { return neighbours[k]; }, average))
			return average;
	}
	Particle* counted[8];
	int count = 0;
	float sum = 0;
	for (int k = 0; k < 8; ++k)
	{
		const int entry = neighbours[k];
		if (!entry)
			continue;
		Particle& other = particles[MapIndex(entry)];
		const int otherType = other.type;
		if (otherType == t && ownKindTakesPart)
		{
			sum += other.temp;
			counted[count++] = &other;
			continue;
		}
		if (otherType <= 0 || otherType >= PT_NUM || !elements[otherType].HeatConduct)
			continue;
		if ((otherType == PT_HSWC && other.life != 10) || (choosy && particle_step::HeatExcluded(t, otherType)))
			continue;
		sum += other.temp;
		counted[count++] = &other;
	}
	const float average = ClampFloat((sum + part.temp) / (count + 1), MIN_TEMP, MAX_TEMP);
	part.temp = average;
	for (int k = 0; k < count; ++k)
		counted[k]->temp = average;
	return average;
}
