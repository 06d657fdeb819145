#pragma once
// A quick look at the type bytes of the 5x5 block around a pixel. Many elements scan their
// two-pixel neighbourhood in a fixed order and react only to a few partners; where the block
// holds none of them the ordered scan would find nothing, draw nothing and change nothing, so
// it can be skipped.

#include "simulation/SimulationConstants.h"

#include <cstdint>
#include <cstring>

// The block around (x, y) lies inside the grid, rows 1 and up (the scans never look at row 0).
inline bool BlockInsideGrid(int x, int y)
{
	return x >= 2 && x < XRES - 2 && y >= 3 && y < YRES - 2;
}

// Whether any entry of the 5x5 block centred on (x, y), the centre included, has one of the
// types in its type byte. The block must lie inside the grid (BlockInsideGrid). Four entries of
// a row are compared at once, as a vector of four ints (GCC's vector extension).
// Inside a body of one element every type byte is the centre's, so that is tested first, with
// one comparison per entry whatever the number of types: the bits in which each entry differs
// from the centre's type are gathered over the block (a row as its first four entries and its
// last four), and the type bytes all match when no low byte gathered any; oneType tells the
// caller whether they did.
template <typename... Types>
inline bool BlockHasTypeNotingOneType(const int pmap[][XRES], int x, int y, bool& oneType, Types... types)
{
	using Int4 = int __attribute__((vector_size(16)));
	const int centre = MapType(pmap[y][x]);
	Int4 differences = {0, 0, 0, 0};
	for (int ny = y - 2; ny <= y + 2; ++ny)
	{
		const int* row = pmap[ny] + x - 2;
		Int4 firstFour, lastFour;
		std::memcpy(&firstFour, row, sizeof firstFour);
		std::memcpy(&lastFour, row + 1, sizeof lastFour);
		differences |= (firstFour ^ centre) | (lastFour ^ centre);
	}
	differences &= 0xFF;
	uint64_t halves[2];
	std::memcpy(halves, &differences, sizeof halves);
	oneType = !(halves[0] | halves[1]);
	if (oneType)
		return ((centre == types) || ...);

	Int4 foundInRows = {0, 0, 0, 0};
	int foundInLastColumn = 0;
	for (int ny = y - 2; ny <= y + 2; ++ny)
	{
		const int* row = pmap[ny] + x - 2;
		Int4 entries;
		std::memcpy(&entries, row, sizeof entries);
		const Int4 rowTypes = entries & 0xFF;
		foundInRows |= ((rowTypes == types) | ...);
		const int lastType = MapType(row[4]);
		foundInLastColumn |= ((lastType == types) | ...);
	}
	return (foundInRows[0] | foundInRows[1] | foundInRows[2] | foundInRows[3] | foundInLastColumn) != 0;
}

template <typename... Types>
inline bool BlockHasType(const int pmap[][XRES], int x, int y, Types... types)
{
	bool oneType;
	return BlockHasTypeNotingOneType(pmap, x, y, oneType, types...);
}
