// The label's wrap, its selection with the mouse, the marked text that draws it inverted, and
// the copy to the clipboard.
#include "interface/Label.h"
#include "interface/Clipboard.h"
#include "interface/ContextMenu.h"
#include "interface/KeyCodes.h"
#include "interface/Surface.h"

#include "graphics/Graphics.h"

#include <algorithm>

namespace ui
{

namespace
{

// Keeps the selection as two indexes into the text and derives from them all that Draw needs.
// Mouse handlers set the indexes; updateSelection turns them into layout indexes, pixel positions
// and marked copies of the text; Draw then picks one string and fills the highlight. Code that
// changes the text, the wrap or the selection must therefore call updateSelection afterwards, or
// Draw shows the old state.
constexpr char SELECTION_MARK = 0x01; // the text drawing inverts its colour between two of them

} // namespace

Label::Label(Point position, Point size, std::string labelText)
    : Component(position, size), text(std::move(labelText)), autoHeight(size.Y == -1)
{
	contextMenu = new ContextMenu(this);
	// OnContextMenuAction recognises the entry by this 0.
	contextMenu->AddItem(MenuItem("Copy", 0, true));
}

void Label::updateMultiline()
{
	wrap = TextWrap::Of(text, Size.X - Appearance.Margin.Left - Appearance.Margin.Right);
	wrappedText = wrap.wrapped;
	// Lines are 12 pixels apart, so three lines make the label 36 high.
	if (autoHeight)
		Size.Y = 12 * wrap.lines;
}

void Label::updateSelection()
{
	int length = static_cast<int>(text.size());
	// Text that became shorter may leave the indexes past its end. The clamp also turns the -1 of
	// a cleared selection into 0, so two equal indexes mean nothing is selected.
	selectionStart = std::clamp(selectionStart, 0, length);
	selectionEnd = std::clamp(selectionEnd, 0, length);

	const std::string& shown = LayoutText();
	markedText = shown;
	if (selectionStart != selectionEnd)
	{
		int low = LayoutIndex(SelectionLow());
		int high = LayoutIndex(SelectionHigh());
		selLowLine = Graphics::PositionOfCharIndex(shown.c_str(), low, &selLowX, &selLowY);
		selHighLine = Graphics::PositionOfCharIndex(shown.c_str(), high, &selHighX, &selHighY);
		// The higher mark first, so that the lower index still points where it did.
		markedText.insert(markedText.begin() + high, SELECTION_MARK);
		// With 2 to 4 selected, "abcdef" becomes "ab", mark, "cd", mark, "ef".
		markedText.insert(markedText.begin() + low, SELECTION_MARK);
	}
	else
	{
		// Draw takes -1 here as the sign to show no highlight.
		selLowX = -1;
		selHighX = -1;
	}

	if (!displayText.empty())
	{
		// Starting from the unmarked source drops the marks of the last selection. The display
		// text can hold other bytes than the text, so the places for the new marks are found by
		// pixel position, not by index.
		displayText = displayTextSource;
		if (selectionStart != selectionEnd)
		{
			int high = Graphics::CharIndexAtPosition(displayText.c_str(), selHighX, selHighY);
			displayText.insert(displayText.begin() + high, SELECTION_MARK);
			int low = Graphics::CharIndexAtPosition(displayText.c_str(), selLowX, selLowY);
			displayText.insert(displayText.begin() + low, SELECTION_MARK);
		}
	}
}

int Label::TextIndexAt(int x, int y) const
{
	return TextIndex(Graphics::CharIndexAtPosition(LayoutText().c_str(), x - textOrigin.X, y - textOrigin.Y));
}

void Label::Draw(const Point& screenPos)
{
	if (!wasDrawn)
	{
		if (multiline)
		{
			TextPosition(wrappedText);
			updateMultiline();
			updateSelection();
		}
		else
			TextPosition(text);
		wasDrawn = true;
	}
	Graphics* g = DrawingSurface();
	if (!g)
		return;

	bool selectionShown = selLowX != -1 && selHighX != -1;
	const std::string* shown = &text;
	if (!displayText.empty())
		shown = &displayText;
	else if (selectionShown)
		shown = &markedText;
	else if (multiline)
		shown = &wrappedText;

	int x = screenPos.X + textOrigin.X;
	int y = screenPos.Y + textOrigin.Y;
	if (selectionShown)
	{
		auto highlight = [&](int left, int top, int width)
		{ g->FillRect(left, top - 1, width, 10, 255, 255, 255, 255); };
		// Over several lines the highlight runs from the low end to the right edge of the text,
		// across each whole line between, and from the left edge to the high end. It is filled
		// before the text is drawn, which would otherwise be covered.
		if (selLowLine == selHighLine)
			highlight(x + selLowX, y + selLowY, selHighX - selLowX);
		else
		{
			highlight(x + selLowX, y + selLowY, textExtent.X - selLowX);
			for (int line = selLowLine + 1; line < selHighLine; line++)
				highlight(x, y + selLowY + 12 * (line - selLowLine), textExtent.X);
			highlight(x, y + selHighY, selHighX);
		}
	}
	g->DrawText(x, y, *shown, TextColour.Red, TextColour.Green, TextColour.Blue, 255);
}

void Label::OnMouseClick(int x, int y, unsigned button)
{
	// The right button leaves the selection alone, so that "Copy" can still use it.
	if (button == 3)
	{
		if (contextMenu)
			contextMenu->Show(GetScreenPos() + Point(x, y));
		return;
	}
	isSelecting = true;
	// Both ends start at the same place and dragging moves only selectionEnd, which may go below
	// selectionStart; SelectionLow and SelectionHigh put them in order.
	selectionStart = selectionEnd = TextIndexAt(x, y);
	updateSelection();
}

void Label::OnMouseMoved(int x, int y, int, int)
{
	if (!isSelecting)
		return;
	selectionEnd = TextIndexAt(x, y);
	updateSelection();
}

void Label::OnMouseUp(int, int, unsigned)
{
	isSelecting = false;
}

void Label::OnKeyPress(int key, std::uint16_t, bool, bool ctrl, bool)
{
	if (ctrl && key == KEY_C)
		copySelection();
}

void Label::OnContextMenuAction(int item)
{
	if (item == 0)
		copySelection();
}

void Label::Tick(float)
{
	if (!IsFocused() && (isSelecting || (selectionStart != -1 && selectionEnd != -1)))
		ClearSelection();
}

void Label::copySelection()
{
	// Taken from the text and not the layout, so line breaks added by wrapping are not copied. Two
	// cleared indexes of -1 both become 0, which selects the whole text.
	int length = static_cast<int>(text.size());
	int low = std::clamp(SelectionLow(), 0, length);
	int high = std::clamp(SelectionHigh(), 0, length);
	if (low != high)
		SetClipboardText(text.substr(low, high - low).c_str());
	else
		SetClipboardText(text.c_str());
}

void Label::SetText(std::string newText)
{
	text = std::move(newText);
	Relayout();
}

void Label::Relayout()
{
	if (multiline)
	{
		// The wrap must come first: updateSelection converts its indexes through it.
		updateMultiline();
		updateSelection();
		TextPosition(wrappedText);
	}
	else
	{
		// A selection shown over the old text would otherwise be drawn from it.
		updateSelection();
		TextPosition(text);
	}
}

void Label::SetMultiline(bool value)
{
	multiline = value;
	Relayout();
}

void Label::SetDisplayText(std::string newText)
{
	displayText = newText;
	displayTextSource = std::move(newText);
}

std::string Label::GetText()
{
	return text;
}

bool Label::HasSelection()
{
	return selectionStart != -1 && selectionEnd != -1 && selectionStart != selectionEnd;
}

void Label::ClearSelection()
{
	isSelecting = false;
	selectionStart = -1;
	selectionEnd = -1;
	updateSelection();
}

void Label::AutoHeight()
{
	bool wanted = autoHeight;
	autoHeight = true;
	// updateMultiline changes the height only while autoHeight is set, so the flag is raised for
	// this one call.
	updateMultiline();
	autoHeight = wanted;
}

} // namespace ui
