// What the thumbnail worker does per picture: decode a downloaded QZi image, and shrink a
// world-sized picture to fit a save button.
#include "graphics/Graphics.h"
#include "graphics/Thumbnail.h"

#include <benchmark/benchmark.h>
#include <bzlib.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Channels wrap at 256, so x = 300 gives red 44; the picture is the same on every call, which
// keeps runs comparable.
std::vector<pixel> WorldPicture()
{
	std::vector<pixel> pixels(612 * 384);
	for (int y = 0; y < 384; y++)
		for (int x = 0; x < 612; x++)
			pixels[y * 612 + x] = PixRGB(x & 0xFF, y & 0xFF, (x * y) & 0xFF);
	return pixels;
}

} // namespace

static void BM_ResizeWorldPictureToButton(benchmark::State& state)
{
	std::vector<pixel> pixels = WorldPicture();
	for (auto _ : state)
	{
		// Resize changes the thumbnail, so each pass needs a new one from the full picture, and
		// its construction is part of the time.
		Thumbnail thumbnail(0, 0, pixels.data(), 612, 384);
		thumbnail.Resize(152, 96);
		benchmark::DoNotOptimize(thumbnail.pixels);
	}
}
BENCHMARK(BM_ResizeWorldPictureToButton)->Unit(benchmark::kMillisecond);

static void BM_DecodeQziPreview(benchmark::State& state)
{
	std::vector<pixel> pixels = WorldPicture();
	std::string planes;
	// Colours are stored as whole planes, all of bits 16 to 23 first, 705,024 bytes in total.
	for (int shift : {16, 8, 0})
		for (pixel p : pixels)
			planes += char(p >> shift & 0xFF);
	std::string file = "QZi";
	file += '\0';
	// Sizes go low byte first: 612 becomes 100, 2 and 384 becomes 128, 1.
	for (int value : {612 & 0xFF, 612 >> 8, 384 & 0xFF, 384 >> 8})
		file += char(value);
	// Room for bzip2's worst case, input plus 1% plus 600 bytes; length enters as this capacity
	// and returns as the compressed size.
	std::string stream(planes.size() + planes.size() / 100 + 600, '\0');
	unsigned length = unsigned(stream.size());
	BZ2_bzBuffToBuffCompress(stream.data(), &length, planes.data(), unsigned(planes.size()), 9, 0, 0);
	file += stream.substr(0, length);
	for (auto _ : state)
	{
		int width, height;
		pixel* decoded = Graphics::DecodeThumbnailImage(file.data(), int(file.size()), &width, &height);
		benchmark::DoNotOptimize(decoded);
		// The decoded buffer belongs to the caller and is released with free on each pass, or
		// memory would grow with the iterations.
		std::free(decoded);
	}
}
BENCHMARK(BM_DecodeQziPreview)->Unit(benchmark::kMillisecond);
