// Scan-line fills over connected regions: painting particles, setting walls, and writing one
// field of every particle of a region. Spans stop at x = 3 and x = 608, so the fills never
// leave the inner grid. The fills written as recursions run on explicit stacks, and each one
// remembers what it has treated wherever painting can leave a pixel matching, so that every
// fill ends.
//
// [SECTION] Particle fill
// [SECTION] Wall fill
// [SECTION] Property fill

#include "simulation/Simulation.h"

#include "simulation/ElementNumbers.h"

#include <cstddef>
#include <cstring>

namespace {

bool InsideGrid(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

constexpr int FILL_LEFT = 3;
constexpr int FILL_RIGHT = 608;

// A frame's rows: up first, then down, each from left to right.
enum SpanStage
{
	WalkUp,
	WalkDown,
	Finished,
};

// Yields a frame's next child: the span's columns in the row `step` above, while the span's
// row is at least `lowestRowUp`, then in the row `step` below, while it is at most
// `highestRowDown`. False when the frame is finished.
template <typename Matches>
bool NextChildAboveThenBelow(SpanFrame& f, int step, int lowestRowUp, int highestRowDown, Matches&& matches,
	int& childX, int& childY)
{
	while (f.stage != Finished)
	{
		int row = f.stage == WalkUp ? f.y - step : f.y + step;
		bool rowAllowed = f.stage == WalkUp ? f.y >= lowestRowUp : f.y <= highestRowDown;
		while (rowAllowed && f.cursor <= f.x2)
		{
			int cx = f.cursor++;
			if (matches(cx, row))
			{
				childX = cx;
				childY = row;
				return true;
			}
		}
		f.stage = f.stage == WalkUp ? WalkDown : Finished;
		f.cursor = f.x1;
	}
	return false;
}

} // namespace

// [SECTION] Particle fill

int Simulation::FloodParticles(int x, int y, int type, int matchType, int matchWall, int)
{
	if ((type & 0xFF) == PT_TOOL_NOTHING)
		return 0;
	if (!InsideGrid(x, y))
		return 1;
	bool erasing = type == 0;
	if (matchType == -1)
	{
		if (erasing)
		{
			matchType = MapType(particleMap[y][x]);
			if (!matchType)
				return 0;
		}
		else
			matchType = 0;
	}
	if (matchWall == -1)
		matchWall = wallMap[y / CELL][x / CELL];

	FloodScratch& scratch = particleFloodScratch;
	// Marks pixels whose painting left them matching (a disabled element, a full particle
	// array): they are not taken again, or two of them one above the other would be handed
	// back and forth for ever.
	scratch.marks.Begin();
	auto matches = [&](int px, int py) {
		return MapType(particleMap[py][px]) == matchType && wallMap[py / CELL][px / CELL] == matchWall;
	};
	auto open = [&](int px, int py) { return matches(px, py) && !scratch.marks.IsSet(px, py); };
	if (!matches(x, y))
		return 1;

	std::vector<FloodPoint>& stack = scratch.points;
	stack.clear();
	stack.reserve(PARTICLE_CAPACITY);
	stack.push_back({uint16_t(x), uint16_t(y)});
	bool painted = false;
	while (!stack.empty())
	{
		FloodPoint point = stack.back();
		stack.pop_back();
		int py = point.y;
		if (scratch.marks.IsSet(point.x, py))
			continue;
		int x1 = point.x, x2 = point.x;
		while (x1 > FILL_LEFT && open(x1 - 1, py))
			x1--;
		while (x2 < FILL_RIGHT && open(x2 + 1, py))
			x2++;
		for (int px = x1; px <= x2; ++px)
		{
			// Erasing under an energy particle removes only that one; the pixel is then taken
			// again for what lies beneath.
			bool removesPhoton = erasing && photonMap[py][px];
			if (CreateParticlesInRadius(px, py, 0, 0, type))
				painted = true;
			if (matches(px, py) && !removesPhoton)
				scratch.marks.Set(px, py);
		}
		auto pushRow = [&](int row) {
			for (int px = x1; px <= x2; ++px)
			{
				if (!open(px, row))
					continue;
				if (stack.size() >= size_t(PARTICLE_CAPACITY))
					return false;
				stack.push_back({uint16_t(px), uint16_t(row)});
			}
			return true;
		};
		if (py >= 5 && !pushRow(py - 1))
			return -1;
		if (py < 379 && !pushRow(py + 1))
			return -1;
	}
	return painted ? 1 : 0;
}

// [SECTION] Wall fill

int Simulation::FloodWalls(int x, int y, int wall, int matchType, int matchWall, int flags)
{
	if (!InsideGrid(x, y))
		return 1;
	if (matchType == -1)
		matchType = MapType(particleMap[y][x]);
	if (matchWall == -1)
	{
		if (wall == 0)
		{
			matchWall = wallMap[y / CELL][x / CELL];
			if (!matchWall)
				return 0;
		}
		else
			matchWall = 0;
	}

	FloodScratch& scratch = wallFloodScratch;
	// Treated pixels are marked: a wall equal to the matched one, or a STREAMLINE that is not
	// placed next to another, leaves its cells matching.
	scratch.marks.Begin();
	auto matches = [&](int px, int py) {
		return InsideGrid(px, py) && !scratch.marks.IsSet(px, py) && MapType(particleMap[py][px]) == matchType &&
			wallMap[py / CELL][px / CELL] == matchWall;
	};
	auto enter = [&](int px, int py, SpanFrame& frame) {
		if (!matches(px, py))
			return false;
		int x1 = px, x2 = px;
		while (x1 > FILL_LEFT && matches(x1 - 1, py))
			x1--;
		while (x2 < FILL_RIGHT && matches(x2 + 1, py))
			x2++;
		for (int cx = x1; cx <= x2; ++cx)
		{
			CreateWalls(cx, py, 0, 0, wall, flags, nullptr);
			scratch.marks.Set(cx, py);
		}
		frame.x1 = x1;
		frame.x2 = x2;
		frame.y = py;
		return true;
	};
	// Between rows the fill moves one cell (4 pixels) at a time.
	auto nextChild = [&](SpanFrame& f, int& childX, int& childY) {
		return NextChildAboveThenBelow(f, CELL, 8, 375, matches, childX, childY);
	};
	if (!matches(x, y))
		return 1;
	RunSpanRecursion(scratch.frames, x, y, enter, nextChild);
	return 1;
}

// [SECTION] Property fill

int Simulation::FloodProperty(int x, int y, std::ptrdiff_t fieldOffset, const void* value, int propertyType)
{
	if (!InsideGrid(x, y) || !value)
		return 0;
	// Only whole 32-bit fields of the particle record can be written.
	if (fieldOffset < 0 || fieldOffset + std::ptrdiff_t(sizeof(int)) > std::ptrdiff_t(sizeof(Particle)) ||
		fieldOffset % std::ptrdiff_t(sizeof(int)))
		return 0;
	switch (PropertyType(propertyType))
	{
	case PropertyType::ParticleType:
	case PropertyType::Integer:
	case PropertyType::UInteger:
	case PropertyType::Float:
		break;
	default:
		return 0;
	}
	if (fieldOffset == std::ptrdiff_t(offsetof(Particle, type)))
	{
		int newType;
		std::memcpy(&newType, value, sizeof newType);
		if (newType <= 0 || newType >= PT_NUM || !elements[newType].Enabled)
			return 0;
	}
	int matchType = MapType(particleMap[y][x]);
	if (!particleMap[y][x])
		return 0;
	FloodPropertyFill(x, y, matchType, fieldOffset, value);
	return 0;
}

void Simulation::FloodPropertyFill(int x, int y, int matchType, std::ptrdiff_t fieldOffset, const void* value)
{
	FloodScratch& scratch = propertyFloodScratch;
	scratch.marks.Begin();
	auto matches = [&](int px, int py) {
		return !scratch.marks.IsSet(px, py) && particleMap[py][px] && MapType(particleMap[py][px]) == matchType;
	};
	auto enter = [&](int px, int py, SpanFrame& frame) {
		if (!InsideGrid(px, py) || !matches(px, py))
			return false;
		int x1 = px, x2 = px;
		while (x1 > FILL_LEFT && matches(x1 - 1, py))
			x1--;
		while (x2 < FILL_RIGHT && matches(x2 + 1, py))
			x2++;
		for (int cx = x1; cx <= x2; ++cx)
		{
			Particle& part = particles[MapIndex(particleMap[py][cx])];
			std::memcpy(reinterpret_cast<unsigned char*>(&part) + fieldOffset, value, sizeof(int));
			scratch.marks.Set(cx, py);
		}
		frame.x1 = x1;
		frame.x2 = x2;
		frame.y = py;
		return true;
	};
	auto nextChild = [&](SpanFrame& f, int& childX, int& childY) {
		return NextChildAboveThenBelow(f, 1, 5, 378, matches, childX, childY);
	};
	RunSpanRecursion(scratch.frames, x, y, enter, nextChild);
}
