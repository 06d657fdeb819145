// The scroll panel's momentum, its clamping at both ends and its draggable thumb.
#include "interface/ScrollPanel.h"
#include "interface/Surface.h"

#include "graphics/Graphics.h"

#include <algorithm>

namespace ui
{

namespace
{

constexpr int MAX_BAR_WIDTH = 6;
constexpr float MOMENTUM_KEPT = 0.98f;   // of the velocity, each tick
constexpr float SLOWEST_SCROLL = 0.5f;   // pixels per tick; slower stops
constexpr float WHEEL_STEP_SPEED = 2.0f; // pixels per tick, per wheel step

} // namespace

ScrollPanel::ScrollPanel(Point position, Point size) : Panel(position, size) {}

float ScrollPanel::ThumbHeight() const
{
	float h = static_cast<float>(Size.Y);
	return h / ContentSize.Y * h;
}

float ScrollPanel::ThumbTop(float thumb) const
{
	if (-ContentOffset.Y <= 0)
		return 0;
	return scrollOffset / scrollRange * (static_cast<float>(Size.Y) - thumb);
}

void ScrollPanel::Draw(const Point& screenPos)
{
	Panel::Draw(screenPos);
	Graphics* g = DrawingSurface();
	if (!g || !HasBar())
		return;
	float thumb = ThumbHeight();
	float top = ThumbTop(thumb);
	int x = screenPos.X + Size.X - barWidth;
	g->FillRect(x, screenPos.Y, barWidth, Size.Y, 125, 125, 125, 100);
	g->FillRect(x, screenPos.Y + static_cast<int>(top), barWidth, static_cast<int>(thumb), 255, 255, 255, 255);
}

void ScrollPanel::PanelTick(float)
{
	if (scrollVelocity > -SLOWEST_SCROLL && scrollVelocity < SLOWEST_SCROLL)
		scrollVelocity = 0;
	scrollRange = std::max(0, ContentSize.Y - Size.Y);

	int before = static_cast<int>(scrollOffset);
	scrollOffset += scrollVelocity;
	scrollVelocity *= MOMENTUM_KEPT;
	int after = static_cast<int>(scrollOffset);

	if (after != before)
	{
		float clamped = std::clamp(scrollOffset, 0.0f, static_cast<float>(scrollRange));
		if (clamped != scrollOffset)
			scrollVelocity = 0;
		scrollOffset = clamped;
		ContentOffset.Y = -static_cast<int>(scrollOffset);
	}
	else if (scrollOffset < 0)
	{
		scrollOffset = 0;
		scrollVelocity = 0;
		ContentOffset.Y = 0;
	}
	else if (scrollOffset > scrollRange)
	{
		scrollOffset = static_cast<float>(scrollRange);
		ContentOffset.Y = -scrollRange;
	}

	if (hasMouse)
		barWidth = std::min(barWidth + 1, MAX_BAR_WIDTH);
	else if (!draggingBar)
		barWidth = std::max(barWidth - 1, 0);
}

void ScrollPanel::PanelOnMouseWheelInside(int, int, int delta)
{
	// A step up (delta 1) scrolls toward the top.
	scrollVelocity -= WHEEL_STEP_SPEED * delta;
}

void ScrollPanel::PanelOnMouseMoved(int x, int y, int, int)
{
	if (!HasBar())
		return;
	float thumb = ThumbHeight();
	float top = ThumbTop(thumb);
	if (draggingBar)
	{
		// Dragging out to the left of the panel puts the content back where the drag began.
		int offset = dragStartOffset;
		if (x > 0)
			offset = static_cast<int>(static_cast<float>(y - dragStartY) / Size.Y * ContentSize.Y + dragStartOffset);
		scrollOffset = static_cast<float>(offset);
		ContentOffset.Y = -offset; // the next tick clamps it
	}
	overBar = x > Size.X - barWidth && x < Size.X && y > top && y < top + thumb;
}

void ScrollPanel::PanelOnMouseClick(int, int y, unsigned)
{
	if (!overBar)
		return;
	draggingBar = true;
	dragStartOffset = static_cast<int>(scrollOffset);
	dragStartY = y;
}

void ScrollPanel::PanelOnMouseUp(int, int, unsigned)
{
	draggingBar = false;
}

int ScrollPanel::GetScrollLimit() const
{
	if (ContentOffset.Y == 0)
		return -1;
	if (-ContentOffset.Y == scrollRange)
		return 1;
	return 0;
}

} // namespace ui
