#pragma once
// Leaves a picture of what a test drew for a person to look at: when QUARZEL_TEST_PICTURES names
// a folder, a part of the surface, enlarged, is written there as a PNG. Without it nothing is
// written, so ordinary runs leave no files behind.

#include "common/ImageEncoding.h"
#include "graphics/Graphics.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

inline void SavePicture(const Graphics& graphics, const std::string& name, int x, int y, int w, int h, int scale = 3)
{
	const char* folder = std::getenv("QUARZEL_TEST_PICTURES");
	if (!folder || !*folder)
		return;
	std::vector<pixel> picture(static_cast<size_t>(w * scale) * (h * scale));
	for (int j = 0; j < h * scale; ++j)
	{
		for (int i = 0; i < w * scale; ++i)
		{
			int sx = x + i / scale;
			int sy = y + j / scale;
			bool inside = sx >= 0 && sy >= 0 && sx < Graphics::WIDTH && sy < Graphics::HEIGHT;
			picture[static_cast<size_t>(j) * (w * scale) + i] = inside ? graphics.pixels[sy * Graphics::WIDTH + sx] : 0;
		}
	}
	auto png = EncodePng(w * scale, h * scale, picture.data());
	if (!png)
		return;
	std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
	    .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
}
