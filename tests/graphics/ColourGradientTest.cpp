/*
 * Checks the colour ramp that BuildColourGradient makes from colour stops: three bytes per entry,
 * red first, with entry i taken at t = i / size. The end position 1 is therefore never sampled.
 * The builder sorts the caller's stop arrays in place and returns a block that the caller has to
 * free.
 */
#include "graphics/Graphics.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

struct FreeDeleter
{
	// The block is released with std::free; the default deleter of unique_ptr would use delete on
	// it.
	void operator()(unsigned char* block) const { std::free(block); }
};
using Ramp = std::unique_ptr<unsigned char, FreeDeleter>;

// The stops are taken by value, so the builder sorts copies and the caller's lists stay as they
// were.
Ramp Build(std::vector<pixel> colours, std::vector<float> positions, int size)
{
	return Ramp(Graphics::BuildColourGradient(colours.data(), positions.data(), int(colours.size()), size));
}

} // namespace

TEST(ColourGradient, InterpolatesBetweenTwoStops)
{
	Ramp ramp = Build({0x000000, 0xFF8040}, {0.0f, 1.0f}, 4);
	// t = 0, 0.25, 0.5, 0.75; each channel truncated.
	const unsigned char expected[] = {0, 0, 0, 63, 32, 16, 127, 64, 32, 191, 96, 48};
	for (int i = 0; i < 12; i++)
		EXPECT_EQ(ramp.get()[i], expected[i]) << i;
}

TEST(ColourGradient, MovesToTheNextStopOncePastTheRightOne)
{
	Ramp ramp = Build({0xFF0000, 0x00FF00, 0x0000FF}, {0.0f, 0.5f, 1.0f}, 4);
	// t = 0.75 lies past 0.5: the pair becomes green..blue, half way.
	EXPECT_EQ(ramp.get()[3 * 2 + 1], 255); // t = 0.5 is not past 0.5: still the first pair's end
	EXPECT_EQ(ramp.get()[3 * 3 + 1], 127);
	EXPECT_EQ(ramp.get()[3 * 3 + 2], 127);
}

TEST(ColourGradient, StopsInAnyOrderGiveTheSameRampAndAreSortedInPlace)
{
	std::vector<pixel> colours = {0xFFFFFF, 0x808000, 0x0000FF};
	std::vector<float> positions = {1.0f, 0.4f, 0.0f};
	// Called directly and not through Build, because the sorted arrays themselves are checked
	// afterwards.
	Ramp descending(Graphics::BuildColourGradient(colours.data(), positions.data(), 3, 200));
	Ramp ascending = Build({0x0000FF, 0x808000, 0xFFFFFF}, {0.0f, 0.4f, 1.0f}, 200);
	for (int i = 0; i < 600; i++)
		ASSERT_EQ(descending.get()[i], ascending.get()[i]) << i;
	EXPECT_EQ(colours, (std::vector<pixel>{0x0000FF, 0x808000, 0xFFFFFF}));
	EXPECT_EQ(positions, (std::vector<float>{0.0f, 0.4f, 1.0f}));
}

TEST(ColourGradient, ExtrapolatesBelowTheFirstStop)
{
	// Not clamped below: before the first stop the ramp runs on past the left colour.
	Ramp ramp = Build({0x404040, 0x808080}, {0.5f, 1.0f}, 2);
	// t = 0: f = -1, 128 * -1 + 64 * 2 = 0.
	EXPECT_EQ(ramp.get()[0], 0);
	EXPECT_EQ(ramp.get()[3], 64);
}

TEST(ColourGradient, DegenerateStopsStillGiveATable)
{
	Ramp single = Build({0x102030}, {0.3f}, 3);
	for (int i = 0; i < 3; i++)
	{
		EXPECT_EQ(single.get()[i * 3], 0x10);
		EXPECT_EQ(single.get()[i * 3 + 2], 0x30);
	}
	// Two stops at one position leave no distance to divide by; the later colour applies.
	Ramp samePlace = Build({0x000000, 0xFFFFFF}, {0.0f, 0.0f}, 2);
	EXPECT_EQ(samePlace.get()[0], 255);
	// Without stops the table is all zero; index 5 is the last byte of its two entries.
	Ramp none = Build({}, {}, 2);
	EXPECT_EQ(none.get()[5], 0);
	Ramp empty = Build({0, 0xFFFFFF}, {0, 1}, 0);
	// Even a ramp of no entries returns a block, so null is not the sign of an empty ramp.
	EXPECT_NE(empty.get(), nullptr);
}
