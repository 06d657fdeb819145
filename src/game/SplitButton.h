#pragma once
// A button of two parts split by a thin divider: the part left of the divider and the part
// right of it each have their own action and tool tip. The game screen's save button is one:
// save under the current name, or under a new one.

#include "interface/Button.h"

#include <string>

class SplitButtonAction
{
public:
	virtual void LeftActionCallback(ui::Button*) {}
	virtual void RightActionCallback(ui::Button*) {}
	virtual ~SplitButtonAction() = default;
};

class SplitButton : public ui::Button
{
public:
	// split: the divider's distance from the left edge, in pixels.
	SplitButton(ui::Point position, ui::Point size, std::string text, std::string toolTip, std::string toolTip2,
	            int split);
	~SplitButton() override;

	void UpdateDisplayText() override;
	void Draw(const ui::Point& screenPos) override;
	void OnMouseMovedInside(int x, int y, int dx, int dy) override;
	void OnMouseEnter(int x, int y) override;
	void OnMouseClick(int x, int y, unsigned button) override;
	void OnMouseUnclick(int x, int y, unsigned button) override;

	bool leftDown = false;  // the press started left of the divider
	bool rightDown = false; // the press started right of it
	bool showSplit = true;  // the divider is drawn, and the left part has its own tool tip
	int splitPosition;
	std::string toolTip2;                             // the right part's tool tip
	SplitButtonAction* splitActionCallback = nullptr; // owned

private:
	// The tool tip of the part under x, told to the window.
	void ShowPartToolTip(int x, int y);
};
