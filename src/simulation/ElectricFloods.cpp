// Electricity that spreads through a connected conductor at once: a whole INST body sparked in
// one go, and a network of conductive wall cells powered in one go. Both are scan-line fills
// with a crossing rule, so a wire one pixel (or one cell) wide crosses another without joining
// it.

#include "simulation/Simulation.h"

#include "simulation/ElementNumbers.h"

namespace {

bool InsideGrid(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

} // namespace

int Simulation::IsConductiveWall(int cellX, int cellY)
{
	if (cellX < 0 || cellX >= XCELLS || cellY < 0 || cellY >= YCELLS)
		return 0;
	switch (wallMap[cellY][cellX])
	{
	case WL_WALLELEC:
	case WL_EWALL:
	case WL_DETECT:
	case WL_ALLOWLIQUID:
	case WL_ALLOWALLELEC:
	case WL_EHOLE:
		return 1;
	default:
		return 0;
	}
}

int Simulation::SparkInstantConductor(int x, int y, int newType, int matchType)
{
	if (!InsideGrid(x, y))
		return 1;
	if (matchType == -1)
	{
		if ((newType & 0xFF) == 0)
		{
			matchType = MapType(particleMap[y][x]);
			if (!matchType)
				return 0;
		}
		else
			matchType = 0;
	}

	FloodScratch& scratch = instFloodScratch;
	// A pixel still uncharged after its span was treated (its creation failed) is not taken
	// again, so the fill ends even where sparking is impossible.
	scratch.marks.Begin();
	auto uncharged = [&](int px, int py) {
		if (!InsideGrid(px, py))
			return false;
		int entry = particleMap[py][px];
		if (MapType(entry) != matchType)
			return false;
		return (!entry || particles[MapIndex(entry)].life == 0) && !scratch.marks.IsSet(px, py);
	};
	auto conductive = [&](int px, int py) {
		if (!InsideGrid(px, py))
			return false;
		int entry = particleMap[py][px];
		if (!entry)
			return matchType == 0;
		return MapType(entry) == matchType ||
			(MapType(entry) == PT_SPRK && particles[MapIndex(entry)].ctype == matchType);
	};
	if (!uncharged(x, y))
		return 1;

	std::vector<FloodPoint>& stack = scratch.points;
	stack.clear();
	stack.reserve(PARTICLE_CAPACITY);
	auto push = [&](int px, int py) {
		if (stack.size() >= size_t(PARTICLE_CAPACITY))
			return false;
		stack.push_back({uint16_t(px), uint16_t(py)});
		return true;
	};
	push(x, y);
	bool created = false;
	while (!stack.empty())
	{
		FloodPoint point = stack.back();
		stack.pop_back();
		int px = point.x, py = point.y;
		if (scratch.marks.IsSet(px, py))
			continue;
		int x1 = px, x2 = px;
		while (x1 > 3 && uncharged(x1 - 1, py))
			x1--;
		while (x2 < 608 && uncharged(x2 + 1, py))
			x2++;
		for (int cx = x1; cx <= x2; ++cx)
		{
			if (CreateParticle(CREATE_WHERE_MOVABLE, cx, py, newType) >= 0)
				created = true;
			if (uncharged(cx, py))
				scratch.marks.Set(cx, py);
		}

		// A single-pixel span under a crossing wire jumps it instead of sparking it.
		auto crossing = [&](int near, int far) {
			return x1 == x2 && conductive(x1 - 1, near) && conductive(x1, near) && conductive(x1 + 1, near) &&
				!conductive(x1 - 1, far) && conductive(x1, far) && !conductive(x1 + 1, far);
		};
		if (py >= 5)
		{
			if (crossing(py - 1, py - 2))
			{
				if (uncharged(x1, py - 2) && !push(x1, py - 2))
					return -1;
			}
			else
			{
				for (int cx = x1; cx <= x2; ++cx)
				{
					if (!uncharged(cx, py - 1))
						continue;
					if (cx > x1 && cx < x2 && py < 379 && conductive(cx, py + 1))
						continue;
					if (!push(cx, py - 1))
						return -1;
				}
			}
		}
		if (py < 379)
		{
			if (crossing(py + 1, py + 2))
			{
				if (uncharged(x1, py + 2) && !push(x1, py + 2))
					return -1;
			}
			else
			{
				for (int cx = x1; cx <= x2; ++cx)
				{
					if (!uncharged(cx, py + 1))
						continue;
					if (cx > x1 && cx < x2 && conductive(cx, py - 1))
						continue;
					if (!push(cx, py + 1))
						return -1;
				}
			}
		}
	}
	return created ? 1 : 0;
}

void Simulation::FloodWallElectricity(int cx, int cy)
{
	auto conductive = [&](int x, int y) { return IsConductiveWall(x, y) != 0; };
	auto enterable = [&](int x, int y) { return conductive(x, y) && electricityMap[y][x] <= 7; };

	auto enter = [&](int x, int y, SpanFrame& frame) {
		if (!enterable(x, y))
			return false;
		int x1 = x, x2 = x;
		while (x1 > 0 && enterable(x1 - 1, y))
			x1--;
		while (x2 < XCELLS - 1 && enterable(x2 + 1, y))
			x2++;
		for (int c = x1; c <= x2; ++c)
			electricityMap[y][c] = 16;
		frame.x1 = x1;
		frame.x2 = x2;
		frame.y = y;
		return true;
	};

	// Stages: 0 decide the way up, 1 walk the row above, 2 decide the way down, 3 walk the row
	// below, 4 finished. A crossing jump is a single child.
	enum Stage
	{
		DecideUp,
		WalkUp,
		DecideDown,
		WalkDown,
		Finished,
	};
	auto crossing = [&](const SpanFrame& f, int near, int far) {
		return f.x1 == f.x2 && conductive(f.x1 - 1, near) && conductive(f.x1, near) && conductive(f.x1 + 1, near) &&
			!conductive(f.x1 - 1, far) && conductive(f.x1, far) && !conductive(f.x1 + 1, far);
	};
	auto nextChild = [&](SpanFrame& f, int& childX, int& childY) {
		int y = f.y;
		while (true)
		{
			switch (f.stage)
			{
			case DecideUp:
				f.cursor = f.x1;
				if (y >= 2 && crossing(f, y - 1, y - 2))
				{
					f.stage = DecideDown;
					childX = f.x1;
					childY = y - 2;
					return true;
				}
				f.stage = y > 0 ? WalkUp : DecideDown;
				break;
			case WalkUp:
				while (f.cursor <= f.x2)
				{
					int c = f.cursor++;
					if (!conductive(c, y - 1) || electricityMap[y - 1][c] >= 8)
						continue;
					// Keep a horizontal span from feeding a vertical wire that only crosses it.
					if (c > f.x1 && c < f.x2 && y <= 94 && !conductive(c - 1, y - 1) && !conductive(c + 1, y - 1) &&
						!conductive(c - 1, y + 1) && !conductive(c + 1, y + 1) && conductive(c, y + 1))
						continue;
					childX = c;
					childY = y - 1;
					return true;
				}
				f.stage = DecideDown;
				break;
			case DecideDown:
				f.cursor = f.x1;
				if (y <= 93 && crossing(f, y + 1, y + 2))
				{
					f.stage = Finished;
					childX = f.x1;
					childY = y + 2;
					return true;
				}
				f.stage = y < YCELLS - 1 ? WalkDown : Finished;
				break;
			case WalkDown:
				while (f.cursor <= f.x2)
				{
					int c = f.cursor++;
					if (!conductive(c, y + 1) || electricityMap[y + 1][c] >= 8)
						continue;
					if (c > f.x1 && c < f.x2 && !conductive(c - 1, y + 1) && !conductive(c + 1, y + 1) &&
						!conductive(c - 1, y - 1) && !conductive(c + 1, y - 1) && conductive(c, y - 1))
						continue;
					childX = c;
					childY = y + 1;
					return true;
				}
				f.stage = Finished;
				break;
			default:
				return false;
			}
		}
	};
	RunSpanRecursion(electricityFloodScratch.frames, cx, cy, enter, nextChild);
}
