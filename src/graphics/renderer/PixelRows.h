#pragma once
// Four-pixel-at-a-time forms of the additive and blending rules for the renderer's heaviest
// loops, the fire spots, the blur diamonds (one at a time and in rows) and the blob halo. They give exactly the results of
// AddedPixel and BlendedPixel (graphics/Pixel.h) within the limits stated at each, and exist
// only because those loops run millions of times per frame. Without SSE2 the callers use the
// plain rules.

#include "graphics/Pixel.h"

#if defined(__SSE2__)
#define QUARZEL_PIXEL_ROWS 1
#include <emmintrin.h>

namespace pixelrows
{

// The channels of a colour as 16-bit lanes for two pixels: (b, g, r, 0, b, g, r, 0).
inline __m128i ColourLanes(int r, int g, int b)
{
	return _mm_setr_epi16(static_cast<short>(b), static_cast<short>(g), static_cast<short>(r), 0,
		static_cast<short>(b), static_cast<short>(g), static_cast<short>(r), 0);
}

// The same lanes from a pixel's three channels (its top byte must be 0).
inline __m128i PixelLanes(pixel colour)
{
	const __m128i lanes = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(colour)), _mm_setzero_si128());
	return _mm_unpacklo_epi64(lanes, lanes);
}

// Two alphas as lanes: (a0 x 4, a1 x 4).
inline __m128i AlphaLanes(int a0, int a1)
{
	return _mm_setr_epi16(static_cast<short>(a0), static_cast<short>(a0), static_cast<short>(a0),
		static_cast<short>(a0), static_cast<short>(a1), static_cast<short>(a1), static_cast<short>(a1),
		static_cast<short>(a1));
}

// AddedPixel on four pixels, given each pixel pair's colour times alpha as lanes. Exact for
// colours 0..255 and alphas 0..257: the product then fits 16 bits, and a saturating add
// stands in for the cap at 65535.
// AddedPixel on a pixel pair held as lanes (0..255 each), for callers that keep a block in
// registers across several additions; the top byte's lane decays instead of clearing, so
// the caller clears it once at the end.
inline __m128i AddStep(__m128i pair, __m128i product)
{
	pair = _mm_sub_epi16(_mm_slli_epi16(pair, 8), pair); // old * 255
	return _mm_srli_epi16(_mm_adds_epu16(pair, product), 8);
}

inline void AddFour(pixel* at, __m128i productLow, __m128i productHigh)
{
	const __m128i zero = _mm_setzero_si128();
	__m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
	__m128i low = AddStep(_mm_unpacklo_epi8(old, zero), productLow);
	__m128i high = AddStep(_mm_unpackhi_epi8(old, zero), productHigh);
	__m128i result = _mm_packus_epi16(low, high);
	// The rule builds its result from the three channels: the top byte is always 0.
	result = _mm_and_si128(result, _mm_set1_epi32(0x00FFFFFF));
	_mm_storeu_si128(reinterpret_cast<__m128i*>(at), result);
}

// BlendedPixel of colour lanes on the pixel pair lanes `old`, each lane with its own alpha
// (0..254, as 255 would store rather than blend); lanes where `active` is 0 must have alpha 0
// and keep their value. Written as (old * 256 - old * active + (colour - old) * alpha) >> 8:
// for an active lane that is the blending rule, for another exactly old. The true value of
// the sum lies in 0..65535, so 16-bit lanes that wrap on the way still end on it.
inline __m128i BlendPair(__m128i old, __m128i colour, __m128i alpha, __m128i active)
{
	__m128i product = _mm_mullo_epi16(_mm_sub_epi16(colour, old), alpha);
	__m128i base = _mm_sub_epi16(_mm_slli_epi16(old, 8), _mm_and_si128(old, active));
	return _mm_srli_epi16(_mm_add_epi16(base, product), 8);
}

// The lanes of four pixels for up to two blends in a row: first with alpha1 where mask1 is
// set, then with alpha2 where mask2 is set (alphas are 0 where their mask is not); each array
// holds the two pixel pairs.
struct BlendLanes
{
	__m128i alpha1[2], mask1[2], alpha2[2], mask2[2];
	bool any;    // some pixel is blended at all
	bool second; // some pixel is blended twice
};

// The blends of `lanes` on the four pixels at `at`. Pixels no mask selects keep their value,
// their top byte included; blended ones lose the top byte, as the rule builds them from the
// three channels.
inline void BlendFour(pixel* at, __m128i colour, const BlendLanes& lanes)
{
	const __m128i zero = _mm_setzero_si128();
	__m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
	__m128i low = _mm_unpacklo_epi8(old, zero);
	__m128i high = _mm_unpackhi_epi8(old, zero);
	low = BlendPair(low, colour, lanes.alpha1[0], lanes.mask1[0]);
	high = BlendPair(high, colour, lanes.alpha1[1], lanes.mask1[1]);
	if (lanes.second)
	{
		low = BlendPair(low, colour, lanes.alpha2[0], lanes.mask2[0]);
		high = BlendPair(high, colour, lanes.alpha2[1], lanes.mask2[1]);
	}
	__m128i result = _mm_packus_epi16(low, high);
	__m128i touched = _mm_packs_epi16(lanes.mask1[0], lanes.mask1[1]);
	result = _mm_or_si128(_mm_and_si128(touched, _mm_and_si128(result, _mm_set1_epi32(0x00FFFFFF))),
		_mm_andnot_si128(touched, old));
	_mm_storeu_si128(reinterpret_cast<__m128i*>(at), result);
}

