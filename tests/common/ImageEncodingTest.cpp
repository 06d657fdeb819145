/*
 * Encodes pixel arrays as PNG and PPM and compares the result with what was put in. PNG files go
 * through a reader built here on zlib, which takes them apart chunk by chunk and hands back size,
 * pixels and chunk names, so the writer is not judged by its own code. PPM has no compression and
 * is compared byte by byte. Sizes of zero or less and null pixels must give no file.
 */
#include "common/ImageEncoding.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <zlib.h>

namespace {

// PNG stores integers with the high byte first: 00 00 01 02 reads as 258. Shifting single bytes
// works on any host byte order and alignment.
uint32_t ReadBigEndian32(const uint8_t* p)
{
	return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

struct DecodedPng
{
	int width = 0, height = 0;
	std::vector<uint32_t> pixels;
	// Kept in file order, so that a test can check the order of the chunks as well as their
	// presence.
	std::vector<std::string> chunkNames;
};

// An independent reader for exactly the kind of file the writer produces: it checks the
// signature, every chunk's CRC and the header fields, inflates the data and undoes the filter.
// With four channels the pixels come back as 0xAARRGGBB.
DecodedPng DecodeRgbPng(const std::vector<uint8_t>& file, int channels = 3)
{
	DecodedPng result;
	const uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
	EXPECT_GE(file.size(), 8u);
	EXPECT_EQ(std::memcmp(file.data(), signature, 8), 0);
	std::vector<uint8_t> compressed;
	size_t at = 8;
	// A chunk takes 12 bytes besides its data, four each for length, name and CRC, so an IEND
	// without data is still read.
	while (at + 12 <= file.size())
	{
		uint32_t length = ReadBigEndian32(&file[at]);
		std::string name(reinterpret_cast<const char*>(&file[at + 4]), 4);
		EXPECT_LE(at + 12 + length, file.size());
		const uint8_t* data = &file[at + 8];
		// The CRC covers the name and the data but not the length field, hence the start at 4 and
		// the 4 added to the length.
		uint32_t crc = uint32_t(crc32(0, &file[at + 4], 4 + length));
		EXPECT_EQ(crc, ReadBigEndian32(data + length)) << name;
		result.chunkNames.push_back(name);
		if (name == "IHDR")
		{
			result.width = int(ReadBigEndian32(data));
			result.height = int(ReadBigEndian32(data + 4));
			EXPECT_EQ(data[8], 8);  // bit depth
			EXPECT_EQ(data[9], channels == 4 ? 6 : 2); // RGB, or RGB with alpha
			EXPECT_EQ(data[12], 0); // no interlace
		}
		// The image data may be split over several IDAT chunks; only joined do they form one zlib
		// stream.
		if (name == "IDAT")
			compressed.insert(compressed.end(), data, data + length);
		at += 12 + length;
	}
	EXPECT_EQ(at, file.size());

	// Each row has a filter byte ahead of its pixels: 17 pixels of three channels take 52 bytes.
	size_t stride = size_t(result.width) * channels + 1;
	std::vector<uint8_t> raw(stride * result.height);
	uLongf rawLength = uLongf(raw.size());
	EXPECT_EQ(uncompress(raw.data(), &rawLength, compressed.data(), uLong(compressed.size())), Z_OK);
	EXPECT_EQ(rawLength, raw.size());

	std::vector<uint8_t> previous(stride, 0);
	for (int y = 0; y < result.height; ++y)
	{
		uint8_t* row = &raw[stride * y];
		EXPECT_EQ(row[0], 2) << "row " << y << " is not Up-filtered";
		// The Up filter stores the difference from the byte above modulo 256, so the sum is cut to
		// a byte: 250 stored below 10 gives 4. The row above the first counts as zeros.
		for (size_t i = 1; i < stride; ++i)
			row[i] = uint8_t(row[i] + previous[i]);
		for (int x = 0; x < result.width; ++x)
		{
			const uint8_t* pixel = row + 1 + channels * x;
			uint32_t alpha = channels == 4 ? uint32_t(pixel[3]) << 24 : 0;
			result.pixels.push_back(alpha | uint32_t(pixel[0]) << 16 | uint32_t(pixel[1]) << 8 | pixel[2]);
		}
		// The row was restored in place, and the next one needs these restored values, not the
		// filtered ones.
		previous.assign(row, row + stride);
	}
	return result;
}

} // namespace

TEST(EncodePng, RoundTripsThroughAnIndependentDecoder)
{
	struct Size
	{
		int width, height;
	};
	for (Size size : {Size{1, 1}, Size{2, 1}, Size{1, 3}, Size{17, 9}, Size{612, 384}})
	{
		std::vector<uint32_t> pixels(size_t(size.width) * size.height);
		uint32_t seed = 12345;
		for (uint32_t& pixel : pixels)
		{
			seed = seed * 1103515245 + 12345;
			// The top byte is cleared because the three-channel reader returns 0 there and whole
			// pixels are compared.
			pixel = (seed >> 8) & 0xFFFFFF;
		}
		auto file = EncodePng(size.width, size.height, pixels.data());
		ASSERT_TRUE(file.has_value());
		DecodedPng decoded = DecodeRgbPng(*file);
		EXPECT_EQ(decoded.width, size.width);
		EXPECT_EQ(decoded.height, size.height);
		EXPECT_EQ(decoded.pixels, pixels) << size.width << "x" << size.height;
		EXPECT_EQ(decoded.chunkNames, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
	}
}

TEST(EncodePngWithAlpha, KeepsEveryChannelOfEveryPixel)
{
	// Alpha varies against the other channels, so that a channel taken from the wrong byte or
	// filtered against the wrong neighbour shows.
	const int width = 7, height = 5;
	std::vector<uint32_t> pixels(width * height);
	uint32_t seed = 99;
	for (uint32_t& pixel : pixels)
	{
		seed = seed * 1103515245 + 12345;
		pixel = seed ^ (seed << 7);
	}
	// This pixel would lose its colour if the channels were multiplied by alpha.
	pixels[0] = 0x00FFFFFF; // transparent white
	pixels[1] = 0xFF000000; // opaque black
	auto file = EncodePngWithAlpha(width, height, pixels.data());
	ASSERT_TRUE(file.has_value());
	DecodedPng decoded = DecodeRgbPng(*file, 4);
	EXPECT_EQ(decoded.width, width);
	EXPECT_EQ(decoded.height, height);
	EXPECT_EQ(decoded.pixels, pixels);
	EXPECT_FALSE(EncodePngWithAlpha(0, 3, pixels.data()).has_value());
}

TEST(EncodePng, IgnoresTheTopByteAndRefusesEmptyImages)
{
	uint32_t pixel = 0xFF102030;
	auto file = EncodePng(1, 1, &pixel);
	ASSERT_TRUE(file.has_value());
	EXPECT_EQ(DecodeRgbPng(*file).pixels, std::vector<uint32_t>{0x102030});
	EXPECT_FALSE(EncodePng(0, 5, &pixel).has_value());
	EXPECT_FALSE(EncodePng(5, -1, &pixel).has_value());
}

TEST(EncodePpm, HeaderThenRowsOfRgb)
{
	uint32_t pixel = 0x00ABCDEF;
	std::vector<uint8_t> expected = {'P', '6', '\n', '1', ' ', '1', '\n', '2', '5', '5', '\n', 0xAB, 0xCD, 0xEF};
	EXPECT_EQ(EncodePpm(1, 1, &pixel), expected);

	uint32_t two[2] = {0x010203, 0x040506};
	std::vector<uint8_t> file = EncodePpm(1, 2, two).value();
	// "P6\n", "1 2\n" and "255\n" take 3 + 4 + 4 = 11 bytes, so the pixels begin at offset 11.
	std::string header(file.begin(), file.begin() + 11);
	EXPECT_EQ(header, "P6\n1 2\n255\n");
	EXPECT_EQ(std::vector<uint8_t>(file.begin() + 11, file.end()), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST(EncodePpm, RefusesWhatEncodePngRefuses)
{
	uint32_t pixel = 0x00ABCDEF;
	// In the last case both sides are the smallest int; their 64-bit product is positive, so a
	// check of the product alone would let it through.
	const struct
	{
		int width, height;
		const uint32_t* pixels;
	} refused[] = {{-1, 1, &pixel}, {1, -5, &pixel}, {0, 1, &pixel}, {1, 0, &pixel}, {1, 1, nullptr},
		{-2147483647 - 1, -2147483647 - 1, &pixel}};
	for (const auto& c : refused)
	{
		EXPECT_FALSE(EncodePpm(c.width, c.height, c.pixels).has_value()) << c.width << " x " << c.height;
		EXPECT_FALSE(EncodePng(c.width, c.height, c.pixels).has_value()) << c.width << " x " << c.height;
	}
}
