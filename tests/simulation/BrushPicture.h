#pragma once
// A brush's mask or outline as rows of '#' and '.', for readable expectations.

#include "simulation/Brush.h"

#include <string>

inline std::string BrushPicture(Brush& brush, bool outline = false)
{
	const unsigned char* bytes = outline ? brush.GetOutline() : brush.GetBitmap();
	std::string picture;
	for (int y = 0; y < brush.GetSize().Y; ++y)
	{
		for (int x = 0; x < brush.GetSize().X; ++x)
			picture += bytes[y * brush.GetSize().X + x] ? '#' : '.';
		picture += '\n';
	}
	return picture;
}
