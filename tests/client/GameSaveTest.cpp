// GameSave itself: appending particles, the collapsed and expanded states, copies, and the
// transform used for pasting (rotation, mirroring, translation and what falls outside).

#include "client/GameSave.h"

#include "simulation/ElementNumbers.h"
#include "simulation/Walls.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

using Bytes = std::vector<unsigned char>;

// The braces value-initialise the particle, so a field not set below does not hold an
// indeterminate value. Tests set velocity and other fields afterwards, on the stored copy.
Particle MakeParticle(int type, float x, float y)
{
	Particle part{};
	part.type = type;
	part.x = x;
	part.y = y;
	part.temp = 294.15f;
	return part;
}

// A 3 by 2 cell save with a little of everything.
std::unique_ptr<GameSave> SmallSave()
{
	// At 4 pixels a cell the save is 12 by 8 pixels, so WATR at (11, 7) sits on the very last
	// pixel.
	auto save = std::make_unique<GameSave>(3, 2);
	*save << MakeParticle(PT_DUST, 1, 2) << MakeParticle(PT_WATR, 11, 7);
	// Appending comes first: particles are numbered in the order they are streamed in, so index 1
	// is the WATR.
	save->particles[1].vx = 1.0f;
	save->blockMap[0][0] = WL_WALL;
	save->blockMap[1][2] = WL_FAN;
	// The maps are indexed row first: [1][2] is column 2, row 1, the same cell that was made a fan
	// above.
	save->fanVelX[1][2] = 0.5f;
	save->fanVelY[1][2] = -0.25f;
	save->signs.emplace_back("hello", 4, 5, Sign::Centre);
	save->gravityMode = 2;
	save->paused = true;
	return save;
}

// Both saves must be expanded, since their particle and wall arrays are read directly. Sizes are
// asserted because the loops index b by a's counts, and a mismatch would run past b's data. A
// failed ASSERT leaves just this helper, and the calling test goes on. Temperature, life, ctype
// and sign justification are not compared.
void ExpectSameContent(const GameSave& a, const GameSave& b)
{
	ASSERT_EQ(a.blockWidth, b.blockWidth);
	ASSERT_EQ(a.blockHeight, b.blockHeight);
	ASSERT_EQ(a.particlesCount, b.particlesCount);
	for (int i = 0; i < a.particlesCount; i++)
	{
		EXPECT_EQ(a.particles[i].type, b.particles[i].type) << i;
		EXPECT_EQ(a.particles[i].x, b.particles[i].x) << i;
		EXPECT_EQ(a.particles[i].y, b.particles[i].y) << i;
		EXPECT_EQ(a.particles[i].vx, b.particles[i].vx) << i;
	}
	for (int y = 0; y < a.blockHeight; y++)
	{
		for (int x = 0; x < a.blockWidth; x++)
		{
			EXPECT_EQ(a.blockMap[y][x], b.blockMap[y][x]);
			EXPECT_EQ(a.fanVelX[y][x], b.fanVelX[y][x]);
			EXPECT_EQ(a.fanVelY[y][x], b.fanVelY[y][x]);
		}
	}
	ASSERT_EQ(a.signs.size(), b.signs.size());
	for (std::size_t i = 0; i < a.signs.size(); i++)
	{
		EXPECT_EQ(a.signs[i].text, b.signs[i].text);
		EXPECT_EQ(a.signs[i].x, b.signs[i].x);
		EXPECT_EQ(a.signs[i].y, b.signs[i].y);
	}
	EXPECT_EQ(a.gravityMode, b.gravityMode);
	EXPECT_EQ(a.paused, b.paused);
}

TEST(GameSave, AppendingIgnoresEmptyRecordsAndStopsAtCapacity)
{
	// A PT_NONE record must not take a slot, or the fill below would hit the capacity one record
	// early.
	auto save = std::make_unique<GameSave>(1, 1);
	*save << MakeParticle(PT_NONE, 0, 0);
	EXPECT_EQ(save->particlesCount, 0);
	for (int i = 0; i < PARTICLE_CAPACITY; i++)
		*save << MakeParticle(PT_DUST, 0, 0);
	*save << MakeParticle(PT_WATR, 0, 0);
	EXPECT_EQ(save->particlesCount, PARTICLE_CAPACITY);
	// The WATR streamed in after the array was full is dropped and does not overwrite the last
	// slot, so DUST is still there.
	EXPECT_EQ(save->particles[PARTICLE_CAPACITY - 1].type, PT_DUST);
}

