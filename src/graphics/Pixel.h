#pragma once
// Pixels are 0x00RRGGBB: red in bits 16-23, green in 8-15, blue in 0-7, the top byte 0.

#include <cstdint>

using pixel = uint32_t;

constexpr pixel PixRGB(int r, int g, int b)
{
	return static_cast<pixel>((r << 16) | (g << 8) | b);
}
constexpr int PixR(pixel p)
{
	return (p >> 16) & 0xFF;
}
constexpr int PixG(pixel p)
{
	return (p >> 8) & 0xFF;
}
constexpr int PixB(pixel p)
{
	return p & 0xFF;
}

// The one blending rule of every blended primitive: alpha 255 stores the colour, anything
// else mixes each channel as (new * a + old * (255 - a)) >> 8. The shift divides by 256, so
// even alpha 0 darkens a full channel by one step; that is how the program has always looked.
constexpr pixel BlendedPixel(pixel old, int r, int g, int b, int a)
{
	if (a == 255)
		return PixRGB(r, g, b);
	return PixRGB((r * a + PixR(old) * (255 - a)) >> 8, (g * a + PixG(old) * (255 - a)) >> 8,
	              (b * a + PixB(old) * (255 - a)) >> 8);
}

// Additive drawing: each channel becomes (new * a + old * 255) >> 8, capped at 255. An alpha
// above 255 is used as it is; from 65536 on every non-zero colour saturates, so larger ones
// are held there before the product could overflow. A channel never goes below 0.
constexpr int ADDITIVE_ALPHA_LIMIT = 65536;
constexpr int AddedChannel(int colour, int old, int a)
{
	if (a > ADDITIVE_ALPHA_LIMIT)
		a = ADDITIVE_ALPHA_LIMIT;
	else if (a < -ADDITIVE_ALPHA_LIMIT)
		a = -ADDITIVE_ALPHA_LIMIT;
	int sum = colour * a + old * 255;
	return sum > 65535 ? 255 : sum < 0 ? 0 : sum >> 8;
}
constexpr pixel AddedPixel(pixel old, int r, int g, int b, int a)
{
	return PixRGB(AddedChannel(r, PixR(old), a), AddedChannel(g, PixG(old), a), AddedChannel(b, PixB(old), a));
}

// The colour scaled by a / 256 without looking at the old pixel, as the icon makers store it.
constexpr pixel ScaledPixel(int r, int g, int b, int a)
{
	return PixRGB((r * a) >> 8, (g * a) >> 8, (b * a) >> 8);
}

static_assert(BlendedPixel(0xFFFFFF, 0, 0, 0, 0) == 0xFEFEFE);
static_assert(BlendedPixel(0x123456, 1, 2, 3, 255) == 0x010203);
static_assert(AddedChannel(1, 0, 2147483647) == 255 && AddedChannel(200, 10, -2147483647) == 0);
