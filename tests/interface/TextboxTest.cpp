// Text boxes: typing and the editing keys, the input filters and the limit, pasting whatever
// the clipboard holds, hidden mode, read-only boxes, the key repeat on the fake clock, the
// placeholder and caret, and actions that delete their box.

#include "interface/Textbox.h"
#include "WidgetFixture.h"
#include "interface/ContextMenu.h"
#include "interface/KeyCodes.h"

#include "graphics/Graphics.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{

using ValidInput = ui::Textbox::ValidInput;

using ui::KEY_BACKSPACE;
using ui::KEY_DELETE;
using ui::KEY_END;
using ui::KEY_HOME;
using ui::KEY_LEFT;
using ui::KEY_RIGHT;

// Counts the calls in an int that belongs to the fixture, so the count can still be read after a
// test has deleted the box.
class CountingTextAction : public ui::TextboxAction
{
public:
	explicit CountingTextAction(int& calls) : calls(calls) {}
	void TextChangedCallback(ui::Textbox* sender) override
	{
		calls++;
		// Counted first, because the function may compare the count, and called last, because it
		// may delete the sender; nothing may be touched after it.
		if (then)
			then(sender);
	}
	std::function<void(ui::Textbox*)> then;

private:
	int& calls;
};

// Opens up the label text the box shows.
class OpenTextbox : public ui::Textbox
{
public:
	using ui::Textbox::Textbox;
	const std::string& Shown() const { return text; }
};

// Keys go to the focused component, and MakeBox moves the focus to its new box, so in a test with
// several boxes typing and pasting reach the latest one. The count in changes is shared by all of
// them, while action belongs to the latest.
class TextboxTest : public WidgetTest
{
protected:
	// A focused box at (10, 10), 200 x 16.
	OpenTextbox* MakeBox(std::string text = "", ui::Point size = {200, 16})
	{
		auto* box = Add(new OpenTextbox({10, 10}, size, std::move(text), "Type here"));
		auto* counting = new CountingTextAction(changes);
		action = counting;
		box->actionCallback = counting;
		host->FocusComponent(box);
		return box;
	}
	void Type(const std::string& typed)
	{
		for (char c : typed)
			Key(static_cast<unsigned char>(c), static_cast<unsigned char>(c));
	}
	void Paste(const std::string& clip)
	{
		platform.clipboard = clip;
		// The second argument is the control character of the letter, its place in the alphabet:
		// 22 for v, and in the tests below 1 for a, 3 for c and 24 for x.
		Key('v', 22, true);
	}

	int changes = 0;
	CountingTextAction* action = nullptr;
};

TEST_F(TextboxTest, ALimitOfThreeWithTheNumberFilterKeepsThreeDigitsOfAPaste)
{
	OpenTextbox* box = MakeBox();
	box->SetLimit(3);
	box->SetInputType(ValidInput::Number);
	// Three characters, 12a, fit the limit, and the letter turns into a zero rather than being
	// dropped, which would have let in the 4 and given 124.
	Paste("12a45");
	EXPECT_EQ(box->GetText(), "120") << "cut to the limit, the letter made a zero";
	EXPECT_EQ(box->GetCursor(), 3);

	changes = 0;
	Type("7");
	Paste("9");
	EXPECT_EQ(box->GetText(), "120") << "neither typed nor pasted past the limit";
	EXPECT_EQ(changes, 2) << "both still tell the action";
}

