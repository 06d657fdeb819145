// The rotation sort against plain comparison sorts: the least rotation and whether rotations
// tie over every short string of a small alphabet, the suffix array over texts whose induced
// sorting recurses, and the sorted rotations over seeded blocks.

#include "client/RotationSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>

namespace
{

using Bytes = std::vector<unsigned char>;

// Rotation a against rotation b, as unsigned bytes: negative, zero or positive.
int CompareRotations(const Bytes& block, std::size_t a, std::size_t b)
{
	const std::size_t n = block.size();
	for (std::size_t k = 0; k < n; ++k)
	{
		const int difference = int(block[(a + k) % n]) - int(block[(b + k) % n]);
		if (difference)
			return difference;
	}
	return 0;
}

// The block twice over, as the rotation functions take it.
Bytes Twice(const Bytes& block)
{
	Bytes twice = block;
	twice.insert(twice.end(), block.begin(), block.end());
	return twice;
}

std::vector<uint32_t> PlainRotationOrder(const Bytes& block)
{
	std::vector<uint32_t> order(block.size());
	std::iota(order.begin(), order.end(), 0u);
	std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return CompareRotations(block, a, b) < 0; });
	return order;
}

std::vector<uint32_t> PlainSuffixOrder(const Bytes& text)
{
	std::vector<uint32_t> order(text.size());
	std::iota(order.begin(), order.end(), 0u);
	std::sort(order.begin(), order.end(),
	          [&](uint32_t a, uint32_t b)
	          { return std::lexicographical_compare(text.begin() + a, text.end(), text.begin() + b, text.end()); });
	return order;
}

// Every string of up to ten symbols from {0, 1, 255} (255 checks that bytes compare unsigned).
TEST(RotationSort, LeastRotationAndTiesOfEveryShortString)
{
	const unsigned char symbols[] = {0, 1, 255};
	for (std::size_t n = 1; n <= 10; ++n)
	{
		std::size_t count = 1;
		for (std::size_t k = 0; k < n; ++k)
			count *= 3;
		for (std::size_t code = 0; code < count; ++code)
		{
			Bytes block(n);
			for (std::size_t k = 0, rest = code; k < n; ++k, rest /= 3)
				block[k] = symbols[rest % 3];
			std::size_t least = 0;
			bool tie = false;
			for (std::size_t r = 1; r < n; ++r)
			{
				const int order = CompareRotations(block, r, least);
				tie = tie || CompareRotations(block, r, 0) == 0;
				if (order < 0)
					least = r;
			}
			const Bytes twice = Twice(block);
			const rotation_sort::LeastRotation found = rotation_sort::FindLeastRotation(twice.data(), n);
			ASSERT_EQ(found.repetition, tie) << "length " << n << " code " << code;
			ASSERT_EQ(CompareRotations(block, found.start, least), 0) << "length " << n << " code " << code;
			ASSERT_LT(found.start, n);
			if (!tie)
			{
				ASSERT_EQ(found.start, least) << "length " << n << " code " << code;
				std::vector<uint32_t> order;
				rotation_sort::SortRotations(twice.data(), n, found.start, order);
				ASSERT_EQ(order, PlainRotationOrder(block)) << "length " << n << " code " << code;
			}
		}
	}
}

TEST(RotationSort, LeastRotationOfNothing)
{
	EXPECT_FALSE(rotation_sort::FindLeastRotation(nullptr, 0).repetition);
	const unsigned char one[2] = {7, 7};
	EXPECT_FALSE(rotation_sort::FindLeastRotation(one, 1).repetition);
	EXPECT_EQ(rotation_sort::FindLeastRotation(one, 1).start, 0u);
}

// Texts whose LMS substrings repeat, so the induced sort recurses, some of them several levels.
TEST(RotationSort, SuffixArrayEqualsAPlainSort)
{
	std::mt19937 rng(99);
	std::vector<Bytes> texts = {{}, {5}, {5, 5}, {9, 3}, {3, 9}, {1, 1, 1, 1, 1, 1, 1}};
	for (int k = 0; k < 60; ++k)
	{
		Bytes text(1 + rng() % 2000);
		const unsigned alphabet = 1 + rng() % (k % 3 == 0 ? 256 : 3);
		for (unsigned char& byte : text)
			byte = static_cast<unsigned char>(255 - rng() % alphabet);
		texts.push_back(text);
	}
	Bytes fibonacci = {'a'}, previous = {'b'};
	while (fibonacci.size() < 3000)
	{
		Bytes next = fibonacci;
		next.insert(next.end(), previous.begin(), previous.end());
		previous = fibonacci;
		fibonacci = next;
	}
	texts.push_back(fibonacci);
	for (const Bytes& text : texts)
	{
		std::vector<uint32_t> ranks;
		rotation_sort::SuffixArray(text.data(), text.size(), ranks);
		ASSERT_EQ(ranks, PlainSuffixOrder(text)) << "text of " << text.size() << " bytes";
	}
}

// Blocks like a save's: long repeats of a short record with a few changes, where a least
// rotation far from the start has to be found and mapped back; and the same repeats unchanged,
// whose rotations tie.
TEST(RotationSort, SortedRotationsOfNearPeriodicBlocks)
{
	std::mt19937 rng(7);
	for (int k = 0; k < 60; ++k)
	{
		const bool repeats = k % 3 == 0;
		const std::size_t period = 1 + rng() % 12, n = repeats ? period * (2 + rng() % 200) : 50 + rng() % 1500;
		Bytes unit(period);
		for (unsigned char& byte : unit)
			byte = static_cast<unsigned char>(rng() % 4 * 60);
		Bytes block(n);
		for (std::size_t i = 0; i < n; ++i)
			block[i] = unit[i % period];
		if (!repeats)
			block[rng() % n] ^= 1; // a byte found nowhere else: no repetition
		const Bytes twice = Twice(block);
		const rotation_sort::LeastRotation least = rotation_sort::FindLeastRotation(twice.data(), n);
		const std::vector<uint32_t> plain = PlainRotationOrder(block);
		ASSERT_EQ(CompareRotations(block, least.start, plain[0]), 0) << "block " << k;
		if (repeats)
		{
			// Two copies or more of any unit make rotations that tie.
			ASSERT_TRUE(least.repetition) << "block " << k;
			continue;
		}
		ASSERT_FALSE(least.repetition) << "block " << k;
		std::vector<uint32_t> order;
		rotation_sort::SortRotations(twice.data(), n, least.start, order);
		ASSERT_EQ(order, plain) << "block " << k;
	}
}

} // namespace
