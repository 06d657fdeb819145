#pragma once
// The simulation's random numbers: uniform integers 0..32767. Every chance, quotient and bit
// slice of the element behaviours is written for exactly this range. Each Simulation owns
// one generator, so two simulations on two threads never share state; tests can seed it and
// script the values of its next draws.

#include <cstddef>
#include <cstdint>
#include <vector>

class RandomGenerator
{
public:
	static constexpr int Max = 32767;
	static constexpr uint64_t DefaultSeed = 0x5EED5A4D51ULL;

	explicit RandomGenerator(uint64_t seed = DefaultSeed);

	void Seed(uint64_t seed);

	// The next value, 0..32767. Scripted values are counted down, so that the common draw
	// tests one word rather than the script's bounds. Both kinds lie in that range (Script
	// checks its values), and saying so lets a caller's remainders be taken unsigned.
	int operator()()
	{
		int value;
		if (scriptedLeft) [[unlikely]]
			value = script[script.size() - scriptedLeft--];
		else
			value = Draw();
		if (value < 0 || value > Max)
			__builtin_unreachable();
		return value;
	}

	// The next draws return these values in order; then the generator resumes its own sequence.
	void Script(std::vector<int> values);
	// How many scripted values are still to be drawn.
	size_t ScriptedRemaining() const { return scriptedLeft; }

	// The whole generator state, for snapshots and determinism checks.
	struct State
	{
		uint32_t words[4];
	};
	State GetState() const;
	void SetState(const State& state);

private:
	// xoshiro128**: fast, small state, and good in its high bits, which are the ones used.
	int Draw()
	{
		uint32_t result = Rotate(words[1] * 5, 7) * 9;
		uint32_t t = words[1] << 9;
		words[2] ^= words[0];
		words[3] ^= words[1];
		words[1] ^= words[2];
		words[0] ^= words[3];
		words[2] ^= t;
		words[3] = Rotate(words[3], 11);
		return int(result >> 17);
	}

	static uint32_t Rotate(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

	uint32_t words[4];
	std::vector<int> script;
	size_t scriptedLeft = 0;
};
