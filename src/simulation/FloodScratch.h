#pragma once
// Working storage of the scan-line fills. Each fill keeps its own, because one fill can start
// another (painting SPRK over INST inside a particle fill sparks the whole INST body), and
// keeps it between calls so that a fill started every frame does not allocate.

#include "simulation/SimulationConstants.h"

#include <cstdint>
#include <cstring>
#include <vector>

// One pixel of a coordinate stack.
struct FloodPoint
{
	uint16_t x, y;
};

// A fill written as a recursion over spans runs on an explicit stack of these frames instead
// of the call stack: a span, which of its rows is being visited (up, then down) and the next
// column to look at.
struct SpanFrame
{
	int x1, x2, y;
	int stage;
	int cursor;
};

// A per-pixel byte map that is cleared by bumping a generation number instead of a memset;
// marks of earlier fills read as unset.
class PixelMarks
{
public:
	void Begin()
	{
		if (marks.empty())
			marks.assign(size_t(XRES) * YRES, 0);
		if (++generation == 0)
		{
			std::memset(marks.data(), 0, marks.size());
			generation = 1;
		}
	}
	bool IsSet(int x, int y) const { return marks[size_t(y) * XRES + x] == generation; }
	void Set(int x, int y) { marks[size_t(y) * XRES + x] = generation; }

private:
	std::vector<unsigned char> marks;
	unsigned char generation = 0;
};

struct FloodScratch
{
	std::vector<FloodPoint> points;
	std::vector<SpanFrame> frames;
	PixelMarks marks;
};

// Runs a span recursion on `frames`, visiting children in the order the recursion would:
// enter(x, y, frame) tests the pixel, treats its span and fills frame.x1/x2/y, returning false
// when the pixel does not match; nextChild(frame, cx, cy) advances the frame's stage and cursor
// and yields the next pixel to recurse into, or returns false when the frame is finished.
template <typename Enter, typename NextChild>
void RunSpanRecursion(std::vector<SpanFrame>& frames, int x, int y, Enter&& enter, NextChild&& nextChild)
{
	frames.clear();
	SpanFrame first{};
	if (!enter(x, y, first))
		return;
	first.stage = 0;
	first.cursor = first.x1;
	frames.push_back(first);
	while (!frames.empty())
	{
		int cx, cy;
		if (!nextChild(frames.back(), cx, cy))
		{
			frames.pop_back();
			continue;
		}
		SpanFrame child{};
		if (enter(cx, cy, child))
		{
			child.stage = 0;
			child.cursor = child.x1;
			frames.push_back(child);
		}
	}
}
