#pragma once
// A streaming separable resampler of one channel of floats. Source rows go in one at a time
// (FeedRow) and destination rows come out as soon as the rows they need are in (TakeRow); a
// source row is kept only while some destination row still needs it. The horizontal pass runs
// before or after the vertical one, whichever costs fewer multiplications. Several resamplers
// of the same geometry (one per colour channel) can share one set of contributor lists.

#include <cstdint>
#include <memory>

struct ResampleFilter;

struct ResampleContribution
{
	float weight;
	uint16_t index; // source sample
};

// The source samples that make up one destination sample.
struct ResampleContributorList
{
	uint16_t count;
	ResampleContribution* contributions; // into the shared block of its axis
};

// One list per destination sample of an axis; every list's contributions live in one block.
struct ResampleContributorLists
{
	int size = 0; // number of destination samples
	std::unique_ptr<ResampleContributorList[]> lists;
	std::unique_ptr<ResampleContribution[]> block;

	const ResampleContributorList& operator[](int i) const { return lists[i]; }
	// The number of contributions over all lists.
	long long Total() const;
};

class ImageResampler
{
public:
	enum Boundary
	{
		BOUNDARY_WRAP = 0,
		BOUNDARY_REFLECT = 1,
		BOUNDARY_CLAMP = 2, // and any other value
	};
	enum Status
	{
		STATUS_OKAY = 0,
		STATUS_OUT_OF_MEMORY = 1,
		STATUS_BAD_FILTER_NAME = 2,
		STATUS_SCAN_BUFFER_FULL = 3,
	};
	static constexpr int MAX_CACHED_ROWS = 16384;

	int intermediateWidth = 0;
	int sourceWidth, sourceHeight, destWidth, destHeight;
	int boundary;
	std::unique_ptr<float[]> destRow;
	std::unique_ptr<float[]> intermediateRow; // only when delayX
	ResampleContributorLists* xContributors = nullptr;
	ResampleContributorLists* yContributors = nullptr;
	bool borrowsX = false;
	bool borrowsY = false;
	std::unique_ptr<int[]> rowUses;
	std::unique_ptr<unsigned char[]> rowPresent;
	struct CachedRow
	{
		int sourceRow = -1;              // -1: free
		std::unique_ptr<float[]> buffer; // allocated on first use, kept for reuse
	};
	std::unique_ptr<CachedRow[]> rowCache;
	int rowsTaken = 0;
	int rowsFed = 0;
	int status = STATUS_OKAY;
	float sampleLow, sampleHigh; // clamping only when sampleHigh > sampleLow
	bool delayX = false;

	// A null filter name means "lanczos4"; non-null contributor lists are borrowed and must
	// have been built for the same sizes. Check status afterwards.
	ImageResampler(int srcW, int srcH, int dstW, int dstH, int boundary, float sampleLow, float sampleHigh,
	               const char* filterName, ResampleContributorLists* xContributors,
	               ResampleContributorLists* yContributors, float xScale, float yScale, float xOffset, float yOffset);
	~ImageResampler();
	ImageResampler(const ImageResampler&) = delete;
	ImageResampler& operator=(const ImageResampler&) = delete;

	// Hands over the next source row of sourceWidth floats; false when all rows are in already
	// or the row cannot be kept (status says why).
	bool FeedRow(const float* row);
	// The next destination row of destWidth floats, valid until the next call; null while
	// more source rows are needed, and once every row was taken.
	const float* TakeRow();

	// The contributor lists that resample srcSize samples to dstSize along one axis, or null
	// when a destination sample gets no weight or the sizes cannot be represented.
	static ResampleContributorLists* BuildContributorLists(int srcSize, int dstSize, int boundary,
	                                                       float (*filter)(float), float support, float filterScale,
	                                                       float offset);
	// Where a source index outside 0..size - 1 reads, by the boundary rule.
	static int BoundaryIndex(int j, int size, int boundary);

	void ResampleRowX(float* out, const float* in) const;

private:
	// Source row -> its slot in rowCache while present; -1 otherwise.
	std::unique_ptr<int[]> rowSlot;
	int slotsUsed = 0;     // slots at and beyond this have never been claimed
	int firstFreeSlot = 0; // no slot below this is free
};