TEST(GameSave, SizeIsCutToTheWorld)
{
	// Each side is clamped by itself: 500 comes down to XCELLS and -3 up to 0. A size of zero
	// still counts as expanded.
	GameSave save(500, -3);
	EXPECT_EQ(save.blockWidth, XCELLS);
	EXPECT_EQ(save.blockHeight, 0);
	EXPECT_TRUE(save.expanded);
}

TEST(GameSave, CollapseAndExpandNeedTheKeptBytes)
{
	// This save was built in memory and has no serialised bytes behind it, so collapsing would
	// lose its content for good.
	auto save = SmallSave();
	save->Collapse(); // nothing to rebuild from: stays expanded
	EXPECT_FALSE(save->Collapsed());
	EXPECT_NE(save->particles, nullptr);

	Bytes file = save->Serialise();
	// The constructor taking a pointer and a size parses at once and keeps the bytes, which is
	// what lets this save collapse later.
	GameSave read(file.data(), file.size());
	EXPECT_FALSE(read.Collapsed());
	// An edit to the arrays does not reach the kept bytes. It serves as a marker: OIL survives a
	// needless Expand, and DUST returns once the bytes are parsed again.
	read.particles[0].type = PT_OIL;
	read.Expand(); // already expanded: nothing happens
	EXPECT_EQ(read.particles[0].type, PT_OIL);
	read.Collapse(); // the change is lost: expanding reads the bytes again
	EXPECT_TRUE(read.Collapsed());
	EXPECT_EQ(read.particles, nullptr);
	read.Expand();
	EXPECT_EQ(read.particles[0].type, PT_DUST);
}

TEST(GameSave, ByteVectorSavesStartCollapsedAndCopiesStayCollapsed)
{
	auto original = SmallSave();
	// The constructor taking a byte vector puts parsing off, yet the width is already known while
	// the particle array is still null.
	GameSave fromVector(original->Serialise());
	EXPECT_TRUE(fromVector.Collapsed());
	EXPECT_EQ(fromVector.particles, nullptr);
	EXPECT_EQ(fromVector.blockWidth, 3);

	GameSave copy(fromVector);
	EXPECT_TRUE(copy.Collapsed());
	EXPECT_EQ(copy.blockWidth, 3);
	// Each save expands from its own state. Comparing the two with each other and then with the
	// source checks that copying a collapsed save carried its bytes along.
	fromVector.Expand();
	copy.Expand();
	ExpectSameContent(fromVector, copy);
	ExpectSameContent(*original, copy);

	copy.Collapse();
	copy.Expand();
	EXPECT_EQ(copy.signs.size(), 1u); // expanding again does not add the signs twice
}

TEST(GameSave, CopiesOfExpandedSavesAreDeep)
{
	auto original = SmallSave();
	GameSave copy(*original);
	ExpectSameContent(*original, copy);
	// Changes to the copy must not show in the source. Shared arrays would turn the source's DUST
	// into OIL and clear its wall.
	copy.particles[0].type = PT_OIL;
	copy.blockMap[0][0] = 0;
	EXPECT_EQ(original->particles[0].type, PT_DUST);
	EXPECT_EQ(original->blockMap[0][0], WL_WALL);
}

TEST(GameSave, FailedExpandLeavesTheSaveCollapsed)
{
	auto original = SmallSave();
	GameSave save(original->Serialise());
	// The save was constructed collapsed, so the shortened bytes are first parsed by Expand, which
	// throws. The particle pointer must be null again afterwards, with no half-built arrays left.
	save.originalData.resize(20); // the stream is cut short
	EXPECT_THROW(save.Expand(), ParseException);
	EXPECT_TRUE(save.Collapsed());
	EXPECT_EQ(save.particles, nullptr);
	// The identity matrix is harmless by itself: the exception comes from the expansion that
	// Transform, like Serialise, does first.
	EXPECT_THROW(save.Transform(Mat2New(1, 0, 0, 1), Vec2New(0, 0)), ParseException);
	EXPECT_TRUE(save.Collapsed());
	EXPECT_THROW((void)save.Serialise(), ParseException);
}

