/*
 * Checks the range, spread and repeatability of a seeded generator, along with its queued draws
 * and saved state. The seeds are fixed, so the statistical tests see the same numbers in each run
 * and do not fail by chance.
 */
#include "common/Random.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

TEST(RandomGenerator, StaysInTheFifteenBitRangeAndCoversIt)
{
	RandomGenerator random(1);
	int low = RandomGenerator::Max, high = 0;
	std::vector<int> buckets(16);
	const int draws = 1 << 18;
	for (int i = 0; i < draws; ++i)
	{
		int value = random();
		ASSERT_GE(value, 0);
		ASSERT_LE(value, RandomGenerator::Max);
		low = std::min(low, value);
		high = std::max(high, value);
		// Values have 15 bits, so the shift leaves the top four as the bucket: 32767 >> 11 is 15.
		buckets[value >> 11]++;
	}
	EXPECT_EQ(low, 0);
	EXPECT_EQ(high, RandomGenerator::Max);
	// Every sixteenth of the range gets its share within a few percent.
	for (int count : buckets)
		EXPECT_NEAR(count, draws / 16, draws / 16 / 20);
}

TEST(RandomGenerator, TheLowBitsAreUniformToo)
{
	// The behaviours take remainders such as rand() % 2 and rand() % 4.
	RandomGenerator random(7);
	int counts[4] = {};
	for (int i = 0; i < 40000; ++i)
		counts[random() % 4]++;
	for (int count : counts)
		EXPECT_NEAR(count, 10000, 400);
}

TEST(RandomGenerator, SameSeedSameSequence)
{
	RandomGenerator a(42), b(42), c(43);
	bool differs = false;
	for (int i = 0; i < 100; ++i)
	{
		int value = a();
		EXPECT_EQ(value, b());
		differs |= value != c();
	}
	EXPECT_TRUE(differs);
}

TEST(RandomGenerator, ScriptedDrawsComeFirstThenTheSequenceResumes)
{
	// The twin with the same seed shows that scripted draws use up nothing of the normal sequence.
	RandomGenerator scripted(5), plain(5);
	scripted.Script({3, 32767, 0});
	EXPECT_EQ(scripted.ScriptedRemaining(), 3u);
	EXPECT_EQ(scripted(), 3);
	EXPECT_EQ(scripted(), 32767);
	EXPECT_EQ(scripted(), 0);
	EXPECT_EQ(scripted.ScriptedRemaining(), 0u);
	for (int i = 0; i < 10; ++i)
		EXPECT_EQ(scripted(), plain());
	EXPECT_THROW(scripted.Script({32768}), std::out_of_range);
	EXPECT_THROW(scripted.Script({-1}), std::out_of_range);
}

TEST(RandomGenerator, StateRoundTrips)
{
	RandomGenerator random(9);
	random();
	// One draw has gone before, so restoring must return to this point and not to the seed.
	RandomGenerator::State saved = random.GetState();
	int first = random(), second = random();
	random.SetState(saved);
	EXPECT_EQ(random(), first);
	EXPECT_EQ(random(), second);
}
