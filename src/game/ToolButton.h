#pragma once
// The tool-choice button of the game screen and the element search: a coloured swatch or an
// icon, which remembers the mouse button that chose it (-1 none, 0 left, 1 right, 2 middle) and
// shows it as a red, blue or green border.

#include "interface/Button.h"

#include <string>

class ToolButton : public ui::Button
{
public:
	ToolButton(ui::Point position, ui::Point size, std::string text, std::string toolTip = "");

	void Draw(const ui::Point& screenPos) override;
	// The border follows the selection, not the hover.
	void OnMouseMovedInside(int x, int y, int dx, int dy) override;
	void OnMouseClick(int x, int y, unsigned button) override;
	// Any button chooses the tool: the selection is set by it before the action runs.
	void OnMouseUnclick(int x, int y, unsigned button) override;

	int GetSelectionState() const { return currentSelection; }
	void SetSelectionState(int selection);

private:
	int currentSelection = -1;
};
