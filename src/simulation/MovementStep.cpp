// The last stage of a particle's step: its velocity becomes a change of position. The path is
// sampled every 2 pixels so that fast particles do not jump through obstacles; then, by kind,
// the particle moves straight or bounces (Falldown 0), slides (powders and liquids), spreads
// along the surface and levels out (liquids), or is absorbed, refracted or reflected (energy
// particles). Stick figures move without collision tests. Every single move goes through
// MoveParticle and TryMove.
//
// Index:
// [SECTION] Path and dispatch
// [SECTION] Energy particles
// [SECTION] Bouncing
// [SECTION] Powders and liquids
// [SECTION] Plain elements
// [SECTION] Liquid spreading
// [SECTION] Water levelling

#include "simulation/ElementNumbers.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
static_assert(PT_PHOT == 31 && PT_GLAS == 45 && PT_NEUT == 18 && PT_PIPE == 99 && PT_PPIP == 161);

constexpr int BAND_LEFT = 4, BAND_RIGHT = XRES - 5, BAND_TOP = 4, BAND_BOTTOM = YRES - 5;

// Glass refraction: index and dispersion across the 30 wavelength bins.
constexpr double GLASS_INDEX = 1.9;
constexpr double GLASS_DISPERSION = 0.07;

// Any negative medium stands for GLAS in the surface geometry.
constexpr int GLASS_MEDIUM = -PT_GLAS;

constexpr unsigned PHOTON_WAVELENGTHS = 0x3FFFFFFF;

bool InBand(int x, int y)
{
	return x >= BAND_LEFT && x <= BAND_RIGHT && y >= BAND_TOP && y <= BAND_BOTTOM;
}

bool InGrid(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

bool Names(int entry, int i)
{
	return entry && MapIndex(entry) == i;
}

// Most attempts of settled powders and liquids run into a particle that the move table blocks
// outright. For a mover that is no energy particle (nor PHOT, which TryMove treats apart even
// when a script strips its energy bit), such an attempt ends in TryMove's first refusal with no
// draw and no change, and only an EHOLE among the walls can turn a blocked code into a pass; so
// the answer is known here without the three calls. Pixels outside the grid and the mover's
// own pixel succeed in TryMove and are left to it.
bool SurelyRefused(const Simulation& sim, int i, int x, int y, int nx, int ny)
{
	if ((nx == x && ny == y) || !InGrid(nx, ny))
		return false;
	const int entry = sim.particleMap[ny][nx];
	if (!entry)
		return false;
	const int t = sim.particles[i].type;
	if (static_cast<unsigned>(t) >= PT_NUM || t == PT_PHOT || (sim.elements[t].Properties & TYPE_ENERGY))
		return false;
	const int occupant = sim.particles[MapIndex(entry)].type & 0xFF;
	return sim.canMove[t][occupant] == 0 && sim.wallMap[ny / CELL][nx / CELL] != WL_EHOLE;
}

// MoveParticle, with the attempts that certainly fail answered at once.
int MoveOrRefuse(Simulation& sim, int i, int x, int y, float nxf, float nyf)
{
	return SurelyRefused(sim, i, x, y, PixelOf(nxf), PixelOf(nyf)) ? 0 : sim.MoveParticle(i, x, y, nxf, nyf);
}

// Whether columns from..to (four or more) of rows a and b all hold type t in their type bytes,
// four columns of both rows to a test (the last four overlap the ones before when the count is
// no multiple of four): the bits in which each entry differs from t are gathered, and the type
// bytes all match when no low byte gathered any. Up to twelve columns, the usual ways of a
// settled liquid, take a fixed number of tests.
[[gnu::always_inline]] inline bool RowsOfType(const int* rowA, const int* rowB, int t, int from, int to)
{
	using Int4 = int __attribute__((vector_size(16)));
	Int4 differences = {0, 0, 0, 0};
	auto gather = [&](int j) {
		Int4 a, b;
		std::memcpy(&a, rowA + j, sizeof a);
		std::memcpy(&b, rowB + j, sizeof b);
		differences |= (a ^ t) | (b ^ t);
	};
	if (to - from >= 3 * CELL)
		for (int j = from; j + CELL - 1 < to; j += CELL)
			gather(j);
	else
	{
		gather(from);
		if (to - from >= 2 * CELL)
			gather(from + CELL);
	}
	gather(to - (CELL - 1));
	differences &= 0xFF;
	uint64_t halves[2];
	std::memcpy(halves, &differences, sizeof halves);
	return !(halves[0] | halves[1]);
}

// Whether cells first..last (nine at most) of two rows of the wall map hold no wall. Eight
// cells of each row are read as one word, from cell first on or, near the row's end, ending
// there; a wall in a cell of that word outside the range answers false too, which only sends
// the particle the full way.
[[gnu::always_inline]] inline bool CellsClear(const unsigned char* wallsA, const unsigned char* wallsB, unsigned first,
	unsigned last)
{
	static_assert(XCELLS >= 8);
	const unsigned start = std::min(first, unsigned(XCELLS - 8));
	uint64_t a, b;
	std::memcpy(&a, wallsA + start, sizeof a);
	std::memcpy(&b, wallsB + start, sizeof b);
	return !(a | b) && (last < start + 8 || !(wallsA[last] | wallsB[last]));
}

// Whether a liquid's walk along the row (SpreadAlongRow) from column cx in direction d to the
// end of the range first..last (thirty columns at most) meets only plain columns, where both
// rows hold the liquid and no wall: then it tries nothing. In a settled pool it does not. False
// for ways shorter than four columns, which the walk itself tells. Rows cy and fy lie inside
// the grid.
[[gnu::always_inline]] inline bool WayAlongRowPlain(const Simulation& sim, int t, int cx, int cy, int fy, int d, int first, int last)
{
	const int from = d > 0 ? cx + 1 : first, to = d > 0 ? last : cx - 1;
	if (to - from < CELL - 1)
		return false;
	return CellsClear(sim.wallMap[unsigned(fy) / CELL], sim.wallMap[unsigned(cy) / CELL], unsigned(from) / CELL,
			   unsigned(to) / CELL) &&
		RowsOfType(sim.particleMap[fy], sim.particleMap[cy], t, from, to);
}

// Whether a cell's gravity, with its sideways part across and its downward part along (beside
// the element's own strength), divides to the direction (+0, down) exactly: no sideways part, and
// down times the downward part in the range that divides to one.
[[gnu::always_inline]] inline bool PointsDown(float across, float along, float strength, float down)
{
	const float part = (strength + along) * down;
	return across == 0 && part >= 0.0001f && part <= FLT_MAX;
}

// Whether the straight walk across the gravity (WalkAcrossStraightGravity) from pixel ix of a row
// at position px, its start cell's direction (+0, down) and steps of increment (side * down), runs
// all its steps through the column's next pixels of liquid t, without a wall, each cell's
// gravity pointing the same way, and so tries nothing and ends at its reach. False where that is
// not certain: fewer than four steps, the grid's edge, additions that may round (walking up past
// a power of two with px holding bits too fine for the larger numbers). The cells' gravity is
// tested four to a test with the same operations as one at a time; a cell of the four past the
// run only answers false, which leaves the walk to the step-by-step loop.
[[gnu::always_inline]] inline bool StraightRunPlain(const int* row, const unsigned char* walls, const float* sideways,
	const float* downwards, int t, float strength, float down, float px, int ix, int steps, float increment)
{
	const int last = ix + int(increment) * steps;
	if (steps < CELL || last < 1 || last > XRES - 2)
		return false;
	if (increment > 0)
	{
		const float farthest = px + float(steps);
		uint32_t near, far;
		std::memcpy(&near, &px, sizeof near);
		std::memcpy(&far, &farthest, sizeof far);
		const unsigned orders = (far >> 23) - (near >> 23);
		if (!(orders == 0 || (orders < 23 && !(near & ((1u << orders) - 1)))))
			return false;
	}
	const int from = std::min(ix + int(increment), last), to = std::max(ix + int(increment), last);
	const unsigned firstCell = unsigned(from) / CELL, lastCell = unsigned(to) / CELL;
	if (!CellsClear(walls, walls, firstCell, lastCell) || !RowsOfType(row, row, t, from, to))
		return false;
	using Float4 = float __attribute__((vector_size(16)));
	using Int4 = int __attribute__((vector_size(16)));
	static_assert(XCELLS >= 4);
	Int4 pointing = {-1, -1, -1, -1};
	for (unsigned column = firstCell; column <= lastCell; column += 4)
	{
		const unsigned start = std::min(column, unsigned(XCELLS - 4));
		Float4 across, along;
		std::memcpy(&across, sideways + start, sizeof across);
		std::memcpy(&along, downwards + start, sizeof along);
		const Float4 part = (strength + along) * down;
		pointing &= (across == 0) & (part >= 0.0001f) & (part <= FLT_MAX);
	}
	uint64_t halves[2];
	std::memcpy(halves, &pointing, sizeof halves);
	return (halves[0] & halves[1]) == ~uint64_t(0);
}

// What a blocked energy particle keeps of its colour when it hits an element; true when the
// element filters at all.
bool FilterColour(int element, int& ctype)
{
	switch (element)
	{
	case PT_PSCN:
	case PT_NSCN:
	case PT_SPRK:
	case PT_COAL:
	case PT_BCOL:
		ctype = 0;
		return true;
	case PT_PLEX:
		ctype &= 0x1F00003E;
		return true;
	case PT_NITR:
	case PT_PLNT:
		ctype &= 0x0007C000;
		return true;
	case PT_NBLE:
		ctype &= 0x3FFF8000;
		return true;
	case PT_LAVA:
		ctype &= 0x3FF00000;
		return true;
	case PT_ACID:
		ctype &= 0x1FE001FE;
		return true;
	case PT_DUST:
		ctype &= 0x3FFFFFC0;
		return true;
	case PT_SNOW:
		ctype &= 0x03FFFFFF;
		return true;
	case PT_GOO:
		ctype &= 0x3FFAAA00;
		return true;
	case PT_PLUT:
		ctype &= 0x001FCE00;
		return true;
	case PT_URAN:
		ctype &= 0x003FC000;
		return true;
	default:
		return false;
	}
}
} // namespace

