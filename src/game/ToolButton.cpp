// The tool button's look and its choice by any mouse button.
#include "game/ToolButton.h"

#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "interface/Surface.h"

namespace
{

constexpr ui::Colour NO_SELECTION(0, 0, 0, 255);
constexpr ui::Colour SELECTION_COLOURS[] = {
    ui::Colour(255, 0, 0, 255), // left button
    ui::Colour(0, 0, 255, 255), // right button
    ui::Colour(0, 255, 0, 255), // middle button
};

// The selection a released mouse button gives; -1 for one that chooses nothing.
int SelectionOfButton(unsigned button)
{
	switch (button)
	{
	case 1:
		return 0;
	case 3:
		return 1;
	case 2:
		return 2;
	default:
		return -1;
	}
}

} // namespace

ToolButton::ToolButton(ui::Point position, ui::Point size, std::string text, std::string toolTip)
    : ui::Button(position, size, std::move(text), std::move(toolTip))
{
	Appearance.BorderNormal = NO_SELECTION;
	Appearance.BorderActive = ui::Colour(255, 0, 0, 255);
}

void ToolButton::Draw(const ui::Point& screenPos)
{
	if (!wasDrawn)
	{
		UpdateDisplayText();
		wasDrawn = true;
	}
	Graphics* g = ui::DrawingSurface();
	if (!g)
		return;
	const ui::Style& s = Appearance;
	int x = screenPos.X, y = screenPos.Y;
	if (const PixelBuffer* texture = s.GetTexture())
		g->DrawImage(texture, x + 2, y + 2, 255);
	else
		g->FillRect(x + 2, y + 2, Size.X - 4, Size.Y - 4, s.BackgroundNormal.Red, s.BackgroundNormal.Green,
		            s.BackgroundNormal.Blue, s.BackgroundNormal.Alpha);

	ui::Colour border = isMouseInside && currentSelection == -1 ? s.BorderActive : s.BorderNormal;
	g->DrawRect(x, y, Size.X, Size.Y, border.Red, border.Green, border.Blue, border.Alpha);

	const ui::Colour& b = s.BackgroundNormal;
	int text = 3 * b.Green + 2 * b.Red + b.Blue >= 544 ? 0 : 255;
	g->DrawText(x + textOrigin.X, y + textOrigin.Y, shownText, text, text, text, 255);
}

void ToolButton::OnMouseMovedInside(int, int, int, int) {}

void ToolButton::OnMouseClick(int, int, unsigned)
{
	isButtonDown = true;
}

void ToolButton::OnMouseUnclick(int, int, unsigned button)
{
	if (!isButtonDown)
		return;
	if (int selection = SelectionOfButton(button); selection >= 0)
		SetSelectionState(selection);
	// The action may delete the button (a colour preset rebuilds its row): nothing of it is
	// touched after the call.
	isButtonDown = false;
	DoAction();
}

void ToolButton::SetSelectionState(int selection)
{
	currentSelection = selection;
	Appearance.BorderNormal = selection >= 0 && selection <= 2 ? SELECTION_COLOURS[selection] : NO_SELECTION;
}
