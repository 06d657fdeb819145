// The text box's editing keys, filter and limit, clipboard, caret, key repeat and look.
#include "interface/Textbox.h"
#include "interface/Clipboard.h"
#include "interface/ContextMenu.h"
#include "interface/KeyCodes.h"
#include "interface/Platform.h"
#include "interface/Surface.h"

#include "graphics/Graphics.h"

#include <algorithm>
#include <cstdlib>

namespace ui
{

namespace
{

constexpr unsigned char HIDDEN_GLYPH = 0x8D;
constexpr std::uint64_t FIRST_REPEAT_MS = 300;
constexpr std::uint64_t NEXT_REPEAT_MS = 30;

// The menu's item numbers.
constexpr int ITEM_COPY = 0;
constexpr int ITEM_CUT = 1;
constexpr int ITEM_PASTE = 2;

std::uint64_t Now()
{
	return CurrentPlatform().ElapsedMilliseconds();
}

// Copies the clipboard into a string and releases the C buffer with free, so its ownership ends
// here. A null result becomes an empty string.
std::string TakeClipboard()
{
	char* raw = GetClipboardText();
	std::string clip = raw ? raw : "";
	std::free(raw);
	return clip;
}

} // namespace

Textbox::Textbox(Point position, Point size, std::string text, std::string placeholderText)
    : Label(position, size, ""), placeholder(std::move(placeholderText))
{
	// The label starts out empty and the text goes in through SetText, so the backing text, the
	// shown text and the caret are set together. Inside a constructor this call reaches Textbox's
	// own version, not an override in a derived class.
	SetText(std::move(text));
	BuildContextMenu(true);
}

Textbox::~Textbox()
{
	delete actionCallback;
}

void Textbox::BuildContextMenu(bool canCopy)
{
	if (!contextMenu)
		return;
	// The old entries go first, so SetHidden can rebuild the menu again and again without doubling
	// them. Rebuilding is how Cut and Copy switch between enabled and disabled.
	contextMenu->RemoveItem(ITEM_COPY);
	contextMenu->RemoveItem(ITEM_CUT);
	contextMenu->RemoveItem(ITEM_PASTE);
	contextMenu->AddItem(MenuItem("Cut", ITEM_CUT, canCopy));
	contextMenu->AddItem(MenuItem("Copy", ITEM_COPY, canCopy));
	contextMenu->AddItem(MenuItem("Paste", ITEM_PASTE, true));
}

// One dot per byte keeps the shown text as long as the backing text, so a caret or selection index
// means the same place in both.
std::string Textbox::ShownText() const
{
	if (hidden)
		return std::string(backingText.size(), static_cast<char>(HIDDEN_GLYPH));
	return backingText;
}

bool Textbox::Accepts(unsigned char c) const
{
	if (inputType == ValidInput::All)
		return c >= 32 && c <= 126;
	return c >= '0' && c <= '9';
}

// An icon takes 13 pixels of the line: a box 100 wide with side margins of 4 leaves 92, or 79 with
// an icon.
int Textbox::AvailableWidth() const
{
	return Size.X - Appearance.Margin.Left - Appearance.Margin.Right - (Appearance.icon ? 13 : 0);
}

void Textbox::SetText(std::string newText)
{
	backingText = std::move(newText);
	Label::SetText(ShownText());
	cursor = static_cast<int>(backingText.size());
	UpdateCursorPosition();
}

std::string Textbox::GetText()
{
	return backingText;
}

void Textbox::SetPlaceholder(std::string text)
{
	placeholder = std::move(text);
}

void Textbox::SetHidden(bool value)
{
	BuildContextMenu(!value);
	// Must change before ShownText is called below, which picks dots or the real text by this
	// flag.
	hidden = value;
	// The text must not stay readable until the next edit.
	int caret = cursor;
	Label::SetText(ShownText());
	cursor = caret;
	UpdateCursorPosition();
}

void Textbox::UpdateCursorPosition()
{
	// Caret index 0 keeps this origin without a lookup. Any other index counts in the backing
	// text, so LayoutIndex first turns it into one for the text as laid out.
	cursorPositionX = 0;
	cursorPositionY = 0;
	if (cursor != 0)
		Graphics::PositionOfCharIndex(LayoutText().c_str(), LayoutIndex(cursor), &cursorPositionX, &cursorPositionY);
}

void Textbox::PlaceCursorAt(int x, int y)
{
	cursor = std::clamp(TextIndexAt(x, y), 0, static_cast<int>(backingText.size()));
	UpdateCursorPosition();
}

void Textbox::selectAll()
{
	selectionStart = 0;
	selectionEnd = static_cast<int>(text.size());
	updateSelection();
}

bool Textbox::EraseSelection()
{
	int low = SelectionLow(), high = SelectionHigh();
	// A selection left from a longer text can reach past the end. It is refused before the text or
	// the caret changes.
	if (low < 0 || high > static_cast<int>(backingText.size()))
		return false;
	backingText.erase(low, high - low);
	cursor = low;
	return true;
}

bool Textbox::EraseForKey(bool forward, bool ctrl, bool& changed)
{
	if (HasSelection())
	{
		if (!EraseSelection())
			return false;
		changed = true;
		return true;
	}
	// With Ctrl: everything before the caret, or everything after it.
	int length = static_cast<int>(backingText.size());
	// The range is half open. In "abcd" with the caret at 2, Backspace takes 1 to 2, Delete 2 to
	// 3, Ctrl+Backspace 0 to 2 and Ctrl+Delete 2 to 4.
	int from = forward ? cursor : (ctrl ? 0 : cursor - 1);
	int to = forward ? (ctrl ? length : cursor + 1) : cursor;
	// At an end of the text there is nothing to erase. The key still counts as handled, but
	// changed stays as it was.
	if (from < 0 || to > length || from >= to)
		return true;
	backingText.erase(from, to - from);
	cursor = from;
	changed = true;
	return true;
}

void Textbox::Finish(bool changed)
{
	if (inputType == ValidInput::Number && backingText.size() > 1 && backingText[0] == '0')
	{
		// In "007" the first other digit is at 2, which leaves "7". In "000" there is none, and
		// the minimum picks the last index, 2, so one zero stays.
		size_t firstDigit = std::min(backingText.find_first_not_of('0'), backingText.size() - 1);
		backingText.erase(0, firstDigit);
		changed = true;
	}
	// Dropping zeros can leave the caret past the end: "05" with the caret at 2 becomes "5", and
	// the caret comes back to 1.
	cursor = std::clamp(cursor, 0, static_cast<int>(backingText.size()));
	if (changed)
		text = ShownText();
	if (multiline)
		updateMultiline();
	updateSelection();
	TextPosition(LayoutText());
	// Looks the caret up in the layout, so it has to follow the steps that lay the text out.
	UpdateCursorPosition();
	if (changed && actionCallback)
		actionCallback->TextChangedCallback(this);
}

void Textbox::OnVKeyPress(int key, std::uint16_t character, bool, bool ctrl, bool)
{
	// The shortcuts return early, and cut and paste call Finish themselves. Other combinations,
	// such as Ctrl+Backspace, go on to the switch.
	if (ctrl)
	{
		if (key == KEY_C && !hidden)
			return copySelection();
		if (key == KEY_X && !hidden && !ReadOnly)
			return cutSelection();
		if (key == KEY_V && !ReadOnly)
			return pasteIntoSelection();
		if (key == KEY_A)
			return selectAll();
	}

	// Text set from outside may have left the caret anywhere.
	cursor = std::clamp(cursor, 0, static_cast<int>(backingText.size()));
	bool changed = false;
	switch (key)
	{
	case KEY_BACKSPACE:
	case KEY_DELETE:
		if (ReadOnly)
			break;
		if (!EraseForKey(key == KEY_DELETE, ctrl, changed))
			return;
		ClearSelection();
		break;
	case KEY_RIGHT:
		if (cursor < static_cast<int>(backingText.size()))
			cursor++;
		ClearSelection();
		break;
	case KEY_LEFT:
		if (cursor > 0)
			cursor--;
		ClearSelection();
		break;
	case KEY_HOME:
		cursor = 0;
		ClearSelection();
		break;
	case KEY_END:
		cursor = static_cast<int>(backingText.size());
		ClearSelection();
		break;
	}

	// The range test comes before the narrowing: 0x141 would otherwise turn into 0x41 and type an
	// A. Control characters such as 8 and 127 fail Accepts, so an erasing key that carries one
	// types nothing.
	if (character <= 0xFF && Accepts(static_cast<unsigned char>(character)) && !ReadOnly)
	{
		// Erased before the room is measured, so the selection's place counts as free: a full box
		// with a limit of 5 and three characters selected takes the new one.
		if (HasSelection() && !EraseSelection())
			return;
		char typed = static_cast<char>(character);
		bool roomForLength = limit == -1 || static_cast<int>(backingText.size()) < limit;
		// With a limit the length alone decides; without one a single-line box keeps to its width.
		bool roomForWidth = multiline || limit != -1 || Graphics::TextWidth(backingText + typed) <= AvailableWidth();
		if (roomForLength && roomForWidth)
		{
			backingText.insert(backingText.begin() + cursor, typed);
			cursor++;
		}
		ClearSelection();
		changed = true;
	}
	Finish(changed);
}

void Textbox::cutSelection()
{
	if (HasSelection())
	{
		int low = SelectionLow(), high = SelectionHigh();
		// Checked before the clipboard is written, so a refused cut leaves both the clipboard and
		// the text alone.
		if (low < 0 || high > static_cast<int>(backingText.size()))
			return;
		SetClipboardText(backingText.substr(low, high - low).c_str());
		EraseSelection();
	}
	else
	{
		SetClipboardText(backingText.c_str());
		backingText.clear();
		cursor = 0;
	}
	ClearSelection();
	Finish(true);
}

void Textbox::pasteIntoSelection()
{
	std::string clip = TakeClipboard();
	if (HasSelection() && !EraseSelection())
		return;
	// Without a selection the caret may be out of date, and the insert below throws for an index
	// past the end.
	cursor = std::clamp(cursor, 0, static_cast<int>(backingText.size()));

	// A limit bounds what can go in before anything is looked at, however long the clip.
	if (limit != -1)
	{
		// A limit of 10 with 7 characters present leaves room for 3. Text already over the limit
		// gives 0, as a negative number would become a huge size in resize.
		int room = std::max(0, limit - static_cast<int>(backingText.size()));
		if (static_cast<int>(clip.size()) > room)
			clip.resize(room);
	}
	// Refused bytes are replaced, not dropped, so the length fitted to the limit stays the same.
	// In a digit box "1a2" becomes "102"; otherwise a line break becomes a space and a tab a
	// question mark.
	for (char& c : clip)
	{
		unsigned char byte = static_cast<unsigned char>(c);
		if (Accepts(byte))
			continue;
		if (inputType != ValidInput::All)
			c = '0';
		else
			c = (byte == '\n' || byte == '\r') ? ' ' : '?';
	}
	if (limit == -1 && !multiline)
	{
		int available = AvailableWidth();
		int textWidth = Graphics::TextWidth(backingText);
		// The width of text and clip together, counted only as far as it matters.
		int together = textWidth;
		for (size_t i = 0; i < clip.size() && together <= available; i++)
			together += Graphics::CharWidth(static_cast<unsigned char>(clip[i]));
		if (together > available)
			clip.resize(std::max(0, Graphics::CharIndexAtPosition(clip.c_str(), available - textWidth, 0)));
	}

	backingText.insert(cursor, clip);
	cursor += static_cast<int>(clip.size());
	// The selection was replaced: nothing of the pasted text is left marked.
	ClearSelection();
	Finish(true);
}

void Textbox::OnContextMenuAction(int item)
{
	// The same rules as the keys: the menu's entries are disabled in hidden mode, and a
	// read-only box is not edited from it either.
	switch (item)
	{
	case ITEM_COPY:
		if (!hidden)
			copySelection();
		break;
	case ITEM_CUT:
		if (!hidden && !ReadOnly)
			cutSelection();
		break;
	case ITEM_PASTE:
		if (!ReadOnly)
			pasteIntoSelection();
		break;
	}
}

void Textbox::OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt)
{
	// The repeat is set up before the key takes effect, because the action called at the end of an
	// edit may delete the box.
	repeatKey = key;
	repeatCharacter = character;
	nextRepeatTime = Now() + FIRST_REPEAT_MS;
	OnVKeyPress(key, character, shift, ctrl, alt);
}