// [SECTION] Path and dispatch

// Flattened like the particle step: the kinds of movement and the shortcuts of MoveTo are
// inlined into it, so that the common short paths pay no call overhead.
[[gnu::flatten]] void Simulation::MoveStep(int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, float gx, float gy)
{
	Particle& part = particles[i];
	if (part.vx == 0 && part.vy == 0)
		return;
	const int t = part.type;
	const Element& element = elements[t];

	// f is where the velocity leads, c the last position known to be clear on the way.
	float fxf, fyf, cxf, cyf;
	const float speed = std::max(std::fabs(part.vx), std::fabs(part.vy));
	if (speed < 2)
	{
		fxf = part.x + part.vx;
		fyf = part.y + part.vy;
		cxf = part.x;
		cyf = part.y;
	}
	else
	{
		// Divided first: doubling the largest velocities would pass the float range.
		const float sx = part.vx / speed * 2, sy = part.vy / speed * 2;
		float qx = part.x + sx, qy = part.y + sy;
		bool stopped = false;
		for (float remaining = speed - 2; remaining > 0; remaining -= 2)
		{
			const int px = PixelOf(qx), py = PixelOf(qy);
			if (!InBand(px, py) || particleMap[py][px])
			{
				stopped = true;
				break;
			}
			const int wall = wallMap[py / CELL][px / CELL];
			if (wall == WL_DESTROYALL || (wall && !EvaluateMove(t, px, py)))
			{
				stopped = true;
				break;
			}
			if (wall == WL_DETECT && electricityMap[py / CELL][px / CELL] < 8)
				FloodWallElectricity(px / CELL, py / CELL);
			qx += sx;
			qy += sy;
		}
		if (stopped)
		{
			fxf = qx;
			fyf = qy;
		}
		else
		{
			fxf = part.x + part.vx;
			fyf = part.y + part.vy;
		}
		cxf = fxf - sx;
		cyf = fyf - sy;
	}

	const bool stagnant = part.flags & FLAG_STAGNANT;
	part.flags &= ~FLAG_STAGNANT;

	if (t == PT_STKM || t == PT_STKM2 || t == PT_FIGH)
	{
		// Figures steer themselves; their legs have already tested the ground.
		part.x += part.vx;
		part.y += part.vy;
		const int nx = PixelOf(part.x), ny = PixelOf(part.y);
		if (nx == x && ny == y)
			return;
		if (Names(particleMap[y][x], i))
			particleMap[y][x] = 0;
		else if (Names(photonMap[y][x], i))
			photonMap[y][x] = 0;
		if (!InBand(nx, ny))
		{
			KillParticle(i);
			return;
		}
		particleMap[ny][nx] = MapEntry(t, i);
		return;
	}

	if (element.Properties & TYPE_ENERGY)
	{
		// [SECTION] Energy particles
		if (t == PT_PHOT && (part.flags & FLAG_SKIPMOVE))
		{
			part.flags &= ~FLAG_SKIPMOVE;
			return;
		}
		int fx = PixelOf(fxf), fy = PixelOf(fyf);
		if (t == PT_PHOT)
		{
			const bool ownGlass = MapType(particleMap[y][x]) == PT_GLAS;
			const bool targetGlass = InGrid(fx, fy) && MapType(particleMap[fy][fx]) == PT_GLAS;
			if (ownGlass != targetGlass && EvaluateMove(PT_PHOT, fx, fy))
			{
				float nx, ny;
				if (!GetNormalInterp(GLASS_MEDIUM, part.x, part.y, part.vx, part.vy, nx, ny))
				{
					KillParticle(i);
					return;
				}
				const int bin = GetWavelengthBin(part.ctype);
				if (bin == -1)
				{
					KillParticle(i);
					return;
				}
				const double index = GLASS_INDEX - GLASS_DISPERSION * (bin - 15) / 15;
				double ratio = index * index;
				const double normalX = -nx, normalY = -ny;
				if (targetGlass)
					ratio = 1 / ratio;
				const double cosIncidence = part.vx * normalX + part.vy * normalY;
				double transmitted = 1 - ratio * ratio * (1 - cosIncidence * cosIncidence);
				if (transmitted < 0)
				{
					// Total reflection: the photon turns and stays this frame.
					part.vx = static_cast<float>(part.vx - 2 * cosIncidence * normalX);
					part.vy = static_cast<float>(part.vy - 2 * cosIncidence * normalY);
					fxf = part.x;
					fyf = part.y;
					fx = PixelOf(fxf);
					fy = PixelOf(fyf);
				}
				else
				{
					transmitted = std::sqrt(transmitted) - ratio * cosIncidence;
					part.vx = static_cast<float>(ratio * part.vx + transmitted * normalX);
					part.vy = static_cast<float>(ratio * part.vy + transmitted * normalY);
				}
			}
		}

		// A particle that failed last frame aims at the pixel itself, without its fraction.
		const int moved = stagnant ? MoveParticle(i, x, y, float(fx), float(fy)) : MoveParticle(i, x, y, fxf, fyf);
		if (moved || !part.type)
			return;
		if (stagnant)
		{
			KillParticle(i);
			return;
		}
		part.flags |= FLAG_STAGNANT;
		if (t == PT_NEUT && rng() % 1000 < 100)
		{
			KillParticle(i);
			return;
		}
		const int entry = InGrid(fx, fy) ? particleMap[fy][fx] : 0;
		const int hit = entry ? particles[MapIndex(entry)].type : 0;
		if (hit == PT_PIPE || hit == PT_PPIP)
		{
			Particle& pipe = particles[MapIndex(entry)];
			if (!(pipe.tmp & 0xFF))
			{
				pipe.tmp = (pipe.tmp & ~0xFF) | t;
				pipe.temp = part.temp;
				pipe.tmp2 = part.life;
				pipe.aux1 = static_cast<float>(part.tmp);
				pipe.aux2 = static_cast<float>(part.ctype);
				KillParticle(i);
				return;
			}
		}
		FilterColour(hit, part.ctype);
		float nx, ny;
		if (!GetNormalInterp(t, part.x, part.y, part.vx, part.vy, nx, ny))
		{
			if (t != PT_NEUT)
				KillParticle(i);
			return;
		}
		const float along = 2 * (part.vx * nx + part.vy * ny);
		part.vx -= nx * along;
		part.vy -= ny * along;
		if (t == PT_PHOT && !(static_cast<unsigned>(part.ctype) & PHOTON_WAVELENGTHS))
			KillParticle(i);
		return;
	}

	if (element.Falldown == 0)
		Bounce(i, x, y, fxf, fyf);
	else
		MovePowderOrLiquid(i, x, y, emptyNeighbours, unlikeNeighbours, gx, gy, fxf, fyf, cxf, cyf, stagnant);
}

