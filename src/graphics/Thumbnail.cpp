/*
 * Keeps a picture in a malloc'ed block that each object owns alone: construction, copying and
 * assignment duplicate the pixels through one helper, and the destructor frees them. Shrinking
 * swaps the block for a resampled one and updates the size with it. After a failed allocation the
 * pointer is null while the sizes stay positive, so test the pointer, not the size.
 */
#include "graphics/Thumbnail.h"

#include "graphics/Graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{

pixel* CopyPixels(const pixel* source, int width, int height)
{
	if (!source || width <= 0 || height <= 0)
		return nullptr;
	std::size_t count = std::size_t(width) * std::size_t(height);
	auto* copy = static_cast<pixel*>(std::malloc(count * sizeof(pixel)));
	if (copy)
		std::memcpy(copy, source, count * sizeof(pixel));
	return copy;
}

} // namespace

Thumbnail::Thumbnail(int id, int date, const pixel* source, int width, int height)
    : id(id), date(date), width(width), height(height), pixels(CopyPixels(source, width, height))
{
}

Thumbnail::Thumbnail(const Thumbnail& other)
    : id(other.id), date(other.date), width(other.width), height(other.height),
      pixels(CopyPixels(other.pixels, other.width, other.height))
{
}

Thumbnail& Thumbnail::operator=(const Thumbnail& other)
{
	if (this != &other)
	{
		pixel* copy = CopyPixels(other.pixels, other.width, other.height);
		std::free(pixels);
		pixels = copy;
		id = other.id;
		date = other.date;
		width = other.width;
		height = other.height;
	}
	return *this;
}

Thumbnail::~Thumbnail()
{
	std::free(pixels);
}

void Thumbnail::Resize(int maxWidth, int maxHeight)
{
	if (maxWidth == -1 && maxHeight == -1)
		return;
	// Nothing to scale, and the factors below would divide by the empty side.
	if (!pixels || width <= 0 || height <= 0)
		return;

	float scaleY = maxHeight < height ? float(maxHeight) / float(height) : 1.0f;
	// A missing width bound borrows the height's factor. With maxHeight -1, scaleY is a
	// meaningless negative number until it is replaced below.
	float scaleX = maxWidth == -1 ? scaleY : maxWidth < width ? float(maxWidth) / float(width) : 1.0f;
	if (maxHeight == -1)
		scaleY = scaleX;
	if (scaleX >= 1.0f && scaleY >= 1.0f)
		return;

	// One factor for both sides keeps the proportions: 200 x 100 bounded by 50 x 50 gives 0.25 and
	// 0.5, hence 50 x 25.
	float scale = std::min(scaleX, scaleY);
	// A bound of 0 (or a very thin picture) would round a side down to nothing.
	int newWidth = std::max(1, int(float(width) * scale));
	int newHeight = std::max(1, int(float(height) * scale));
	pixel* resized = Graphics::ResampleImage(pixels, width, height, newWidth, newHeight);
	std::free(pixels);
	pixels = resized;
	width = newWidth;
	height = newHeight;
}
