// The numbered screenshot and frame files: six-digit names, never an existing file
// overwritten, and a failed write reported with the counter moved on.

#include "game/FrameCapture.h"
#include "common/TemporaryFolder.h"
#include "common/WriteLimit.h"
#include "graphics/PixelBuffer.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(FrameCapture, FilesAreNumberedInSixDigits)
{
	EXPECT_EQ(NumberedFileName("screenshot_", 0, ".png"), "screenshot_000000.png");
	EXPECT_EQ(NumberedFileName("frame_", 123456, ".ppm"), "frame_123456.ppm");
	// Six digits are the least, not the most: a seventh is kept, so names stay distinct past
	// 999999.
	EXPECT_EQ(NumberedFileName("frame_", 1234567, ".ppm"), "frame_1234567.ppm");
}

TEST(FrameCapture, TheNumberingGoesOnPastFilesThatExist)
{
	TemporaryWorkingFolder folder;
	WriteText("screenshot_000000.png", "keep me");
	// Numbers 0 and 2 are taken. The first screenshot skips 0, takes 1 and leaves the counter at
	// 2; the second skips 2, takes 3 and leaves it at 4.
	WriteText("screenshot_000002.png", "keep me too");
	PixelBuffer picture(4, 3);
	int counter = 0;
	CaptureResult first = WriteScreenshot(picture, counter);
	EXPECT_TRUE(first.written);
	EXPECT_EQ(first.fileName, "screenshot_000001.png");
	EXPECT_EQ(counter, 2);
	CaptureResult second = WriteScreenshot(picture, counter);
	EXPECT_EQ(second.fileName, "screenshot_000003.png");
	EXPECT_EQ(counter, 4);
	EXPECT_EQ(FileText("screenshot_000000.png"), "keep me");
	EXPECT_EQ(FileText("screenshot_000002.png"), "keep me too");
	// A PNG file starts with one non-text byte followed by these three letters.
	EXPECT_EQ(FileText("screenshot_000001.png").substr(1, 3), "PNG");

	int frames = 0;
	ASSERT_TRUE(WriteRecordedFrame(picture, frames).written);
	// P6 marks the binary form of PPM.
	EXPECT_EQ(FileText("frame_000000.ppm").substr(0, 2), "P6");
}

TEST(FrameCapture, AFailedWriteIsReportedAndLeavesNothing)
{
	TemporaryWorkingFolder folder;
	// At three bytes a pixel this picture needs 612 * 384 * 3 = 705024 bytes, so the write breaks
	// off partway and there is a partial file to remove.
	PixelBuffer picture(612, 384);
	int counter = 5;
	CaptureResult result;
	{
		// The limit lasts only for this block, so the checks below run without it; the result is
		// declared outside to outlive it.
		WriteLimit limit(1000);
		result = WriteRecordedFrame(picture, counter);
	}
	EXPECT_FALSE(result.written);
	EXPECT_EQ(result.fileName, "frame_000005.ppm");
	EXPECT_NE(result.error.find("frame_000005.ppm"), std::string::npos) << result.error;
	// The counter moves on after a failure too, so the next frame gets a new number.
	EXPECT_EQ(counter, 6);
	EXPECT_FALSE(std::filesystem::exists("frame_000005.ppm"));
}

TEST(FrameCapture, AnEmptyPictureWritesNoFile)
{
	TemporaryWorkingFolder folder;
	PixelBuffer empty(0, 0);
	int counter = 3;
	CaptureResult frame = WriteRecordedFrame(empty, counter);
	EXPECT_FALSE(frame.written);
	EXPECT_EQ(frame.fileName, "frame_000003.ppm");
	EXPECT_FALSE(frame.error.empty());
	EXPECT_EQ(counter, 4);
	EXPECT_FALSE(std::filesystem::exists("frame_000003.ppm"));
	// The failed frame moved the counter from 3 to 4, which is why the screenshot's name would
	// carry 4.
	EXPECT_FALSE(WriteScreenshot(empty, counter).written);
	EXPECT_FALSE(std::filesystem::exists("screenshot_000004.png"));
}