// The release of any key ends the repeat, even while the repeating key is still held.
void Textbox::OnKeyRelease(int, std::uint16_t, bool, bool, bool)
{
	repeatKey = 0;
	repeatCharacter = 0;
}

void Textbox::Tick(float dt)
{
	Label::Tick(dt);
	// The window sends key releases to the focused component, so a box that lost the focus might
	// miss the release and go on repeating.
	if (!IsFocused())
	{
		repeatKey = 0;
		repeatCharacter = 0;
	}
	if (!repeatKey && !repeatCharacter)
		return;
	std::uint64_t now = Now();
	if (now < nextRepeatTime)
		return;
	// Counted from now, not from the time that was due, so a slow frame gives one repeat and no
	// burst: a tick 400 ms after the press repeats once and sets the next for 430.
	nextRepeatTime = now + NEXT_REPEAT_MS;
	OnVKeyPress(repeatKey, repeatCharacter, false, false, false);
}

void Textbox::OnMouseClick(int x, int y, unsigned button)
{
	// Button 3 neither moves the caret nor starts a drag.
	if (button != 3)
	{
		mouseDown = true;
		PlaceCursorAt(x, y);
	}
	Label::OnMouseClick(x, y, button);
}

void Textbox::OnMouseMoved(int x, int y, int dx, int dy)
{
	if (mouseDown)
		PlaceCursorAt(x, y);
	Label::OnMouseMoved(x, y, dx, dy);
}

