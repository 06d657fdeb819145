// Graphics::BuildColourGradient: the colour ramps of the renderer (fire, plasma and the like).

#include "graphics/Graphics.h"

#include <cstdlib>
#include <utility>

namespace
{

// int(value) stored as a byte. Below the first stop the ramp extrapolates, and stops very
// close together can push that far out of any int; such values are held to a range the
// conversion can take rather than left undefined.
unsigned char RampByte(float value)
{
	if (!(value > -1e9f))
		value = -1e9f;
	if (value > 1e9f)
		value = 1e9f;
	return static_cast<unsigned char>(static_cast<int>(value));
}

} // namespace

unsigned char* Graphics::BuildColourGradient(pixel colours[], float positions[], int count, int size)
{
	int entries = size > 0 ? size : 0;
	// Never a zero-byte request, so the caller always gets a block to free.
	auto* ramp = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(entries) * 3 + 1, 1));
	if (!ramp || count < 1 || entries == 0)
		return ramp;

	// Bubble sort by position, each colour travelling with its position.
	for (int pass = 0; pass < count - 1; pass++)
		for (int j = 0; j < count - 1 - pass; j++)
			if (positions[j] > positions[j + 1])
			{
				std::swap(positions[j], positions[j + 1]);
				std::swap(colours[j], colours[j + 1]);
			}

	// A single stop is a flat ramp: it is its own left and right neighbour.
	int left = 0, right = count > 1 ? 1 : 0, next = 2;
	for (int i = 0; i < entries; i++)
	{
		float t = i * (1.0f / size);
		if (t > positions[right] && next < count)
		{
			left = right;
			right = next++;
		}
		float span = positions[right] - positions[left];
		// Two stops at one position leave nothing to interpolate: the right one wins.
		float f = span != 0.0f ? (t - positions[left]) / span : 1.0f;
		if (f > 1.0f)
			f = 1.0f; // capped above only, as the ramps have always been
		pixel l = colours[left], r = colours[right];
		int leftRed = static_cast<int>(l >> 16), rightRed = static_cast<int>(r >> 16);
		ramp[i * 3] = RampByte(rightRed * f + leftRed * (1 - f));
		ramp[i * 3 + 1] = RampByte(PixG(r) * f + PixG(l) * (1 - f));
		ramp[i * 3 + 2] = RampByte(PixB(r) * f + PixB(l) * (1 - f));
	}
	return ramp;
}