// One blend of a fixed colour and alpha (0..254) on a pixel pair held as lanes: each channel
// becomes (old * keep + product) >> 8, with keep = 255 - a and product = colour * a the
// blending rule itself. The top byte has keep and product 0, so a blended pixel loses it as
// the rule's result does. The sum never reaches 65536 (at most old * 255 + colour * a with
// a < 256, or colour * 256 for the store step below), so 16-bit lanes hold it exactly.
struct BlendStep
{
	__m128i keep;
	__m128i product;
};

inline BlendStep MakeBlendStep(__m128i colour, int a)
{
	const short k = static_cast<short>(255 - a);
	BlendStep step;
	step.keep = _mm_setr_epi16(k, k, k, 0, k, k, k, 0);
	step.product = _mm_mullo_epi16(colour, _mm_set1_epi16(static_cast<short>(a)));
	return step;
}

// The step that stores the colour, as a flat pixel does: keep 0 and the colour times 256.
inline BlendStep MakeStoreStep(__m128i colour)
{
	BlendStep step;
	step.keep = _mm_setzero_si128();
	step.product = _mm_slli_epi16(colour, 8);
	return step;
}

inline __m128i ApplyBlendStep(__m128i pair, const BlendStep& step)
{
	return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(pair, step.keep), step.product), 8);
}

// The step on the lanes where `inside` is all ones; the others keep their value, top byte
// included.
inline __m128i ApplyBlendStepWhere(__m128i pair, const BlendStep& step, __m128i inside)
{
	__m128i blended = ApplyBlendStep(pair, step);
	return _mm_or_si128(_mm_and_si128(inside, blended), _mm_andnot_si128(inside, pair));
}

// The blob's halo around a pixel: its four side neighbours blended at alpha 223 and its four
// corners at 112, exactly as eight BlendedPixel calls leave them; the pixel itself and the one
// right of the right neighbour keep their values (a keep of 256 and no product in every lane,
// the top byte's too). The halo touches distinct pixels, so their order does not matter. It
// reads and writes x - 1 .. x + 2 of the rows above, at and below the pixel. The products
// depend on the colour alone, so a caller may keep them for many particles of one colour.
struct BlobHaloProducts
{
	__m128i outerLow, outerHigh, own; // rows above and below, pixels 0-1 and 2-3; its own row
};

inline BlobHaloProducts MakeBlobHaloProducts(__m128i colour)
{
	const __m128i zero = _mm_setzero_si128();
	const __m128i side = _mm_mullo_epi16(colour, _mm_set1_epi16(223));
	const __m128i corner = _mm_mullo_epi16(colour, _mm_set1_epi16(112));
	// Rows above and below: corner, side, corner, untouched; its own row: side, itself, side,
	// untouched.
	return {_mm_unpacklo_epi64(corner, side), _mm_unpacklo_epi64(corner, zero), _mm_unpacklo_epi64(side, zero)};
}

inline void BlendBlobHalo(pixel* centre, int width, const BlobHaloProducts& products)
{
	const __m128i zero = _mm_setzero_si128();
	constexpr short SIDE_KEEP = 255 - 223, CORNER_KEEP = 255 - 112, ALL = 256;
	const __m128i outerLowKeep =
		_mm_setr_epi16(CORNER_KEEP, CORNER_KEEP, CORNER_KEEP, 0, SIDE_KEEP, SIDE_KEEP, SIDE_KEEP, 0);
	const __m128i outerHighKeep = _mm_setr_epi16(CORNER_KEEP, CORNER_KEEP, CORNER_KEEP, 0, ALL, ALL, ALL, ALL);
	const __m128i ownKeep = _mm_setr_epi16(SIDE_KEEP, SIDE_KEEP, SIDE_KEEP, 0, ALL, ALL, ALL, ALL);
	auto blendRow = [&](pixel* at, const BlendStep& low, const BlendStep& high) {
		const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
		const __m128i first = ApplyBlendStep(_mm_unpacklo_epi8(old, zero), low);
		const __m128i second = ApplyBlendStep(_mm_unpackhi_epi8(old, zero), high);
		_mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_packus_epi16(first, second));
	};
	const BlendStep outerLow{outerLowKeep, products.outerLow}, outerHigh{outerHighKeep, products.outerHigh};
	const BlendStep own{ownKeep, products.own};
	blendRow(centre - width - 1, outerLow, outerHigh);
	blendRow(centre - 1, own, own);
	blendRow(centre + width - 1, outerLow, outerHigh);
}

} // namespace pixelrows
#endif
