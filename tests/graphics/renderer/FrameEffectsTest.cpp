// The frame-wide effects: fire layer drawing and decay, persistence, the EMP flash, the zoom
// window, sampling and copying, the marker drawing and the additive pixel's cap.

#include "RendererFixture.h"

#include "graphics/PixelBuffer.h"

#include <climits>

TEST_F(RendererTest, FireCellsDecayInPlaceWithTheirNeighbours)
{
	renderer->SetRenderModes({RENDER_FIRE});
	renderer->fireR[20][20] = 4;
	renderer->fireG[0][0] = 255;
	renderer->Render();
	EXPECT_EQ(renderer->fireR[20][20], 0); // 8 * 4 / 16 is below 5
	EXPECT_EQ(renderer->fireG[0][0], 123); // 8 * 255 / 16 - 4
	// The cells walked after the corner see its new value, 123, not 255.
	EXPECT_EQ(renderer->fireG[0][1], 123 / 16 - 4);
	EXPECT_EQ(renderer->fireG[1][0], (123 + 3) / 16 - 4);
	EXPECT_EQ(renderer->fireG[1][1], (123 + 3 + 3) / 16 - 4);
}

TEST_F(RendererTest, FireCellDrawsItsKernelSpotAdditively)
{
	renderer->SetRenderModes({RENDER_FIRE});
	renderer->fireR[10][10] = 255;
	renderer->fireB[10][10] = 100;
	renderer->Render();
	// Spot pixel (4i + k, 4a + j) takes kernel[j + 4][k + 4].
	for (auto [j, k] : {std::pair{1, 1}, {-4, -4}, {7, 7}, {0, 3}})
	{
		int alpha = renderer->fireKernel[j + 4][k + 4];
		EXPECT_EQ(At(40 + k, 40 + j), AddedPixel(0, 255, 0, 100, alpha)) << j << ", " << k;
	}
	EXPECT_EQ(At(40 - 5, 40), 0u);
}

TEST_F(RendererTest, FireAtTheGridCornerIsCutAtTheSurfaceEdge)
{
	renderer->SetRenderModes({RENDER_FIRE});
	renderer->fireR[0][0] = renderer->fireR[0][152] = renderer->fireR[95][0] = renderer->fireR[95][152] = 255;
	renderer->Render();
	EXPECT_EQ(At(0, 0), AddedPixel(0, 255, 0, 0, renderer->fireKernel[4][4]));
	EXPECT_EQ(At(4 * 152 + 7, 4 * 95 + 7), 0u); // kernel row and column 11 are empty
}

TEST_F(RendererTest, EmpFlashBlendsTheSimulationArea)
{
	renderer->SetRenderModes({RENDER_EFFE});
	sim->empFlash = 40;
	renderer->Render();
	EXPECT_EQ(At(0, 0), BlendedPixel(0, 100, 160, 255, 92));
	EXPECT_EQ(At(611, 383), BlendedPixel(0, 100, 160, 255, 92));
	EXPECT_EQ(At(612, 0), 0u);

	FillFrame(0);
	sim->empFlash = 1000; // held to 40
	renderer->Render();
	EXPECT_EQ(At(100, 100), BlendedPixel(0, 100, 160, 255, 92));

	FillFrame(0);
	sim->empFlash = 40;
	renderer->SetRenderModes({RENDER_BASC}); // no effect bits: no flash
	renderer->Render();
	EXPECT_EQ(At(100, 100), 0u);
	sim->empFlash = 0;
}

TEST_F(RendererTest, PersistenceKeepsTrailsThatFadeByOneStep)
{
	renderer->SetRenderModes({RENDER_BASC});
	renderer->SetDisplayModes({DISPLAY_PERS});
	constexpr int W = Graphics::WIDTH;
	renderer->persistentBuffer[5 * W + 5] = 0x10FF01;
	renderer->persistentBuffer[383 * W + 620] = 0x000200; // the sidebar columns of the first 384 rows too
	At(5, 390) = 0x101010;
	renderer->Render();
	EXPECT_EQ(At(5, 5), 0x10FF01u); // copied onto the frame first
	EXPECT_EQ(renderer->persistentBuffer[5 * W + 5], 0x0FFE00u);
	EXPECT_EQ(renderer->persistentBuffer[383 * W + 620], 0x000100u);
	EXPECT_EQ(At(5, 390), 0x101010u); // rows from 384 on are not part of the trail

	Place(PT_DUST, 50, 50);
	renderer->Render();
	pixel dust = ElementColour(PT_DUST);
	EXPECT_EQ(renderer->persistentBuffer[50 * W + 50], dust - 0x010101);
	EXPECT_EQ(renderer->persistentBuffer[5 * W + 5], 0x0EFD00u);
}

TEST_F(RendererTest, WarpFramesDrawIntoTheWarpImageAndRestoreTheFrame)
{
	renderer->SetRenderModes({RENDER_BASC});
	renderer->SetDisplayModes({DISPLAY_WARP});
	Place(PT_DUST, 100, 100);
	renderer->Render();
	EXPECT_EQ(renderer->frame, graphics->pixels);
	EXPECT_EQ(renderer->warpBuffer[100 * Graphics::WIDTH + 100], ElementColour(PT_DUST));
	// Without gravity every sample is the pixel itself: the scene is added onto the surface.
	EXPECT_EQ(At(100, 100), ElementColour(PT_DUST));
}

