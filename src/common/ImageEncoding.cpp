#include "common/ImageEncoding.h"

#include "common/Crc32.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <zlib.h>

namespace {

// One chunk of a PNG file under construction.
struct PngChunk
{
	uint32_t length;
	char name[4];
	std::vector<uint8_t> data; // length bytes, zero-filled

	PngChunk(const std::string& chunkName, uint32_t dataLength) : length(dataLength), data(dataLength)
	{
		if (chunkName.size() != 4)
			throw std::invalid_argument("Invalid chunk name");
		std::memcpy(name, chunkName.data(), 4);
	}
};

void PutBigEndian32(std::vector<uint8_t>& out, uint32_t value)
{
	out.push_back(uint8_t(value >> 24));
	out.push_back(uint8_t(value >> 16));
	out.push_back(uint8_t(value >> 8));
	out.push_back(uint8_t(value));
}

void AppendChunk(std::vector<uint8_t>& out, const PngChunk& chunk)
{
	PutBigEndian32(out, chunk.length);
	size_t crcStart = out.size();
	out.insert(out.end(), chunk.name, chunk.name + 4);
	out.insert(out.end(), chunk.data.begin(), chunk.data.end());
	PutBigEndian32(out, Crc32(out.data() + crcStart, int(out.size() - crcStart)));
}

// Each row is its filter byte 2 ("Up") followed by red, green and blue (and alpha with four
// channels), each minus the byte above it; the row above the first counts as zero.
std::vector<uint8_t> UpFilteredRows(int width, int height, const uint32_t* pixels, int channels)
{
	// Red, green, blue, alpha sit at these bit positions of a pixel.
	static const int shifts[4] = {16, 8, 0, 24};
	size_t stride = size_t(width) * channels + 1;
	std::vector<uint8_t> raw(stride * size_t(height));
	for (int y = 0; y < height; ++y)
	{
		uint8_t* row = raw.data() + stride * y;
		row[0] = 2;
		for (int x = 0; x < width; ++x)
		{
			uint32_t here = pixels[size_t(y) * width + x];
			uint32_t above = y > 0 ? pixels[size_t(y - 1) * width + x] : 0;
			for (int channel = 0; channel < channels; ++channel)
			{
				int shift = shifts[channel];
				row[1 + x * channels + channel] = uint8_t(((here >> shift) & 0xFF) - ((above >> shift) & 0xFF));
			}
		}
	}
	return raw;
}

// Level 9 with a small window and little memory: the files are small and speed matters less.
std::optional<std::vector<uint8_t>> Deflate(const std::vector<uint8_t>& raw)
{
	z_stream stream{};
	if (deflateInit2(&stream, 9, Z_DEFLATED, 10, 1, Z_DEFAULT_STRATEGY) != Z_OK)
		return std::nullopt;
	// The bound zlib gives for these settings always holds the whole stream, so the single
	// call below finishes even for tiny images.
	std::vector<uint8_t> compressed(deflateBound(&stream, uLong(raw.size())));
	stream.next_in = const_cast<Bytef*>(raw.data());
	stream.avail_in = uInt(raw.size());
	stream.next_out = compressed.data();
	stream.avail_out = uInt(compressed.size());
	int status = deflate(&stream, Z_FINISH);
	size_t written = compressed.size() - stream.avail_out;
	deflateEnd(&stream);
	if (status != Z_STREAM_END)
		return std::nullopt;
	compressed.resize(written);
	return compressed;
}

// colourType 2 is RGB, 6 RGB with alpha.
std::optional<std::vector<uint8_t>> EncodePngFile(int width, int height, const uint32_t* pixels, uint8_t colourType)
{
	if (width <= 0 || height <= 0 || !pixels)
		return std::nullopt;
	auto compressed = Deflate(UpFilteredRows(width, height, pixels, colourType == 6 ? 4 : 3));
	if (!compressed)
		return std::nullopt;

	PngChunk header("IHDR", 13);
	header.data[0] = uint8_t(uint32_t(width) >> 24);
	header.data[1] = uint8_t(uint32_t(width) >> 16);
	header.data[2] = uint8_t(uint32_t(width) >> 8);
	header.data[3] = uint8_t(width);
	header.data[4] = uint8_t(uint32_t(height) >> 24);
	header.data[5] = uint8_t(uint32_t(height) >> 16);
	header.data[6] = uint8_t(uint32_t(height) >> 8);
	header.data[7] = uint8_t(height);
	header.data[8] = 8; // bit depth
	header.data[9] = colourType;
	header.data[10] = 0; // compression
	header.data[11] = 0; // filter method
	header.data[12] = 0; // no interlace

	PngChunk data("IDAT", uint32_t(compressed->size()));
	data.data = std::move(*compressed);
	PngChunk end("IEND", 0);

	std::vector<uint8_t> file = {137, 80, 78, 71, 13, 10, 26, 10};
	AppendChunk(file, header);
	AppendChunk(file, data);
	AppendChunk(file, end);
	return file;
}

} // namespace

std::optional<std::vector<uint8_t>> EncodePng(int width, int height, const uint32_t* pixels)
{
	return EncodePngFile(width, height, pixels, 2);
}

std::optional<std::vector<uint8_t>> EncodePngWithAlpha(int width, int height, const uint32_t* pixels)
{
	return EncodePngFile(width, height, pixels, 6);
}

std::optional<std::vector<uint8_t>> EncodePpm(int width, int height, const uint32_t* pixels)
{
	if (width <= 0 || height <= 0 || !pixels)
		return std::nullopt;
	char header[64];
	int headerLength = std::snprintf(header, sizeof(header), "P6\n%d %d\n255\n", width, height);
	std::vector<uint8_t> file(header, header + headerLength);
	file.reserve(file.size() + size_t(width) * height * 3);
	for (size_t i = 0, count = size_t(width) * height; i < count; ++i)
	{
		file.push_back(uint8_t(pixels[i] >> 16));
		file.push_back(uint8_t(pixels[i] >> 8));
		file.push_back(uint8_t(pixels[i]));
	}
	return file;
}
