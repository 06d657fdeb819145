#include "simulation/elements/NeighbourBlock.h"

#include "simulation/ElementNumbers.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int CX = 100, CY = 100;

// A grid whose 5x5 block around (CX, CY) is all WATR, with made-up slot numbers in the index
// bits so that only the type bytes can decide.
struct Grid
{
	int pmap[YRES][XRES] = {};
	Grid()
	{
		for (int y = CY - 2; y <= CY + 2; ++y)
			for (int x = CX - 2; x <= CX + 2; ++x)
				pmap[y][x] = MapEntry(PT_WATR, y * XRES + x);
	}
};

TEST(NeighbourBlock, FindsAPartnerAnywhereInTheBlock)
{
	struct Case
	{
		int dx, dy, type;
		bool found, oneType;
	};
	const Case cases[] = {
		{0, 0, PT_WATR, false, true},   // the block is all water
		{-2, -2, PT_SALT, true, false}, // first column, first row
		{2, 2, PT_FIRE, true, false},   // last column, last row: outside the four compared at once
		{2, -2, PT_RBDM, true, false},
		{0, 0, PT_SALT, true, false},   // the centre itself
		{1, 0, PT_DUST, false, false},  // another element, but no partner
		{0, 0, 0, false, false},        // an empty centre
		{3, 0, PT_SALT, false, true},   // just outside the block
		{0, -3, PT_SALT, false, true},
	};
	for (const Case& c : cases)
	{
		auto grid = std::make_unique<Grid>();
		grid->pmap[CY + c.dy][CX + c.dx] = MapEntry(c.type, 7);
		EXPECT_EQ(BlockHasType(grid->pmap, CX, CY, PT_SALT, PT_RBDM, PT_FIRE), c.found)
			<< "type " << c.type << " at (" << c.dx << ", " << c.dy << ")";
		bool oneType = !c.oneType;
		EXPECT_EQ(BlockHasTypeNotingOneType(grid->pmap, CX, CY, oneType, PT_SALT, PT_RBDM, PT_FIRE), c.found);
		EXPECT_EQ(oneType, c.oneType) << "type " << c.type << " at (" << c.dx << ", " << c.dy << ")";
	}
}

} // namespace
