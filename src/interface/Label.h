#pragma once
// A text, optionally wrapped to the label's width (and then growing in height with it). Its
// text can be selected with the mouse and copied with Ctrl+C or its "Copy" context menu; the
// selection is drawn inverted over a white highlight by marking it with the 0x01 code.
//
// Selection indexes are byte indexes into the text. In a wrapped label the drawn text may hold
// line breaks the text does not (a word broken in the middle), so every index is translated
// between the two through the wrap.

#include "common/Colour.h"
#include "interface/Component.h"
#include "interface/TextWrap.h"

#include <algorithm>
#include <string>

namespace ui
{

class Label : public Component
{
public:
	// A height of -1 makes the label take the height of its wrapped lines.
	Label(Point position, Point size, std::string labelText = "");

	void OnContextMenuAction(int item) override;
	void Tick(float dt) override;
	void Draw(const Point& screenPos) override;
	void OnMouseMoved(int x, int y, int dx, int dy) override;
	void OnMouseUp(int x, int y, unsigned button) override;
	void OnMouseClick(int x, int y, unsigned button) override;
	void OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;

	// The selected part of the text to the clipboard, or the whole text when nothing is.
	virtual void copySelection();
	virtual void SetMultiline(bool multiline);
	virtual void SetText(std::string text);
	// Drawn in place of the text (the console's command line shows a coloured form of it).
	virtual void SetDisplayText(std::string text);
	virtual std::string GetText();
	virtual bool HasSelection();
	virtual void ClearSelection();
	// Wraps once with the height following the lines, whatever the label was made with.
	virtual void AutoHeight();

	void SetTextColour(Colour colour) { TextColour = colour; }
	bool GetMultiline() const { return multiline; }
	int SelectionLow() const { return std::min(selectionStart, selectionEnd); }
	int SelectionHigh() const { return std::max(selectionStart, selectionEnd); }

protected:
	void updateMultiline();
	void updateSelection();
	// The text as laid out: the wrapped text of a multi-line label, else the text.
	const std::string& LayoutText() const { return multiline ? wrappedText : text; }
	// Index conversions between the text and the layout text.
	int LayoutIndex(int textIndex) const { return multiline ? wrap.WrappedIndex(textIndex) : textIndex; }
	int TextIndex(int layoutIndex) const { return multiline ? wrap.TextIndex(layoutIndex) : layoutIndex; }
	// The text index under a point relative to the label.
	int TextIndexAt(int x, int y) const;

	std::string markedText; // the layout text with 0x01 around the selection
	std::string wrappedText;
	std::string displayText;
	std::string displayTextSource;
	std::string text;
	Colour TextColour{255, 255, 255, 255};
	int selectionStart = -1;
	int selectionEnd = -1;
	int selLowX = -1;
	int selHighX = -1;
	int selLowY = 0;
	int selHighY = 0;
	int selLowLine = 0;
	int selHighLine = 0;
	bool multiline = false;
	bool isSelecting = false;
	bool autoHeight = false;

private:
	// Wraps, selection and text position again after the text or the wrap mode changed.
	void Relayout();

	TextWrap wrap; // how wrappedText was made from text
};

} // namespace ui