// [SECTION] Bouncing

void Simulation::Bounce(int i, int x, int y, float fxf, float fyf)
{
	Particle& part = particles[i];
	const Element& element = elements[part.type];
	if (MoveTo(i, x, y, fxf, fyf) || !part.type)
		return;
	const int fx = PixelOf(fxf), fy = PixelOf(fyf);
	const int px = std::clamp(fx, x - 2, x + 2);
	const int py = std::clamp(fy, y - 2, y + 2);
	// A failed move changes nothing, so a bounce onto the pixel that just refused the
	// particle is known to fail as well.
	auto bounce = [&](int tx, int ty) {
		return !(tx == fx && ty == fy) && MoveOrRefuse(*this, i, x, y, float(tx) + 0.25f, float(ty) + 0.25f);
	};
	if (bounce(2 * x - px, py))
		part.vx *= element.Collision;
	else if (!part.type)
		return;
	else if (bounce(px, 2 * y - py))
		part.vy *= element.Collision;
	else if (part.type)
	{
		part.vx *= element.Collision;
		part.vy *= element.Collision;
	}
}

// [SECTION] Powders and liquids

int Simulation::MoveTo(int i, int x, int y, float nxf, float nyf)
{
	// A move within the particle's own pixel always succeeds and only sets the position.
	Particle& part = particles[i];
	if (part.type && PixelOf(nxf) == x && PixelOf(nyf) == y)
	{
		part.x = nxf;
		part.y = nyf;
		return 1;
	}
	return MoveOrRefuse(*this, i, x, y, nxf, nyf);
}

bool Simulation::RefusedPixels::Has(int px, int py) const
{
	for (int k = 0; k < count; ++k)
		if (x[k] == px && y[k] == py)
			return true;
	return false;
}

bool Simulation::TryFallback(int i, int x, int y, float toX, float toY, float collision, RefusedPixels& refused)
{
	Particle& part = particles[i];
	const int px = PixelOf(toX), py = PixelOf(toY);
	if (refused.Has(px, py))
		return false;
	if (MoveTo(i, x, y, toX, toY))
	{
		if (part.type)
		{
			part.vx *= collision;
			part.vy *= collision;
		}
		return true;
	}
	if (refused.count < 4)
	{
		refused.x[refused.count] = px;
		refused.y[refused.count] = py;
		++refused.count;
	}
	return !part.type;
}

