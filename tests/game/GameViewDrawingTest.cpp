// What the game view draws and writes: the HUD once the introduction has gone, the recording
// marker in its place, numbered screenshots and recorded frames that never overwrite a file,
// and a failed frame reported in the log.

#include "GameScreenFixture.h"

#include "common/WriteLimit.h"
#include "graphics/Graphics.h"
#include "interface/ConfirmPrompt.h"
#include "simulation/ElementNumbers.h"

#include <filesystem>

namespace
{

// Pixels of the frame-rate line's light blue in the top-left corner.
int FrameRatePixels(const Graphics& graphics)
{
	int count = 0;
	for (int y = 12; y < 28; ++y)
		for (int x = 12; x < 120; ++x)
		{
			pixel p = graphics.pixels[y * Graphics::WIDTH + x];
			// The comparison adds 0 or 1. Ranges rather than one exact colour let blended edges of
			// the letters count too, and the low red bound keeps white and grey text out.
			count += PixB(p) > 100 && PixG(p) > 80 && PixR(p) < 60;
		}
	return count;
}

// Pixels of the recording marker's red at the top right.
int RecordingPixels(const Graphics& graphics)
{
	int count = 0;
	for (int y = 12; y < 28; ++y)
		for (int x = 450; x < 600; ++x)
		{
			pixel p = graphics.pixels[y * Graphics::WIDTH + x];
			// Strong red with weak green and blue: white or grey pixels, whose channels are equal,
			// fail this, and so does the light blue counted above.
			count += PixR(p) > 150 && PixG(p) < 80 && PixB(p) < 60;
		}
	return count;
}

} // namespace

TEST_F(GameScreenTest, TheIntroductionGivesWayToTheHudAfterAKey)
{
	Frame();
	EXPECT_EQ(FrameRatePixels(graphics), 0) << "the introduction covers the HUD";
	DismissIntroduction();
	// This has to hold before the next frame is drawn, or the pixel count after it would still be
	// measuring the introduction.
	ASSERT_EQ(View().GetIntroCountdown(), 0);
	Frame();
	EXPECT_GT(FrameRatePixels(graphics), 0);
	Key('h');
	Frame();
	EXPECT_EQ(FrameRatePixels(graphics), 0) << "h hides the HUD";
}

TEST_F(GameScreenTest, ScreenshotsAreNumberedAndNeverOverwriteAFile)
{
	// Occupies number 1 in advance, so that the second picture runs into an existing file after
	// the first has been written normally.
	WriteText("screenshot_000001.png", "an older picture");
	for (int i = 0; i < 2; ++i)
	{
		Key('p');
		Frame();
	}
	// The eight bytes are the signature that begins a PNG file, so this shows that a real picture
	// was written and not merely a file of that name.
	EXPECT_EQ(FileText("screenshot_000000.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
	EXPECT_EQ(FileText("screenshot_000001.png"), "an older picture");
	EXPECT_EQ(FileText("screenshot_000002.png").substr(1, 3), "PNG");
	// Two pictures were taken but the counter stands at 3: number 0 was used, 1 was skipped
	// because the file existed, 2 was used, and 3 comes next.
	EXPECT_EQ(View().GetScreenshotCounter(), 3);
	Frame();
	EXPECT_FALSE(std::filesystem::exists("screenshot_000003.png")) << "one picture per press";
}

TEST_F(GameScreenTest, RecordingAsksFirstWritesEveryFrameAndGoesOnNumbering)
{
	DismissIntroduction();
	Key('r');
	ASSERT_NE(dynamic_cast<ConfirmPrompt*>(manager.GetTopWindow()), nullptr) << "recording asks first";
	Key(ui::KEY_RETURN);
	ASSERT_EQ(manager.GetTopWindow(), &View());
	EXPECT_TRUE(View().GetRecording());
	Frame();
	Frame();
	EXPECT_TRUE(std::filesystem::exists("frame_000000.ppm"));
	EXPECT_TRUE(std::filesystem::exists("frame_000001.ppm"));
	EXPECT_EQ(FileText("frame_000000.ppm").substr(0, 2), "P6");
	EXPECT_EQ(FrameRatePixels(graphics), 0) << "the marker takes the HUD's place";
	EXPECT_GT(RecordingPixels(graphics), 0);

	Key('r');
	EXPECT_FALSE(View().GetRecording()) << "stopping does not ask";
	Frame();
	// Frames 0 and 1 were written above, so 2 is the number that a recording still running would
	// have used here.
	EXPECT_FALSE(std::filesystem::exists("frame_000002.ppm"));
	Key('r');
	Key(ui::KEY_RETURN);
	Frame();
	EXPECT_TRUE(std::filesystem::exists("frame_000002.ppm")) << "the numbers go on";
}

TEST_F(GameScreenTest, AFrameThatCannotBeWrittenStopsTheRecordingAndSaysSo)
{
	Key('r');
	Key(ui::KEY_RETURN);
	{
		// The limit object ends with this block, before the log and the directory are examined.
		WriteLimit limit(1000);
		Frame();
	}
	EXPECT_FALSE(View().GetRecording());
	EXPECT_NE(NewestLog().find("frame_000000.ppm"), std::string::npos) << NewestLog();
	// No shortened file may stay behind under the frame's name.
	EXPECT_FALSE(std::filesystem::exists("frame_000000.ppm"));

	{
		WriteLimit limit(100);
		Key('p');
		Frame();
	}
	EXPECT_NE(NewestLog().find("screenshot_000000.png"), std::string::npos) << NewestLog();
}

TEST_F(GameScreenTest, TheExitPromptEndsTheProgramOnlyWhenConfirmed)
{
	Key('q');
	ASSERT_NE(dynamic_cast<ConfirmPrompt*>(manager.GetTopWindow()), nullptr);
	Key(ui::KEY_ESCAPE);
	EXPECT_EQ(manager.GetTopWindow(), &View());
	EXPECT_TRUE(manager.Running());
	// The first Escape only closed the prompt. With the view on top again, Escape asks the same
	// question as q did, and Return confirms it.
	Key(ui::KEY_ESCAPE);
	Key(ui::KEY_RETURN);
	EXPECT_FALSE(manager.Running());
}
