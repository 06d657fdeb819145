/*
 * Copies the surface's pixels into a vector and writes such a copy as a PNG in which each pixel
 * becomes a square block.
 */
#include "EnlargedPng.h"

#include "common/ImageEncoding.h"

#include <cstdio>

std::vector<pixel> ScreenPixels(const Graphics& g)
{
	return std::vector<pixel>(g.pixels, g.pixels + Graphics::WIDTH * Graphics::HEIGHT);
}

bool WriteEnlargedPng(const std::string& path, const std::vector<pixel>& picture, int enlarge)
{
	const int w = Graphics::WIDTH, h = Graphics::HEIGHT;
	std::vector<pixel> big(std::size_t(w) * enlarge * h * enlarge);
	// Integer division finds the source pixel: with enlarge 2, columns 4 and 5 both read column 2.
	for (int y = 0; y < h * enlarge; y++)
		for (int x = 0; x < w * enlarge; x++)
			big[std::size_t(y) * w * enlarge + x] = picture[(y / enlarge) * w + x / enlarge];
	auto png = EncodePng(w * enlarge, h * enlarge, big.data());
	// Without an encoded picture no file is opened, and both failures reach the same message.
	FILE* out = png ? std::fopen(path.c_str(), "wb") : nullptr;
	bool written = out && std::fwrite(png->data(), 1, png->size(), out) == png->size();
	if (out)
		std::fclose(out);
	if (!written)
		std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
	else
		std::printf("%s\n", path.c_str());
	return written;
}
