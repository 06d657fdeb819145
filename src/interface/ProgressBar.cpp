// The progress bar's fill, its moving block and its status text.
#include "interface/ProgressBar.h"
#include "interface/InterfaceColours.h"
#include "interface/ProgressFill.h"
#include "interface/Surface.h"

#include "graphics/Graphics.h"

#include <algorithm>
#include <utility>

namespace ui
{

// Ticks advance the block's position, and drawing passes it with the progress to DrawProgressFill,
// which picks block or bar. Constructor and setter both cap progress at 100 but let negatives
// through, so Indeterminate survives.
ProgressBar::ProgressBar(Point position, Point size, int startProgress, std::string startStatus)
    : Component(position, size), progress(std::min(startProgress, 100)), status(std::move(startStatus))
{
}

void ProgressBar::SetProgress(int p)
{
	progress = std::min(p, 100);
}

int ProgressBar::GetProgress()
{
	return progress;
}

void ProgressBar::SetStatus(std::string text)
{
	status = std::move(text);
}

std::string ProgressBar::GetStatus()
{
	return status;
}

void ProgressBar::Tick(float dt)
{
	indeterminatePosition += dt;
	// The excess is dropped: 99.5 plus a dt of 1 gives 100.5, then 0.
	if (indeterminatePosition > 100)
		indeterminatePosition = 0;
}

void ProgressBar::Draw(const Point& screenPos)
{
	Component::Draw(screenPos);
	Graphics* g = DrawingSurface();
	if (!g)
		return;
	const int x = screenPos.X;
	const int y = screenPos.Y;
	g->DrawRect(x, y, Size.X, Size.Y, 255, 255, 255, 255);

	// The inset of 2 pixels per side keeps the fill off the frame; a width of 100 at progress 50
	// fills 48 of 96.
	DrawProgressFill(*g, x + 2, y + 2, Size.X - 4, Size.Y - 4, progress, indeterminatePosition, PromptTitleColour);

	// From 50 on the text lies on the bar, so it turns black.
	const int shade = progress < 50 ? 255 : 0;
	g->DrawText(x + (Size.X - Graphics::TextWidth(status)) / 2, y + (Size.Y - 8) / 2, status, shade, shade, shade, 255);
}

} // namespace ui
