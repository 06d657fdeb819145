// The save renderer: the picture's size and content, decorations on and off, the fire frames,
// saves that cannot be loaded, and two threads drawing at once.

#include "graphics/renderer/SaveRenderer.h"
#include "client/GameSave.h"
#include "graphics/Thumbnail.h"
#include "simulation/ElementNumbers.h"
#include "simulation/ElementRegistry.h"
#include "simulation/Walls.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace
{

Particle Record(int type, float x, float y, unsigned dcolour = 0)
{
	Particle part{};
	part.type = type;
	part.x = x;
	part.y = y;
	part.temp = 295.15f;
	part.dcolour = dcolour;
	return part;
}

pixel ElementColour(int type)
{
	static const std::vector<Element> elements = GetElements();
	return static_cast<pixel>(elements[type].Colour) & 0xFFFFFF;
}

pixel At(const Thumbnail& thumbnail, int x, int y)
{
	return thumbnail.pixels[y * thumbnail.width + x];
}

// A full red decoration, as particle drawing mixes it in (within a step of pure red).
bool Red(pixel colour)
{
	return PixR(colour) >= 0xFE && PixG(colour) == 0 && PixB(colour) == 0;
}

std::vector<pixel> Pixels(const Thumbnail& thumbnail)
{
	return std::vector<pixel>(thumbnail.pixels, thumbnail.pixels + thumbnail.width * thumbnail.height);
}

// A 10 by 5 cell save: plain diamond, diamond decorated black and red, a wall, and some fire.
std::unique_ptr<GameSave> Scene()
{
	auto save = std::make_unique<GameSave>(10, 5);
	*save << Record(PT_DMND, 2, 2) << Record(PT_DMND, 4, 2, 0xFF000000) << Record(PT_DMND, 6, 2, 0xFFFF0000);
	*save << Record(PT_FIRE, 30, 15);
	save->blockMap[4][0] = WL_WALL;
	return save;
}

} // namespace

TEST(SaveRenderer, IsOneInstance)
{
	SaveRenderer* fromOther = nullptr;
	std::thread other([&] { fromOther = &SaveRenderer::Instance(); });
	SaveRenderer* here = &SaveRenderer::Instance();
	other.join();
	EXPECT_EQ(here, fromOther);
}

TEST(SaveRenderer, TenByFiveCellsGiveAFortyByTwentyPicture)
{
	std::unique_ptr<GameSave> save = Scene();
	std::unique_ptr<Thumbnail> thumbnail = SaveRenderer::Instance().Render(save.get(), true, true);
	ASSERT_NE(thumbnail, nullptr);
	EXPECT_EQ(thumbnail->width, 40);
	EXPECT_EQ(thumbnail->height, 20);
	EXPECT_EQ(thumbnail->id, 0);
	EXPECT_EQ(thumbnail->date, 0);
	ASSERT_NE(thumbnail->pixels, nullptr);
	EXPECT_EQ(At(*thumbnail, 2, 2), ElementColour(PT_DMND));
	EXPECT_EQ(At(*thumbnail, 39, 0), 0u); // nothing there
	EXPECT_NE(At(*thumbnail, 1, 17), 0u); // the wall cell (0, 4)
}

TEST(SaveRenderer, DecorationsOnAndOff)
{
	std::unique_ptr<GameSave> save = Scene();
	std::unique_ptr<Thumbnail> on = SaveRenderer::Instance().Render(save.get(), true, false);
	ASSERT_NE(on, nullptr);
	EXPECT_EQ(At(*on, 4, 2), 0x000000u);
	EXPECT_TRUE(Red(At(*on, 6, 2))) << std::hex << At(*on, 6, 2);

	// Off: only the near-black decoration survives, as black; red shows the element's colour.
	std::unique_ptr<Thumbnail> off = SaveRenderer::Instance().Render(save.get(), false, false);
	ASSERT_NE(off, nullptr);
	EXPECT_EQ(At(*off, 2, 2), ElementColour(PT_DMND));
	EXPECT_EQ(At(*off, 4, 2), 0x000000u);
	EXPECT_EQ(At(*off, 6, 2), ElementColour(PT_DMND));
}

