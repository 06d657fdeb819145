// Runs of blobs: particles one pixel apart along a row, each blob its own pixel and a halo.
//
// One blob after another along a row gives each pixel a fixed sequence of steps. A pixel of
// the rows above and below takes the corner blend of the particle to its left, the side blend
// of the one over or under it and the corner blend of the one to its right, in that order. A
// pixel of the run's own row is stored by its particle and then takes the side blend of the
// particle to its right (the blend from the left came before the store); the two pixels
// beside the run take one side blend each. Drawn row by row, four pixels at a time, these are
// exactly the blends the particles would make one after another, with no pixel read and
// written more than once per row. Short runs are cheaper one particle at a time.

#include "graphics/renderer/PixelRows.h"
#include "graphics/renderer/Renderer.h"

#include <cstdint>

namespace
{

constexpr int FRAME_WIDTH = Graphics::WIDTH;

#if QUARZEL_PIXEL_ROWS
constexpr short SIDE_ALPHA = 223, CORNER_ALPHA = 112;

// The rows of a run of `count` blobs whose first particle's pixel is `own`, its colours
// readable three past the last. Every pixel from one left of the run to four right of it
// on the rows above and below, and three right of it on its own row, lies on the frame.
void BlendBlobRows(pixel* own, int count, const pixel* colours)
{
	static_assert(XRES + 3 < FRAME_WIDTH);
	// The side and corner blend steps of particle k at entry k + 2, one pixel's lanes per
	// entry; the entries of no particle (two before the run, five after it) keep every lane,
	// the top byte's too, with a keep of 256 and no product.
	constexpr int ENTRIES = XRES + 8;
	alignas(16) std::uint64_t sideKeep[ENTRIES], sideProduct[ENTRIES], cornerKeep[ENTRIES], cornerProduct[ENTRIES];
	constexpr std::uint64_t KEEP_ALL = 0x0100010001000100ULL;
	auto none = [&](int e) {
		sideKeep[e] = cornerKeep[e] = KEEP_ALL;
		sideProduct[e] = cornerProduct[e] = 0;
	};
	none(0);
	none(1);
	const __m128i zero = _mm_setzero_si128();
	const __m128i side = _mm_set1_epi16(SIDE_ALPHA), corner = _mm_set1_epi16(CORNER_ALPHA);
	constexpr short SIDE_KEEP = 255 - SIDE_ALPHA, CORNER_KEEP = 255 - CORNER_ALPHA;
	const __m128i sideKeeps = _mm_setr_epi16(SIDE_KEEP, SIDE_KEEP, SIDE_KEEP, 0, SIDE_KEEP, SIDE_KEEP, SIDE_KEEP, 0);
	const __m128i cornerKeeps =
		_mm_setr_epi16(CORNER_KEEP, CORNER_KEEP, CORNER_KEEP, 0, CORNER_KEEP, CORNER_KEEP, CORNER_KEEP, 0);
	auto at = [](std::uint64_t* entries, int e) { return reinterpret_cast<__m128i*>(entries + e); };
	for (int k = 0; k < count; k += 2)
	{
		const __m128i lanes = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(colours + k)), zero);
		_mm_storeu_si128(at(sideKeep, k + 2), sideKeeps);
		_mm_storeu_si128(at(sideProduct, k + 2), _mm_mullo_epi16(lanes, side));
		_mm_storeu_si128(at(cornerKeep, k + 2), cornerKeeps);
		_mm_storeu_si128(at(cornerProduct, k + 2), _mm_mullo_epi16(lanes, corner));
	}
	for (int e = count + 2; e < count + 7; e++)
		none(e);
	auto step = [&](std::uint64_t* keeps, std::uint64_t* products, int e) {
		return pixelrows::BlendStep{_mm_loadu_si128(at(keeps, e)), _mm_loadu_si128(at(products, e))};
	};

	// The rows above and below, pixel j one left of the run's pixel j - 1: the corner of
	// particle j - 2, the side of j - 1, the corner of j.
	pixel* const above = own - FRAME_WIDTH - 1;
	pixel* const below = own + FRAME_WIDTH - 1;
	for (int j = 0; j <= count + 1; j += 4)
	{
		const pixelrows::BlendStep left[2] = {step(cornerKeep, cornerProduct, j), step(cornerKeep, cornerProduct, j + 2)};
		const pixelrows::BlendStep middle[2] = {step(sideKeep, sideProduct, j + 1), step(sideKeep, sideProduct, j + 3)};
		const pixelrows::BlendStep right = step(cornerKeep, cornerProduct, j + 4);
		for (pixel* row : {above + j, below + j})
		{
			const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
			__m128i low = _mm_unpacklo_epi8(old, zero), high = _mm_unpackhi_epi8(old, zero);
			low = pixelrows::ApplyBlendStep(pixelrows::ApplyBlendStep(low, left[0]), middle[0]);
			low = pixelrows::ApplyBlendStep(low, left[1]);
			high = pixelrows::ApplyBlendStep(pixelrows::ApplyBlendStep(high, left[1]), middle[1]);
			high = pixelrows::ApplyBlendStep(high, right);
			_mm_storeu_si128(reinterpret_cast<__m128i*>(row), _mm_packus_epi16(low, high));
		}
	}

	// The run's own row: particle p's colour, then the side of particle p + 1. The last block
	// may write up to three pixels past the run, which are put back (the first of them with
	// the side blend of the last particle); the pixel left of the run takes the first's.
	pixel* const past = own + count;
	const pixel leftOld = own[-1], pastOld[3] = {past[0], past[1], past[2]};
	for (int p = 0; p < count; p += 4)
	{
		const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + p));
		const __m128i low = pixelrows::ApplyBlendStep(_mm_unpacklo_epi8(four, zero), step(sideKeep, sideProduct, p + 3));
		const __m128i high =
			pixelrows::ApplyBlendStep(_mm_unpackhi_epi8(four, zero), step(sideKeep, sideProduct, p + 5));
		_mm_storeu_si128(reinterpret_cast<__m128i*>(own + p), _mm_packus_epi16(low, high));
	}
	const pixel first = colours[0], last = colours[count - 1];
	own[-1] = BlendedPixel(leftOld, PixR(first), PixG(first), PixB(first), SIDE_ALPHA);
	past[0] = BlendedPixel(pastOld[0], PixR(last), PixG(last), PixB(last), SIDE_ALPHA);
	past[1] = pastOld[1];
	past[2] = pastOld[2];
}
#endif

} // namespace

void Renderer::DrawBlobRun()
{
	BlobRun& run = pendingBlobs;
	const int count = run.count;
	run.count = 0;
#if QUARZEL_PIXEL_ROWS
	constexpr int SHORTEST_RUN = 4;
	if (count >= SHORTEST_RUN)
	{
		BlendBlobRows(frame + run.y * FRAME_WIDTH + run.x0, count, run.colours);
		return;
	}
#endif
	for (int k = 0; k < count; k++)
	{
		const pixel colour = run.colours[k];
		DrawBlob(run.x0 + k, run.y, PixR(colour), PixG(colour), PixB(colour));
	}
}
