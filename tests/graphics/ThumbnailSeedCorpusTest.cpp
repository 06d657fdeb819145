// The thumbnail fuzzer's seed corpus (fuzz/corpus/thumbnail-image/) is made here: small QZi
// pictures in the target's form, the eight header bytes and the planes uncompressed. The test
// checks that the committed files are exactly these. To write them anew, from the top of the
// repository (one command line):
//     QUARZEL_WRITE_SEED_CORPUS=fuzz/corpus build/sanitize/tests/graphics/graphics_tests
//         --gtest_filter='ThumbnailSeedCorpus.*'

#include "QziImage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace
{

std::string Gradient(int width, int height)
{
	std::vector<uint32_t> pixels;
	for (int y = 0; y < height; y++)
		for (int x = 0; x < width; x++)
			pixels.push_back(uint32_t((x * 255 / width) << 16 | (y * 255 / height) << 8 | ((x ^ y) & 0xFF)));
	return QziPlanes(pixels);
}

std::string ReadAll(const std::filesystem::path& path)
{
	std::ifstream file(path, std::ios::binary);
	return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST(ThumbnailSeedCorpus, CommittedSeedsAreThesePictures)
{
	// The fourth byte picks the resize bounds: bits 0-2 the width's, bits 3-5 the height's.
	const std::pair<const char*, std::string> seeds[] = {
	    {"two-by-one", QziHeader(2, 1, 0) + QziPlanes({0x102030, 0xA0B0C0})},
	    {"one-pixel", QziHeader(1, 1, '\x12') + QziPlanes({0xFFFFFF})},
	    {"gradient-16x9", QziHeader(16, 9, '\x1B') + Gradient(16, 9)},
	    {"gradient-61x38", QziHeader(61, 38, '\x2D') + Gradient(61, 38)},
	    {"tall-3x40", QziHeader(3, 40, '\x05') + Gradient(3, 40)},
	    {"short-planes", QziHeader(4, 4, '\x09') + std::string(20, 'x')},
	};
	const char* target = std::getenv("QUARZEL_WRITE_SEED_CORPUS");
	std::filesystem::path corpus =
	    (target ? std::filesystem::path(target) : std::filesystem::path(QUARZEL_SOURCE_DIR) / "fuzz/corpus") /
	    "thumbnail-image";
	for (const auto& [name, form] : seeds)
	{
		if (target)
		{
			std::filesystem::create_directories(corpus);
			std::ofstream(corpus / name, std::ios::binary).write(form.data(), std::streamsize(form.size()));
			continue;
		}
		EXPECT_EQ(ReadAll(corpus / name), form) << name << " differs from the picture it is made from";
	}
}

} // namespace