TEST_F(RendererTest, ZoomWindowMagnifiesTheScopeWithAGridAndAFrame)
{
	renderer->zoomEnabled = 1;
	renderer->zoomScopePosition = {100, 100};
	renderer->zoomWindowPosition = {300, 50};
	At(100, 100) = 0x112233;
	At(131, 131) = 0x445566;
	renderer->DrawZoomWindow();
	// 32 source pixels of 8 x 8: 256 x 256, each block 7 x 7 with a black grid line.
	EXPECT_EQ(At(300, 50), 0x112233u);
	EXPECT_EQ(At(306, 56), 0x112233u);
	EXPECT_EQ(At(307, 56), 0u);
	EXPECT_EQ(At(300 + 31 * 8 + 6, 50 + 31 * 8 + 6), 0x445566u);
	EXPECT_EQ(At(298, 48), 0xC0C0C0u);           // the grey outer rectangle
	EXPECT_EQ(At(298 + 258, 48 + 258), 0xC0C0C0u); // 256 + 3 wide
	EXPECT_EQ(At(299, 49), 0u);                  // the black inner one
	// The source square is outlined with markers; black pixels become light grey.
	EXPECT_EQ(At(99, 99), 0xC0C0C0u);
	EXPECT_EQ(At(132, 131), 0xC0C0C0u);
	EXPECT_EQ(At(100, 100), 0x112233u);

	renderer->zoomEnabled = 0;
	graphics->Clear();
	renderer->DrawZoomWindow();
	EXPECT_EQ(At(298, 48), 0u);
}

TEST_F(RendererTest, ZoomWindowOffTheSurfaceStaysInsideTheFrame)
{
	// Placed by a careless caller: both squares reach past the surface's edges. Every read and
	// write must stay inside the frame (the sanitizers watch), and what is inside still shows.
	renderer->zoomEnabled = 1;
	renderer->zoomFactor = 8;
	renderer->zoomScopeSize = 64;
	renderer->zoomScopePosition = {-20, 400};
	renderer->zoomWindowPosition = {100, -3};
	At(0, 400) = 0xABCDEF;
	renderer->DrawZoomWindow();
	EXPECT_EQ(At(100 + 20 * 8, 0), 0xABCDEFu);
	renderer->zoomWindowPosition = {-300, 300};
	renderer->zoomScopePosition = {600, -30};
	renderer->DrawZoomWindow();
	SUCCEED();
}

TEST_F(RendererTest, SamplingAndCopyingReadTheFrame)
{
	At(628, 423) = 0x010203;
	renderer->SampleColourAt(628, 423);
	EXPECT_EQ(renderer->sampleColour, 0x010203u);
	for (auto [x, y] : {std::pair{629, 0}, {0, 424}, {-1, 5}})
	{
		renderer->sampleColour = 7;
		renderer->SampleColourAt(x, y);
		EXPECT_EQ(renderer->sampleColour, 0u);
	}

	At(611, 383) = 0xFFFFFF;
	At(612, 0) = 0x777777;
	std::unique_ptr<PixelBuffer> copy(renderer->CopySimulationArea());
	ASSERT_EQ(copy->width, 612);
	ASSERT_EQ(copy->height, 384);
	EXPECT_EQ(copy->pixels[383 * 612 + 611], 0xFFFFFFu);
	EXPECT_EQ(copy->pixels[1 * 612 + 0], 0u); // not the sidebar pixel of row 0
}

TEST_F(RendererTest, DottedRectanglesMarkEverySecondOutlinePixel)
{
	renderer->XorDottedRect(10, 10, 5, 4);
	auto marked = [&](int x, int y) { return At(x, y) == 0xC0C0C0u; };
	for (int x : {10, 12, 14})
		EXPECT_TRUE(marked(x, 10));
	EXPECT_FALSE(marked(11, 10));
	// Height 4 is even: the bottom row starts one further right.
	for (int x : {11, 13})
		EXPECT_TRUE(marked(x, 13));
	EXPECT_FALSE(marked(10, 13));
	EXPECT_TRUE(marked(10, 12));  // left column: rows 12, ... below 13
	EXPECT_FALSE(marked(10, 11));
	EXPECT_TRUE(marked(14, 12));  // width 5 is odd: right column from row 12
	EXPECT_FALSE(marked(14, 11));

	graphics->Clear();
	renderer->XorDottedRect(20, 20, 1, 1);
	EXPECT_TRUE(marked(20, 20));
	EXPECT_EQ(At(21, 20), 0u);
}

TEST_F(RendererTest, MarkersStayInsideTheSimulationArea)
{
	FillFrame(0xFFFFFF);
	renderer->XorLine(600, 10, 620, 10);
	EXPECT_EQ(At(611, 10), 0x404040u); // light ground: dark marker
	EXPECT_EQ(At(612, 10), 0xFFFFFFu);
	const unsigned char bitmap[] = {1, 0, 1, 1};
	renderer->XorBitmap(bitmap, 610, 382, 2, 2);
	EXPECT_EQ(At(610, 382), 0x404040u);
	EXPECT_EQ(At(611, 382), 0xFFFFFFu);
	EXPECT_EQ(At(611, 383), 0x404040u);
	renderer->XorDottedRect(605, 380, 20, 20);
	EXPECT_EQ(At(613, 380), 0xFFFFFFu);
	EXPECT_EQ(At(605, 384), 0xFFFFFFu);
}

TEST_F(RendererTest, AdditivePixelsSaturateWithoutOverflowing)
{
	At(3, 3) = 0x102030;
	renderer->AddPixel(3, 3, 1, 0, 255, INT_MAX);
	EXPECT_EQ(At(3, 3), 0xFF1FFFu); // a zero channel keeps its old value, lowered by the 255 / 256 rule
	At(4, 4) = 0x808080;
	renderer->AddPixel(4, 4, 255, 255, 255, -INT_MAX); // never below zero, never into the next channel
	EXPECT_EQ(At(4, 4), 0u);
	renderer->AddPixel(629, 0, 255, 255, 255, 255);
	renderer->AddPixel(0, 424, 255, 255, 255, 255);
}
