// The spinner: it turns a quarter radian every fourth tick, and its spokes fade from black at
// the start of the ring to almost white at its end.

#include "interface/Spinner.h"
#include "Pictures.h"
#include "WidgetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

constexpr pixel BACKGROUND = PixRGB(0, 0, 120);

class SpinnerTest : public WidgetTest
{
protected:
	std::vector<pixel> DrawSpinner()
	{
		std::fill(graphics.pixels, graphics.pixels + Graphics::WIDTH * Graphics::HEIGHT, BACKGROUND);
		spinner.Draw({50, 50});
		return std::vector<pixel>(graphics.pixels, graphics.pixels + Graphics::WIDTH * Graphics::HEIGHT);
	}

	ui::Spinner spinner{{0, 0}, {20, 20}};
};

TEST_F(SpinnerTest, ThePictureChangesEveryFourthTick)
{
	std::vector<pixel> previous = DrawSpinner();
	for (int tick = 1; tick <= 12; ++tick)
	{
		spinner.Tick(1);
		std::vector<pixel> now = DrawSpinner();
		EXPECT_EQ(now != previous, tick % 4 == 0) << "tick " << tick;
		previous = now;
	}
	EXPECT_FLOAT_EQ(spinner.GetRotation(), 0.75f);
}

TEST_F(SpinnerTest, TheFirstSpokeIsBlackAndPointsDownBeforeAnyTurn)
{
	DrawSpinner();
	// Centre (60, 60), radius 10: the spoke at angle 0 runs from (60, 70) to (60, 73).
	for (int y = 70; y <= 73; ++y)
		EXPECT_EQ(At(60, y), PixRGB(0, 0, 0)) << "y " << y;
	// The spokes' greys run from 0 up to (int)(5.75 / 6 * 255).
	int lightest = 0;
	for (int y = 40; y < 80; ++y)
		for (int x = 40; x < 80; ++x)
			if (At(x, y) != BACKGROUND)
				lightest = std::max(lightest, PixR(At(x, y)));
	EXPECT_EQ(lightest, 244);
}

TEST_F(SpinnerTest, APictureOfTwoTurns)
{
	std::fill(graphics.pixels, graphics.pixels + Graphics::WIDTH * Graphics::HEIGHT, BACKGROUND);
	spinner.Draw({4, 4});
	for (int i = 0; i < 8; ++i)
		spinner.Tick(1);
	spinner.Draw({34, 4});
	SavePicture(graphics, "spinners", 0, 0, 64, 34, 4);
	EXPECT_EQ(spinner.GetRotation(), 0.5f);
}

} // namespace
