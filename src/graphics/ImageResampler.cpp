// The streaming separable resampler: contributor lists, the boundary rules, the choice of
// pass order and the row cache.

#include "graphics/ImageResampler.h"

#include "graphics/ResampleFilters.h"

#include <cmath>
#include <cstdint>
#include <new>

namespace
{

// Contributions name their source sample in 16 bits and count up to 65,535 per list.
constexpr int MAX_SOURCE_SIZE = 65536;
constexpr int MAX_WINDOW = 65535;

// Borrowed lists must have been built for this axis: one list per destination sample, every
// index inside the source.
bool ListsFit(const ResampleContributorLists& lists, int srcSize, int dstSize)
{
	if (lists.size != dstSize)
		return false;
	for (int i = 0; i < dstSize; i++)
		for (int k = 0; k < lists[i].count; k++)
			if (lists[i].contributions[k].index >= srcSize)
				return false;
	return true;
}

// Elements start at zero, which the row counters rely on. A count of 0 still gets one element, and
// a negative count gives null like a failed allocation.
template <typename T> std::unique_ptr<T[]> TryAllocate(long long count)
{
	if (count < 0)
		return nullptr;
	return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<std::size_t>(count > 0 ? count : 1)]());
}

} // namespace

// Summed in 64 bits: 65,536 lists of 65,535 contributions would already overflow a 32-bit int.
long long ResampleContributorLists::Total() const
{
	long long total = 0;
	for (int i = 0; i < size; i++)
		total += lists[i].count;
	return total;
}

int ImageResampler::BoundaryIndex(int j, int n, int boundary)
{
	if (j >= 0 && j < n)
		return j;
	switch (boundary)
	{
	case BOUNDARY_WRAP:
		if (j < 0)
		{
			// With n = 4, -1 reads sample 3, -4 reads 0 and -5 reads 3.
			int rest = (-j) % n;
			return rest == 0 ? 0 : n - rest;
		}
		return j % n;
	case BOUNDARY_REFLECT:
		// Not symmetric: -1 reads sample 1, but n reads sample n - 1.
		if (j < 0)
			return -j > n - 1 ? n - 1 : -j;
		// With n = 4, indices 4 and 5 read samples 3 and 2. Index 8 would give -1 and is held at
		// 0, since the reflection happens once and does not bounce back.
		return 2 * n - j - 1 < 0 ? 0 : 2 * n - j - 1;
	default:
		return j < 0 ? 0 : n - 1;
	}
}

// Measures each window first, then fills the lists with filter values divided by their total. The
// caller owns the result and must delete it.
ResampleContributorLists* ImageResampler::BuildContributorLists(int n, int m, int boundary, float (*f)(float),
                                                                float support, float filterScale, float offset)
{
	// The scale test is a negated comparison so that NaN is refused too.
	if (n <= 0 || m <= 0 || n > MAX_SOURCE_SIZE || !f || !(filterScale > 0.0f) || !std::isfinite(filterScale) ||
	    !std::isfinite(support) || !std::isfinite(offset))
		return nullptr;

	float scale = float(m) / float(n);
	float inverseScale = 1.0f / scale;
	bool shrinking = scale < 1.0f;
	// When shrinking, the kernel widens to cover more source samples: 100 to 50 with support 12
	// and filter scale 0.75 gives 2 * 12 * 0.75 = 18 samples to each side.
	float halfWidth = shrinking ? inverseScale * support * filterScale : support * filterScale;

	// The windows first, to size the shared block and to refuse what the 16-bit counts and
	// indices cannot hold before anything is allocated.
	auto left = TryAllocate<int>(m);
	auto right = TryAllocate<int>(m);
	if (!left || !right)
		return nullptr;
	long long blockSize = 0;
	for (int i = 0; i < m; i++)
	{
		// Samples are centred at half positions: when halving with no offset, destination 0 maps
		// to 0.5, midway between source samples 0 and 1.
		float centre = (float(i) + 0.5f) * inverseScale - 0.5f + offset;
		double low = std::floor(double(centre - halfWidth)), high = std::ceil(double(centre + halfWidth));
		// The range tests run on doubles, before the conversions to int that could overflow.
		if (!std::isfinite(low) || !std::isfinite(high) || high - low + 1 > MAX_WINDOW || low < -1e9 || high > 1e9)
			return nullptr;
		left[i] = int(low);
		right[i] = int(high);
		blockSize += right[i] - left[i] + 1;
	}

	auto* result = new (std::nothrow) ResampleContributorLists;
	if (!result)
		return nullptr;
	std::unique_ptr<ResampleContributorLists> lists(result);
	lists->size = m;
	lists->lists = TryAllocate<ResampleContributorList>(m);
	lists->block = TryAllocate<ResampleContribution>(blockSize);
	if (!lists->lists || !lists->block)
		return nullptr;

	// The distance in the filter's own units. It undoes the widening in halfWidth, so the window's
	// edge lands on the filter's support: 18 * 0.5 / 0.75 = 12.
	auto argument = [&](float centre, int j)
	{ return shrinking ? (centre - float(j)) * scale / filterScale : (centre - float(j)) / filterScale; };

	ResampleContribution* next = lists->block.get();
	for (int i = 0; i < m; i++)
	{
		float centre = (float(i) + 0.5f) * inverseScale - 0.5f + offset;
		float total = 0.0f;
		for (int j = left[i]; j <= right[i]; j++)
			total += f(argument(centre, j));

		ResampleContributorList& list = lists->lists[i];
		list.count = 0;
		list.contributions = next;
		int largest = -1;
		// A window whose weights cancel out cannot be normalised; it yields nothing.
		if (total != 0.0f)
			for (int j = left[i]; j <= right[i]; j++)
			{
				float weight = f(argument(centre, j)) / total;
				if (weight == 0.0f)
					continue;
				ResampleContribution& c = list.contributions[list.count];
				// The boundary rule can send several j to the same sample, so one list may name an
				// index more than once.
				c.index = uint16_t(BoundaryIndex(j, n, boundary));
				c.weight = weight;
				if (largest < 0 || weight > list.contributions[largest].weight)
					largest = list.count;
				list.count++;
			}
		// One empty list fails the whole build. TakeRow depends on this: its first contribution is
		// what overwrites the previous row's values in the accumulator.
		if (list.count == 0)
			return nullptr;

		float sum = 0.0f;
		for (int k = 0; k < list.count; k++)
			sum += list.contributions[k].weight;
		// Rounding can leave the sum slightly off 1, which would shift the level of flat areas.
		// The largest weight takes the difference because it changes least in proportion.
		if (sum != 1.0f)
			list.contributions[largest].weight += 1.0f - sum;
		// Lists are packed without gaps. Skipped zero weights only leave room unused at the end of
		// the block.
		next += list.count;
	}
	return lists.release();
}

