// The component's text layout and the style's ownership of its picture.

#include "interface/Component.h"
#include "interface/Style.h"

#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"

#include <gtest/gtest.h>

namespace
{

TEST(TextPositionTest, PlacesTheTextByAlignmentAndMargins)
{
	int width = 0;
	int height = 0;
	const std::string text = "Some text";
	Graphics::TextSize(text, &width, &height);
	// The layout does not use the full measured size: it places the text by a width one less and a
	// height three less than TextSize reports, while textExtent keeps the full figures.
	const int tw = width - 1;
	const int th = height - 3;

	struct Case
	{
		// With an icon the text starts 15 further right and 13 is added to the width being
		// aligned. Right-aligned text therefore moves from 96 - tw to 98 - tw, a net shift of two,
		// while left-aligned text moves from 4 to 19.
		int vertical, horizontal, icon;
		ui::Point origin;
	};
	// A component 100 x 20 with the default margins (1, 4, 1, 4).
	const Case cases[] = {
	    {ui::Style::AlignTop, ui::Style::AlignLeft, 0, {4, 3}},
	    {ui::Style::AlignMiddle, ui::Style::AlignCentre, 0, {4 + (100 - 8 - tw) / 2, 1 + (20 - 2 - th) / 2}},
	    {ui::Style::AlignBottom, ui::Style::AlignRight, 0, {100 - 4 - tw, 20 - 1 - th}},
	    {ui::Style::AlignTop, ui::Style::AlignLeft, 3, {4 + 15, 3}},
	    {ui::Style::AlignTop, ui::Style::AlignRight, 3, {100 - 4 - (tw + 13) + 15, 3}},
	    {7, -1, 0, {0, 0}}, // alignments out of range leave the coordinate at 0
	};
	for (const Case& c : cases)
	{
		ui::Component component({0, 0}, {100, 20});
		component.Appearance.VerticalAlign = c.vertical;
		component.Appearance.HorizontalAlign = c.horizontal;
		component.Appearance.icon = c.icon;
		component.TextPosition(text);
		EXPECT_EQ(component.textOrigin, c.origin) << c.vertical << "/" << c.horizontal << " icon " << c.icon;
		EXPECT_EQ(component.textExtent, ui::Point(width, height));
		if (c.icon)
		{
			// The icon sits 15 left of the text and one above it, so the left-aligned case puts it
			// at (4, 2).
			EXPECT_EQ(component.iconOrigin, ui::Point(c.origin.X - 15, c.origin.Y - 1));
		}
	}
}

TEST(TextPositionTest, EmptyTextStillHasALineHeight)
{
	ui::Component component({0, 0}, {10, 10});
	component.TextPosition("");
	EXPECT_EQ(component.textExtent, ui::Point(0, 10));
}

TEST(StyleTest, CopiesOwnTheirOwnPicture)
{
	PixelBuffer picture(3, 2);
	picture.pixels[0] = 0xABCDEF;
	ui::Style style;
	style.SetTexture(&picture);
	ASSERT_NE(style.GetTexture(), nullptr);
	EXPECT_NE(style.GetTexture(), &picture);

	ui::Style copy(style);
	ui::Style assigned;
	assigned = style;
	// Both copies are made before the source drops its picture, so the checks below fail if either
	// copy had merely borrowed the source's pointer.
	style.SetTexture(nullptr);
	EXPECT_EQ(style.GetTexture(), nullptr);
	for (const ui::Style* s : {&copy, &assigned})
	{
		ASSERT_NE(s->GetTexture(), nullptr);
		EXPECT_EQ(s->GetTexture()->width, 3);
		EXPECT_EQ(s->GetTexture()->pixels[0], 0xABCDEFu);
	}
	EXPECT_NE(copy.GetTexture(), assigned.GetTexture());
	assigned = assigned; // self-assignment keeps the picture
	ASSERT_NE(assigned.GetTexture(), nullptr);
}

} // namespace