void Simulation::MovePowderOrLiquid(int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, float gx,
	float gy, float fxf, float fyf, float cxf, float cyf, bool stagnant)
{
	Particle& part = particles[i];
	const Element& element = elements[part.type];
	const bool liquid = element.Falldown == 2;

	if (liquid && waterEqualisation && rng() % 400 <= 1)
		if (!FloodWater(x, y, i, y, part.flags & FLAG_WATER_VISITED))
			return;

	if (MoveTo(i, x, y, fxf, fyf) || !part.type)
		return;

	// A failed move of a powder or liquid changes nothing (no draw, no side effect), so a later
	// attempt at a pixel that already refused it from the same pixel is known to fail too.
	const int fx = PixelOf(fxf), fy = PixelOf(fyf);
	RefusedPixels refused{{fx}, {fy}, 1};

	// Slide along one axis of the blocked move; each fallback ends the step on success, and
	// one that lost the particle ends it as well.
	if (fx != x && TryFallback(i, x, y, fxf, cyf, element.Collision, refused))
		return;
	if (fy != y && TryFallback(i, x, y, cxf, fyf, element.Collision, refused))
		return;

	const int d = rng() % 2 ? 1 : -1;
	SettleAfterSlides(i, x, y, d, emptyNeighbours, unlikeNeighbours, gx, gy, fyf, cxf, cyf, stagnant, refused);
}

[[gnu::flatten]] void Simulation::SettleAfterSlides(int i, int x, int y, int d, int emptyNeighbours, int unlikeNeighbours, float gx,
	float gy, float fyf, float cxf, float cyf, bool stagnant, RefusedPixels& refused, const GravityWalk* walked)
{
	Particle& part = particles[i];
	const int t = part.type;
	const Element& element = elements[t];
	const bool liquid = element.Falldown == 2;
	const int fy = PixelOf(fyf), cx = PixelOf(cxf), cy = PixelOf(cyf);
	auto collide = [&] {
		part.vx *= element.Collision;
		part.vy *= element.Collision;
	};

	// Diagonally, turned 45 degrees either way from the velocity.
	if (!(cx == x && cy == y && unlikeNeighbours == 0 && emptyNeighbours == 0) &&
		(std::fabs(part.vx) > 0.01f || std::fabs(part.vy) > 0.01f))
	{
		float ex = part.vx - d * part.vy, ey = d * part.vx + part.vy;
		const float larger = std::max(std::fabs(ex), std::fabs(ey));
		ex /= larger;
		ey /= larger;
		if (TryFallback(i, x, y, cxf + ex, cyf + ey, element.Collision, refused))
			return;
		if (TryFallback(i, x, y, cxf + d * ey, cyf - d * ex, element.Collision, refused))
			return;
	}

	if (liquid)
	{
		const int reach = stagnant && unlikeNeighbours == 0 ? 10 : 30;
		bool spread = false;
		if (!gravity->enabled && gravityMode == 0 && part.vy > std::fabs(part.vx))
		{
			const int rowReach = t == PT_GEL ? static_cast<int>(part.tmp * 0.2 + 5) : reach;
			spread = SpreadAlongRow(i, x, y, d, rowReach, cx, cy, fy, fyf, cyf);
		}
		else if (std::fabs(part.vx * gx + part.vy * gy) > std::fabs(part.vx * gy - part.vy * gx))
			spread = SpreadAcrossGravity(i, x, y, d, reach, cx, cy, cxf, cyf, walked);
		if (spread)
		{
			if (part.type)
				collide();
			return;
		}
		if (!part.type)
			return;
	}

	// Back off to the last clear position, or stay and remember that nothing worked.
	if ((cx != x || cy != y) && MoveTo(i, x, y, cxf, cyf))
	{
	}
	else if (part.type)
		part.flags |= FLAG_STAGNANT;
	if (part.type)
		collide();
}

// [SECTION] Plain elements

