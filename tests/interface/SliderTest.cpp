// The slider: its value from a click at either end and in the middle, dragging, the limits of
// SetSteps and SetValue, and where the handle is drawn.

#include "interface/Slider.h"
#include "Pictures.h"
#include "WidgetFixture.h"
#include "interface/ActionInterfaces.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

class RecordingSliderAction : public ui::SliderAction
{
public:
	void ValueChangedCallback(ui::Slider* sender) override { values.push_back(sender->GetValue()); }
	std::vector<int> values;
};

// A slider 106 x 16 with 10 steps at (100, 50) of the full-screen host window; the track is
// 100 pixels long, from x 3 to x 103 of the slider.
class SliderTest : public WidgetTest
{
protected:
	SliderTest() { slider->actionCallback = &action; }

	RecordingSliderAction action; // the slider only refers to it
	ui::Slider* slider = Add(new ui::Slider({100, 50}, {106, 16}, 10));
};

TEST_F(SliderTest, AClickTakesItsValueFromWhereItLandsAlongTheTrack)
{
	struct Case
	{
		int x; // relative to the slider
		int value;
	};
	const Case cases[] = {{0, 0}, {3, 0}, {12, 0}, {13, 1}, {53, 5}, {102, 9}, {103, 10}, {105, 10}};
	for (const Case& c : cases)
	{
		slider->SetValue(c.value == 0 ? 1 : 0); // so that every click changes it
		action.values.clear();
		Click(100 + c.x, 58);
		EXPECT_EQ(slider->GetValue(), c.value) << "x " << c.x;
		EXPECT_THAT(action.values, ElementsAre(c.value)) << "x " << c.x;
	}
}

TEST_F(SliderTest, OnlyAChangeIsReported)
{
	Click(153, 58);
	Click(153, 58);
	Click(154, 58);
	EXPECT_THAT(action.values, ElementsAre(5));
}

TEST_F(SliderTest, ADragFollowsTheMouseUntilTheButtonIsReleasedAnywhere)
{
	MoveMouse(113, 58);
	manager.onMouseClick(113, 58, 1);
	MoveMouse(143, 58);
	MoveMouse(400, 300); // far outside the slider: the end of the track
	MoveMouse(163, 20);
	manager.onMouseUnclick(300, 300, 1);
	MoveMouse(123, 58);
	EXPECT_THAT(action.values, ElementsAre(1, 4, 10, 6));
	EXPECT_EQ(slider->GetValue(), 6);
}

TEST_F(SliderTest, SettingTheStepsOrTheValueKeepsItInRangeAndReportsNothing)
{
	slider->SetValue(8);
	slider->SetSteps(5);
	EXPECT_EQ(slider->GetValue(), 5);
	EXPECT_EQ(slider->GetSteps(), 5);
	slider->SetSteps(-3);
	EXPECT_EQ(slider->GetSteps(), 0);
	EXPECT_EQ(slider->GetValue(), 0);
	slider->SetSteps(10);
	slider->SetValue(-4);
	EXPECT_EQ(slider->GetValue(), 0);
	slider->SetValue(11);
	EXPECT_EQ(slider->GetValue(), 10);
	EXPECT_THAT(action.values, IsEmpty());
}

TEST_F(SliderTest, WithoutStepsEveryClickGivesZeroAndTheHandleStaysAtTheStart)
{
	slider->SetSteps(0);
	Click(180, 58);
	EXPECT_EQ(slider->GetValue(), 0);
	graphics.Clear();
	slider->Draw({100, 50});
	EXPECT_EQ(At(100 + 3 - 1, 58), PixRGB(20, 20, 20));
}

TEST_F(SliderTest, ASliderTooNarrowForATrackHasOnlyTheValueZero)
{
	ui::Slider* narrow = Add(new ui::Slider({300, 50}, {5, 16}, 10));
	narrow->SetValue(4);
	Click(302, 58);
	EXPECT_EQ(narrow->GetValue(), 0);
}

TEST_F(SliderTest, TheHandleSitsAtTheValuesShareOfTheTrack)
{
	struct Case
	{
		int value;
		int handle; // the handle's offset h; it covers h - 2 to h + 1
	};
	const Case cases[] = {{0, 3}, {1, 13}, {5, 53}, {10, 103}};
	for (const Case& c : cases)
	{
		graphics.Clear();
		slider->SetValue(c.value);
		slider->Draw({100, 50});
		const int y = 50 + 8;
		EXPECT_EQ(At(100 + c.handle - 2, y), PixRGB(200, 200, 200)) << "value " << c.value;
		EXPECT_EQ(At(100 + c.handle - 1, y), PixRGB(20, 20, 20)) << "value " << c.value;
		EXPECT_EQ(At(100 + c.handle, y), PixRGB(20, 20, 20)) << "value " << c.value;
		EXPECT_EQ(At(100 + c.handle + 1, y), PixRGB(200, 200, 200)) << "value " << c.value;
		EXPECT_EQ(At(100 + 3, 50 + 3), c.value == 0 ? PixRGB(20, 20, 20) : PixRGB(255, 255, 255))
		    << "the track's corner";
	}
}

TEST_F(SliderTest, APictureOfSlidersAtTheStartTheMiddleAndTheEnd)
{
	graphics.Clear();
	for (int i = 0; i < 3; ++i)
	{
		slider->SetValue(i * 5);
		slider->Draw({4, 4 + i * 20});
	}
	SavePicture(graphics, "sliders", 0, 0, 114, 64);
	EXPECT_EQ(At(7, 7 + 40), PixRGB(255, 255, 255));
}

} // namespace
