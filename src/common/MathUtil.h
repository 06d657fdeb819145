#pragma once
// Small numeric helpers used by the simulation, the renderer and the interface.

#include <climits>
#include <cmath>
#include <cstdint>

// min below, max above, value otherwise. A NaN fails both comparisons and comes back
// unchanged, which the heat code relies on to notice broken temperatures later.
inline float ClampFloat(float value, float min, float max)
{
	if (value < min)
		return min;
	if (value > max)
		return max;
	return value;
}

// Maps min..max onto 0..255, truncating toward zero.
inline int ScaleToByte(float value, float min, float max)
{
	if (value < min)
		return 0;
	if (value > max)
		return 255;
	float scaled = (value - min) * 255 / (max - min);
	if (!(scaled >= 0)) // a NaN value or an empty range: nothing sensible to scale
		return 0;
	return static_cast<int>(scaled);
}

// value truncated toward zero like a plain conversion, but saturated to the int range, with
// NaN giving 0: for values worked out from unbounded inputs such as velocities, where a plain
// conversion of an out-of-range float is undefined.
inline int TruncateToInt(float value)
{
	if (!(value == value))
		return 0;
	if (value >= 2147483648.0f)
		return 2147483647;
	if (value <= -2147483648.0f)
		return -2147483647 - 1;
	return static_cast<int>(value);
}

// The same for a value worked out in double precision.
inline int TruncateToInt(double value)
{
	if (!(value == value))
		return 0;
	if (value >= 2147483648.0)
		return 2147483647;
	if (value <= -2147483649.0)
		return -2147483647 - 1;
	return static_cast<int>(value);
}

// Integer arithmetic on values that come from outside (saves, typed properties, scripts): the
// exact result where it fits an int, the nearest int where it does not, never an overflow.
inline int SaturateToInt(int64_t value)
{
	if (value > INT_MAX)
		return INT_MAX;
	if (value < INT_MIN)
		return INT_MIN;
	return static_cast<int>(value);
}

inline int SaturatingAdd(int a, int b)
{
	return SaturateToInt(int64_t(a) + b);
}

inline int SaturatingSubtract(int a, int b)
{
	return SaturateToInt(int64_t(a) - b);
}

inline int SaturatingMultiply(int a, int b)
{
	return SaturateToInt(int64_t(a) * b);
}

inline int FloatSign(float value)
{
	if (value < 0)
		return -1;
	if (value > 0)
		return 1;
	return 0;
}

// data[i] &= mask[i % maskLength] for every i below length. It runs once per frame over whole
// cell maps, so it works a mask's length at a time in a loop the compiler can vectorise.
inline void MaskedAnd(unsigned char* data, const unsigned char* mask, int length, int maskLength)
{
	if (maskLength <= 0)
		return;
	for (int start = 0; start < length; start += maskLength)
	{
		int count = length - start < maskLength ? length - start : maskLength;
		unsigned char* chunk = data + start;
		for (int i = 0; i < count; ++i)
			chunk[i] &= mask[i];
	}
}