TEST_F(TextboxTest, PastedBytesThatFailTheFilterAreReplaced)
{
	struct Case
	{
		ValidInput type;
		std::string clip;
		std::string expected;
	};
	// Bytes are replaced one for one, so the length stays except in a Number box: \r\n gives two
	// spaces, and the three bytes of a multi-byte character give three zeros. Numeric keeps 000,
	// while Number strips 007 to 7. In the third clip the hex escape ends at the x, which is no
	// hex digit and so stays an ordinary letter.
	const Case cases[] = {
	    {ValidInput::All, "a\nb", "a b"},
	    {ValidInput::All, "a\r\nb", "a  b"},
	    {ValidInput::All, "\t\x01x\x7F", "??x?"},
	    {ValidInput::All, "caf\xC3\xA9", "caf??"}, // no byte of a multi-byte character stays
	    {ValidInput::Numeric, "a\nb", "000"},
	    {ValidInput::Numeric, "4\xE2\x82\xAC", "4000"},
	    {ValidInput::Number, "007", "7"},
	};
	for (const Case& c : cases)
	{
		OpenTextbox* box = MakeBox();
		box->SetInputType(c.type);
		Paste(c.clip);
		EXPECT_EQ(box->GetText(), c.expected) << "type " << int(c.type);
		host->RemoveComponent(box);
		delete box;
		Tick();
	}
}

TEST_F(TextboxTest, ASingleLineBoxWithoutALimitKeepsToItsWidth)
{
	OpenTextbox* box = MakeBox("", {40, 16}); // 32 pixels inside the margins
	Type("aaaaaaaaaa");
	EXPECT_EQ(box->GetText(), "aaaaaa") << "six letters of 5 make 29; a seventh would not fit";
	EXPECT_EQ(changes, 10) << "refused characters still call the action";

	// A paste keeps the characters whose middle still lies inside: 23 pixels are left after
	// "aa", and the fifth pasted letter's middle is at 22.
	OpenTextbox* other = MakeBox("aa", {40, 16});
	Paste("aaaaaaaaaa");
	EXPECT_EQ(other->GetText(), "aaaaaaa");

	// A multi-line box takes everything.
	OpenTextbox* wide = MakeBox("", {40, 16});
	wide->SetMultiline(true);
	Paste("aaaaaaaaaa");
	Type("bb");
	EXPECT_EQ(wide->GetText(), "aaaaaaaaaabb");
}

TEST_F(TextboxTest, ANumberBoxDropsLeadingZerosButALoneZeroStays)
{
	OpenTextbox* box = MakeBox("0");
	box->SetInputType(ValidInput::Number);
	Key(KEY_END);
	EXPECT_EQ(box->GetText(), "0");
	// The text would be 07; dropping the zero also takes the caret back, so it stands behind the 7
	// and not past the end.
	Type("7");
	EXPECT_EQ(box->GetText(), "7");
	EXPECT_EQ(box->GetCursor(), 1);
	Key(KEY_HOME);
	Type("0");
	EXPECT_EQ(box->GetText(), "7") << "a zero typed in front goes again";
	Type("x");
	EXPECT_EQ(box->GetText(), "7");
}

TEST_F(TextboxTest, TheEditingKeys)
{
	// The caret is at 5 after the five steps, so hello goes and the caret lands at 0. Two steps
	// into the rest it is at 2, which leaves a space and the w; one step back, Backspace takes the
	// space and Delete the w.
	OpenTextbox* box = MakeBox("hello world");
	EXPECT_EQ(box->GetCursor(), 11);
	Key(KEY_HOME);
	for (int i = 0; i < 5; i++)
		Key(KEY_RIGHT);
	Key(KEY_BACKSPACE, KEY_BACKSPACE, true);
	EXPECT_EQ(box->GetText(), " world") << "Ctrl+Backspace deletes from the start to the caret";
	EXPECT_EQ(box->GetCursor(), 0);

	Key(KEY_RIGHT);
	Key(KEY_RIGHT);
	Key(KEY_DELETE, KEY_DELETE, true);
	EXPECT_EQ(box->GetText(), " w") << "Ctrl+Delete deletes from the caret to the end";

	Key(KEY_LEFT);
	Key(KEY_BACKSPACE, KEY_BACKSPACE);
	Key(KEY_DELETE, KEY_DELETE);
	EXPECT_EQ(box->GetText(), "");
	Key(KEY_BACKSPACE, KEY_BACKSPACE);
	Key(KEY_LEFT);
	EXPECT_EQ(box->GetCursor(), 0);

	box->SetText("abc");
	Key(KEY_LEFT);
	Type("X");
	EXPECT_EQ(box->GetText(), "abXc");
}