// What MoveStep does for a plain element's particle in motion, with the cases that end in
// refusals worked out at once: a refusal changes nothing, so the pixels are tested without
// trying them, and as soon as one might be entered the full routine goes on from the start of
// that stage, where nothing has changed yet. The full routine is reached through one call
// that works its arguments out again from the unchanged particle, so that the common short
// paths keep few values alive. Each way of moving (FALLDOWN 0 free, 2 liquid, 1 any other:
// a powder) has a body of its own, which its caller picks by the element, so that none of them
// tests the element's kind or keeps the values the others need.
template <int FALLDOWN>
[[gnu::optimize("no-tree-slp-vectorize"), gnu::always_inline]] inline void Simulation::MovePlainParticle(int i,
	int x, int y, int emptyNeighbours, int unlikeNeighbours, float gx, float gy)
{
	Particle& part = particles[i];
	const float vx = part.vx, vy = part.vy;
	if (!(std::max(std::fabs(vx), std::fabs(vy)) < 2))
		return MoveStep(i, x, y, emptyNeighbours, unlikeNeighbours, gx, gy);
	auto onward = [&](PlainOnward stage) {
		MovePlainParticleOnward(i, x, y, emptyNeighbours, unlikeNeighbours, gx, gy, stage);
	};
	const int t = part.type;
	const Element& element = elements[t];
	// A levelling liquid draws before its first move.
	constexpr bool liquid = FALLDOWN == 2;
	if (liquid && waterEqualisation)
		return onward(PlainOnward::POWDER_OR_LIQUID);
	const float cxf = part.x, cyf = part.y;
	const float fxf = cxf + vx, fyf = cyf + vy;
	const int fx = PixelOf(fxf), fy = PixelOf(fyf);
	// The stagnation mark is cleared before any move; a particle that stays sets it again.
	const unsigned flags = part.flags;
	// MoveTo's move within the particle's own pixel.
	if (fx == x && fy == y)
	{
		part.flags = flags & ~FLAG_STAGNANT;
		part.x = fxf;
		part.y = fyf;
		return;
	}
	// A move to pixel (px, py) is refused: no occupant the move table lets it enter, no EHOLE to
	// let it pass. Not the particle's own pixel, which MoveTo enters, nor one outside the grid,
	// where TryMove succeeds.
	const unsigned char* const movesOfT = canMove[t];
	auto refuses = [&](int px, int py) {
		if ((px == x && py == y) || unsigned(px) >= unsigned(XRES) || unsigned(py) >= unsigned(YRES))
			return false;
		const int entry = particleMap[py][px];
		return entry && movesOfT[particles[MapIndex(entry)].type & 0xFF] == 0 &&
			wallMap[unsigned(py) / CELL][unsigned(px) / CELL] != WL_EHOLE;
	};
	auto collide = [&] {
		part.vx = vx * element.Collision;
		part.vy = vy * element.Collision;
	};

	if constexpr (FALLDOWN == 0)
	{
		const int px = std::clamp(fx, x - 2, x + 2);
		const int py = std::clamp(fy, y - 2, y + 2);
		// Bounce's tries aim at a quarter past a pixel.
		auto bounceRefused = [&](int tx, int ty) {
			return (tx == fx && ty == fy) || refuses(PixelOf(float(tx) + 0.25f), PixelOf(float(ty) + 0.25f));
		};
		if (!refuses(fx, fy) || !bounceRefused(2 * x - px, py) || !bounceRefused(px, 2 * y - py))
			return onward(PlainOnward::BOUNCE);
		part.flags = flags & ~FLAG_STAGNANT;
		collide();
		return;
	}

	if (!refuses(fx, fy))
		return onward(PlainOnward::POWDER_OR_LIQUID);
	// The slides, as TryFallback tries them: a pixel already refused is not tried again. The
	// one along the row is (fx, fy) itself when cy is fy; the one along the column is (fx, fy)
	// when cx is fx, and so is it whenever it could be the pixel along the row.
	const int cx = PixelOf(cxf), cy = PixelOf(cyf);
	if ((fx != x && cy != fy && !refuses(fx, cy)) || (fy != y && cx != fx && !refuses(cx, fy)))
		return onward(PlainOnward::POWDER_OR_LIQUID);

	const bool right = rng() % 2;
	const PlainOnward settle = right ? PlainOnward::SETTLE_RIGHT : PlainOnward::SETTLE_LEFT;
	// A powder whose neighbours are all of its kind, sitting in its pixel, tries no diagonal and
	// stays. So does a liquid there whose sideways search meets nothing: SettleAfterSlides
	// tries no diagonal, the walk along the row or across the gravity tries no pixel (or there
	// is none to take), and there is no position to back off to. Everything else is the full
	// routine's.
	const bool inOwnBody = cx == x && cy == y && (unlikeNeighbours | emptyNeighbours) == 0;
	if (!inOwnBody || (liquid && t == PT_GEL))
		return onward(settle);
	if constexpr (liquid)
	{
		// No neighbour is empty or unlike here.
		auto onwardInOwnBody = [&](PlainOnward stage) {
			MovePlainParticleOnward(i, x, y, 0, 0, gx, gy, stage);
		};
		const int reach = flags & FLAG_STAGNANT ? 10 : 30;
		if (!gravity->enabled && gravityMode == 0 && vy > std::fabs(vx))
		{
			if (!(fy >= 0 && fy < YRES &&
					WayAlongRowPlain(*this, t, cx, cy, fy, right ? 1 : -1, std::max(0, cx - reach),
						std::min(XRES - 1, cx + reach - 1))))
				return onwardInOwnBody(settle);
		}
		else if (std::fabs(vx * gx + vy * gy) > std::fabs(vx * gy - vy * gx))
		{
			// SpreadAcrossGravity's first walk, where it runs straight along the row to its
			// reach and tries nothing (WalkAcrossStraightGravity's run); the liquid then stays.
			const float strength = gravityMode != 1 ? element.Gravity : 0.0f;
			const unsigned cellY = unsigned(cy) / CELL, startCell = unsigned(cx) / CELL;
			const float* const sideways = gravityX[cellY];
			const float* const downwards = gravityY[cellY];
			const float down = strength + downwards[startCell] >= 0 ? 1.0f : -1.0f;
			if (!PointsDown(sideways[startCell], downwards[startCell], strength, down) ||
				!StraightRunPlain(particleMap[cy], wallMap[cellY], sideways, downwards, t, strength, down, cxf, cx,
					reach, right ? down : -down))
				return onwardInOwnBody(right ? PlainOnward::ACROSS_GRAVITY_RIGHT : PlainOnward::ACROSS_GRAVITY_LEFT);
		}
	}
	part.flags = flags | FLAG_STAGNANT;
	collide();
}

template <int FALLDOWN>
[[gnu::optimize("no-tree-slp-vectorize")]] void Simulation::MovePlainParticleOf(Simulation& sim, int i, int x,
	int y, int emptyNeighbours, int unlikeNeighbours, float gx, float gy)
{
	sim.MovePlainParticle<FALLDOWN>(i, x, y, emptyNeighbours, unlikeNeighbours, gx, gy);
}

Simulation::PlainMover Simulation::PlainMoverFor(int falldown)
{
	// As the full routine reads the kind: 0 moves freely, 2 is a liquid, anything else a powder.
	return falldown == 0 ? &MovePlainParticleOf<0> : falldown == 2 ? &MovePlainParticleOf<2> : &MovePlainParticleOf<1>;
}

// Where MovePlainParticle hands a particle on: nothing about it has changed yet, so the
// positions, the stagnation mark and the pixels already refused are those it found.
[[gnu::noinline]] void Simulation::MovePlainParticleOnward(int i, int x, int y, int emptyNeighbours,
	int unlikeNeighbours, float gx, float gy, PlainOnward stage)
{
	Particle& part = particles[i];
	const Element& element = elements[part.type];
	const float cxf = part.x, cyf = part.y;
	const float fxf = cxf + part.vx, fyf = cyf + part.vy;
	const bool stagnant = part.flags & FLAG_STAGNANT;
	part.flags &= ~FLAG_STAGNANT;
	if (stage == PlainOnward::BOUNCE)
		return Bounce(i, x, y, fxf, fyf);
	if (stage == PlainOnward::POWDER_OR_LIQUID)
		return MovePowderOrLiquid(i, x, y, emptyNeighbours, unlikeNeighbours, gx, gy, fxf, fyf, cxf, cyf, stagnant);

	// Every slide was refused.
	const int fx = PixelOf(fxf), fy = PixelOf(fyf), cx = PixelOf(cxf), cy = PixelOf(cyf);
	RefusedPixels refused{{fx}, {fy}, 1};
	auto add = [&](int px, int py) {
		if (refused.Has(px, py))
			return;
		refused.x[refused.count] = px;
		refused.y[refused.count] = py;
		++refused.count;
	};
	if (fx != x)
		add(fx, cy);
	if (fy != y)
		add(cx, fy);
	const bool right = stage == PlainOnward::SETTLE_RIGHT || stage == PlainOnward::ACROSS_GRAVITY_RIGHT;
	const int d = right ? 1 : -1;
	if (stage == PlainOnward::ACROSS_GRAVITY_LEFT || stage == PlainOnward::ACROSS_GRAVITY_RIGHT)
	{
		// SpreadAcrossGravity's first walk; when it ends without a try, the liquid stays, and
		// otherwise the search goes on from where it stopped.
		GravityWalk walk{cxf, cyf, cx, cy, 0, stagnant ? 10 : 30, float(d)};
		if (WalkAcrossStraightGravity(part.type, walk, false))
		{
			part.flags |= FLAG_STAGNANT;
			part.vx *= element.Collision;
			part.vy *= element.Collision;
			return;
		}
		return SettleAfterSlides(
			i, x, y, d, emptyNeighbours, unlikeNeighbours, gx, gy, fyf, cxf, cyf, stagnant, refused, &walk);
	}
	SettleAfterSlides(i, x, y, d, emptyNeighbours, unlikeNeighbours, gx, gy, fyf, cxf, cyf, stagnant, refused);
}

