#pragma once
// The text entry field: a label that keeps its own backing text (shown as dots in hidden
// mode), a caret, an input filter, a length limit, the Ctrl shortcuts and clipboard, and a
// key repeat of its own: a held key repeats 300 ms after the press and then every 30 ms, on
// the platform's elapsed-time clock, without its modifiers.
//
// Every edit ends by laying the text out again and then, when the text changed, telling the
// owned action, which may delete the box: nothing of it is touched after that call.

#include "interface/ActionInterfaces.h"
#include "interface/Label.h"

#include <cstdint>
#include <string>

namespace ui
{

class Textbox : public Label
{
public:
	enum class ValidInput
	{
		All = 0,     // printable ASCII, 32 to 126
		Numeric = 1, // the digits 0 to 9
		Number = 2   // the digits, without leading zeros (a lone 0 stays)
	};

	Textbox(Point position, Point size, std::string text = "", std::string placeholder = "");
	~Textbox() override;

	void OnContextMenuAction(int item) override;
	void Tick(float dt) override;
	void Draw(const Point& screenPos) override;
	void OnMouseMoved(int x, int y, int dx, int dy) override;
	void OnMouseUp(int x, int y, unsigned button) override;
	void OnMouseClick(int x, int y, unsigned button) override;
	void OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnKeyRelease(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;
	// Puts the caret at the end; calls no action.
	void SetText(std::string text) override;
	// The real text, never the dots of hidden mode.
	std::string GetText() override;

	virtual void SetPlaceholder(std::string text);
	// One key's effect, for a press and for each of its repeats.
	virtual void OnVKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt);
	virtual void selectAll();
	// The selection (or, with none, the whole text) to the clipboard and out of the box.
	virtual void cutSelection();
	// The clipboard's text, as far as the filter and the limit let it in, in place of the
	// selection.
	virtual void pasteIntoSelection();

	// Neither re-filters nor cuts the text already there.
	void SetInputType(ValidInput type) { inputType = type; }
	ValidInput GetInputType() const { return inputType; }
	// A maximum length in characters; -1 for none.
	void SetLimit(int value) { limit = value; }
	int GetLimit() const { return limit; }
	// Password mode: the text shows as dots and cannot be copied or cut.
	void SetHidden(bool value);
	bool GetHidden() const { return hidden; }
	void SetBorder(bool value) { border = value; }
	int GetCursor() const { return cursor; }

	bool ReadOnly = false;                   // no key edits the text; copying, selecting and the caret still work
	TextboxAction* actionCallback = nullptr; // owned; callers assign it directly

protected:
	ValidInput inputType = ValidInput::All;
	int limit = -1;
	std::uint64_t nextRepeatTime = 0;
	int repeatKey = 0;
	std::uint16_t repeatCharacter = 0;
	bool mouseDown = false; // the caret follows the mouse
	bool hidden = false;
	bool border = true;
	int cursor = 0; // the caret, as an index into the backing text
	int cursorPositionX = 0;
	int cursorPositionY = 0;
	std::string backingText;
	std::string placeholder;

private:
	// The backing text, or as many 0x8D dots in hidden mode.
	std::string ShownText() const;
	bool Accepts(unsigned char c) const;
	// What a single-line box without a limit has room for.
	int AvailableWidth() const;
	// Erases the selection and puts the caret where it was; false (and nothing done) when the
	// selection lies outside the text.
	bool EraseSelection();
	// Backspace (or Delete when forward): the selection, or the character before (after) the
	// caret, or with Ctrl all before (after) it. False when the key is to be ignored.
	bool EraseForKey(bool forward, bool ctrl, bool& changed);
	// The end of every edit: the number rule, the shown text, the layout, the caret and, when
	// the text changed, the action.
	void Finish(bool changed);
	void PlaceCursorAt(int x, int y);
	void UpdateCursorPosition();
	void BuildContextMenu(bool canCopy);
};

} // namespace ui
