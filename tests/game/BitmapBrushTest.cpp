#include "game/BitmapBrush.h"
#include "game/BrushFiles.h"
#include "simulation/BrushPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(BitmapBrush, EvenSidesGrowByAnEmptyRowAndColumn)
{
	BitmapBrush brush(std::vector<unsigned char>(16, 255), ui::Point(4, 4));
	EXPECT_EQ(brush.GetRadius(), ui::Point(2, 2));
	EXPECT_EQ(brush.GetSize(), ui::Point(5, 5));
	EXPECT_EQ(BrushPicture(brush), "####.\n"
	                          "####.\n"
	                          "####.\n"
	                          "####.\n"
	                          ".....\n");
	EXPECT_EQ(BrushPicture(brush, true), "####.\n"
	                                "#..#.\n"
	                                "#..#.\n"
	                                "####.\n"
	                                ".....\n");
}

TEST(BitmapBrush, OnlyBytesOf128AndAboveBelongToTheBrush)
{
	BitmapBrush brush({0, 127, 128, 200, 255, 1, 90, 129, 0}, ui::Point(3, 3));
	EXPECT_EQ(brush.GetRadius(), ui::Point(1, 1));
	EXPECT_EQ(BrushPicture(brush), "..#\n##.\n.#.\n");
	// At its own size the mask keeps the source bytes.
	EXPECT_EQ(brush.GetBitmap()[3], 200);
}

TEST(BitmapBrush, ShortDataReadsAsEmptyPixels)
{
	BitmapBrush brush({255, 255}, ui::Point(3, 3));
	EXPECT_EQ(BrushPicture(brush), "##.\n...\n...\n");
}

TEST(BitmapBrush, GrowingScalesThePictureWithTheThreshold)
{
	// Five columns, the left three set: scaled by 21 / 5 the set part reaches column 10, the
	// last whose interpolated value stays above 128 (column 11 falls to 97).
	std::vector<unsigned char> picture(25, 0);
	for (int y = 0; y < 5; ++y)
		for (int x = 0; x < 3; ++x)
			picture[y * 5 + x] = 255;
	BitmapBrush brush(picture, ui::Point(5, 5));
	brush.SetRadius(ui::Point(10, 10));
	ASSERT_EQ(brush.GetSize(), ui::Point(21, 21));
	const std::string row = std::string(11, '#') + std::string(10, '.') + "\n";
	std::string expected;
	for (int y = 0; y < 21; ++y)
		expected += row;
	EXPECT_EQ(BrushPicture(brush), expected);

	// Back at its own size the picture is exact again; shrunk to a point it is one pixel.
	brush.SetRadius(ui::Point(2, 2));
	EXPECT_EQ(BrushPicture(brush), "###..\n###..\n###..\n###..\n###..\n");
	brush.SetRadius(ui::Point(0, 0));
	EXPECT_EQ(BrushPicture(brush), "#\n");
}

TEST(BitmapBrush, FullPictureStaysFullAtAnySize)
{
	BitmapBrush brush(std::vector<unsigned char>(9, 255), ui::Point(3, 3));
	for (ui::Point radius : {ui::Point(7, 2), ui::Point(0, 5), ui::Point(40, 40)})
	{
		brush.SetRadius(radius);
		ui::Point size = brush.GetSize();
		std::string full;
		for (int y = 0; y < size.Y; ++y)
			full += std::string(size.X, '#') + "\n";
		EXPECT_EQ(BrushPicture(brush), full);
	}
}

TEST(BrushFiles, FileBytesMakeASquareBrushOrAreSkipped)
{
	struct Case
	{
		std::size_t bytes;
		const char* message; // null when the file makes a brush
		ui::Point radius;
	};
	const Case cases[] = {
	    {0, "Brushes: Skipping Brushes/a.qzb. Could not open\n", {}},
	    {15, "Brushes: Skipping Brushes/a.qzb. Invalid bitmap size\n", {}},
	    {17, "Brushes: Skipping Brushes/a.qzb. Invalid bitmap size\n", {}},
	    {1, nullptr, {0, 0}},
	    {16, nullptr, {2, 2}},
	    {49, nullptr, {3, 3}},
	    {1024 * 1024, nullptr, {512, 512}},
	    // A square too large to be of use is refused.
	    {1025 * 1025, "Brushes: Skipping Brushes/a.qzb. Invalid bitmap size\n", {}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.bytes << " bytes");
		::testing::internal::CaptureStdout();
		auto brush = BrushFromFileData("Brushes/a.qzb", std::vector<unsigned char>(c.bytes, 255));
		std::string output = ::testing::internal::GetCapturedStdout();
		if (c.message)
		{
			EXPECT_EQ(brush, nullptr);
			EXPECT_EQ(output, c.message);
		}
		else
		{
			ASSERT_NE(brush, nullptr);
			EXPECT_EQ(brush->GetRadius(), c.radius);
			EXPECT_EQ(output, "");
		}
	}
}