TEST_F(TextboxTest, SelectAllCutAndPasteOverASelection)
{
	OpenTextbox* box = MakeBox("abcdef");
	Key('a', 1, true);
	EXPECT_TRUE(box->HasSelection());
	Type("Z");
	EXPECT_EQ(box->GetText(), "Z") << "a typed character replaces the selection";

	box->SetText("abcdef");
	Key('a', 1, true);
	Key('x', 24, true);
	EXPECT_EQ(platform.clipboard, "abcdef");
	EXPECT_EQ(box->GetText(), "");

	box->SetText("abcdef");
	Key('a', 1, true);
	Paste("xy");
	EXPECT_EQ(box->GetText(), "xy");
	EXPECT_FALSE(box->HasSelection());

	// Cut with nothing selected takes the whole text.
	box->SetText("whole");
	changes = 0;
	Key('x', 24, true);
	EXPECT_EQ(platform.clipboard, "whole");
	EXPECT_EQ(box->GetText(), "");
	EXPECT_EQ(changes, 1);
}

TEST_F(TextboxTest, ClickingPlacesTheCaretAndDraggingSelects)
{
	OpenTextbox* box = MakeBox("abcdef");
	box->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	box->SetText("abcdef");
	int x = 0, y = 0;
	Graphics::PositionOfCharIndex("abcdef", 2, &x, &y);
	ui::Point at = box->GetScreenPos() + box->textOrigin + ui::Point(x, 1);
	MoveMouse(at.X, at.Y);
	manager.onMouseClick(at.X, at.Y, 1);
	EXPECT_EQ(box->GetCursor(), 2);
	Graphics::PositionOfCharIndex("abcdef", 5, &x, &y);
	ui::Point to = box->GetScreenPos() + box->textOrigin + ui::Point(x, 1);
	// The press set one end of the selection at 2 and the release sets the other at 5; the
	// character at the second position is not included, so cde is copied.
	MoveMouse(to.X, to.Y);
	manager.onMouseUnclick(to.X, to.Y, 1);
	EXPECT_EQ(box->GetCursor(), 5);
	Key('c', 3, true);
	EXPECT_EQ(platform.clipboard, "cde");
}

TEST_F(TextboxTest, HiddenModeShowsDotsAndKeepsTheTextFromTheClipboard)
{
	OpenTextbox* box = MakeBox("secret");
	box->SetHidden(true);
	EXPECT_EQ(box->Shown(), std::string(6, '\x8D')) << "hidden at once, not after the next edit";
	EXPECT_EQ(box->GetText(), "secret");

	platform.clipboard = "before";
	Key('a', 1, true);
	Key('c', 3, true);
	Key('x', 24, true);
	EXPECT_EQ(platform.clipboard, "before");
	EXPECT_EQ(box->GetText(), "secret");

	const auto& items = box->contextMenu->GetItems();
	ASSERT_EQ(items.size(), 3u);
	EXPECT_EQ(items[0].Text, "Cut");
	EXPECT_FALSE(items[0].Enabled);
	EXPECT_EQ(items[1].Text, "Copy");
	EXPECT_FALSE(items[1].Enabled);
	EXPECT_EQ(items[2].Text, "Paste");
	EXPECT_TRUE(items[2].Enabled);
	// The entries are called directly, past their disabled state, to show that the action itself
	// refuses too.
	box->OnContextMenuAction(0);
	box->OnContextMenuAction(1);
	EXPECT_EQ(platform.clipboard, "before");

	box->SetText("");
	Paste("pass");
	EXPECT_EQ(box->GetText(), "pass");
	EXPECT_EQ(box->Shown(), std::string(4, '\x8D'));

	box->SetHidden(false);
	EXPECT_EQ(box->Shown(), "pass");
	EXPECT_TRUE(box->contextMenu->GetItems()[0].Enabled);
}