ImageResampler::ImageResampler(int srcW, int srcH, int dstW, int dstH, int boundary, float sampleLow, float sampleHigh,
                               const char* filterName, ResampleContributorLists* xLists,
                               ResampleContributorLists* yLists, float xScale, float yScale, float xOffset,
                               float yOffset)
    : sourceWidth(srcW), sourceHeight(srcH), destWidth(dstW), destHeight(dstH), boundary(boundary),
      sampleLow(sampleLow), sampleHigh(sampleHigh)
{
	const ResampleFilter* filter = FindResampleFilter(filterName ? filterName : "lanczos4");
	if (!filter)
	{
		status = STATUS_BAD_FILTER_NAME;
		return;
	}
	if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0)
	{
		status = STATUS_OUT_OF_MEMORY;
		return;
	}

	destRow = TryAllocate<float>(dstW);
	if (!destRow)
	{
		status = STATUS_OUT_OF_MEMORY;
		return;
	}

	if (xLists)
	{
		xContributors = xLists;
		borrowsX = true;
	}
	else
		xContributors = BuildContributorLists(srcW, dstW, boundary, filter->function, filter->support, xScale, xOffset);
	if (yLists)
	{
		yContributors = yLists;
		borrowsY = true;
	}
	else
		yContributors = BuildContributorLists(srcH, dstH, boundary, filter->function, filter->support, yScale, yOffset);
	if (!xContributors || !yContributors || !ListsFit(*xContributors, srcW, dstW) ||
	    !ListsFit(*yContributors, srcH, dstH))
	{
		status = STATUS_OUT_OF_MEMORY;
		return;
	}

	rowUses = TryAllocate<int>(srcH);
	rowPresent = TryAllocate<unsigned char>(srcH);
	rowSlot = TryAllocate<int>(srcH);
	rowCache.reset(new (std::nothrow) CachedRow[MAX_CACHED_ROWS]);
	if (!rowUses || !rowPresent || !rowSlot || !rowCache)
	{
		status = STATUS_OUT_OF_MEMORY;
		return;
	}
	// Counts contributions, not destination rows: a source row named twice in one list counts
	// twice, matching TakeRow's decrement for each contribution.
	for (int i = 0; i < dstH; i++)
	{
		const ResampleContributorList& list = (*yContributors)[i];
		for (int k = 0; k < list.count; k++)
			rowUses[list.contributions[k].index]++;
	}
	for (int s = 0; s < srcH; s++)
		rowSlot[s] = -1;

	// Multiplications of each order: vertical on source-wide rows then horizontal on every
	// destination row, against horizontal on every source row then vertical on
	// destination-wide rows.
	long long mx = xContributors->Total(), my = yContributors->Total();
	// Vertical multiplications weigh 4/3. With equal totals M, 100x100 to 50x50 costs about 183M
	// with the horizontal pass last and 167M with it first, so rows are narrowed before caching.
	// On a tie the narrower cached row wins.
	long long horizontalLast = 4 * my * srcW / 3 + mx * dstH;
	long long horizontalFirst = 4 * my * dstW / 3 + mx * srcH;
	if (horizontalLast < horizontalFirst || (horizontalLast == horizontalFirst && srcW < dstW))
	{
		delayX = true;
		intermediateWidth = srcW;
		intermediateRow = TryAllocate<float>(srcW);
		if (!intermediateRow)
			status = STATUS_OUT_OF_MEMORY;
	}
	else
		intermediateWidth = dstW;
}