// [SECTION] Liquid spreading

// Both are asked only about pixels inside the grid.
bool Simulation::OwnLiquidAt(int t, int x, int y) const
{
	return MapType(particleMap[y][x]) == t && !wallMap[unsigned(y) / CELL][unsigned(x) / CELL];
}

bool Simulation::SpreadContinues(int t, int x, int y) const
{
	const int wall = wallMap[unsigned(y) / CELL][unsigned(x) / CELL];
	return MapType(particleMap[y][x]) == t && (wall == 0 || wall == WL_STREAM);
}

bool Simulation::SpreadAlongRow(int i, int x, int y, int d, int reach, int cx, int cy, int fy, float fyf, float cyf)
{
	Particle& part = particles[i];
	const int t = part.type;
	// Along the row, through this liquid, to the first pixel that is not this liquid. A failed
	// try changes nothing, so the rows can be read once per column.
	bool moved = false;
	if (fy >= 0 && fy < YRES)
	{
		const int* rowF = particleMap[fy];
		const int* rowC = particleMap[cy];
		const unsigned char* wallsF = wallMap[fy / CELL];
		const unsigned char* wallsC = wallMap[cy / CELL];
		const int first = std::max(0, cx - reach), last = std::min(XRES - 1, cx + reach - 1);
		// Columns where both rows hold this liquid and no wall neither try nor stop anything. In
		// a pool nearly every column is plain, so they are skipped a cell at a time: walls are
		// kept per cell, and the type bytes of a cell's four entries in both rows are compared
		// at once.
		auto typesPlain = [&](int j) { return MapType(rowF[j]) == t && MapType(rowC[j]) == t; };
		auto fourTypesPlain = [&](int j) { return RowsOfType(rowF, rowC, t, j, j + CELL - 1); }; // columns j .. j + 3
		static_assert(CELL == 4 && XRES % CELL == 0, "a cell is four whole entries of a row");
		// From column j (inside first..last) on, the first column that is not plain, or the
		// column just past the range.
		const int stop = d > 0 ? last + 1 : first - 1;
		auto skipPlain = [&](int j) {
			while (j != stop)
			{
				const unsigned column = unsigned(j) / CELL;
				if (wallsF[column] || wallsC[column])
					return j;
				const int cellFirst = int(column) * CELL, cellLast = cellFirst + CELL - 1;
				const bool wholeCell = j == (d > 0 ? cellFirst : cellLast) && cellFirst >= first && cellLast <= last;
				if (wholeCell && fourTypesPlain(cellFirst))
				{
					j = d > 0 ? cellLast + 1 : cellFirst - 1;
					continue;
				}
				const int cellStop = d > 0 ? std::min(cellLast, last) + 1 : std::max(cellFirst, first) - 1;
				for (; j != cellStop; j += d)
					if (!typesPlain(j))
						return j;
			}
			return j;
		};
		for (int j = WayAlongRowPlain(*this, t, cx, cy, fy, d, first, last) ? stop : cx + d; j >= first && j <= last; j += d)
		{
			j = skipPlain(j);
			if (j == stop)
				break;
			const unsigned column = unsigned(j) / CELL;
			if (MapType(rowF[j]) != t || wallsF[column])
			{
				if (MoveOrRefuse(*this, i, x, y, float(j), fyf))
				{
					moved = true;
					break;
				}
				if (!part.type)
					return false;
			}
			const bool ownC = MapType(rowC[j]) == t;
			const int wallC = wallsC[column];
			if (fy != cy && (!ownC || wallC))
			{
				if (MoveOrRefuse(*this, i, x, y, float(j), cyf))
				{
					moved = true;
					break;
				}
				if (!part.type)
					return false;
			}
			if (!ownC || (wallC && wallC != WL_STREAM))
				break;
		}
	}
	if (!moved)
		return false;
	if (!part.type)
		return true;

	// Then down (or up) through this liquid from where it arrived.
	const int px = PixelOf(part.x), py = PixelOf(part.y);
	const int e = part.vy > 0 ? 1 : -1;
	for (int k = py + e; k >= 0 && k < YRES && k >= py - reach && k < py + reach; k += e)
	{
		if (!OwnLiquidAt(t, px, k))
		{
			if (MoveOrRefuse(*this, i, px, py, float(px), float(k)) || !part.type)
				break;
		}
		if (!SpreadContinues(t, px, k))
			break;
	}
	return true;
}

void Simulation::SpreadingDirection(int t, int x, int y, float& hx, float& hy) const
{
	const float strength = elements[t].Gravity;
	hx = 0;
	hy = 0;
	if (gravityMode == 2)
	{
		const int dx = x - XRES / 2, dy = y - YRES / 2;
		const double k = 1.0 / (0.01 - std::hypot(double(dx), double(dy)));
		hx = static_cast<float>(k * dx * strength);
		hy = static_cast<float>(k * dy * strength);
	}
	else if (gravityMode != 1)
		hy = strength;
	hx += gravityX[y / CELL][x / CELL];
	hy += gravityY[y / CELL][x / CELL];
}

