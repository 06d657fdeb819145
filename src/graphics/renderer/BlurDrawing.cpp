// Blurred particles: the diamond of one particle, and runs of them.
//
// Blurs of particles side by side along a row in one colour, a liquid's commonest look, are
// drawn together. For each row of the diamond, every offset between a particle and a pixel
// is one blend over a span of pixels, and a pixel takes its blends by increasing offset, which
// is the particles' order; a particle's flat pixel comes just before its own blends. These are
// the very steps one particle after another would give each pixel, in the same order, but
// worked a block of four pixels at a time with all of a block's steps in registers. Short
// runs are cheaper one particle at a time.

#include "graphics/renderer/PixelRows.h"
#include "graphics/renderer/Renderer.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr int FRAME_WIDTH = Graphics::WIDTH;
}

// The blur diamond of radius 3, each pixel blended once or twice by its distance d from the
// centre: 30 where d <= 1, then 20 where 1 <= d <= 3, then 10 where d = 2.
void Renderer::DrawBlur(int nx, int ny, int r, int g, int b)
{
#if QUARZEL_PIXEL_ROWS
	// Away from the surface's edges each row of the diamond goes four pixels at a time, in
	// blocks on 16-byte boundaries: the next particle along reads back exactly the blocks
	// this one stored, which the processor can hand over without waiting for the cache. Every
	// pixel still sees its own blends in their order.
	constexpr int W = FRAME_WIDTH;
	const long long first = static_cast<long long>(ny - 3) * W + nx - 6;
	const long long end = static_cast<long long>(ny + 3) * W + nx - 3 + 12;
	if (nx >= 3 && nx + 3 < W && first >= 0 && end <= static_cast<long long>(W) * Graphics::HEIGHT)
	{
		// [row dy + 3][misalignment of the row's leftmost pixel][block]
		using Tables = std::array<std::array<std::array<pixelrows::BlendLanes, 3>, 4>, 7>;
		static const Tables tables = [] {
			Tables made;
			for (int dy = -3; dy <= 3; dy++)
				for (int m = 0; m < 4; m++)
					for (int block = 0; block < 3; block++)
					{
						short alpha1[4], mask1[4], alpha2[4], mask2[4];
						for (int lane = 0; lane < 4; lane++)
						{
							int dx = 4 * block + lane - m - 3, d = std::abs(dx) + std::abs(dy);
							bool inside = d <= 3;
							bool twice = inside && (d == 1 || d == 2);
							alpha1[lane] = static_cast<short>(!inside ? 0 : d <= 1 ? 30 : 20);
							mask1[lane] = static_cast<short>(inside ? -1 : 0);
							alpha2[lane] = static_cast<short>(!twice ? 0 : d == 1 ? 20 : 10);
							mask2[lane] = static_cast<short>(twice ? -1 : 0);
						}
						pixelrows::BlendLanes& lanes = made[dy + 3][m][block];
						for (int pair = 0; pair < 2; pair++)
						{
							int l = 2 * pair, h = l + 1;
							lanes.alpha1[pair] = pixelrows::AlphaLanes(alpha1[l], alpha1[h]);
							lanes.mask1[pair] = pixelrows::AlphaLanes(mask1[l], mask1[h]);
							lanes.alpha2[pair] = pixelrows::AlphaLanes(alpha2[l], alpha2[h]);
							lanes.mask2[pair] = pixelrows::AlphaLanes(mask2[l], mask2[h]);
						}
						lanes.any = mask1[0] || mask1[1] || mask1[2] || mask1[3];
						lanes.second = mask2[0] || mask2[1] || mask2[2] || mask2[3];
					}
			return made;
		}();
		__m128i colour = pixelrows::ColourLanes(r, g, b);
		for (int dy = -3; dy <= 3; dy++)
		{
			pixel* left = frame + (ny + dy) * W + nx - 3;
			int m = static_cast<int>((reinterpret_cast<std::uintptr_t>(left) / sizeof(pixel)) & 3);
			pixel* start = left - m;
			const auto& blocks = tables[dy + 3][m];
			for (int block = 0; block < 3; block++)
				if (blocks[block].any)
					pixelrows::BlendFour(start + 4 * block, colour, blocks[block]);
		}
		return;
	}
#endif
	Canvas target = Target();
	for (int dx = -3; dx <= 3; dx++)
		for (int dy = -3; dy <= 3; dy++)
		{
			int d = std::abs(dx) + std::abs(dy);
			if (d <= 1)
				target.BlendPixel(nx + dx, ny + dy, r, g, b, 30);
			if (d >= 1 && d <= 3)
				target.BlendPixel(nx + dx, ny + dy, r, g, b, 20);
			if (d == 2)
				target.BlendPixel(nx + dx, ny + dy, r, g, b, 10);
		}
}