TEST(GameSave, SerialisingACollapsedSaveExpandsIt)
{
	auto original = SmallSave();
	Bytes file = original->Serialise();
	GameSave collapsed(file);
	// Serialising has to give back the same bytes it was built from, and it leaves the save
	// expanded as a side effect.
	EXPECT_EQ(collapsed.Serialise(), file);
	EXPECT_FALSE(collapsed.Collapsed());
}

TEST(GameSaveTransform, IdentityChangesNothing)
{
	auto save = SmallSave();
	auto before = SmallSave();
	save->Transform(Mat2New(1, 0, 0, 1), Vec2New(0, 0));
	ExpectSameContent(*before, *save);
}

TEST(GameSaveTransform, QuarterTurnOfATenByFiveSave)
{
	// The area is 40 by 20 pixels. This matrix maps (x, y) to (-y, x), and the result is shifted
	// back to start at 0, giving (19 - y, x). So (0, 0) goes to (19, 0) and (39, 19) to (0, 39).
	GameSave save(10, 5);
	save << MakeParticle(PT_DUST, 0, 0) << MakeParticle(PT_WATR, 39, 19);
	save.particles[0].vx = 1.0f;
	save.blockMap[0][0] = WL_WALL;
	save.blockMap[1][2] = WL_FAN;
	save.fanVelX[1][2] = 1.0f;
	save.fanVelY[1][2] = 0.0f;
	save.signs.emplace_back("corner", 39, 0, Sign::Left);
	save.Transform(Mat2New(0, -1, 1, 0), Vec2New(0, 0));

	EXPECT_EQ(save.blockWidth, 5);
	EXPECT_EQ(save.blockHeight, 10);
	EXPECT_EQ(save.particles[0].x, 19.0f);
	EXPECT_EQ(save.particles[0].y, 0.0f);
	// Velocities are turned but not shifted: (1, 0) becomes (0, 1).
	EXPECT_EQ(save.particles[0].vx, 0.0f);
	EXPECT_EQ(save.particles[0].vy, 1.0f);
	EXPECT_EQ(save.particles[1].x, 0.0f);
	EXPECT_EQ(save.particles[1].y, 39.0f);
	EXPECT_EQ(save.blockMap[0][4], WL_WALL);
	// Cell (2, 1), pixel (9.6, 5.6), turns to (13.4, 9.6): cell (3, 2).
	EXPECT_EQ(save.blockMap[2][3], WL_FAN);
	EXPECT_EQ(save.fanVelX[2][3], 0.0f);
	EXPECT_EQ(save.fanVelY[2][3], 1.0f);
	EXPECT_EQ(save.signs[0].x, 19);
	EXPECT_EQ(save.signs[0].y, 39);
}

TEST(GameSaveTransform, MirrorFlipsPositionsVelocitiesAndFans)
{
	// With a width of 40 pixels, x = 3 lands on 40 - 1 - 3 = 36, and wall column 0 of 10 on column
	// 9. Only the x parts of velocity and fan change sign.
	GameSave save(10, 5);
	save << MakeParticle(PT_DUST, 3, 4);
	save.particles[0].vx = 2.0f;
	save.particles[0].vy = 1.0f;
	save.blockMap[2][0] = WL_FAN;
	save.fanVelX[2][0] = 0.75f;
	save.fanVelY[2][0] = 0.5f;
	save.Transform(Mat2New(-1, 0, 0, 1), Vec2New(0, 0));
	EXPECT_EQ(save.blockWidth, 10);
	EXPECT_EQ(save.particles[0].x, 36.0f); // W - 1 - x
	EXPECT_EQ(save.particles[0].y, 4.0f);
	EXPECT_EQ(save.particles[0].vx, -2.0f);
	EXPECT_EQ(save.particles[0].vy, 1.0f);
	EXPECT_EQ(save.blockMap[2][9], WL_FAN);
	EXPECT_EQ(save.fanVelX[2][9], -0.75f);
	EXPECT_EQ(save.fanVelY[2][9], 0.5f);
}

