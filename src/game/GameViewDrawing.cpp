// One frame of the game view: the simulation and what is drawn into its frame (the brush
// cursor, the placement and selection overlays, the zoom window), the screenshot and the
// recorded frame taken of that, then on the surface the log, the HUD, the tips and the
// introduction.
//
// [SECTION] Frame
// [SECTION] Cursor and overlays
// [SECTION] Screenshots and recording
// [SECTION] Log, HUD and tips

#include "game/FrameCapture.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/HudTexts.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "graphics/Thumbnail.h"
#include "graphics/renderer/Renderer.h"
#include "interface/Surface.h"
#include "interface/WindowManager.h"
#include "simulation/Brush.h"
#include "simulation/ElementNumbers.h"
#include "simulation/SimulationConstants.h"

#include <algorithm>
#include <memory>

namespace
{

// A tip's alpha: opaque until its last 51 ticks, then fading.
int FadingAlpha(int countdown)
{
	// At 51 ticks the product is exactly 255, so the fade starts without a jump; at 10 ticks it is
	// 50.
	return countdown > 51 ? 255 : countdown * 5;
}

} // namespace

// [SECTION] Frame

void GameView::OnDraw()
{
	// The renderer is null until one has been set. The frame, the captures and the log all need
	// it, while the HUD and the tips below go to the surface and are drawn without it.
	if (renderer)
	{
		renderer->ClearFrame();
		renderer->Render();
		// Sampled after Render and before the cursor and overlays are added, so at this point the
		// frame holds none of them.
		ui::Point sampled = ToSimulation(screenMouse);
		renderer->SampleColourAt(sampled.X, sampled.Y);
		DrawBrushCursor();
		DrawPlacement();
		DrawAreaSelection();
		renderer->DrawZoomWindow();
		// The place in this sequence decides what a capture contains: what is drawn above is in
		// the picture, and the log lines drawn next are not.
		WriteCaptures();
		DrawLog();
	}
	Graphics* g = ui::DrawingSurface();
	if (!g)
		return;
	if (recording)
	{
		// The counter takes the place of the HUD while recording. It goes onto the surface after
		// the capture was taken, so it does not show up in the recorded frames.
		std::string text = RecordingText(frameCounter);
		int width = Graphics::TextWidth(text);
		g->FillRect(592 - width, 12, width + 8, 15, 0, 0, 0, 127);
		g->DrawText(596 - width, 16, text, 255, 50, 20, 255);
	}
	else if (showHud && introCountdown == 0)
		DrawHud();
	DrawTips();
	if (introCountdown != 0)
	{
		// The backdrop fades together with the text: 51 * 2 is 102, so the dimming leaves its
		// steady value smoothly and reaches 0 with the countdown.
		g->FillRect(0, 0, Graphics::WIDTH, Graphics::HEIGHT, 0, 0, 0, introCountdown > 51 ? 102 : introCountdown * 2);
		g->DrawText(16, 20, introText, 255, 255, 255, FadingAlpha(introCountdown));
	}
}

// [SECTION] Cursor and overlays

void GameView::DrawBrushCursor()
{
	if (selectMode != SelectNone || ZoomFollowing() || !activeBrush || !InSimulationArea(screenMouse))
		return;
	ui::Point cursor = ToSimulation(screenMouse);
	ui::Point start = lineStart;
	// Tools that work on whole cells get both ends moved to the cell grid, so the preview covers
	// whole cells.
	if (cellAlignedBrush)
	{
		cursor = controller->NormaliseToCellGrid(cursor);
		start = controller->NormaliseToCellGrid(start);
	}
	if (drawMode == ModeRect && mouseDrawing)
	{
		// lineStart is kept in view coordinates and converted on each frame. Snapping is applied
		// after the conversion, as in OnMouseUp, so the preview follows the shape that will be
		// drawn.
		ui::Point corner = ToSimulation(start);
		activeBrush->RenderRect(renderer, corner, snapHeld ? rectSnap(corner, cursor) : cursor);
	}
	else if (drawMode == ModeLine && mouseDrawing)
	{
		ui::Point from = ToSimulation(start);
		activeBrush->RenderLine(renderer, from, snapHeld ? lineSnap(from, cursor) : cursor);
	}
	else if (drawMode == ModeFill)
		activeBrush->RenderFill(renderer, cursor);

	// A line in progress also gets the brush outline at the mouse. A box being dragged does not,
	// and fill mode has its own preview.
	if (drawMode == ModePoints || drawMode == ModeLine || (drawMode == ModeRect && !mouseDrawing))
	{
		if (!cellAlignedBrush)
		{
			activeBrush->RenderPoint(renderer, cursor);
			return;
		}
		// A cell tool covers whole cells: the outline runs around them.
		ui::Point r = controller->NormaliseToCellGrid(activeBrush->GetRadius());
		// The extra 3 reaches the last pixel of the far cell: with c.X at 40 and r.X at 4 the
		// sides lie at 36 and 47. The vertical lines start one pixel below the top line and end
		// one above the bottom line, because a corner pixel inverted twice would return to its old
		// colour.
		ui::Point c = cursor;
		renderer->XorLine(c.X - r.X, c.Y - r.Y, c.X + r.X + 3, c.Y - r.Y);
		renderer->XorLine(c.X - r.X, c.Y + r.Y + 3, c.X + r.X + 3, c.Y + r.Y + 3);
		renderer->XorLine(c.X - r.X, c.Y - r.Y + 1, c.X - r.X, c.Y + r.Y + 2);
		renderer->XorLine(c.X + r.X + 3, c.Y - r.Y + 1, c.X + r.X + 3, c.Y + r.Y + 2);
	}
}