void Renderer::FlushQueued()
{
	if (pendingBlobs.count)
		DrawBlobRun();
	BlurRun& run = pendingBlurs;
	const int count = run.count;
	if (!count)
		return;
	run.count = 0;
#if QUARZEL_PIXEL_ROWS
	constexpr int SHORTEST_RUN = 4;
	if (count >= SHORTEST_RUN)
	{
		DrawBlurRun(run.x0, run.y, count, run.r, run.g, run.b, run.flat);
		return;
	}
#endif
	for (int k = 0; k < count; k++)
	{
		if (run.flat)
			frame[run.y * FRAME_WIDTH + run.x0 + k] = PixRGB(run.r, run.g, run.b);
		DrawBlur(run.x0 + k, run.y, run.r, run.g, run.b);
	}
}

#if QUARZEL_PIXEL_ROWS
namespace
{

// One step a pixel takes in a row of the diamond, from the particle `offset` pixels to its
// right (left when negative): blend 0 (alpha 30), 1 (20) or 2 (10), or 3, the particle's
// own flat pixel.
struct BlurStep
{
	int offset;
	int blend;
};

constexpr int FLAT_STEP = 3;

// The steps of the diamond's row |dy| = 0..3 in the order a pixel takes them; the flat pixel
// step counts only for particles drawn with one.
struct BlurRowSteps
{
	int reach; // how far the row reaches left and right of its particle
	int count;
	int flatStep; // index of the flat pixel step, or -1
	BlurStep steps[12];
};

constexpr std::array<BlurRowSteps, 4> MakeBlurRows()
{
	std::array<BlurRowSteps, 4> rows{};
	for (int dy = 0; dy <= 3; dy++)
	{
		BlurRowSteps& row = rows[dy];
		row.reach = 3 - dy;
		row.flatStep = -1;
		for (int offset = -row.reach; offset <= row.reach; offset++)
		{
			int d = (offset < 0 ? -offset : offset) + dy;
			if (d == 0)
			{
				row.flatStep = row.count;
				row.steps[row.count++] = {offset, FLAT_STEP};
			}
			if (d <= 1)
				row.steps[row.count++] = {offset, 0};
			if (d >= 1)
				row.steps[row.count++] = {offset, 1};
			if (d == 2)
				row.steps[row.count++] = {offset, 2};
		}
	}
	return rows;
}

constexpr std::array<BlurRowSteps, 4> BLUR_ROWS = MakeBlurRows();

// The pixels of a block as two pixel pairs of lanes.
struct BlockLanes
{
	__m128i low, high;
};

// The four steps of a run's colour (blends 0-2 and the flat pixel), each also for one pixel of
// a pixel pair alone: the other pixel's lanes keep their value, top byte included, with a keep
// of 256 and no product.
struct RunSteps
{
	pixelrows::BlendStep whole[4];
	pixelrows::BlendStep first[4], second[4]; // the pair's first pixel alone, its second alone
};

RunSteps MakeRunSteps(__m128i colour)
{
	RunSteps made = {{pixelrows::MakeBlendStep(colour, 30), pixelrows::MakeBlendStep(colour, 20),
						 pixelrows::MakeBlendStep(colour, 10), pixelrows::MakeStoreStep(colour)},
		{}, {}};
	const __m128i firstPixel = _mm_setr_epi32(-1, -1, 0, 0), keepAll = _mm_set1_epi16(256);
	for (int k = 0; k < 4; k++)
	{
		const pixelrows::BlendStep& step = made.whole[k];
		auto only = [&](__m128i pixel) {
			return pixelrows::BlendStep{
				_mm_or_si128(_mm_and_si128(pixel, step.keep), _mm_andnot_si128(pixel, keepAll)),
				_mm_and_si128(pixel, step.product)};
		};
		made.first[k] = only(firstPixel);
		made.second[k] = only(_mm_xor_si128(firstPixel, _mm_set1_epi32(-1)));
	}
	return made;
}

// Step K of row DY on a block that lies wholly inside every step's span.
template <int DY, int K>
inline void FullStep(BlockLanes& block, const pixelrows::BlendStep (&steps)[4])
{
	const pixelrows::BlendStep& step = steps[BLUR_ROWS[DY].steps[K].blend];
	block.low = pixelrows::ApplyBlendStep(block.low, step);
	block.high = pixelrows::ApplyBlendStep(block.high, step);
}

// Step K of row DY near the run's ends: a pixel at q takes it only from a particle there is,
// x0 <= q + offset <= x1. `left` holds q - x0 and `right` x1 - q for each lane, and the block's
// pixels are x..x+3. A step that reaches a particle from all four pixels or from none is the
// full step or nothing; only the others need the lanes' masks.
template <int DY, int K>
inline void EdgeStep(BlockLanes& block, const BlockLanes& left, const BlockLanes& right,
	const pixelrows::BlendStep (&steps)[4], int x, int x0, int x1)
{
	constexpr BlurStep shape = BLUR_ROWS[DY].steps[K];
	if (x + 3 + shape.offset < x0 || x + shape.offset > x1)
		return;
	if (x + shape.offset >= x0 && x + 3 + shape.offset <= x1)
	{
		FullStep<DY, K>(block, steps);
		return;
	}
	const __m128i leftLimit = _mm_set1_epi16(-shape.offset - 1), rightLimit = _mm_set1_epi16(shape.offset - 1);
	const pixelrows::BlendStep& step = steps[shape.blend];
	__m128i insideLow = _mm_and_si128(_mm_cmpgt_epi16(left.low, leftLimit), _mm_cmpgt_epi16(right.low, rightLimit));
	__m128i insideHigh =
		_mm_and_si128(_mm_cmpgt_epi16(left.high, leftLimit), _mm_cmpgt_epi16(right.high, rightLimit));
	block.low = pixelrows::ApplyBlendStepWhere(block.low, step, insideLow);
	block.high = pixelrows::ApplyBlendStepWhere(block.high, step, insideHigh);
}

// Whether step K is drawn at all: the flat pixel only for a run with flat pixels.
template <int DY, int K, bool FLAT>
constexpr bool StepDrawn()
{
	return FLAT || BLUR_ROWS[DY].steps[K].blend != FLAT_STEP;
}

// Step K of row DY on the block at x where x - x0 is A and x1 - x is E, both known at compile
// time: each pixel pair takes the step whole, for one of its pixels or not at all, by which of
// its pixels reach a particle of the run.
template <int DY, int K, int A, int E>
inline void KnownEdgeStep(BlockLanes& block, const RunSteps& steps)
{
	constexpr int OFFSET = BLUR_ROWS[DY].steps[K].offset, BLEND = BLUR_ROWS[DY].steps[K].blend;
	constexpr auto reaches = [](int lane) { return A + lane + OFFSET >= 0 && E - lane - OFFSET >= 0; };
	auto apply = [&]<bool FIRST, bool SECOND>(__m128i& pair) {
		if constexpr (FIRST && SECOND)
			pair = pixelrows::ApplyBlendStep(pair, steps.whole[BLEND]);
		else if constexpr (FIRST)
			pair = pixelrows::ApplyBlendStep(pair, steps.first[BLEND]);
		else if constexpr (SECOND)
			pair = pixelrows::ApplyBlendStep(pair, steps.second[BLEND]);
	};
	apply.template operator()<reaches(0), reaches(1)>(block.low);
	apply.template operator()<reaches(2), reaches(3)>(block.high);
}

template <int DY, bool FLAT, int A, int E>
inline void KnownEdgeBlock(BlockLanes& block, const RunSteps& steps)
{
	[&]<int... K>(std::integer_sequence<int, K...>) {
		((StepDrawn<DY, K, FLAT>() ? KnownEdgeStep<DY, K, A, E>(block, steps) : void()), ...);
	}(std::make_integer_sequence<int, BLUR_ROWS[DY].count>{});
}

// The blocks at a run's ends: the first blocks of a run whose row starts on the frame lie at
// x - x0 = 4b - reach, and the last ones at x1 - x = -reach .. 2 + reach; each is one of these
// few shapes when the run is long enough for the block to reach only one end (FAR stands for
// the other). Returns false for any other block.
constexpr int FAR = 1000;

template <int DY, bool FLAT>
bool DrawKnownEdgeBlock(BlockLanes& block, const RunSteps& steps, int fromStart, int toEnd)
{
	constexpr int REACH = BLUR_ROWS[DY].reach;
	if (toEnd >= 3 + REACH)
	{
		if (fromStart == -REACH)
			return KnownEdgeBlock<DY, FLAT, -REACH, FAR>(block, steps), true;
		if constexpr (4 - REACH < REACH)
			if (fromStart == 4 - REACH)
				return KnownEdgeBlock<DY, FLAT, 4 - REACH, FAR>(block, steps), true;
		return false;
	}
	if (fromStart < REACH)
		return false;
	return [&]<int... E>(std::integer_sequence<int, E...>) {
		return ((toEnd == E - REACH ? (KnownEdgeBlock<DY, FLAT, FAR, E - REACH>(block, steps), true) : false) || ...);
	}(std::make_integer_sequence<int, 3 + 2 * REACH>{});
}

// The steps of row DY (|dy| of the diamond) for the run covering x0..x1, on the row's pixels
// from `line`, four at a time. Every step is spelled out at compile time, so each block is one
// straight sequence without branches of its own.
template <int DY, bool FLAT>
void BlurRow(pixel* line, int x0, int x1, const RunSteps& runSteps)
{
	const pixelrows::BlendStep(&steps)[4] = runSteps.whole;
	constexpr BlurRowSteps row = BLUR_ROWS[DY];
	// Flat pixels over a whole block replace what the steps before them made.
	constexpr int FIRST_INNER_STEP = FLAT && row.flatStep >= 0 ? row.flatStep : 0;
	const __m128i zero = _mm_setzero_si128();
	for (int x = std::max(0, x0 - row.reach); x <= x1 + row.reach; x += 4)
	{
		pixel* at = line + x;
		__m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
		BlockLanes block = {_mm_unpacklo_epi8(old, zero), _mm_unpackhi_epi8(old, zero)};
		if (x - row.reach >= x0 && x + 3 + row.reach <= x1)
		{
			[&]<int... K>(std::integer_sequence<int, K...>) {
				((K >= FIRST_INNER_STEP && StepDrawn<DY, K, FLAT>() ? FullStep<DY, K>(block, steps) : void()), ...);
			}(std::make_integer_sequence<int, row.count>{});
		}
		else if (!DrawKnownEdgeBlock<DY, FLAT>(block, runSteps, x - x0, x1 - x))
		{
			// Each lane's pixel number within the block, 0 to 3.
			const __m128i lowPixels = _mm_setr_epi16(0, 0, 0, 0, 1, 1, 1, 1);
			const __m128i highPixels = _mm_setr_epi16(2, 2, 2, 2, 3, 3, 3, 3);
			const __m128i fromLeft = _mm_set1_epi16(static_cast<short>(x - x0));
			const __m128i fromRight = _mm_set1_epi16(static_cast<short>(x1 - x));
			BlockLanes left = {_mm_add_epi16(fromLeft, lowPixels), _mm_add_epi16(fromLeft, highPixels)};
			BlockLanes right = {_mm_sub_epi16(fromRight, lowPixels), _mm_sub_epi16(fromRight, highPixels)};
			[&]<int... K>(std::integer_sequence<int, K...>) {
				((StepDrawn<DY, K, FLAT>() ? EdgeStep<DY, K>(block, left, right, steps, x, x0, x1) : void()), ...);
			}(std::make_integer_sequence<int, row.count>{});
		}
		_mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_packus_epi16(block.low, block.high));
	}
}

