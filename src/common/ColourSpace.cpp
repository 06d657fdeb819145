/*
 * Converts colours between integer HSV and RGB through floats, cutting results to int instead of
 * rounding, so a round trip may not restore the exact values.
 */
#include "common/ColourSpace.h"

#include <algorithm>
#include <cmath>

void HsvToRgb(int h, int s, int v, int* r, int* g, int* b)
{
	float sector = h / 60.0f;
	float chroma = (s / 255.0f) * (v / 255.0f);
	// The middle channel: hue 90 is sector 1.5, which gives half the chroma.
	float x = (1 - std::fabs(std::fmod(sector, 2.0f) - 1)) * chroma;
	int c255 = int(chroma * 255);
	int x255 = int(x * 255);
	switch (int(sector))
	{
	case 0: *r = c255; *g = x255; *b = 0; break;
	case 1: *r = x255; *g = c255; *b = 0; break;
	case 2: *r = 0; *g = c255; *b = x255; break;
	case 3: *r = 0; *g = x255; *b = c255; break;
	case 4: *r = x255; *g = 0; *b = c255; break;
	case 5: *r = c255; *g = 0; *b = x255; break;
	default: break;
	}
	int m = int((v / 255.0f - chroma) * 255);
	*r += m;
	*g += m;
	*b += m;
}

void RgbToHsv(int r, int g, int b, int* h, int* s, int* v)
{
	float red = r / 255.0f, green = g / 255.0f, blue = b / 255.0f;
	float low = std::min({red, green, blue});
	float high = std::max({red, green, blue});
	// Greys, black included, leave here, since both divisions below would otherwise divide by zero
	// for black.
	if (low == high)
	{
		*h = 0;
		*s = 0;
		*v = int(low * 255);
		return;
	}
	float difference;
	float base;
	// The lowest channel picks the hue's third: pure blue has base 3 and difference -1, so (3 + 1)
	// * 60 = 240.
	if (red == low)
	{
		difference = green - blue;
		base = 3;
	}
	else if (blue == low)
	{
		difference = red - green;
		base = 1;
	}
	else
	{
		difference = blue - red;
		base = 5;
	}
	*h = int((base - difference / (high - low)) * 60);
	*s = int((high - low) / high * 255);
	*v = int(high * 255);
}
