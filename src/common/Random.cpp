/*
 * Fills and copies the generator's state: the four words that draws advance, and a separate queue
 * of scripted values that Seed, GetState and SetState leave alone.
 */
#include "common/Random.h"

#include <stdexcept>

RandomGenerator::RandomGenerator(uint64_t seed)
{
	Seed(seed);
}

void RandomGenerator::Seed(uint64_t seed)
{
	// splitmix64 spreads any seed, 0 included, over the four words; the state is never all zero.
	for (int i = 0; i < 4; i += 2)
	{
		seed += 0x9E3779B97F4A7C15ULL;
		uint64_t z = seed;
		z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
		z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
		z ^= z >> 31;
		words[i] = uint32_t(z);
		words[i + 1] = uint32_t(z >> 32);
	}
	if (!(words[0] | words[1] | words[2] | words[3]))
		words[0] = 1;
}

void RandomGenerator::Script(std::vector<int> values)
{
	// All values are checked before the old script is replaced, so a throw leaves it in place; the
	// draw promises this range to the compiler.
	for (int value : values)
	{
		if (value < 0 || value > Max)
			throw std::out_of_range("scripted random value outside 0..32767");
	}
	script = std::move(values);
	scriptedLeft = script.size();
}

RandomGenerator::State RandomGenerator::GetState() const
{
	return {{words[0], words[1], words[2], words[3]}};
}

void RandomGenerator::SetState(const State& state)
{
	for (int i = 0; i < 4; ++i)
		words[i] = state.words[i];
	// From an all-zero state the draw's shifts and xors would yield 0 forever.
	if (!(words[0] | words[1] | words[2] | words[3]))
		words[0] = 1;
}
