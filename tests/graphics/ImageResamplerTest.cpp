// The streaming resampler: contributor lists, boundary rules, the pass order and the row
// cache, and Graphics::ResampleImage on top of it.

#include "graphics/ImageResampler.h"
#include "graphics/Graphics.h"
#include "graphics/ResampleFilters.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using Lists = std::unique_ptr<ResampleContributorLists>;

Lists Build(const char* filter, int n, int m, int boundary = ImageResampler::BOUNDARY_CLAMP, float scale = 1.0f,
            float offset = 0.0f)
{
	const ResampleFilter* f = FindResampleFilter(filter);
	return Lists(ImageResampler::BuildContributorLists(n, m, boundary, f->function, f->support, scale, offset));
}

// Every destination row of a one-channel image fed row by row, taken as soon as possible.
std::vector<float> Resample(ImageResampler& resampler, const std::vector<float>& image)
{
	std::vector<float> out;
	for (int y = 0; y < resampler.sourceHeight; y++)
	{
		EXPECT_TRUE(resampler.FeedRow(image.data() + std::size_t(y) * resampler.sourceWidth));
		while (const float* row = resampler.TakeRow())
			out.insert(out.end(), row, row + resampler.destWidth);
	}
	return out;
}

struct FreePixels
{
	void operator()(pixel* p) const { std::free(p); }
};
using Pixels = std::unique_ptr<pixel, FreePixels>;

} // namespace

TEST(ImageResampler, EveryFiltersWeightsSumToOneInEveryList)
{
	const std::pair<int, int> sizes[] = {{612, 152}, {384, 95}, {7, 3}, {3, 7}, {10, 10}, {1, 5}, {5, 1}};
	for (const ResampleFilter& filter : ResampleFilterTable)
		for (auto [n, m] : sizes)
			for (float scale : {1.0f, 0.75f})
			{
				// A box narrower than the sample spacing leaves gaps when enlarging (below).
				if (std::string(filter.name) == "box" && scale < 1.0f && m > n)
					continue;
				Lists lists = Build(filter.name, n, m, ImageResampler::BOUNDARY_CLAMP, scale);
				ASSERT_NE(lists, nullptr) << filter.name << " " << n << "->" << m;
				ASSERT_EQ(lists->size, m);
				for (int i = 0; i < m; i++)
				{
					float sum = 0.0f;
					for (int k = 0; k < (*lists)[i].count; k++)
					{
						sum += (*lists)[i].contributions[k].weight;
						EXPECT_NE((*lists)[i].contributions[k].weight, 0.0f);
						EXPECT_LT((*lists)[i].contributions[k].index, n) << filter.name;
					}
					EXPECT_NEAR(sum, 1.0f, 1e-6f) << filter.name << " " << n << "->" << m << " sample " << i;
				}
			}
}

TEST(ImageResampler, TheRoundingLeftByNormalisingGoesToTheFirstLargestWeight)
{
	// Ten equal weights of 1/10 add up to 1.0000001 in float; the first of the tied largest
	// takes the difference.
	auto flat = [](float x) { return x >= -5.0f && x < 5.0f ? 1.0f : 0.0f; };
	Lists lists(ImageResampler::BuildContributorLists(30, 30, ImageResampler::BOUNDARY_CLAMP, flat, 5.0f, 1.0f, 0.0f));
	ASSERT_NE(lists, nullptr);
	const ResampleContributorList& list = (*lists)[15];
	ASSERT_EQ(list.count, 10);
	float tenth = 1.0f / 10.0f, sum = 0.0f;
	for (int k = 0; k < 10; k++)
		sum += tenth;
	ASSERT_NE(sum, 1.0f);
	EXPECT_EQ(list.contributions[0].weight, tenth + (1.0f - sum));
	for (int k = 1; k < 10; k++)
		EXPECT_EQ(list.contributions[k].weight, tenth) << k;
}

TEST(ImageResampler, TentListsWhenHalving)
{
	// Shrinking 4 -> 2: centres at 0.5 and 2.5, window half width 2, argument (c - j) / 2.
	Lists lists = Build("tent", 4, 2);
	ASSERT_NE(lists, nullptr);
	const ResampleContributorList& first = (*lists)[0];
	// j = -1..2 carry 0.25, 0.75, 0.75, 0.25 of 2.0; j = -1 reads sample 0 under the clamp.
	ASSERT_EQ(first.count, 4);
	const int indices[] = {0, 0, 1, 2};
	const float weights[] = {0.125f, 0.375f, 0.375f, 0.125f};
	for (int k = 0; k < 4; k++)
	{
		EXPECT_EQ(first.contributions[k].index, indices[k]) << k;
		EXPECT_FLOAT_EQ(first.contributions[k].weight, weights[k]) << k;
	}
}

