#pragma once
// A panel that scrolls its content vertically: the wheel gives it momentum that decays by 2 %
// a tick, and a scroll bar at the right edge, which widens while the mouse is over the panel,
// can be dragged by its thumb. Owners set ContentSize.Y to the height of what they put in it.

#include "interface/Panel.h"

namespace ui
{

class ScrollPanel : public Panel
{
public:
	ScrollPanel(Point position, Point size);

	void Draw(const Point& screenPos) override;
	void PanelTick(float dt) override;
	void PanelOnMouseMoved(int x, int y, int dx, int dy) override;
	void PanelOnMouseUp(int x, int y, unsigned button) override;
	void PanelOnMouseClick(int x, int y, unsigned button) override;
	void PanelOnMouseWheelInside(int x, int y, int delta) override;

	// -1 at the top, 1 at the bottom, else 0.
	int GetScrollLimit() const;

protected:
	int barWidth = 0;    // 0 to 6 pixels
	int scrollRange = 0; // the largest scroll offset
	float scrollOffset = 0;
	float scrollVelocity = 0; // pixels per tick, positive scrolls down
	bool overBar = false;
	bool draggingBar = false;
	int dragStartOffset = 0;
	int dragStartY = 0;

private:
	// Whether there is anything to scroll over a panel of some height: only then is there a
	// bar, and only then do its proportions divide by no zero.
	bool HasBar() const { return scrollRange > 0 && ContentSize.Y > 0 && Size.Y > 0; }
	// The thumb's height and its top, in panel pixels.
	float ThumbHeight() const;
	float ThumbTop(float thumb) const;
};

} // namespace ui