template <bool FLAT>
void BlurRowOf(int dy, pixel* line, int x0, int x1, const RunSteps& steps)
{
	switch (dy < 0 ? -dy : dy)
	{
	case 0:
		BlurRow<0, FLAT>(line, x0, x1, steps);
		break;
	case 1:
		BlurRow<1, FLAT>(line, x0, x1, steps);
		break;
	case 2:
		BlurRow<2, FLAT>(line, x0, x1, steps);
		break;
	default:
		BlurRow<3, FLAT>(line, x0, x1, steps);
		break;
	}
}

} // namespace

void Renderer::DrawBlurRun(int x0, int y, int count, int r, int g, int b, bool flat)
{
	// A block starting at the last pixel a row reaches still ends inside the frame's row.
	static_assert(XRES - 1 + 3 + 3 < FRAME_WIDTH);
	const int x1 = x0 + count - 1;
	const __m128i colour = pixelrows::ColourLanes(r, g, b);
	const RunSteps steps = MakeRunSteps(colour);
	for (int dy = -3; dy <= 3; dy++)
	{
		const int line = y + dy;
		if (line < 0 || line >= Graphics::HEIGHT)
			continue;
		pixel* pixels = frame + line * FRAME_WIDTH;
		if (flat)
			BlurRowOf<true>(dy, pixels, x0, x1, steps);
		else
			BlurRowOf<false>(dy, pixels, x0, x1, steps);
	}
}
#endif