[[gnu::always_inline]] inline bool Simulation::NormalisedGravity(int t, int x, int y, float& hx, float& hy) const
{
	float baseX = 0, baseY = 0;
	if (gravityMode == 2)
		SpreadingDirection(t, x, y, baseX, baseY);
	else
	{
		if (gravityMode != 1)
			baseY = elements[t].Gravity;
		baseX += gravityX[unsigned(y) / CELL][unsigned(x) / CELL];
		baseY += gravityY[unsigned(y) / CELL][unsigned(x) / CELL];
	}
	const float larger = std::max(std::fabs(baseX), std::fabs(baseY));
	if (larger < 0.0001f)
		return false;
	hx = baseX / larger;
	hy = baseY / larger;
	return true;
}

// Out of the flattened movement step: the walk is the liquids' longest loop, and here its few
// values stay in registers.
[[gnu::noinline, gnu::optimize("no-tree-slp-vectorize")]] bool Simulation::WalkAcrossGravity(int t, GravityWalk& walk) const
{
	// Outside radial mode the direction holds throughout a cell, so a step within the cell it
	// entered last adds what the step before it added: the turn 2h - h of a direction onto
	// itself. The direction and the increments are worked out when the walk stands in a cell
	// it did not stand in before (they come out the same when worked out again), by the same
	// expressions as every step would, and so is the wall test: the pixels of one cell share
	// its wall, and a cell lies inside the grid.
	float px = walk.px, py = walk.py;
	int ix = walk.ix, iy = walk.iy;
	int step = walk.step;
	const int reach = walk.reach;
	const float side = walk.side;
	float previousX = walk.previousX, previousY = walk.previousY;
	unsigned cellX = walk.cellX, cellY = walk.cellY;
	bool cellClear = walk.cellClear;
	const bool radial = gravityMode == 2;
	bool ended = true;
	for (bool stopped = false; !stopped;)
	{
		float hx, hy;
		if (!NormalisedGravity(t, ix, iy, hx, hy))
			break;
		float incrementX = step == 0 ? side * hy : side * (2 * hy - previousY);
		float incrementY = step == 0 ? side * hx : side * (2 * hx - previousX);
		const float withinCellX = side * (2 * hy - hy), withinCellY = side * (2 * hx - hx);
		previousX = hx;
		previousY = hy;
		for (;;)
		{
			if (step == reach)
				goto done;
			px += incrementX;
			py -= incrementY;
			incrementX = withinCellX;
			incrementY = withinCellY;
			ix = PixelOf(px);
			iy = PixelOf(py);
			++step;
			const unsigned reachedX = unsigned(ix) / CELL, reachedY = unsigned(iy) / CELL;
			const bool newCell = reachedX != cellX || reachedY != cellY;
			if (newCell)
			{
				if (!InGrid(ix, iy))
					goto done;
				cellX = reachedX;
				cellY = reachedY;
				cellClear = !wallMap[reachedY][reachedX];
			}
			if (!cellClear || MapType(particleMap[iy][ix]) != t)
			{
				ended = false;
				stopped = true;
				break;
			}
			if (newCell || radial)
				break;
		}
	}
done:
	walk.px = px;
	walk.py = py;
	walk.ix = ix;
	walk.iy = iy;
	walk.step = step;
	walk.previousX = previousX;
	walk.previousY = previousY;
	walk.cellX = cellX;
	walk.cellY = cellY;
	walk.cellClear = cellClear;
	return ended;
}

// Where a cell's gravity has no sideways part and is strong enough to follow, its direction is
// (+0, 1) or (+0, -1): divided by the larger component, the downward part is exactly one
// either way. With that direction in every cell it passes, the walk's steps, turns included,
// all add side * hy to px and take zero from py, so it stays on its row and only px changes.
// Each of those additions is exact where the sum needs no bit below the last one of px, that
// is unless the walk goes up past a power of two and px has bits there too fine for the larger
// numbers; then, inside the grid, the pixels too are those of the exact sums (adding a half
// and rounding toward zero never crosses a whole number there), so the walk visits the columns
// next to its start one after another, and the whole run is tested at once, as a liquid's way
// along the row is.
[[gnu::noinline]] bool Simulation::WalkAcrossStraightGravity(int t, GravityWalk& walk, bool runTest) const
{
	const float strength = gravityMode != 1 ? elements[t].Gravity : 0.0f;
	const int iy = walk.iy;
	const unsigned cellY = unsigned(iy) / CELL;
	const float* const sideways = gravityX[cellY];
	const float* const downwards = gravityY[cellY];
	// NormalisedGravity's base is (0 + sideways, strength + downwards): its direction is (+0,
	// down) when the sideways part is zero and down times the downward part lies in the range
	// that divides to exactly one.
	auto pointsDown = [&](unsigned cellX, float down) {
		return PointsDown(sideways[cellX], downwards[cellX], strength, down);
	};
	const unsigned startCell = unsigned(walk.ix) / CELL;
	const float down = strength + downwards[startCell] >= 0 ? 1.0f : -1.0f;
	if (!pointsDown(startCell, down))
		return WalkAcrossGravity(t, walk);
	const float increment = walk.side * down;
	const int* const row = particleMap[iy];
	const unsigned char* const walls = wallMap[cellY];
	float px = walk.px;
	int ix = walk.ix;
	int step = walk.step;
	unsigned cellX = walk.cellX;
	bool cellClear = walk.cellClear;
	auto leave = [&](bool ended) {
		walk.px = px;
		walk.ix = ix;
		walk.step = step;
		walk.previousX = 0.0f;
		walk.previousY = down;
		walk.cellX = cellX;
		walk.cellY = cellY;
		walk.cellClear = cellClear;
		return ended;
	};

	// The whole run is tested once its first step is known to go on: a liquid beside another
	// pixel often stops there.
	bool runTested = !runTest;
	while (step != walk.reach)
	{
		px += increment;
		ix = PixelOf(px);
		++step;
		const unsigned reachedX = unsigned(ix) / CELL;
		if (reachedX != cellX)
		{
			// The first step always enters a cell: the start's is none.
			if (ix < 0 || ix >= XRES)
				return leave(true);
			cellX = reachedX;
			cellClear = !walls[reachedX];
			if (!cellClear || MapType(row[ix]) != t)
				return leave(false);
			// The general walk works this cell's direction out and goes on.
			if (!pointsDown(cellX, down))
			{
				leave(false);
				return WalkAcrossGravity(t, walk);
			}
		}
		else if (!cellClear || MapType(row[ix]) != t)
			return leave(false);
		if (!runTested)
		{
			runTested = true;
			const int steps = walk.reach - step;
			if (StraightRunPlain(row, walls, sideways, downwards, t, strength, down, px, ix, steps, increment))
			{
				px += increment * float(steps);
				ix += int(increment) * steps;
				step = walk.reach;
				cellX = unsigned(ix) / CELL;
				cellClear = true;
				return leave(true);
			}
		}
	}
	return leave(true);
}

