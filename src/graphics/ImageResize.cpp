// Graphics::ResampleImage: shrinking or enlarging a picture through three resamplers, one per
// colour channel, that share one set of contributor lists.

#include "graphics/Graphics.h"
#include "graphics/ImageResampler.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

namespace
{

constexpr float BYTE_TO_UNIT = 0.003921569f; // 1 / 255
constexpr const char* RESIZE_FILTER = "lanczos12";
constexpr float RESIZE_FILTER_SCALE = 0.75f; // narrower than the filter: a slightly sharper result

// The result comes from calloc, so early returns must free it rather than delete it.
struct FreeDeleter
{
	void operator()(pixel* block) const { std::free(block); }
};

} // namespace

// Splits each source row into three channels, feeds them to their resamplers and packs finished
// rows back into pixels. Null means a bad argument, a failed allocation or a resampler failure;
// otherwise the caller owns the block and releases it with free.
pixel* Graphics::ResampleImage(const pixel* source, int srcW, int srcH, int dstW, int dstH)
{
	if (!source || srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0)
		return nullptr;

	// The first resampler owns the lists the other two borrow. Array elements are destroyed last
	// to first, so the owner goes last.
	std::unique_ptr<ImageResampler> resamplers[3];
	for (int k = 0; k < 3; k++)
	{
		ResampleContributorLists* xLists = k ? resamplers[0]->xContributors : nullptr;
		ResampleContributorLists* yLists = k ? resamplers[0]->yContributors : nullptr;
		resamplers[k].reset(new (std::nothrow) ImageResampler(srcW, srcH, dstW, dstH, ImageResampler::BOUNDARY_CLAMP,
		                                                      0.0f, 1.0f, RESIZE_FILTER, xLists, yLists,
		                                                      RESIZE_FILTER_SCALE, RESIZE_FILTER_SCALE, 0.0f, 0.0f));
		// Tested inside the loop, since the next round reads the first resampler's lists.
		if (!resamplers[k] || resamplers[k]->status != ImageResampler::STATUS_OKAY)
			return nullptr;
	}

	std::unique_ptr<float[]> rows[3];
	for (auto& row : rows)
	{
		row.reset(new (std::nothrow) float[std::size_t(srcW)]);
		if (!row)
			return nullptr;
	}
	std::unique_ptr<pixel, FreeDeleter> result(
	    static_cast<pixel*>(std::calloc(std::size_t(dstW) * std::size_t(dstH), sizeof(pixel))));
	if (!result)
		return nullptr;

	int destY = 0;
	for (int y = 0; y < srcH; y++)
	{
		const pixel* in = source + std::size_t(y) * std::size_t(srcW);
		for (int k = 0; k < 3; k++)
		{
			for (int x = 0; x < srcW; x++)
				rows[k][x] = float((in[x] >> (8 * k)) & 0xFF) * BYTE_TO_UNIT;
			if (!resamplers[k]->FeedRow(rows[k].get()))
			{
				std::printf("Out of memory!\n");
				return nullptr;
			}
		}

		// One source row can finish none or several destination rows. Taking them now releases
		// cached rows before the next feed.
		while (destY < dstH)
		{
			const float* out[3];
			for (int k = 0; k < 3; k++)
				out[k] = resamplers[k]->TakeRow();
			if (!out[0] || !out[1] || !out[2])
				break;
			pixel* destination = result.get() + std::size_t(destY) * std::size_t(dstW);
			for (int x = 0; x < dstW; x++)
			{
				pixel value = 0;
				for (int k = 0; k < 3; k++)
				{
					// Adding 0.5 rounds to the nearest value: 0.5 becomes 127.5 + 0.5 = 128.
					int byte = int(out[k][x] * 255.0f + 0.5f);
					byte = byte < 0 ? 0 : byte > 255 ? 255 : byte;
					value |= pixel(byte) << (8 * k);
				}
				destination[x] = value;
			}
			destY++;
		}
	}
	return result.release();
}