TEST(SaveRenderer, FireFramesBuildUpTheGlowAndOneFrameRunsWithoutThem)
{
	auto save = std::make_unique<GameSave>(10, 10);
	Particle flame = Record(PT_FIRE, 20, 20);
	flame.life = 120; // a young flame: bright on the flame ramp
	*save << flame;
	auto glow = [](const Thumbnail& picture)
	{
		long total = 0;
		for (int y = 12; y < 29; y++)
			for (int x = 12; x < 29; x++)
				if (x != 20 || y != 20)
					total += PixR(At(picture, x, y)) + PixG(At(picture, x, y)) + PixB(At(picture, x, y));
		return total;
	};
	std::unique_ptr<Thumbnail> withFire = SaveRenderer::Instance().Render(save.get(), true, true);
	std::unique_ptr<Thumbnail> withoutFire = SaveRenderer::Instance().Render(save.get(), true, false);
	ASSERT_NE(withFire, nullptr);
	ASSERT_NE(withoutFire, nullptr);
	EXPECT_GT(glow(*withoutFire), 0); // the one fire pass of the frame itself
	EXPECT_GT(glow(*withFire), glow(*withoutFire));
	// Each call starts from empty fire layers: the same call gives the same picture.
	std::unique_ptr<Thumbnail> again = SaveRenderer::Instance().Render(save.get(), true, true);
	EXPECT_EQ(Pixels(*again), Pixels(*withFire));
}

TEST(SaveRenderer, ACollapsedSaveIsDrawnAndLeftCollapsed)
{
	std::unique_ptr<GameSave> scene = Scene();
	GameSave collapsed(scene->Serialise());
	ASSERT_TRUE(collapsed.Collapsed());
	std::unique_ptr<Thumbnail> thumbnail = SaveRenderer::Instance().Render(&collapsed, true, true);
	ASSERT_NE(thumbnail, nullptr);
	EXPECT_TRUE(collapsed.Collapsed());
	EXPECT_TRUE(Red(At(*thumbnail, 6, 2)));
}

TEST(SaveRenderer, ASaveThatCannotBeLoadedGivesNullAndStaysCollapsed)
{
	std::unique_ptr<GameSave> scene = Scene();
	GameSave broken(scene->Serialise());
	// Its kept bytes go bad after the check at construction.
	for (std::size_t i = 12; i < broken.originalData.size(); i++)
		broken.originalData[i] = 0x55;
	testing::internal::CaptureStdout();
	std::unique_ptr<Thumbnail> thumbnail = SaveRenderer::Instance().Render(&broken, true, true);
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(thumbnail, nullptr);
	EXPECT_TRUE(broken.Collapsed());
	EXPECT_EQ(SaveRenderer::Instance().Render(nullptr, true, true), nullptr);

	// The renderer is still fine afterwards.
	EXPECT_NE(SaveRenderer::Instance().Render(scene.get(), true, true), nullptr);
}

TEST(SaveRenderer, AnEmptySaveGivesAPictureWithoutPixels)
{
	GameSave empty(0, 0);
	std::unique_ptr<Thumbnail> thumbnail = SaveRenderer::Instance().Render(&empty, true, true);
	ASSERT_NE(thumbnail, nullptr);
	EXPECT_EQ(thumbnail->width, 0);
	EXPECT_EQ(thumbnail->height, 0);
	EXPECT_EQ(thumbnail->pixels, nullptr);
}

TEST(SaveRenderer, TwoThreadsRenderingAtOnceGetTheirOwnPictures)
{
	// The thumbnail worker and the main thread share the instance; each render must see only
	// its own save.
	std::unique_ptr<GameSave> first = Scene();
	auto second = std::make_unique<GameSave>(6, 8);
	for (int x = 0; x < 24; x += 3)
		*second << Record(PT_METL, float(x), 30);
	const std::vector<pixel> firstPicture = Pixels(*SaveRenderer::Instance().Render(first.get(), true, true));
	const std::vector<pixel> secondPicture = Pixels(*SaveRenderer::Instance().Render(second.get(), false, true));

	auto renderMany = [](GameSave* save, bool decorations, const std::vector<pixel>& expected, int& mismatches)
	{
		GameSave own(*save); // the worker draws a copy made for it
		for (int round = 0; round < 8; round++)
		{
			std::unique_ptr<Thumbnail> picture = SaveRenderer::Instance().Render(&own, decorations, true);
			if (!picture || Pixels(*picture) != expected)
				mismatches++;
		}
	};
	int firstMismatches = 0, secondMismatches = 0;
	std::thread worker(renderMany, first.get(), true, std::cref(firstPicture), std::ref(firstMismatches));
	renderMany(second.get(), false, secondPicture, secondMismatches);
	worker.join();
	EXPECT_EQ(firstMismatches, 0);
	EXPECT_EQ(secondMismatches, 0);
}
