/*
 * Manages the memory of a pixel image: construction, copying and assignment each give the object
 * its own zero-filled block, which the destructor frees, so two buffers never share pixels.
 */
#include "graphics/PixelBuffer.h"

#include <algorithm>
#include <cstring>

namespace
{

pixel* AllocateBlack(int width, int height)
{
	return new pixel[static_cast<size_t>(width) * height]();
}

} // namespace

PixelBuffer::PixelBuffer(int bufferWidth, int bufferHeight)
    : pixels(nullptr), width(std::max(bufferWidth, 0)), height(std::max(bufferHeight, 0))
{
	pixels = AllocateBlack(width, height);
}

PixelBuffer::PixelBuffer(const PixelBuffer& other) : pixels(nullptr), width(other.width), height(other.height)
{
	pixels = AllocateBlack(width, height);
	std::memcpy(pixels, other.pixels, sizeof(pixel) * width * height);
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other)
{
	if (this != &other)
	{
		// The copy is made before the old block is deleted, so an allocation that throws leaves
		// this image intact.
		pixel* copy = AllocateBlack(other.width, other.height);
		std::memcpy(copy, other.pixels, sizeof(pixel) * other.width * other.height);
		delete[] pixels;
		pixels = copy;
		width = other.width;
		height = other.height;
	}
	return *this;
}

PixelBuffer::~PixelBuffer()
{
	delete[] pixels;
}
