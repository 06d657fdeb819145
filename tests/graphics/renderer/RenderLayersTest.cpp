// The layers under and over the particles: air, gravity field and zones, walls with their
// streamlines and glow, signs, gravity lensing, the wall icons and the heat colour scale.

#include "RendererFixture.h"

#include "graphics/PixelBuffer.h"
#include "graphics/renderer/HeatColourTable.h"
#include "simulation/AirField.h"
#include "simulation/GravityField.h"
#include "simulation/Walls.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{

pixel HeatColour(int entry)
{
	return PixRGB(HeatColourTable[entry * 3], HeatColourTable[entry * 3 + 1], HeatColourTable[entry * 3 + 2]);
}

} // namespace

// [SECTION] Air

TEST_F(RendererTest, PressureDisplayColoursACellByItsPressure)
{
	renderer->SetDisplayModes({DISPLAY_AIRP});
	sim->air->pressure[10][20] = 4;
	sim->air->pressure[10][21] = -8;
	sim->air->pressure[10][22] = 100;
	renderer->DrawAir();
	for (int v = 0; v < 4; v++)
		for (int u = 0; u < 4; u++)
		{
			EXPECT_EQ(At(80 + u, 40 + v), PixRGB(127, 0, 0));
			EXPECT_EQ(At(84 + u, 40 + v), PixRGB(0, 0, 255));
		}
	EXPECT_EQ(At(88, 40), PixRGB(255, 0, 0));
	EXPECT_EQ(At(92, 40), 0u);
}

TEST_F(RendererTest, VelocityAndAlternativeDisplaysMixVelocityAndPressure)
{
	sim->air->pressure[5][5] = 2;
	sim->air->velocityX[5][5] = -4;
	sim->air->velocityY[5][5] = 1;
	renderer->SetDisplayModes({DISPLAY_AIRV});
	renderer->DrawAir();
	EXPECT_EQ(At(20, 20), PixRGB(127, 63, 31));

	renderer->SetDisplayModes({DISPLAY_AIRC});
	renderer->DrawAir();
	// red and blue: S(1, 20) + S(4, 24) = 12 + 42; green: S(1, 24) + S(4, 20) = 10 + 51;
	// red gains S(2, 16) = 31.
	EXPECT_EQ(At(21, 21), PixRGB(12 + 42 + 31, 10 + 51, 12 + 42));

	sim->air->pressure[5][5] = -40;
	sim->air->velocityX[5][5] = 100;
	renderer->DrawAir();
	EXPECT_EQ(At(21, 21), PixRGB(255, 255, 255)); // each channel capped
}

TEST_F(RendererTest, HeatDisplayNeedsAmbientHeat)
{
	sim->air->heat[3][3] = 0;
	sim->air->heat[3][4] = 9999;
	renderer->SetDisplayModes({DISPLAY_AIRH, DISPLAY_AIRP});
	sim->ambientHeat = 0;
	renderer->DrawAir();
	EXPECT_EQ(At(12, 12), 0u);
	EXPECT_EQ(At(100, 100), 0u); // the pressure bit does not draw either

	sim->ambientHeat = 1;
	renderer->SetDisplayModes({DISPLAY_AIRH});
	renderer->DrawAir();
	auto dimmed = [](pixel p) {
		return PixRGB(int(0.7 * PixR(p)), int(0.7 * PixG(p)), int(0.7 * PixB(p)));
	};
	EXPECT_EQ(At(12, 12), dimmed(HeatColour(0)));
	EXPECT_EQ(At(16, 12), dimmed(HeatColour(1023)));
	sim->ambientHeat = 0;
}

// [SECTION] Gravity

TEST_F(RendererTest, GravityFieldPointsFollowTheFieldBackwards)
{
	renderer->gravityFieldEnabled = true;
	FillFrame(0xFFFFFF);
	sim->gravity->fieldX[10][10] = 0.001f;
	sim->gravity->fieldY[10][10] = 0.001f;
	sim->gravity->fieldX[20][20] = 0.002f;
	renderer->DrawGravityField();
	EXPECT_EQ(At(40, 40), 0xFFFFFFu);
	// Four points of alpha 0 on one pixel: each add keeps 255 / 256 of the old value.
	EXPECT_EQ(At(80, 80), 0xFBFBFBu);

	graphics->Clear();
	sim->gravity->fieldX[20][20] = 0;
	sim->gravity->fieldY[30][30] = -2; // points at (120, 121), (120, 122), (120, 123), (120, 124)
	renderer->DrawGravityField();
	EXPECT_EQ(At(120, 121), 0x272727u); // alpha 40: 255 * 40 / 256
	EXPECT_EQ(At(120, 124), 0x272727u);
	EXPECT_EQ(At(120, 120), 0u);

	// A field beyond anything sensible must neither overflow the alpha nor the positions.
	sim->gravity->fieldX[40][40] = 3e38f;
	sim->gravity->fieldY[41][41] = NAN;
	renderer->DrawGravityField();
	sim->gravity->Clear();
}