TEST(ImageResampler, BoundaryRules)
{
	struct Case
	{
		int boundary, j, n, expected;
	} cases[] = {
	    {ImageResampler::BOUNDARY_WRAP, -1, 5, 4},
	    {ImageResampler::BOUNDARY_WRAP, -5, 5, 0},
	    {ImageResampler::BOUNDARY_WRAP, -7, 5, 3},
	    {ImageResampler::BOUNDARY_WRAP, 5, 5, 0},
	    {ImageResampler::BOUNDARY_WRAP, 12, 5, 2},
	    {ImageResampler::BOUNDARY_REFLECT, -1, 5, 1},
	    {ImageResampler::BOUNDARY_REFLECT, -9, 5, 4},
	    {ImageResampler::BOUNDARY_REFLECT, 5, 5, 4},
	    {ImageResampler::BOUNDARY_REFLECT, 7, 5, 2},
	    {ImageResampler::BOUNDARY_REFLECT, 12, 5, 0},
	    {ImageResampler::BOUNDARY_CLAMP, -3, 5, 0},
	    {ImageResampler::BOUNDARY_CLAMP, 9, 5, 4},
	    {7, -3, 5, 0},
	    {7, 9, 5, 4},
	    {ImageResampler::BOUNDARY_WRAP, 3, 5, 3},
	    {ImageResampler::BOUNDARY_REFLECT, 0, 5, 0},
	};
	for (const Case& c : cases)
		EXPECT_EQ(ImageResampler::BoundaryIndex(c.j, c.n, c.boundary), c.expected)
		    << "boundary " << c.boundary << " j " << c.j;
}

TEST(ImageResampler, EveryIndexLiesInsideTheSourceUnderEachBoundary)
{
	for (int boundary : {0, 1, 2})
		for (auto [n, m] : {std::pair{3, 2}, {2, 9}, {40, 3}})
		{
			Lists lists = Build("lanczos12", n, m, boundary, 0.75f);
			ASSERT_NE(lists, nullptr);
			for (int i = 0; i < m; i++)
				for (int k = 0; k < (*lists)[i].count; k++)
					EXPECT_LT((*lists)[i].contributions[k].index, n);
		}
}

TEST(ImageResampler, ABuildWithoutAnyWeightFails)
{
	// The box's window around centre 0.5 + 10 lies far off the source, but the clamp still
	// finds weights; a filter scale of 0 or a source of no samples cannot.
	EXPECT_NE(Build("box", 2, 2, ImageResampler::BOUNDARY_CLAMP, 1.0f, 10.0f), nullptr);
	EXPECT_EQ(Build("box", 2, 2, ImageResampler::BOUNDARY_CLAMP, 0.0f), nullptr);
	// Enlarging 3 -> 7 with a box of 0.75 of the spacing: some centres fall between boxes.
	EXPECT_EQ(Build("box", 3, 7, ImageResampler::BOUNDARY_CLAMP, 0.75f), nullptr);
	EXPECT_EQ(Build("box", 0, 2), nullptr);
	EXPECT_EQ(Build("box", 2, 0), nullptr);
	// More source samples than a 16-bit index names.
	EXPECT_EQ(Build("box", 70000, 2), nullptr);
}

TEST(ImageResampler, UnknownFilterNameAndTheDefault)
{
	ImageResampler bad(4, 4, 2, 2, 2, 0, 1, "box2", nullptr, nullptr, 1, 1, 0, 0);
	EXPECT_EQ(bad.status, ImageResampler::STATUS_BAD_FILTER_NAME);
	EXPECT_FALSE(bad.FeedRow(std::vector<float>(4).data()));
	EXPECT_EQ(bad.TakeRow(), nullptr);

	ImageResampler byDefault(9, 4, 5, 2, 2, 0, 1, nullptr, nullptr, nullptr, 1, 1, 0, 0);
	ASSERT_EQ(byDefault.status, ImageResampler::STATUS_OKAY);
	Lists lanczos4 = Build("lanczos4", 9, 5);
	for (int i = 0; i < 5; i++)
	{
		ASSERT_EQ((*byDefault.xContributors)[i].count, (*lanczos4)[i].count);
		for (int k = 0; k < (*lanczos4)[i].count; k++)
			EXPECT_EQ((*byDefault.xContributors)[i].contributions[k].weight, (*lanczos4)[i].contributions[k].weight);
	}
}