TEST_F(TextboxTest, AReadOnlyBoxIsEditedNeitherByKeysNorByItsMenu)
{
	OpenTextbox* box = MakeBox("fixed");
	box->ReadOnly = true;
	Type("abc");
	Key(KEY_BACKSPACE, KEY_BACKSPACE);
	Key('x', 24, true);
	Paste("pasted");
	box->OnContextMenuAction(1);
	box->OnContextMenuAction(2);
	EXPECT_EQ(box->GetText(), "fixed");
	// Unlike a box that is full, a read-only one does not even tell the action about refused
	// input.
	EXPECT_EQ(changes, 0);

	Key(KEY_HOME);
	EXPECT_EQ(box->GetCursor(), 0) << "the caret still moves";
	Key('a', 1, true);
	Key('c', 3, true);
	EXPECT_EQ(platform.clipboard, "fixed") << "and copying still works";
}

TEST_F(TextboxTest, AHeldKeyRepeatsAfter300MsAndThenEvery30Ms)
{
	OpenTextbox* box = MakeBox("abcdefghij");
	platform.now = 1000;
	// Only the press is sent, so the key counts as held through the ticks that follow. It deletes
	// the j at once; the repeats are then due at 1300, 1330 and 1360, and the ticks at 1299 and
	// 1329 fall one millisecond short.
	manager.onKeyPress(KEY_BACKSPACE, KEY_BACKSPACE, false, false, false);
	EXPECT_EQ(box->GetText(), "abcdefghi");

	struct Step
	{
		std::uint64_t now;
		const char* text;
	};
	const Step steps[] = {
	    {1299, "abcdefghi"}, {1300, "abcdefgh"}, {1329, "abcdefgh"}, {1330, "abcdefg"}, {1360, "abcdef"},
	};
	for (const Step& step : steps)
	{
		platform.now = step.now;
		Tick();
		EXPECT_EQ(box->GetText(), step.text) << "at " << step.now;
	}
	manager.onKeyRelease(KEY_BACKSPACE, KEY_BACKSPACE, false, false, false);
	platform.now = 2000;
	Tick();
	EXPECT_EQ(box->GetText(), "abcdef") << "released";

	// Taking the focus away stops it too.
	platform.now = 3000;
	manager.onKeyPress(KEY_BACKSPACE, KEY_BACKSPACE, false, false, false);
	// No release is sent here, so it is the lost focus alone that ends the repeat; otherwise the
	// tick at 3500 could delete more than the f taken by the press.
	host->FocusComponent(nullptr);
	platform.now = 3400;
	Tick();
	host->FocusComponent(box);
	platform.now = 3500;
	Tick();
	EXPECT_EQ(box->GetText(), "abcde");
}

TEST_F(TextboxTest, RepeatsCarryNoModifiers)
{
	OpenTextbox* box = MakeBox("abc def");
	platform.now = 0;
	manager.onKeyPress(KEY_BACKSPACE, KEY_BACKSPACE, false, true, false);
	EXPECT_EQ(box->GetText(), "");
	box->SetText("abc def");
	// The key is still held, and SetText does not stop the repeat. Were Ctrl repeated too, the
	// whole text would go again.
	platform.now = 300;
	Tick();
	EXPECT_EQ(box->GetText(), "abc de") << "the repeat is a plain Backspace";
}

TEST_F(TextboxTest, SetTextPutsTheCaretAtTheEndWithoutTellingTheAction)
{
	OpenTextbox* box = MakeBox();
	box->SetText("four");
	EXPECT_EQ(box->GetCursor(), 4);
	EXPECT_EQ(changes, 0);
	box->SetLimit(2);
	EXPECT_EQ(box->GetText(), "four") << "a later limit cuts nothing";
	// Four characters already exceed the limit of two, so the room left is negative and has to
	// count as none.
	Paste("x");
	EXPECT_EQ(box->GetText(), "four");
	EXPECT_EQ(changes, 1) << "a paste that inserts nothing still tells the action";
}