void Textbox::OnMouseUp(int x, int y, unsigned button)
{
	// Window::DoMouseUp passes a release on wherever the mouse is, so a drag also ends when the
	// button is let go outside the box.
	mouseDown = false;
	Label::OnMouseUp(x, y, button);
}

void Textbox::Draw(const Point& screenPos)
{
	Label::Draw(screenPos);
	Graphics* g = DrawingSurface();
	if (!g)
		return;
	int x = screenPos.X, y = screenPos.Y;
	if (IsFocused())
	{
		if (border)
			g->DrawRect(x, y, Size.X, Size.Y, 255, 255, 255, 255);
		int caretX = x + textOrigin.X + cursorPositionX;
		int caretY = y + textOrigin.Y + cursorPositionY;
		g->DrawLine(caretX, caretY - 2, caretX, caretY + 9, 255, 255, 255, 255);
	}
	else
	{
		// The placeholder needs an empty box without focus; with focus the caret is drawn instead.
		if (text.empty())
			g->DrawText(x + textOrigin.X, y + textOrigin.Y, placeholder, TextColour.Red, TextColour.Green,
			            TextColour.Blue, 170);
		if (border)
			g->DrawRect(x, y, Size.X, Size.Y, 160, 160, 160, 255);
	}
	if (Appearance.icon)
		g->DrawIcon(x + iconOrigin.X, y + iconOrigin.Y, Appearance.icon, 255, false);
}

} // namespace ui