TEST_F(RendererTest, GravityZonesMarkCellsWhereTheFieldApplies)
{
	renderer->gravityZonesEnabled = true;
	sim->gravity->UpdateMask(); // no gravity walls: the field applies everywhere
	sim->gravity->mask[7][7] = 0;
	FillFrame(0x000000);
	renderer->DrawGravityZones();
	EXPECT_EQ(At(1, 1), BlendedPixel(0, 255, 200, 0, 120));
	EXPECT_EQ(At(2, 1), BlendedPixel(0, 32, 32, 32, 120));
	EXPECT_EQ(At(29, 29), 0u);
	sim->gravity->Clear();
}

TEST_F(RendererTest, LensingSkipsPixelsWhoseSamplesLeaveTheArea)
{
	std::unique_ptr<pixel[]> source(new pixel[Graphics::WIDTH * Graphics::HEIGHT]());
	auto src = [&](int x, int y) -> pixel& { return source[y * Graphics::WIDTH + x]; };
	src(50, 50) = 0x102030;
	src(0, 7) = 0x111111;
	FillFrame(0x010101);
	renderer->DrawGravityLensing(source.get());
	EXPECT_EQ(At(50, 50), 0x112131u);
	EXPECT_EQ(At(0, 7), 0x010101u); // column 0 is never sampled
	EXPECT_EQ(At(612, 7), 0x010101u);

	// Cell (12, 12) pulls its samples 8 pixels to the right: red from 6, green 7, blue 8.
	sim->gravity->fieldX[12][12] = -8;
	src(56, 49) = 0xFF0000;
	src(57, 49) = 0x00FF00;
	src(58, 49) = 0x0000FF;
	FillFrame(0x010101);
	renderer->DrawGravityLensing(source.get());
	EXPECT_EQ(At(50, 49), 0xFFFFFFu);
	// Pulled off the left edge by a field pointing right: unchanged.
	sim->gravity->fieldX[0][0] = 10;
	FillFrame(0x010101);
	renderer->DrawGravityLensing(source.get());
	EXPECT_EQ(At(3, 3), 0x010101u);
	sim->gravity->fieldX[0][0] = NAN;
	renderer->DrawGravityLensing(source.get());
	EXPECT_EQ(At(3, 3), 0x010101u);
	sim->gravity->Clear();
}

// [SECTION] Walls

TEST_F(RendererTest, EWallShowsItsOddPixelsOnlyWhilePowered)
{
	sim->wallMap[5][5] = WL_EWALL;
	sim->wallMap[5][6] = WL_EWALL;
	sim->electricityMap[5][5] = 3;
	renderer->DrawWalls();
	pixel colour = static_cast<pixel>(sim->wallTypes[WL_EWALL].colour);
	for (int v = 0; v < 4; v++)
		for (int u = 0; u < 4; u++)
		{
			bool odd = (u & 1) && (v & 1);
			EXPECT_EQ(At(20 + u, 20 + v), odd ? colour : 0u) << u << ", " << v;
			EXPECT_EQ(At(24 + u, 20 + v), odd ? 0u : colour) << u << ", " << v;
		}
}

