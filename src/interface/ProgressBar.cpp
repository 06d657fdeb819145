// The progress bar's fill, its moving block and its status text.
#include "interface/ProgressBar.h"
#include "interface/InterfaceColours.h"
#include "interface/Surface.h"

#include "graphics/Graphics.h"

#include <algorithm>
#include <utility>

namespace ui {

namespace {

constexpr int BLOCK_WIDTH = 40;

} // namespace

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
	const int inner = Size.X - 4;
	g->DrawRect(x, y, Size.X, Size.Y, 255, 255, 255, 255);

	const Colour colour = PromptTitleColour;
	if (progress == Indeterminate)
	{
		float p = static_cast<float>(indeterminatePosition * 0.01 * inner);
		int width = BLOCK_WIDTH;
		int remainder = 0;
		if (p + BLOCK_WIDTH - 1 > inner)
		{
			width = static_cast<int>(inner - p + 1);
			remainder = BLOCK_WIDTH - width;
		}
		g->FillRect(static_cast<int>(x + 2 + p), y + 2, width, Size.Y - 4, colour.Red, colour.Green, colour.Blue,
		            colour.Alpha);
		if (remainder > 0)
			g->FillRect(x + 2, y + 2, remainder, Size.Y - 4, colour.Red, colour.Green, colour.Blue, colour.Alpha);
	}
	else if (progress > 0)
	{
		progress = std::min(progress, 100);
		double width = std::clamp(progress * 0.01 * inner, 0.0, static_cast<double>(std::max(inner, 0)));
		g->FillRect(x + 2, y + 2, static_cast<int>(width), Size.Y - 4, colour.Red, colour.Green, colour.Blue,
		            colour.Alpha);
	}

	// From 50 on the text lies on the bar, so it turns black.
	const int shade = progress < 50 ? 255 : 0;
	g->DrawText(x + (Size.X - Graphics::TextWidth(status)) / 2, y + (Size.Y - 8) / 2, status, shade, shade, shade, 255);
}

} // namespace ui