TEST(ImageResampler, TheCheaperPassOrderIsChosen)
{
	// Narrow source, wide destination: the vertical pass on the narrow rows first is cheaper.
	ImageResampler widening(4, 400, 400, 4, 2, 0, 1, "tent", nullptr, nullptr, 1, 1, 0, 0);
	ASSERT_EQ(widening.status, ImageResampler::STATUS_OKAY);
	EXPECT_TRUE(widening.delayX);
	EXPECT_EQ(widening.intermediateWidth, 4);
	EXPECT_NE(widening.intermediateRow, nullptr);

	ImageResampler narrowing(400, 4, 4, 400, 2, 0, 1, "tent", nullptr, nullptr, 1, 1, 0, 0);
	ASSERT_EQ(narrowing.status, ImageResampler::STATUS_OKAY);
	EXPECT_FALSE(narrowing.delayX);
	EXPECT_EQ(narrowing.intermediateWidth, 4);
	EXPECT_EQ(narrowing.intermediateRow, nullptr);
}

TEST(ImageResampler, BothPassOrdersGiveTheSameImage)
{
	// A smooth ramp resampled 30x20 -> 12x50 and, transposed, 20x30 -> 50x12: the two runs
	// choose opposite orders and must agree up to rounding.
	const int w = 30, h = 20;
	std::vector<float> image(w * h), transposed(w * h);
	for (int y = 0; y < h; y++)
		for (int x = 0; x < w; x++)
			image[y * w + x] = transposed[x * h + y] = 0.01f * float(x) + 0.02f * float(y);

	ImageResampler a(w, h, 12, 50, 2, 0, 0, "mitchell", nullptr, nullptr, 1, 1, 0, 0);
	ImageResampler b(h, w, 50, 12, 2, 0, 0, "mitchell", nullptr, nullptr, 1, 1, 0, 0);
	ASSERT_NE(a.delayX, b.delayX);
	std::vector<float> outA = Resample(a, image), outB = Resample(b, transposed);
	ASSERT_EQ(outA.size(), std::size_t(12 * 50));
	ASSERT_EQ(outB.size(), std::size_t(12 * 50));
	for (int y = 0; y < 50; y++)
		for (int x = 0; x < 12; x++)
			EXPECT_NEAR(outA[y * 12 + x], outB[x * 50 + y], 1e-5) << x << "," << y;
	// Every row came out, and no more.
	EXPECT_EQ(a.TakeRow(), nullptr);
	EXPECT_FALSE(a.FeedRow(image.data()));
}

TEST(ImageResampler, RowsComeOutOnlyWhenTheirSourceRowsAreIn)
{
	// Doubling 4 rows with the tent: destination row 0 (centre -0.25) reads only source row 0
	// (its -1 is clamped to 0), row 1 (centre 0.25) needs rows 0 and 1.
	ImageResampler resampler(1, 4, 1, 8, 2, 0, 0, "tent", nullptr, nullptr, 1, 1, 0, 0);
	ASSERT_EQ(resampler.status, ImageResampler::STATUS_OKAY);
	float rows[4] = {0.0f, 1.0f, 2.0f, 3.0f};
	EXPECT_EQ(resampler.TakeRow(), nullptr);
	ASSERT_TRUE(resampler.FeedRow(&rows[0]));
	const float* row = resampler.TakeRow();
	ASSERT_NE(row, nullptr);
	EXPECT_FLOAT_EQ(row[0], 0.0f);
	EXPECT_EQ(resampler.TakeRow(), nullptr);
	ASSERT_TRUE(resampler.FeedRow(&rows[1]));
	row = resampler.TakeRow();
	ASSERT_NE(row, nullptr);
	EXPECT_FLOAT_EQ(row[0], 0.25f);
	EXPECT_EQ(resampler.rowsTaken, 2);
	EXPECT_EQ(resampler.rowsFed, 2);
}

TEST(ImageResampler, ClampsIntoTheSampleRangeOnlyWhenItIsARange)
{
	// Catmull-Rom overshoots at a step.
	std::vector<float> step = {0, 0, 0, 1, 1, 1};
	for (auto [low, high, clamped] : {std::tuple{0.0f, 1.0f, true}, {0.0f, 0.0f, false}})
	{
		ImageResampler resampler(6, 1, 11, 1, 2, low, high, "catmullrom", nullptr, nullptr, 1, 1, 0, 0);
		std::vector<float> out = Resample(resampler, step);
		ASSERT_EQ(out.size(), 11u);
		float lowest = *std::min_element(out.begin(), out.end());
		float highest = *std::max_element(out.begin(), out.end());
		if (clamped)
		{
			EXPECT_GE(lowest, 0.0f);
			EXPECT_LE(highest, 1.0f);
		}
		else
			EXPECT_TRUE(lowest < 0.0f || highest > 1.0f);
	}
}

