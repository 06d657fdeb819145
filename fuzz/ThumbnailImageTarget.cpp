// Fuzz target for the QZi decoder and the resizer: the eight header bytes of a QZi picture and
// then its planes uncompressed. The input goes to the decoder as it is (reaching the header
// checks and bzip2's own), then with the planes compressed into a proper stream (reaching the
// size checks and the planes). A picture that decodes is shrunk to fit bounds taken from the
// header's unread fourth byte. The promises: the decoder gives null or a picture of the
// header's size, and a resize keeps at least 1 by 1 and never grows the picture; anything
// else aborts.

#include "graphics/Graphics.h"
#include "graphics/Thumbnail.h"

#include <bzlib.h>
#include <cstdlib>
#include <vector>

namespace
{

// Keeps the resampler's work per input small; the decoder has no such limit.
constexpr int RESIZE_PIXEL_LIMIT = 1 << 16;

void DecodeAndResize(const char* data, int size, unsigned char bounds)
{
	int width = -1, height = -1;
	pixel* pixels = Graphics::DecodeThumbnailImage(data, size, &width, &height);
	if (!pixels)
		return;
	const int headerWidth = static_cast<unsigned char>(data[4]) | static_cast<unsigned char>(data[5]) << 8;
	const int headerHeight = static_cast<unsigned char>(data[6]) | static_cast<unsigned char>(data[7]) << 8;
	if (width != headerWidth || height != headerHeight || width <= 0 || height <= 0)
		std::abort();
	if (static_cast<long long>(width) * height <= RESIZE_PIXEL_LIMIT)
	{
		Thumbnail thumbnail(0, 0, pixels, width, height);
		// Bounds of -1 (none), 0 and a few sizes, for each side.
		const int choices[] = {-1, 0, 1, 2, 7, 30, 100, 1000};
		int maxWidth = choices[bounds & 7], maxHeight = choices[(bounds >> 3) & 7];
		thumbnail.Resize(maxWidth, maxHeight);
		if (thumbnail.width < 1 || thumbnail.height < 1 || thumbnail.width > width || thumbnail.height > height)
			std::abort();
		Thumbnail copy(thumbnail);
		if (thumbnail.pixels && !copy.pixels)
			std::abort();
	}
	std::free(pixels);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size < 8 || size > (1u << 22))
		return 0;
	DecodeAndResize(reinterpret_cast<const char*>(data), int(size), data[3]);

	const unsigned planesLength = unsigned(size - 8);
	std::vector<char> file(8 + planesLength + planesLength / 100 + 600);
	for (int i = 0; i < 8; i++)
		file[i] = char(data[i]);
	char nothing = 0;
	char* planes = planesLength ? reinterpret_cast<char*>(const_cast<uint8_t*>(data + 8)) : &nothing;
	unsigned compressedLength = unsigned(file.size() - 8);
	if (BZ2_bzBuffToBuffCompress(file.data() + 8, &compressedLength, planes, planesLength, 1, 0, 0) != BZ_OK)
		return 0;
	file.resize(8 + compressedLength);
	DecodeAndResize(file.data(), int(file.size()), data[3]);
	return 0;
}