// Centres the preview on the point, then pushes it back inside the simulation area. A 40 by 20
// preview at (10, 100) without alignment gives (-10, 90), which becomes (0, 90). The preview must
// exist, so callers check placePreview first.
ui::Point GameView::PlacementCorner(ui::Point point, bool cellAligned) const
{
	int w = placePreview->width, h = placePreview->height;
	ui::Point corner = point - ui::Point(w / 2, h / 2);
	if (cellAligned)
		corner = controller->NormaliseToCellGrid(corner);
	corner.X = std::max(corner.X, 0);
	if (corner.X + w >= XRES)
		corner.X = XRES - w;
	corner.Y = std::max(corner.Y, 0);
	if (corner.Y + h >= YRES)
		corner.Y = YRES - h;
	return corner;
}

void GameView::DrawPlacement()
{
	// An X of -1 means that the mouse has not moved since the selection points were reset, so
	// there is no position to show the save at yet.
	if (selectMode != SelectPlace || !placePreview || selectEnd.X == -1)
		return;
	ui::Point corner = PlacementCorner(selectEnd, true);
	int w = placePreview->width, h = placePreview->height;
	// A preview may have a size but no pixels; then the dotted frame alone marks the place.
	if (placePreview->pixels)
		renderer->DrawImage(placePreview->pixels, corner.X, corner.Y, w, h, 128);
	renderer->XorDottedRect(corner.X, corner.Y, w, h);
}