bool Simulation::SpreadAcrossGravity(
	int i, int x, int y, int d, int reach, int cx, int cy, float cxf, float cyf, const GravityWalk* walked)
{
	Particle& part = particles[i];
	const int t = part.type;
	// Outside radial mode the direction is the same throughout a cell, and the searches take
	// about one step per pixel, so the answer for the last cell asked about is kept. The field
	// does not change during a frame's particle steps.
	unsigned keptCellX = ~0u, keptCellY = ~0u;
	bool keptFound = false;
	float keptX = 0, keptY = 0;
	auto direction = [&](int px, int py, float& hx, float& hy) {
		if (gravityMode == 2)
			return NormalisedGravity(t, px, py, hx, hy);
		const unsigned cellX = unsigned(px) / CELL, cellY = unsigned(py) / CELL;
		if (cellX != keptCellX || cellY != keptCellY)
		{
			keptCellX = cellX;
			keptCellY = cellY;
			keptFound = NormalisedGravity(t, px, py, keptX, keptY);
		}
		hx = keptX;
		hy = keptY;
		return keptFound;
	};

	// Sideways across the local gravity, following it as it turns, through this liquid; every
	// other pixel is tried, and only a STREAMLINE wall lets the walk go on past one.
	// The first stretch is the straight walk's where the shorter paths are on (outside radial
	// mode, where a cell's direction may point straight down the columns); without them the
	// walk takes every step the general way, which is what the side-by-side tests compare.
	// A walk given has stopped there.
	GravityWalk walk = walked ? *walked : GravityWalk{cxf, cyf, cx, cy, 0, reach, float(d)};
	bool moved = false;
	bool first = true;
	const bool straightFirst = plainShortcuts && gravityMode != 2;
	auto walkOn = [&] {
		const bool wasFirst = first;
		first = false;
		if (wasFirst && walked)
			return false;
		return wasFirst && straightFirst ? WalkAcrossStraightGravity(t, walk) : WalkAcrossGravity(t, walk);
	};
	while (!walkOn())
	{
		if (MoveOrRefuse(*this, i, x, y, walk.px, walk.py))
		{
			moved = true;
			break;
		}
		if (!part.type)
			return false;
		if (wallMap[walk.iy / CELL][walk.ix / CELL] != WL_STREAM)
			break;
	}
	float px = walk.px, py = walk.py;
	int ix = walk.ix, iy = walk.iy;
	if (!moved)
		return false;
	if (!part.type)
		return true;

	// Then along the gravity from where it arrived.
	const int fromX = PixelOf(part.x), fromY = PixelOf(part.y);
	for (int step = 0; step < reach; ++step)
	{
		float hx, hy;
		if (!direction(ix, iy, hx, hy))
			break;
		px += hx;
		py += hy;
		ix = PixelOf(px);
		iy = PixelOf(py);
		if (!InGrid(ix, iy))
			break;
		if (!OwnLiquidAt(t, ix, iy))
		{
			if (MoveOrRefuse(*this, i, fromX, fromY, px, py) || !part.type)
				break;
			if (wallMap[iy / CELL][ix / CELL] != WL_STREAM)
				break;
		}
	}
	return true;
}

// [SECTION] Water levelling

int Simulation::FloodWater(int x, int y, int i, int startRow, int mark)
{
	const int t = particles[i].type;
	auto isLiquid = [&](int entry) { return entry && elements[MapType(entry)].Falldown == 2; };
	auto marked = [&](int entry) { return (particles[MapIndex(entry)].flags & FLAG_WATER_VISITED) == unsigned(mark); };

	// Treats the run of liquid through (sx, sy): flips its visit marks and moves i onto the
	// first free pixel above it, when that lies below i's starting row. 0 when i moved, 1 when
	// the pixel is empty, 2 when the run was pushed for its rows above and below.
	auto enter = [&](int sx, int sy) {
		if (!particleMap[sy][sx])
			return 1;
		int x1 = sx, x2 = sx;
		while (x1 >= 4 && isLiquid(particleMap[sy][x1 - 1]))
			--x1;
		while (x2 < XRES - 4 && isLiquid(particleMap[sy][x2 + 1]))
			++x2;
		for (int px = x1; px <= x2; ++px)
		{
			Particle& member = particles[MapIndex(particleMap[sy][px])];
			if (mark == 0)
				member.flags |= FLAG_WATER_VISITED;
			else
				member.flags &= ~FLAG_WATER_VISITED;
			if (sy - 1 > startRow && !particleMap[sy - 1][px] && EvaluateMove(t, px, sy - 1))
			{
				Particle& mover = particles[i];
				const int ix = PixelOf(mover.x), iy = PixelOf(mover.y);
				if (InGrid(ix, iy) && Names(particleMap[iy][ix], i))
					particleMap[iy][ix] = 0;
				particleMap[sy - 1][px] = MapEntry(t, i);
				mover.x = float(px);
				mover.y = float(sy - 1);
				return 0;
			}
		}
		waterFloodFrames.push_back(SpanFrame{x1, x2, sy, 0, x1});
		return 2;
	};

	// The recursion over runs, on an explicit stack: each run visits the row above, then the
	// row below, entering every liquid pixel whose mark has not been flipped yet.
	waterFloodFrames.clear();
	const int first = enter(x, y);
	if (first != 2)
		return first;
	while (!waterFloodFrames.empty())
	{
		SpanFrame& frame = waterFloodFrames.back();
		int childX = -1, childY = 0;
		while (frame.stage < 2 && childX < 0)
		{
			const bool up = frame.stage == 0;
			const int row = up ? frame.y - 1 : frame.y + 1;
			if (up ? frame.y >= 5 : frame.y < YRES - 5)
				while (frame.cursor <= frame.x2)
				{
					const int px = frame.cursor++;
					const int entry = particleMap[row][px];
					if (isLiquid(entry) && marked(entry))
					{
						childX = px;
						childY = row;
						break;
					}
				}
			if (childX < 0)
			{
				++frame.stage;
				frame.cursor = frame.x1;
			}
		}
		if (childX < 0)
		{
			waterFloodFrames.pop_back();
			continue;
		}
		if (enter(childX, childY) == 0)
			return 0;
	}
	return 1;
}