TEST_F(TextboxTest, APasteOfMegabytesIsCutAtTheLimitOrTheWidth)
{
	std::string huge(8 << 20, 'z');
	// The first byte is a line break and the next one comes at 97, so the eight characters that
	// fit behind ab are one space and seven z.
	for (size_t i = 0; i < huge.size(); i += 97)
		huge[i] = '\n';

	OpenTextbox* limited = MakeBox("ab");
	limited->SetLimit(10);
	auto start = std::chrono::steady_clock::now();
	Paste(huge);
	EXPECT_EQ(limited->GetText(), "ab" + huge.substr(0, 8).replace(0, 1, " "));

	OpenTextbox* narrow = MakeBox("", {60, 16});
	Paste(huge);
	// 52 pixels inside the margins, and the last character counts by its middle.
	EXPECT_LE(Graphics::TextWidth(narrow->GetText()), 52 + Graphics::CharWidth('z') / 2);
	// Without this lower bound a paste that inserted nothing would pass.
	EXPECT_GT(narrow->GetText().size(), 5u);
	auto elapsed = std::chrono::steady_clock::now() - start;
	// Generous, for sanitizer builds on a busy machine; a copy per character takes minutes.
	EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count(), 20);
}

TEST_F(TextboxTest, AnActionThatDeletesItsBoxIsTheLastThingTheBoxDoes)
{
	// Under AddressSanitizer any use of the deleted box after its action fails.
	auto deleteOnChange = [&](int which)
	{
		// The value of which is the number of the call that deletes the box. The function is set
		// on the action of the latest box, so MakeBox has to come first.
		action->then = [this, which](ui::Textbox* sender)
		{
			if (changes < which)
				return;
			host->RemoveComponent(sender);
			delete sender;
		};
	};
	MakeBox("abc");
	deleteOnChange(1);
	Type("d");
	EXPECT_EQ(changes, 1);
	Tick();

	// The same from a key repeat inside the window's tick.
	changes = 0;
	MakeBox("abc");
	// The press is call 1 and leaves the box alone; the repeat at 300 is call 2 and deletes it in
	// the middle of the tick. At 330 another repeat would be due, and the count shows that none
	// comes.
	deleteOnChange(2);
	platform.now = 0;
	manager.onKeyPress(KEY_BACKSPACE, KEY_BACKSPACE, false, false, false);
	platform.now = 300;
	Tick();
	EXPECT_EQ(changes, 2);
	platform.now = 330;
	Tick();
	EXPECT_EQ(changes, 2);
}

TEST_F(TextboxTest, AnEmptyUnfocusedBoxShowsItsPlaceholderAndAFocusedOneItsCaret)
{
	OpenTextbox* box = MakeBox();
	auto countShade = [&](pixel shade)
	{
		int n = 0;
		// The inside of the box without its border of one pixel: the box covers 10 to 209 across
		// and 10 to 25 down.
		for (int y = 11; y < 25; y++)
			for (int x = 11; x < 209; x++)
				n += At(x, y) == shade;
		return n;
	};
	host->FocusComponent(nullptr);
	manager.Draw();
	EXPECT_GT(countShade(0xA9A9A9), 0) << "the placeholder at alpha 170";
	EXPECT_EQ(At(10, 10), 0xA0A0A0u) << "the grey border";

	host->FocusComponent(box);
	manager.Draw();
	EXPECT_EQ(countShade(0xA9A9A9), 0);
	EXPECT_EQ(At(10, 10), 0xFFFFFFu);
	int caretX = 10 + box->textOrigin.X;
	EXPECT_EQ(At(caretX, 10 + box->textOrigin.Y + 4), 0xFFFFFFu);
}

} // namespace