TEST(GameSaveTransform, TranslationDropsWhatLeavesTheArea)
{
	GameSave save(10, 5);
	// Moving by 8 pixels takes 31 to 39, the last column, and 32 to 40, just outside. The lost
	// particle keeps its slot with type 0, so later indices do not move.
	save << MakeParticle(PT_DUST, 31, 0) << MakeParticle(PT_WATR, 32, 0) << MakeParticle(PT_OIL, 0, 0);
	// 8 pixels are two cells: column 0 moves to 2, while column 8 would land on 10 and is dropped.
	save.blockMap[0][0] = WL_WALL;
	save.blockMap[0][8] = WL_WALL;
	save.signs.emplace_back("stays", 10, 1, Sign::Left);
	save.signs.emplace_back("leaves", 35, 2, Sign::Left);
	save.Transform(Mat2New(1, 0, 0, 1), Vec2New(8, 0));

	EXPECT_EQ(save.blockWidth, 10);
	EXPECT_EQ(save.particlesCount, 3); // the count does not change
	EXPECT_EQ(save.particles[0].x, 39.0f);
	EXPECT_EQ(save.particles[1].type, 0);
	EXPECT_EQ(save.particles[2].x, 8.0f);
	EXPECT_EQ(save.blockMap[0][2], WL_WALL);
	EXPECT_EQ(save.blockMap[0][0], 0);
	for (int x = 0; x < 10; x++)
		EXPECT_EQ(save.blockMap[0][x], x == 2 ? WL_WALL : 0) << x;
	EXPECT_EQ(save.signs[0].x, 18);
	EXPECT_EQ(save.signs[0].text, "stays");
	// A sign that leaves keeps its slot and its old position, and only its text is cleared.
	EXPECT_EQ(save.signs[1].text, "");
	EXPECT_EQ(save.signs[1].x, 35);
}

TEST(GameSaveTransform, QuarterTurnOfAFullSaveIsCutToTheWorldHeight)
{
	// Turned, the save would be taller than the world, so the height is cut to 96 cells, or 384
	// pixels. The old x becomes the new y: 383 is the last row kept and 384 falls out, as wall
	// column 95 stays and 96 goes.
	auto save = std::make_unique<GameSave>(XCELLS, YCELLS);
	*save << MakeParticle(PT_DUST, 0, 0) << MakeParticle(PT_WATR, 383, 5) << MakeParticle(PT_OIL, 384, 5);
	save->blockMap[0][95] = WL_WALL;
	save->blockMap[0][96] = WL_WALL;
	save->Transform(Mat2New(0, -1, 1, 0), Vec2New(0, 0));
	EXPECT_EQ(save->blockWidth, 96);
	EXPECT_EQ(save->blockHeight, 96);
	EXPECT_EQ(save->particles[0].x, 383.0f);
	EXPECT_EQ(save->particles[0].y, 0.0f);
	EXPECT_EQ(save->particles[1].y, 383.0f);
	EXPECT_EQ(save->particles[2].type, 0);
	EXPECT_EQ(save->blockMap[95][95], WL_WALL);
	Bytes file = save->Serialise(); // what is kept still lies inside the save
	EXPECT_FALSE(file.empty());
}

TEST(GameSaveTransform, ACollapsedSaveIsExpandedFirst)
{
	auto original = SmallSave();
	GameSave save(original->Serialise());
	// The save is 12 pixels wide, so the DUST at x = 1 mirrors to 12 - 1 - 1 = 10.
	save.Transform(Mat2New(-1, 0, 0, 1), Vec2New(0, 0));
	EXPECT_FALSE(save.Collapsed());
	EXPECT_EQ(save.particles[0].x, 10.0f);
}

TEST(GameSaveTransform, NonFiniteTransformsLeaveTheSaveAlone)
{
	auto save = SmallSave();
	auto before = SmallSave();
	// One NaN in the matrix or one infinity in the translation makes the whole call do nothing. A
	// finite but huge matrix is carried out, and the particles then fall outside.
	save->Transform(Mat2New(NAN, 0, 0, 1), Vec2New(0, 0));
	save->Transform(Mat2New(1, 0, 0, 1), Vec2New(INFINITY, 0));
	ExpectSameContent(*before, *save);

	save->Transform(Mat2New(1e30f, 0, 0, 1e30f), Vec2New(0, 0)); // finite, huge: everything leaves
	EXPECT_EQ(save->particles[0].type, 0);
}

} // namespace