void GameView::DrawAreaSelection()
{
	if (selectMode != SelectStamp && selectMode != SelectCopy && selectMode != SelectCut)
		return;
	// Until the first press there is no box, and the darkened area shows that a selection is
	// awaited.
	if (selectStart.X == -1)
	{
		renderer->FillRect(0, 0, XRES, YRES, 0, 0, 0, 100);
		return;
	}
	// Sorting the corners lets the drag go in any direction. From (50, 80) to (20, 100) the box
	// runs from x 20 to 50 and y 80 to 100, both ends included, which makes it 31 by 21.
	int x1 = std::min(selectStart.X, selectEnd.X), y1 = std::min(selectStart.Y, selectEnd.Y);
	int x2 = std::min(std::max(selectStart.X, selectEnd.X), XRES - 1);
	int y2 = std::min(std::max(selectStart.Y, selectEnd.Y), YRES - 1);
	// Everything outside the box is darkened.
	renderer->FillRect(0, 0, XRES, y1, 0, 0, 0, 100);
	renderer->FillRect(0, y2 + 1, XRES, YRES - 1 - y2, 0, 0, 0, 100);
	// The side strips cover just the rows of the box, so no pixel is darkened twice.
	renderer->FillRect(0, y1, x1, y2 - y1 + 1, 0, 0, 0, 100);
	renderer->FillRect(x2 + 1, y1, XRES - 1 - x2, y2 - y1 + 1, 0, 0, 0, 100);
	renderer->XorDottedRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

// [SECTION] Screenshots and recording

void GameView::WriteCaptures()
{
	// Copying the area is skipped on frames that nobody wants to keep. A screenshot and a recorded
	// frame due in the same draw share one copy.
	if (!screenshotRequested && !recording)
		return;
	// The simulation area as drawn so far: cursor, overlays and zoom window, no HUD.
	std::unique_ptr<PixelBuffer> area(renderer->CopySimulationArea());
	GameModel* model = controller->GetModel();
	if (screenshotRequested)
	{
		// Cleared before writing, so one key press means one attempt even when the write fails.
		screenshotRequested = false;
		CaptureResult result = WriteScreenshot(*area, screenshotCounter);
		if (!result.written)
			model->Log("Could not save the screenshot " + result.fileName + ": " + result.error);
	}
	if (recording)
	{
		CaptureResult result = WriteRecordedFrame(*area, frameCounter);
		if (!result.written)
		{
			// Every further frame would fail the same way, once a frame.
			recording = false;
			model->Log("Recording stopped: could not save " + result.fileName + ": " + result.error);
		}
	}
}

// [SECTION] Log, HUD and tips

void GameView::DrawLog()
{
	if (logFade <= 0.1f || logLines.empty())
		return;
	// With logFade at 10 the first line gets alpha 25 and the next 11; the third would be below
	// zero, so the loop stops after two. Lines climb from the bottom, 13 pixels each, which leaves
	// the first entry of logLines lowest and brightest.
	int alpha = int(logFade * 2.55f);
	int y = 364;
	for (const std::string& line : logLines)
	{
		if (alpha <= 0)
			break;
		y -= 13;
		renderer->FillRect(17, y - 3, Graphics::TextWidth(line) + 6, 14, 0, 0, 0, 100);
		renderer->DrawText(20, y, line, 255, 255, 255, alpha);
		alpha -= 14;
	}
}

void GameView::DrawHud()
{
	Graphics* g = ui::DrawingSurface();
	HudNames names{[this](int element) { return controller->ElementName(element); },
	               [this](int wall) { return controller->WallName(wall); }};

	std::string text = SampleText(sample, showDebug, names);
	int width = Graphics::TextWidth(text);
	g->FillRect(592 - width, 12, width + 8, 15, 0, 0, 0, 127);
	g->DrawText(596 - width, 16, text, 255, 255, 255, 191);

	const Particle& particle = sample.particle;
	if (particle.type == PT_PHOT && particle.ctype)
	{
		// One column for each of the 30 lowest bits of ctype, bit 0 at the right end and bit 29 at
		// the left. Bits that are not set leave the grey background visible. It is drawn after the
		// text box, since its last row overlaps the top of that box.
		g->FillRect(593 - width, 10, 30, 3, 64, 64, 64, 255);
		for (int bit = 0; bit < 30; ++bit)
		{
			if (!((particle.ctype >> bit) & 1))
				continue;
			ui::Colour colour = WavelengthColour(bit);
			for (int y = 10; y <= 12; ++y)
				g->BlendPixel(622 - width - bit, y, colour.Red, colour.Green, colour.Blue, colour.Alpha);
		}
	}

	if (showDebug)
	{
		std::string position = DebugPositionText(sample);
		int positionWidth = Graphics::TextWidth(position);
		g->FillRect(592 - positionWidth, 26, positionWidth + 8, 15, 0, 0, 0, 127);
		g->DrawText(596 - positionWidth, 30, position, 255, 255, 255, 191);
	}

	float fps = Singleton<ui::WindowManager>::Instance().Fps;
	// The HUD is drawn without a renderer too, in which case the grid size counts as 0.
	std::string rate = FrameRateText(fps, showDebug, sample.particleCount, renderer ? renderer->gridSize : 0);
	int rateWidth = Graphics::TextWidth(rate);
	g->FillRect(12, 12, rateWidth + 8, 15, 0, 0, 0, 127);
	g->DrawText(16, 16, rate, 32, 216, 255, 191);
}

void GameView::DrawTips()
{
	Graphics* g = ui::DrawingSurface();
	// Capping the countdown at 50 holds the alpha at 250 until the last 50 ticks.
	if (infoTipCountdown != 0)
		g->DrawText((XRES - Graphics::TextWidth(infoTip)) / 2, 190, infoTip, 255, 255, 255,
		            std::min(infoTipCountdown, 50) * 5);
	if (toolTipCountdown != 0 && toolTipPosition.X != -1 && toolTipPosition.Y != -1 && !toolTip.empty())
		g->DrawText(toolTipPosition.X, toolTipPosition.Y, toolTip, 255, 255, 255, FadingAlpha(toolTipCountdown));
	if (buttonTipCountdown > 0)
		g->DrawText(6, Graphics::HEIGHT - 50, buttonTip, 255, 255, 255, FadingAlpha(buttonTipCountdown));
}