TEST_F(RendererTest, WallStylesAndSpecialWallsStoreTheirPatterns)
{
	sim->wallMap[2][2] = WL_DETECT;     // style 1
	sim->wallMap[2][3] = WL_ALLOWLIQUID; // style 2
	sim->wallMap[2][4] = WL_WALL;       // style 3
	sim->wallMap[2][5] = WL_GRAV;       // style 4
	sim->wallMap[2][6] = WL_WALLELEC;
	sim->wallMap[2][7] = WL_EHOLE;
	sim->wallMap[2][8] = WL_EHOLE;
	sim->electricityMap[2][8] = 1;
	renderer->DrawWalls();
	auto colour = [&](int w) { return static_cast<pixel>(sim->wallTypes[w].colour); };
	auto cell = [&](int i, int u, int v) { return At(4 * i + u, 8 + v); };

	EXPECT_EQ(cell(2, 1, 2), colour(WL_DETECT));
	EXPECT_EQ(cell(2, 1, 0), 0u);
	EXPECT_EQ(cell(3, 2, 2), colour(WL_ALLOWLIQUID));
	EXPECT_EQ(cell(3, 1, 2), 0u);
	EXPECT_EQ(cell(4, 3, 3), colour(WL_WALL));
	EXPECT_EQ(cell(5, 2, 2), colour(WL_GRAV));
	EXPECT_EQ(cell(5, 3, 2), static_cast<pixel>(sim->wallTypes[WL_GRAV].glowColour));
	EXPECT_EQ(cell(5, 0, 3), static_cast<pixel>(sim->wallTypes[WL_GRAV].glowColour));
	EXPECT_EQ(cell(5, 2, 0), 0x202020u);
	EXPECT_EQ(cell(6, 2, 2), colour(WL_WALLELEC));
	EXPECT_EQ(cell(6, 1, 2), 0x808080u);
	EXPECT_EQ(cell(7, 2, 0), 0x242424u);
	EXPECT_EQ(cell(7, 1, 0), 0u);
	EXPECT_EQ(cell(8, 1, 0), 0x242424u);
	EXPECT_EQ(cell(8, 2, 2), 0u);
}

TEST_F(RendererTest, PoweredGlowingWallsFeedTheFireLayers)
{
	sim->wallMap[9][9] = WL_DETECT; // glow 0xFF2008
	sim->wallMap[9][10] = WL_DETECT;
	sim->electricityMap[9][9] = 1;
	renderer->fireR[9][9] = 10;
	renderer->fireG[9][9] = 250;
	renderer->DrawWalls();
	EXPECT_EQ(renderer->fireR[9][9], 255);
	EXPECT_EQ(renderer->fireG[9][9], 255);
	EXPECT_EQ(renderer->fireB[9][9], 8);
	EXPECT_EQ(renderer->fireR[9][10], 0);
}

TEST_F(RendererTest, BlobModeBlendsBlobsAroundThePatternPixels)
{
	renderer->SetRenderModes({RENDER_BLOB});
	sim->wallMap[10][10] = WL_DETECT;
	renderer->DrawWalls();
	pixel colour = static_cast<pixel>(sim->wallTypes[WL_DETECT].colour);
	int r = PixR(colour), g = PixG(colour), b = PixB(colour);
	// (40, 39) is above the pattern pixel (40, 40) and nothing else's neighbour.
	EXPECT_EQ(At(40, 39), BlendedPixel(0, r, g, b, 112));
	EXPECT_EQ(At(40, 40), colour); // the centre itself is left as stored
}

TEST_F(RendererTest, StreamlinesFollowTheAirAndStopAtTheAreaEdge)
{
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
			sim->air->velocityX[y][x] = 8; // one pixel per step to the right
	sim->wallMap[20][100] = WL_STREAM;
	renderer->DrawWalls();
	EXPECT_EQ(At(450, 82), 0x3F3F3Fu); // added once with alpha 64
	EXPECT_EQ(At(611, 82), 0x3F3F3Fu); // the last pixel inside the area
	EXPECT_EQ(At(612, 82), 0u);
	EXPECT_EQ(At(398, 82), 0u); // upstream of the start

	// In still air the trace adds 1024 times at its starting pixel and saturates.
	sim->air->Clear();
	graphics->Clear();
	sim->wallMap[20][100] = 0;
	sim->wallMap[50][50] = WL_STREAM;
	renderer->DrawWalls();
	EXPECT_GE(PixR(At(202, 202)), 254); // the glyph drawn over it keeps 255 / 256
	EXPECT_EQ(At(202, 210), 0u);
	EXPECT_EQ(At(206, 210), 0u);
}

TEST_F(RendererTest, StreamlineStopsOnlyAtAStreamlineCellInAnotherRowAndColumn)
{
	// Diagonal flow from cell (10, 10) into the streamline cell (30, 30), whose air is still:
	// the trace must stop on its first pixel there instead of piling up on it.
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
			sim->air->velocityX[y][x] = sim->air->velocityY[y][x] = 8;
	sim->air->velocityX[30][30] = sim->air->velocityY[30][30] = 0;
	sim->wallMap[10][10] = WL_STREAM;
	sim->wallMap[30][30] = WL_STREAM;
	renderer->DrawWalls();
	EXPECT_LT(PixR(At(120, 120)), 200);
	EXPECT_GT(PixR(At(120, 120)), 0);

	// A streamline cell in the same row is passed through.
	sim->air->Clear();
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
			sim->air->velocityX[y][x] = 8;
	std::memset(sim->wallMap, 0, sizeof sim->wallMap);
	sim->wallMap[10][10] = WL_STREAM;
	sim->wallMap[10][30] = WL_STREAM;
	graphics->Clear();
	renderer->DrawWalls();
	EXPECT_EQ(At(119, 42), 0x3F3F3Fu); // before the second cell's glyph: the first trace only
	EXPECT_EQ(At(200, 42), 0x7E7E7Eu); // further on both traces have passed
}

