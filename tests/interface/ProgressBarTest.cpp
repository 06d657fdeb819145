// The progress bar: its limit, the fill at several percentages, the text that turns black on
// the bar, and the moving block that wraps around at the bar's right end.

#include "interface/ProgressBar.h"
#include "Pictures.h"
#include "WidgetFixture.h"
#include "interface/InterfaceColours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

constexpr pixel BAR = PixRGB(PromptTitleColour.Red, PromptTitleColour.Green, PromptTitleColour.Blue);
constexpr pixel WHITE = PixRGB(255, 255, 255);
constexpr pixel BLACK = PixRGB(0, 0, 0);

class ProgressBarTest : public WidgetTest
{
protected:
	// The columns of the bar's top row (y + 2) in the bar colour, relative to the bar's left.
	std::vector<int> FilledColumns(const ui::ProgressBar& bar, ui::Point at) const
	{
		std::vector<int> columns;
		for (int i = 0; i < bar.Size.X; ++i)
			if (At(at.X + i, at.Y + 2) == BAR)
				columns.push_back(i);
		return columns;
	}
	// How many pixels of the given colour lie inside the frame.
	int CountInside(const ui::ProgressBar& bar, ui::Point at, pixel colour) const
	{
		int count = 0;
		for (int j = 1; j < bar.Size.Y - 1; ++j)
			for (int i = 1; i < bar.Size.X - 1; ++i)
				count += At(at.X + i, at.Y + j) == colour;
		return count;
	}
	static std::vector<int> Run(int from, int count)
	{
		std::vector<int> columns;
		for (int i = 0; i < count; ++i)
			columns.push_back(from + i);
		return columns;
	}
};

TEST_F(ProgressBarTest, ProgressIsLimitedTo100ButNotFromBelow)
{
	ui::ProgressBar bar({0, 0}, {100, 16}, 150, "");
	EXPECT_EQ(bar.GetProgress(), 100);
	bar.SetProgress(250);
	EXPECT_EQ(bar.GetProgress(), 100);
	bar.SetProgress(-7);
	EXPECT_EQ(bar.GetProgress(), -7);
	bar.SetStatus("Loading");
	EXPECT_EQ(bar.GetStatus(), "Loading");
}

TEST_F(ProgressBarTest, TheFillIsTheTruncatedShareOfTheInnerWidth)
{
	struct Case
	{
		int progress;
		int filled; // columns from x + 2
	};
	// 100 wide: 96 inner columns.
	const Case cases[] = {{0, 0}, {1, 0}, {49, 47}, {50, 48}, {100, 96}, {150, 96}, {-5, 0}};
	for (const Case& c : cases)
	{
		graphics.Clear();
		ui::ProgressBar bar({0, 0}, {100, 16}, c.progress, "");
		bar.Draw({10, 20});
		EXPECT_EQ(FilledColumns(bar, {10, 20}), Run(2, c.filled)) << "progress " << c.progress;
		EXPECT_EQ(At(10, 20), WHITE) << "the frame";
		EXPECT_EQ(At(109, 35), WHITE) << "the frame";
	}
}

TEST_F(ProgressBarTest, TheStatusTurnsBlackWhenTheBarReachesHalfway)
{
	struct Case
	{
		int progress;
		bool whiteText, blackText;
	};
	// The text is centred: at 49 % its left part lies on the bar, the rest beside it.
	const Case cases[] = {{0, true, false}, {49, true, false}, {50, false, true}, {100, false, true}};
	for (const Case& c : cases)
	{
		std::fill(graphics.pixels, graphics.pixels + Graphics::WIDTH * Graphics::HEIGHT, PixRGB(64, 64, 64));
		ui::ProgressBar bar({0, 0}, {100, 16}, c.progress, "Saving");
		bar.Draw({0, 0});
		EXPECT_EQ(CountInside(bar, {0, 0}, WHITE) > 0, c.whiteText) << "progress " << c.progress;
		EXPECT_EQ(CountInside(bar, {0, 0}, BLACK) > 0, c.blackText) << "progress " << c.progress;
	}
}

TEST_F(ProgressBarTest, TheIndeterminateBlockMovesWithTheTicksAndWrapsAtTheRightEnd)
{
	// 104 wide: 100 inner columns, so the position is the block's offset in columns.
	struct Case
	{
		float position;
		std::vector<int> filled;
	};
	std::vector<int> wrapped = Run(2, 29);
	for (int c : Run(92, 11))
		wrapped.push_back(c);
	const Case cases[] = {
	    {0, Run(2, 40)},
	    {30, Run(32, 40)},
	    {61, Run(63, 40)}, // 61 + 40 - 1 = 100: just fits
	    {90, wrapped},     // 11 columns at the right, the other 29 from the left
	};
	for (const Case& c : cases)
	{
		graphics.Clear();
		ui::ProgressBar bar({0, 0}, {104, 16}, -1, "");
		bar.Tick(c.position);
		bar.Draw({0, 0});
		EXPECT_EQ(FilledColumns(bar, {0, 0}), c.filled) << "position " << c.position;
	}
}

TEST_F(ProgressBarTest, ThePositionStartsAgainAfterPassing100AlsoWhileAPercentageShows)
{
	ui::ProgressBar bar({0, 0}, {104, 16}, 20, "");
	bar.Tick(60);
	bar.Tick(40); // exactly 100 stays
	bar.SetProgress(-1);
	bar.Draw({0, 0});
	std::vector<int> atTheEnd = FilledColumns(bar, {0, 0});
	EXPECT_EQ(atTheEnd.size(), 40u);
	EXPECT_EQ(atTheEnd.front(), 2) << "wrapped almost whole to the left";

	bar.Tick(0.5f); // past 100: back to 0
	graphics.Clear();
	bar.Draw({0, 0});
	EXPECT_EQ(FilledColumns(bar, {0, 0}), Run(2, 40));
}

TEST_F(ProgressBarTest, APictureOfTheBarAtZeroHalfFullAndIndeterminate)
{
	graphics.Clear();
	const int progresses[] = {0, 49, 50, 100, -1, -1};
	const float positions[] = {0, 0, 0, 0, 20, 90};
	for (int i = 0; i < 6; ++i)
	{
		ui::ProgressBar bar({0, 0}, {120, 16}, progresses[i],
		                    progresses[i] < 0 ? "Please wait..." : std::to_string(progresses[i]) + "%");
		bar.Tick(positions[i]);
		bar.Draw({4, 4 + i * 20});
	}
	SavePicture(graphics, "progress-bars", 0, 0, 128, 124);
	EXPECT_EQ(At(4, 4), WHITE);
}

} // namespace
