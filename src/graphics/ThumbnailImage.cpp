// Graphics::DecodeThumbnailImage: the QZi pictures of the online service. A file is the magic
// "QZi", one byte nobody reads, the width and height as little-endian 16-bit numbers and a
// bzip2 stream of the red, green and blue planes, each width * height bytes from the top left.
//
// The images come from the network, so nothing of the header is trusted: the stream is
// unpacked into a buffer that grows with what it actually yields (never more than the header
// promises), and the pixels are only allocated once the planes are known to be complete.

#include "graphics/Graphics.h"

#include <bzlib.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace
{

constexpr int HEADER_LENGTH = 8;
constexpr int MINIMUM_LENGTH = 16;
constexpr std::size_t FIRST_OUTPUT_SIZE = 1 << 16;

// Unpacks a whole bzip2 stream of at most limit bytes into out, with the result codes of
// BZ2_bzBuffToBuffDecompress (BZ_OK, BZ_OUTBUFF_FULL past the limit, BZ_UNEXPECTED_EOF for a
// stream that stops short, the data and memory errors), but memory in step with the output.
int UnpackBounded(const char* source, unsigned int sourceLength, std::size_t limit, std::vector<char>& out)
{
	bz_stream stream{};
	int result = BZ2_bzDecompressInit(&stream, 0, 0);
	if (result != BZ_OK)
		return result;
	stream.next_in = const_cast<char*>(source);
	stream.avail_in = sourceLength;

	std::size_t produced = 0;
	try
	{
		out.resize(limit < FIRST_OUTPUT_SIZE ? limit : FIRST_OUTPUT_SIZE);
	}
	catch (const std::bad_alloc&)
	{
		BZ2_bzDecompressEnd(&stream);
		return BZ_MEM_ERROR;
	}
	// The library wants somewhere to write even when nothing may be written.
	char spare;
	stream.next_out = out.empty() ? &spare : out.data();
	stream.avail_out = static_cast<unsigned int>(out.size());

	for (;;)
	{
		result = BZ2_bzDecompress(&stream);
		produced = out.size() - stream.avail_out;
		if (result == BZ_STREAM_END)
		{
			result = BZ_OK;
			break;
		}
		if (result != BZ_OK)
			break;
		if (stream.avail_out > 0)
		{
			result = BZ_UNEXPECTED_EOF; // the input ran out inside the stream
			break;
		}
		if (out.size() >= limit)
		{
			result = BZ_OUTBUFF_FULL;
			break;
		}
		std::size_t grown = out.size() * 2 < limit ? out.size() * 2 : limit;
		try
		{
			out.resize(grown);
		}
		catch (const std::bad_alloc&)
		{
			result = BZ_MEM_ERROR;
			break;
		}
		stream.next_out = out.data() + produced;
		stream.avail_out = static_cast<unsigned int>(out.size() - produced);
	}
	BZ2_bzDecompressEnd(&stream);
	out.resize(produced);
	return result;
}

} // namespace

pixel* Graphics::DecodeThumbnailImage(const char* data, int size, int* width, int* height)
{
	if (!data || size < MINIMUM_LENGTH)
	{
		std::printf("Image empty\n");
		return nullptr;
	}
	if (data[0] != 'Q' || data[1] != 'Z' || data[2] != 'i')
	{
		std::printf("Image header invalid\n");
		return nullptr;
	}

	auto byte = [data](int i) { return static_cast<unsigned char>(data[i]); };
	int w = byte(4) | byte(5) << 8;
	int h = byte(6) | byte(7) << 8;
	// Three planes of up to 65,535 by 65,535 bytes do not fit the int that the planes' size
	// is reported in (nor bzip2's output counter); an empty picture is no picture either.
	std::size_t planeSize = std::size_t(w) * std::size_t(h);
	if (planeSize == 0 || planeSize * 3 > std::size_t(INT_MAX))
	{
		std::printf("Image size invalid, %d x %d\n", w, h);
		return nullptr;
	}
	std::size_t expected = planeSize * 3;

	std::vector<char> planes;
	int result = UnpackBounded(data + HEADER_LENGTH, static_cast<unsigned int>(size - HEADER_LENGTH), expected, planes);
	if (result != BZ_OK)
	{
		std::printf("Decompression failure, %d\n", result);
		return nullptr;
	}
	if (planes.size() != expected)
	{
		std::printf("Result buffer size mismatch, %d != %d\n", int(planes.size()), int(expected));
		return nullptr;
	}

	auto* pixels = static_cast<pixel*>(std::calloc(planeSize, sizeof(pixel)));
	if (!pixels)
	{
		std::printf("Out of memory!\n");
		return nullptr;
	}
	const auto* red = reinterpret_cast<const unsigned char*>(planes.data());
	const unsigned char* green = red + planeSize;
	const unsigned char* blue = green + planeSize;
	for (std::size_t i = 0; i < planeSize; i++)
		pixels[i] = pixel(red[i]) << 16 | pixel(green[i]) << 8 | pixel(blue[i]);
	if (width)
		*width = w;
	if (height)
		*height = h;
	return pixels;
}