TEST_F(RendererTest, WallIconsPaintTheWallPatterns)
{
	EXPECT_EQ(Renderer::MakeWallIcon(-1, 26, 14), nullptr);
	EXPECT_EQ(Renderer::MakeWallIcon(WALL_TYPE_COUNT, 26, 14), nullptr);

	std::unique_ptr<PixelBuffer> wall(Renderer::MakeWallIcon(WL_WALL, 26, 14));
	ASSERT_NE(wall, nullptr);
	EXPECT_EQ(wall->pixels[0], 0x7F7F7Fu); // 0x808080 scaled by 255 / 256
	EXPECT_EQ(wall->pixels[26 * 14 - 1], 0x7F7F7Fu);

	std::unique_ptr<PixelBuffer> detector(Renderer::MakeWallIcon(WL_DETECT, 26, 14));
	EXPECT_NE(detector->pixels[0 * 26 + 0], 0u);
	EXPECT_EQ(detector->pixels[0 * 26 + 1], 0u);
	EXPECT_EQ(detector->pixels[2 * 26 + 0], 0u); // row 2: (2 / 2) is odd, from column 1
	EXPECT_NE(detector->pixels[2 * 26 + 1], 0u);
	EXPECT_EQ(detector->pixels[1 * 26 + 0], 0u);

	std::unique_ptr<PixelBuffer> erase(Renderer::MakeWallIcon(WL_ERASE, 26, 14));
	EXPECT_EQ(erase->pixels[3 * 26 + 9], 0xFE0000u); // the red cross: (k + 6, k) for k = 3
	EXPECT_EQ(erase->pixels[3 * 26 + 16], 0xFE0000u); // (19 - k, k)
	EXPECT_EQ(erase->pixels[13 * 26 + 25], 0x7F7F7Fu); // the right half is solid

	std::unique_ptr<PixelBuffer> ewall(Renderer::MakeWallIcon(WL_EWALL, 26, 14));
	// Row 1: x < 6 + 1 shows all but odd-odd pixels, the rest only odd-odd ones.
	EXPECT_NE(ewall->pixels[1 * 26 + 0], 0u);
	EXPECT_EQ(ewall->pixels[1 * 26 + 1], 0u);
	EXPECT_EQ(ewall->pixels[1 * 26 + 8], 0u);
	EXPECT_NE(ewall->pixels[1 * 26 + 9], 0u);

	std::unique_ptr<PixelBuffer> stream(Renderer::MakeWallIcon(WL_STREAM, 26, 14));
	EXPECT_EQ(stream->pixels[0], 0x9F9F9Fu);
	EXPECT_EQ(stream->pixels[13 * 26 + 12], 0x9F9F9Fu);
	int curveX = 20, curveY = 7 - int(-3.9 * std::cos(0.3 * curveX));
	EXPECT_EQ(stream->pixels[curveY * 26 + curveX], 0xFEFEFEu);

	// Odd sizes, tiny or empty, are drawn clipped.
	for (int w = 0; w < WALL_TYPE_COUNT; w++)
	{
		std::unique_ptr<PixelBuffer> tiny(Renderer::MakeWallIcon(w, 3, 2));
		std::unique_ptr<PixelBuffer> none(Renderer::MakeWallIcon(w, 0, -4));
		EXPECT_NE(tiny, nullptr);
		EXPECT_NE(none, nullptr);
	}
}

TEST_F(RendererTest, TheRendererInstallsItselfAsTheWallTableIconMaker)
{
	std::unique_ptr<PixelBuffer> icon(sim->wallTypes[WL_WALL].iconGenerator(WL_WALL, 26, 14));
	ASSERT_NE(icon, nullptr);
	EXPECT_EQ(icon->pixels[0], 0x7F7F7Fu);
}

// [SECTION] Signs