ImageResampler::~ImageResampler()
{
	// Borrowed lists stay with their owner, which must keep them alive for as long as this
	// resampler is fed or read.
	if (!borrowsX)
		delete xContributors;
	if (!borrowsY)
		delete yContributors;
}

void ImageResampler::ResampleRowX(float* out, const float* in) const
{
	for (int x = 0; x < destWidth; x++)
	{
		const ResampleContributorList& list = (*xContributors)[x];
		float sum = 0.0f;
		for (int k = 0; k < list.count; k++)
			sum += list.contributions[k].weight * in[list.contributions[k].index];
		out[x] = sum;
	}
}

bool ImageResampler::FeedRow(const float* row)
{
	if (!rowUses || !rowCache)
		return false; // construction failed
	if (rowsFed >= sourceHeight)
		return false;
	// No list names this row, so it is accepted without taking a slot.
	if (rowUses[rowsFed] == 0)
	{
		rowsFed++;
		return true;
	}

	// Every slot below firstFreeSlot is taken, so the search finds the lowest free one.
	int slot = firstFreeSlot;
	while (slot < slotsUsed && rowCache[slot].sourceRow != -1)
		slot++;
	if (slot == MAX_CACHED_ROWS)
	{
		status = STATUS_SCAN_BUFFER_FULL;
		return false;
	}

	CachedRow& cached = rowCache[slot];
	if (!cached.buffer)
	{
		cached.buffer = TryAllocate<float>(intermediateWidth);
		if (!cached.buffer)
		{
			status = STATUS_OUT_OF_MEMORY;
			return false;
		}
	}
	if (slot == slotsUsed)
		slotsUsed++;
	rowPresent[rowsFed] = 1;
	cached.sourceRow = rowsFed;
	rowSlot[rowsFed] = slot;
	firstFreeSlot = slot + 1;

	// Either way the cache gets its own data, so the caller may reuse its row buffer at once.
	if (delayX)
		for (int x = 0; x < intermediateWidth; x++)
			cached.buffer[x] = row[x];
	else
		ResampleRowX(cached.buffer.get(), row);
	rowsFed++;
	return true;
}

const float* ImageResampler::TakeRow()
{
	if (!yContributors || !rowUses || rowsTaken >= destHeight)
		return nullptr;
	const ResampleContributorList& list = (*yContributors)[rowsTaken];
	// Checked before anything is changed, so a null return leaves the counters as they were and
	// the call can be repeated after the next FeedRow.
	for (int k = 0; k < list.count; k++)
		if (!rowPresent[list.contributions[k].index])
			return nullptr;

	float* accumulator = delayX ? intermediateRow.get() : destRow.get();
	for (int k = 0; k < list.count; k++)
	{
		int source = list.contributions[k].index;
		float weight = list.contributions[k].weight;
		CachedRow& cached = rowCache[rowSlot[source]];
		const float* in = cached.buffer.get();
		if (k == 0)
			for (int x = 0; x < intermediateWidth; x++)
				accumulator[x] = weight * in[x];
		else
			for (int x = 0; x < intermediateWidth; x++)
				accumulator[x] += weight * in[x];

		// After its last use the row's slot goes back to FeedRow, buffer included. Lowering
		// firstFreeSlot keeps its rule: freeing slot 2 while it stands at 5 makes it 2.
		if (--rowUses[source] == 0)
		{
			rowPresent[source] = 0;
			int slot = rowSlot[source];
			rowSlot[source] = -1;
			cached.sourceRow = -1;
			if (slot < firstFreeSlot)
				firstFreeSlot = slot;
		}
	}

	if (delayX)
		ResampleRowX(destRow.get(), intermediateRow.get());
	// Filters with negative lobes, such as the Lanczos ones, can overshoot the range of the input.
	if (sampleHigh > sampleLow)
		for (int x = 0; x < destWidth; x++)
		{
			if (destRow[x] < sampleLow)
				destRow[x] = sampleLow;
			else if (destRow[x] > sampleHigh)
				destRow[x] = sampleHigh;
		}
	rowsTaken++;
	return destRow.get();
}
