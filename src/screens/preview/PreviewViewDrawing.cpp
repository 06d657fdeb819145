// Drawing the preview window: the save's picture, the frame, the vote bars, the lines between
// comments and the box shown while the save is still loading after Open.
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewView.h"

#include "graphics/Graphics.h"
#include "graphics/Thumbnail.h"
#include "interface/InterfaceColours.h"
#include "interface/Label.h"
#include "interface/ScrollPanel.h"
#include "interface/Surface.h"

#include <algorithm>

namespace
{

constexpr int W = PreviewView::WIDTH;
constexpr int H = PreviewView::HEIGHT;
// The longest vote bar, and the fewest votes that fill it.
constexpr int VOTE_BAR_LENGTH = 50;
constexpr int VOTES_FOR_FULL_SCALE = 10;

// The length of one vote bar: its share of the larger count, and never outside its box, whatever
// the counts (a count below 0 draws nothing).
int VoteBarLength(int votes, float scale)
{
	// Clamped before the conversion, which a count far out of range would overflow.
	return static_cast<int>(std::clamp(votes * scale, 0.0f, static_cast<float>(VOTE_BAR_LENGTH)));
}

} // namespace

void PreviewView::OnDraw()
{
	Graphics* g = ui::DrawingSurface();
	if (!g)
		return;
	const int x = Position.X, y = Position.Y;
	g->ClearRect(x - 2, y - 2, W + 4, H + 4);

	if (savePreview && savePreview->pixels)
		g->DrawImage(savePreview->pixels, x + 1 + (PREVIEW_WIDTH - savePreview->width) / 2,
		             y + 1 + (PREVIEW_HEIGHT - savePreview->height) / 2, savePreview->width, savePreview->height, 255);

	g->DrawRect(x, y, PREVIEW_WIDTH + 1, PREVIEW_HEIGHT + 1, 255, 255, 255, 100);
	g->DrawLine(x + PREVIEW_WIDTH, y + 1, x + PREVIEW_WIDTH, y + H - 2, 200, 200, 200, 255);

	if (votesUp || votesDown)
	{
		float scale = static_cast<float>(VOTE_BAR_LENGTH) / std::max({votesUp, votesDown, VOTES_FOR_FULL_SCALE});
		int up = VoteBarLength(votesUp, scale), down = VoteBarLength(votesDown, scale);
		g->FillRect(x + 251, y + 195, 53, 7, 0, 107, 10, 255);
		g->FillRect(x + 251, y + 201, 53, 7, 107, 10, 0, 255);
		g->DrawRect(x + 251, y + 195, 53, 7, 128, 128, 128, 255);
		g->DrawRect(x + 251, y + 201, 53, 7, 128, 128, 128, 255);
		g->FillRect(x + 302 - up, y + 197, up, 3, 57, 187, 57, 255);
		g->FillRect(x + 302 - down, y + 203, down, 3, 187, 57, 57, 255);
	}
}

void PreviewView::DoDraw()
{
	ui::Window::DoDraw();
	Graphics* g = ui::DrawingSurface();
	if (!g)
		return;
	const int x = Position.X, y = Position.Y;

	for (const ui::Label* text : commentTextComponents)
	{
		int lineY = text->Position.Y + text->Size.Y + commentsPanel->ContentOffset.Y + 4;
		if (lineY > 0 && lineY < H - commentBoxHeight)
			g->DrawLine(x + PREVIEW_WIDTH + 1, y + lineY, x + W - 2, y + lineY, 255, 255, 255, 100);
	}

	if (controller && controller->GetDoOpen())
	{
		g->FillRect(x + W / 2 - 101, y + H / 2 - 26, 202, 52, 0, 0, 0, 210);
		g->DrawRect(x + W / 2 - 100, y + H / 2 - 25, 200, 50, 255, 255, 255, 180);
		const char* loading = "Loading save...";
		g->DrawText(x + W / 2 - Graphics::TextWidth(loading) / 2, y + H / 2 - 5, loading, InfoTitleColour.Red,
		            InfoTitleColour.Green, InfoTitleColour.Blue, 255);
	}

	g->DrawRect(x, y, W, H, 255, 255, 255, 255);
}