TEST_F(RendererTest, SignsDrawABoxTheirTextAndAPointer)
{
	sim->signs.emplace_back("Hello", 100, 50, Sign::Left);
	sim->signs.emplace_back("{c:12|Link}", 300, 18, Sign::Right);
	sim->signs.emplace_back("", 400, 100, Sign::Left); // empty: nothing at all
	FillFrame(0x505050);
	renderer->DrawSigns();

	int w = Graphics::TextWidth("Hello") + 5;
	// The box (100, 32, w, 15): outline w + 1 wide, inside cleared.
	EXPECT_EQ(At(100, 32), 0xC0C0C0u);
	EXPECT_EQ(At(100 + w, 46), 0xC0C0C0u);
	EXPECT_EQ(At(101 + w, 46), 0x505050u);
	EXPECT_EQ(At(101, 33), 0u);
	// Left justified, anchored below row 19: the pointer runs up and to the right.
	for (int k = 0; k < 4; k++)
		EXPECT_EQ(At(100 + k, 50 - k), 0xC0C0C0u) << k;

	// Right justified at y = 18: down and to the left, and the link's label in link blue.
	for (int k = 0; k < 4; k++)
		EXPECT_EQ(At(300 - k, 18 + k), 0xC0C0C0u) << k;
	int linkWidth = Graphics::TextWidth("Link") + 5;
	bool blue = false;
	for (int y = 25; y < 35; y++)
		for (int x = 300 - linkWidth + 3; x < 300; x++)
			blue = blue || At(x, y) == PixRGB(0, 191, 255);
	EXPECT_TRUE(blue);
	EXPECT_EQ(At(401, 101), 0x505050u);
}

TEST_F(RendererTest, SignsAnywhereInTheIntRangeDrawOnlyWhatReachesTheSurface)
{
	const int ends[] = {INT_MIN, INT_MIN + 2, -30000, 5000, INT_MAX - 2, INT_MAX};
	for (int x : ends)
		for (int y : ends)
			for (Sign::Justification justification : {Sign::Left, Sign::Centre, Sign::Right})
				sim->signs.emplace_back("far away", x, y, justification);
	FillFrame(0x505050);
	renderer->DrawSigns();
	for (int y = 0; y < Graphics::HEIGHT; y++)
		for (int x = 0; x < Graphics::WIDTH; x++)
			ASSERT_EQ(At(x, y), 0x505050u) << x << ", " << y;

	// Partly on the surface: drawn as anywhere else, the pointer included.
	sim->signs.clear();
	sim->signs.emplace_back("edge", -2, 100, Sign::Left);
	renderer->DrawSigns();
	for (int k = 2; k < 4; k++)
		EXPECT_EQ(At(-2 + k, 100 - k), 0xC0C0C0u) << k;
	EXPECT_EQ(At(0, 82), 0xC0C0C0u); // the top of the box
}

// [SECTION] Heat colours

TEST(HeatColourTable, PassesThroughItsAnchorsAndInterpolatesBetween)
{
	struct Anchor
	{
		int entry, r, g, b;
	};
	const Anchor anchors[] = {{0, 43, 0, 255}, {32, 0, 135, 255}, {100, 0, 255, 204}, {200, 3, 255, 18},
		{300, 119, 255, 0}, {400, 216, 247, 0}, {500, 255, 192, 0}, {600, 255, 101, 0}, {700, 255, 14, 0},
		{800, 255, 0, 48}, {900, 255, 0, 129}, {1023, 255, 0, 212}};
	for (const Anchor& a : anchors)
		EXPECT_EQ(HeatColour(a.entry), PixRGB(a.r, a.g, a.b)) << a.entry;
	// Halfway from (43, 0, 255) to (0, 135, 255): 21.5 rounds up, 67.5 rounds up.
	EXPECT_EQ(HeatColour(16), PixRGB(22, 68, 255));
	// A third of the way from (0, 255, 204) to (3, 255, 18) at entry 133: 1, 255, 142.62 -> 143.
	EXPECT_EQ(HeatColour(133), PixRGB(1, 255, 143));
	for (int e = 0; e + 1 < HEAT_COLOUR_ENTRIES; e++)
		for (int c = 0; c < 3; c++)
			EXPECT_LE(std::abs(HeatColourTable[(e + 1) * 3 + c] - HeatColourTable[e * 3 + c]), 5) << e;
}

TEST(HeatColourTable, IndexFollowsTheTemperatureAndIsHeldToTheTable)
{
	EXPECT_EQ(HeatColourIndex(0), 0);
	EXPECT_EQ(HeatColourIndex(-50), 0);
	EXPECT_EQ(HeatColourIndex(20), 2 * 3);
	EXPECT_EQ(HeatColourIndex(9999), 3069);
	EXPECT_EQ(HeatColourIndex(1e30f), 3069);
	EXPECT_EQ(HeatColourIndex(NAN), 0);
}
