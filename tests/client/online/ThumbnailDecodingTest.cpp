// What downloaded bytes become: the picture, or the placeholder for anything else.

#include "client/online/ThumbnailDecoding.h"
#include "graphics/QziImage.h"

#include <gtest/gtest.h>
#include <vector>

TEST(ThumbnailDecoding, APictureKeepsItsSizeAndPixels)
{
	// Six values that all differ, read row by row for 3 by 2, so that swapped colour channels,
	// rows or sides would show in the comparison.
	std::vector<uint32_t> pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xABCDEF, 0x000001};
	std::string image = QziImage(3, 2, QziPlanes(pixels));
	std::unique_ptr<Thumbnail> thumbnail = DecodeDownloadedThumbnail(42, 7, image.data(), int(image.size()));
	ASSERT_NE(thumbnail->pixels, nullptr);
	EXPECT_EQ(thumbnail->id, 42);
	EXPECT_EQ(thumbnail->date, 7);
	EXPECT_EQ(thumbnail->width, 3);
	EXPECT_EQ(thumbnail->height, 2);
	// Whole 32-bit values are compared, so the unused top byte has to come back as zero too.
	EXPECT_EQ(std::vector<uint32_t>(thumbnail->pixels, thumbnail->pixels + 6), pixels);
}

TEST(ThumbnailDecoding, ThePlaceholderIsBlackWithAWhiteXInItsMiddle)
{
	std::unique_ptr<Thumbnail> placeholder = PlaceholderThumbnail(5, 0);
	ASSERT_EQ(placeholder->width, 128);
	ASSERT_EQ(placeholder->height, 128);
	int white = 0, other = 0;
	for (int y = 0; y < 128; y++)
		for (int x = 0; x < 128; x++)
		{
			pixel colour = placeholder->pixels[y * 128 + x];
			// The glyph's box is 10 wide and 12 high and has its top left corner at (64, 64), the
			// centre of the 128 by 128 picture.
			bool inGlyph = x >= 64 && x < 74 && y >= 64 && y < 76;
			// The glyph is written as white scaled by its coverage: 0xFEFEFE where it is whole.
			if (colour == 0xFEFEFE)
				white++;
			if (colour != 0 && !inGlyph)
				other++;
		}
	// White is counted over the whole picture, but with no colour outside the box, each white
	// pixel must lie inside it.
	EXPECT_GT(white, 4);
	EXPECT_EQ(other, 0);
}

TEST(ThumbnailDecoding, AnythingButAPictureGivesThePlaceholder)
{
	struct Case
	{
		const char* name;
		std::string bytes;
	};
	const std::string planes = QziPlanes(std::vector<uint32_t>(16 * 16, 0x808080));
	const std::string good = QziImage(16, 16, planes);
	// The bytes are copied within this expression, while the temporary thumbnail still owns them:
	// 128 * 128 pixels of four bytes, 65536 in all.
	const std::string placeholder(reinterpret_cast<const char*>(PlaceholderThumbnail(0, 0)->pixels), 128 * 128 * 4);
	for (const Case& test : {
	         // An empty string still has a valid data pointer; the null pointer is tried after the
	         // loop. The 16 by 17 case claims 272 pixels over planes made for 256.
	         Case{"empty", ""},
	         Case{"text", "no picture at all, but long enough"},
	         Case{"header only", QziHeader(16, 16)},
	         Case{"cut short", good.substr(0, good.size() / 2)},
	         Case{"fewer planes than claimed", QziImage(16, 17, planes)},
	         Case{"no area", QziImage(0, 16, planes)},
	         Case{"claims 65535 by 65535", QziImage(65535, 65535, planes)},
	         Case{"taller than any save picture", QziImage(16, MAX_DOWNLOADED_THUMBNAIL_SIDE + 1, planes)},
	         Case{"wrong magic", "QZj" + good.substr(3)},
	     })
	{
		SCOPED_TRACE(test.name);
		std::unique_ptr<Thumbnail> thumbnail =
		    DecodeDownloadedThumbnail(9, 0, test.bytes.data(), static_cast<int>(test.bytes.size()));
		ASSERT_NE(thumbnail->pixels, nullptr);
		EXPECT_EQ(thumbnail->width, 128);
		EXPECT_EQ(thumbnail->height, 128);
		// The ids differ, 9 here and 0 in the reference, so the placeholder's pixels must not
		// depend on the id.
		EXPECT_EQ(std::string(reinterpret_cast<const char*>(thumbnail->pixels), 128 * 128 * 4), placeholder);
	}
	EXPECT_EQ(DecodeDownloadedThumbnail(9, 0, nullptr, 0)->width, 128);
}

TEST(ThumbnailDecoding, APictureAtTheLargestSideIsStillRead)
{
	// The limit is inclusive: this side is read, while one more gives the placeholder in the test
	// above. A height of 2 keeps the picture small.
	const int side = MAX_DOWNLOADED_THUMBNAIL_SIDE;
	std::string image = QziImage(side, 2, QziPlanes(std::vector<uint32_t>(size_t(side) * 2, 0x010203)));
	std::unique_ptr<Thumbnail> thumbnail = DecodeDownloadedThumbnail(1, 0, image.data(), int(image.size()));
	EXPECT_EQ(thumbnail->width, side);
	EXPECT_EQ(thumbnail->height, 2);
}