TEST(ImageResampler, TheRowCacheHoldsAtMost16384Rows)
{
	// One destination row made from 40,000 source rows needs all of them at once.
	ImageResampler resampler(1, 40000, 1, 1, 2, 0, 1, "box", nullptr, nullptr, 1, 1, 0, 0);
	ASSERT_EQ(resampler.status, ImageResampler::STATUS_OKAY);
	float value = 0.5f;
	for (int y = 0; y < ImageResampler::MAX_CACHED_ROWS; y++)
		ASSERT_TRUE(resampler.FeedRow(&value)) << y;
	EXPECT_FALSE(resampler.FeedRow(&value));
	EXPECT_EQ(resampler.status, ImageResampler::STATUS_SCAN_BUFFER_FULL);
}

TEST(ImageResampler, RowsNoDestinationNeedsAreNotKept)
{
	// Shrinking 10 rows to 1 with a box of half the width: only rows 3..7 contribute.
	ImageResampler resampler(2, 10, 2, 1, 2, 0, 0, "box", nullptr, nullptr, 1, 0.5f, 0, 0);
	ASSERT_EQ(resampler.status, ImageResampler::STATUS_OKAY);
	for (int s = 0; s < 10; s++)
		EXPECT_EQ(resampler.rowUses[s], s >= 3 && s <= 7 ? 1 : 0) << s;
	std::vector<float> image(20, 0.25f);
	std::vector<float> out = Resample(resampler, image);
	ASSERT_EQ(out.size(), 2u);
	EXPECT_FLOAT_EQ(out[0], 0.25f);
}

TEST(ImageResampler, BorrowedListsMustFitTheSizes)
{
	ImageResampler owner(8, 6, 4, 3, 2, 0, 1, "tent", nullptr, nullptr, 1, 1, 0, 0);
	ASSERT_EQ(owner.status, ImageResampler::STATUS_OKAY);
	ImageResampler sharing(8, 6, 4, 3, 2, 0, 1, "tent", owner.xContributors, owner.yContributors, 1, 1, 0, 0);
	EXPECT_EQ(sharing.status, ImageResampler::STATUS_OKAY);
	EXPECT_TRUE(sharing.borrowsX);
	EXPECT_EQ(sharing.xContributors, owner.xContributors);
	ImageResampler misfit(8, 2, 4, 3, 2, 0, 1, "tent", owner.xContributors, owner.yContributors, 1, 1, 0, 0);
	EXPECT_EQ(misfit.status, ImageResampler::STATUS_OUT_OF_MEMORY);
}

TEST(ResampleImage, AUniformImageStaysUniform)
{
	for (auto [w, h, dw, dh] : {std::tuple{100, 60, 37, 23}, {5, 4, 11, 9}, {612, 384, 152, 95}, {1, 1, 1, 1}})
	{
		std::vector<pixel> image(std::size_t(w) * h, 0x336699);
		Pixels out(Graphics::ResampleImage(image.data(), w, h, dw, dh));
		ASSERT_NE(out, nullptr);
		for (int i = 0; i < dw * dh; i++)
			ASSERT_EQ(out.get()[i], 0x336699u) << w << "x" << h << " -> " << dw << "x" << dh << " at " << i;
	}
}

TEST(ResampleImage, ChannelsStayApartAndTheTopByteStaysZero)
{
	// Left half red, right half blue; the top byte of the source is junk that must not leak.
	const int w = 40, h = 10;
	std::vector<pixel> image(w * h);
	for (int y = 0; y < h; y++)
		for (int x = 0; x < w; x++)
			image[y * w + x] = x < w / 2 ? 0xABFF0000 : 0xCD0000FF;
	Pixels out(Graphics::ResampleImage(image.data(), w, h, 10, 5));
	ASSERT_NE(out, nullptr);
	for (int y = 0; y < 5; y++)
	{
		EXPECT_GT(PixR(out.get()[y * 10 + 0]), 200);
		EXPECT_LT(PixB(out.get()[y * 10 + 0]), 50);
		EXPECT_GT(PixB(out.get()[y * 10 + 9]), 200);
		EXPECT_LT(PixR(out.get()[y * 10 + 9]), 50);
		for (int x = 0; x < 10; x++)
		{
			EXPECT_EQ(out.get()[y * 10 + x] >> 24, 0u);
			EXPECT_EQ(PixG(out.get()[y * 10 + x]), 0);
		}
	}
}

TEST(ResampleImage, RefusesWhatItCannotResample)
{
	pixel one = 0;
	EXPECT_EQ(Graphics::ResampleImage(nullptr, 1, 1, 1, 1), nullptr);
	EXPECT_EQ(Graphics::ResampleImage(&one, 0, 1, 1, 1), nullptr);
	EXPECT_EQ(Graphics::ResampleImage(&one, 1, 1, 0, 1), nullptr);
	EXPECT_EQ(Graphics::ResampleImage(&one, 1, 1, 1, -3), nullptr);
}
