// The QZi decoder: pictures that decode, and every way a downloaded one can be wrong.

#include "QziImage.h"

#include "graphics/Graphics.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// The result of one decoder run. The buffer is released with free rather than delete, and both
// sizes start at -1 so that a test can tell whether the decoder stored anything in them.
struct Decoded
{
	std::unique_ptr<pixel, decltype(&std::free)> pixels{nullptr, &std::free};
	int width = -1;
	int height = -1;
	std::string output; // what the decoder printed
};

// Captures standard output only around the decoder call. The capture must end before the next one
// begins, since gtest allows a single stdout capturer at a time.
Decoded Decode(const std::string& data)
{
	Decoded result;
	testing::internal::CaptureStdout();
	result.pixels.reset(Graphics::DecodeThumbnailImage(data.data(), int(data.size()), &result.width, &result.height));
	result.output = testing::internal::GetCapturedStdout();
	return result;
}

} // namespace

TEST(ThumbnailImage, TwoByOneDecodesToItsTwoPixels)
{
	Decoded image = Decode(QziImage(2, 1, QziPlanes({0x102030, 0xA0B0C0})));
	// ASSERT rather than EXPECT: the lines below dereference the buffer, so a null one has to end
	// the test here.
	ASSERT_NE(image.pixels, nullptr) << image.output;
	EXPECT_EQ(image.width, 2);
	EXPECT_EQ(image.height, 1);
	EXPECT_EQ(image.pixels.get()[0], 0x102030u);
	EXPECT_EQ(image.pixels.get()[1], 0xA0B0C0u);
	EXPECT_EQ(image.output, "");
}

TEST(ThumbnailImage, PlanesAreRowMajorFromTheTopLeft)
{
	// The three channels hold 0..5, 10..15 and 20..25. No value occurs twice, so swapped planes,
	// swapped rows or a transposed picture would all show.
	std::vector<uint32_t> pixels;
	for (int i = 0; i < 3 * 2; i++)
		pixels.push_back(PixRGB(i, 10 + i, 20 + i));
	Decoded image = Decode(QziImage(3, 2, QziPlanes(pixels), '\x7F'));
	ASSERT_NE(image.pixels, nullptr) << image.output;
	for (int i = 0; i < 6; i++)
		EXPECT_EQ(image.pixels.get()[i], pixels[i]) << i;
}

TEST(ThumbnailImage, BadInputGivesNullAndSaysWhy)
{
	std::string good = QziImage(2, 1, QziPlanes({1, 2}));
	std::string wrongMagic = good;
	wrongMagic[2] = 'I';
	// 20 x 10 needs 600 plane bytes and gets exactly 300 + 300, so the half-length copy below
	// fails for its cut stream and not for its size.
	std::string longer = QziImage(20, 10, std::string(300, 'a') + std::string(300, 'b'));
	std::string truncated = longer.substr(0, longer.size() / 2);
	std::string notBzip2 = QziHeader(2, 1) + "this is not bzip2 data";

	struct Case
	{
		const char* what;
		std::string data;
		// The expected text also pins the order of the checks: 15 bytes of 'Q' have a wrong magic
		// too, but the length is reported first. The planes need 3 * width * height bytes: 2 x 2
		// makes 12, one more than the 11 given, while 2 x 1 makes 6, which 7 bytes overrun.
		std::string output;
	} cases[] = {
	    {"15 bytes", std::string(15, 'Q'), "Image empty\n"},
	    {"16 bytes, wrong magic", "QZj" + std::string(13, '\0'), "Image header invalid\n"},
	    {"wrong magic", wrongMagic, "Image header invalid\n"},
	    {"fewer bytes than the planes", QziImage(2, 2, std::string(11, 'x')),
	     "Result buffer size mismatch, 11 != 12\n"},
	    {"more bytes than the planes", QziImage(2, 1, std::string(7, 'x')), "Decompression failure, -8\n"},
	    {"not a bzip2 stream", notBzip2, "Decompression failure, -5\n"},
	    {"stream cut short", truncated, "Decompression failure, -7\n"},
	    {"no width", QziImage(0, 5, ""), "Image size invalid, 0 x 5\n"},
	    {"no height", QziImage(5, 0, ""), "Image size invalid, 5 x 0\n"},
	    // Three planes of this size overflow the counts the planes are measured in.
	    {"planes too large", QziImage(65535, 65535, "abc"), "Image size invalid, 65535 x 65535\n"},
	};
	for (const Case& c : cases)
	{
		Decoded image = Decode(c.data);
		EXPECT_EQ(image.pixels, nullptr) << c.what;
		EXPECT_EQ(image.output, c.output) << c.what;
		EXPECT_EQ(image.width, -1) << c.what; // the sizes are only stored on success
	}
}

TEST(ThumbnailImage, ReportsWhatBzip2sBufferCallWouldForEveryCut)
{
	// The decoder unpacks in steps instead of into one buffer of the promised size; the codes
	// must not change by that.
	std::vector<uint32_t> pixels;
	for (int i = 0; i < 64; i++)
		pixels.push_back(PixRGB(i * 3, 255 - i, i * i));
	std::string image = QziImage(8, 8, QziPlanes(pixels));
	// Starts at 16 because anything shorter is refused as empty before bzip2 sees it. The last cut
	// is the whole image, so the success branch is reached as well.
	for (std::size_t cut = 16; cut <= image.size(); cut++)
	{
		std::string data = image.substr(0, cut);
		std::string planes(3 * 64, '\0');
		// Set anew for every cut: the call takes the buffer's capacity here and overwrites it with
		// the number of bytes unpacked.
		unsigned int length = static_cast<unsigned int>(planes.size());
		// The stream starts after the eight header bytes, hence the offset and the shorter length.
		int code = BZ2_bzBuffToBuffDecompress(planes.data(), &length, data.data() + 8,
		                                      static_cast<unsigned int>(data.size() - 8), 0, 0);
		Decoded decoded = Decode(data);
		if (code == BZ_OK)
			EXPECT_NE(decoded.pixels, nullptr) << cut;
		else
			EXPECT_EQ(decoded.output, "Decompression failure, " + std::to_string(code) + "\n") << cut;
	}
}

TEST(ThumbnailImage, AHugeHeaderOverATinyStreamIsRefusedByWhatTheStreamHolds)
{
	// 20,000 x 20,000 would be 1.2 GB of planes; the decoder finds the stream short without
	// reserving them first.
	Decoded image = Decode(QziImage(20000, 20000, std::string(100, 'x')));
	EXPECT_EQ(image.pixels, nullptr);
	EXPECT_EQ(image.output, "Result buffer size mismatch, 100 != 1200000000\n");
}

TEST(ThumbnailImage, AStreamLargerThanTheFirstBufferIsUnpackedWhole)
{
	std::vector<uint32_t> pixels;
	// Red and green together hold the low 16 bits of i, and 60,000 pixels stay below 65,536. Every
	// pixel is therefore distinct, and one that landed in the wrong place cannot match by chance.
	for (int i = 0; i < 300 * 200; i++)
		pixels.push_back(PixRGB(i & 0xFF, (i >> 8) & 0xFF, (i * 7) & 0xFF));
	Decoded image = Decode(QziImage(300, 200, QziPlanes(pixels)));
	ASSERT_NE(image.pixels, nullptr) << image.output;
	EXPECT_EQ(image.pixels.get()[0], pixels[0]);
	// Index 59,817 lies in the last row (199 * 300 + 117), near the end of the 180,000 plane
	// bytes' three runs.
	EXPECT_EQ(image.pixels.get()[299 * 200 + 17], pixels[299 * 200 + 17]);
	EXPECT_EQ(image.pixels.get()[300 * 200 - 1], pixels[300 * 200 - 1]);
}
