// Labels: the word wrap (no character lost, lines that fit, the height that follows), the
// selection with the mouse, the marked text that draws it, and copying to the clipboard.

#include "interface/Label.h"
#include "WidgetFixture.h"
#include "interface/ContextMenu.h"
#include "interface/TextWrap.h"

#include "graphics/Graphics.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> Lines(const std::string& text)
{
	std::vector<std::string> lines;
	std::stringstream in(text);
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	if (text.empty() || text.back() == '\n')
		lines.push_back("");
	return lines;
}

int GlyphSum(const std::string& line)
{
	int sum = 0;
	for (unsigned char c : line)
		sum += Graphics::CharWidth(c);
	return sum;
}

TEST(TextWrapTest, BreaksAtSpacesAndInsideWordsTooLongButKeepsEveryCharacter)
{
	struct Case
	{
		std::string text;
		int width;
		bool hasCodes = false; // a code is never broken, so its line may run over
	};
	const Case cases[] = {
	    {"aaa aaa aaa", 30},
	    {"the quick brown fox jumps over the lazy dog", 40},
	    {"ab Pneumonoultramicroscopicsilicovolcanoconiosis cd", 37},
	    {"short", 200},
	    {"two\nlines that are long enough to wrap again", 50},
	    {"a\bocoloured word\x0F\x20\x41\x7Fwith codes in it", 30, true}, // a code's bytes are no space
	    {"MMMMMMMMMMMMMMMMMMMM", 1},
	};
	for (const Case& c : cases)
	{
		ui::TextWrap wrap = ui::TextWrap::Of(c.text, c.width);
		SCOPED_TRACE(c.text);
		// Without the inserted breaks, and with the breaks at spaces turned back, it is the text.
		std::string restored;
		size_t next = 0;
		for (size_t i = 0; i < wrap.wrapped.size(); i++)
		{
			if (next < wrap.insertedBreaks.size() &&
			    static_cast<int>(i) == wrap.insertedBreaks[next] + static_cast<int>(next))
			{
				ASSERT_EQ(wrap.wrapped[i], '\n');
				next++;
				continue;
			}
			restored += wrap.wrapped[i];
		}
		ASSERT_EQ(restored.size(), c.text.size());
		for (size_t i = 0; i < restored.size(); i++)
			EXPECT_TRUE(restored[i] == c.text[i] || (restored[i] == '\n' && c.text[i] == ' ')) << "at " << i;

		std::vector<std::string> lines = Lines(wrap.wrapped);
		EXPECT_EQ(static_cast<int>(lines.size()), wrap.lines);
		if (c.hasCodes)
		{
			EXPECT_NE(wrap.wrapped.find("\bo"), std::string::npos);
			EXPECT_NE(wrap.wrapped.find("\x0F\x20\x41\x7F"), std::string::npos);
			continue;
		}
		for (std::string line : lines)
		{
			while (!line.empty() && line.back() == ' ')
				line.pop_back();
			// A line fits, unless it is a single glyph wider than the whole line.
			EXPECT_TRUE(GlyphSum(line) < c.width || line.size() == 1) << "line \"" << line << "\"";
		}
	}
}

TEST(TextWrapTest, TheExactBreaksOfAShortCase)
{
	// Each "a" and the space are 5 wide; a line breaks once it would reach the width.
	EXPECT_EQ(ui::TextWrap::Of("aaa aaa aaa", 30).wrapped, "aaa\naaa\naaa");
	ui::TextWrap word = ui::TextWrap::Of("aaaaaaaaaa", 22);
	EXPECT_EQ(word.wrapped, "aaaa\naaaa\naa");
	EXPECT_EQ(word.insertedBreaks, (std::vector<int>{4, 8}));
	EXPECT_EQ(word.lines, 3);
	// A space before a line break is not where the next line breaks.
	EXPECT_EQ(ui::TextWrap::Of("a \naaaaaaa", 22).wrapped, "a \naaaa\naaa");
	EXPECT_EQ(ui::TextWrap::Of("", 10).wrapped, "");
	EXPECT_EQ(ui::TextWrap::Of("", 10).lines, 1);
}

TEST(TextWrapTest, IndexesTranslateAcrossInsertedBreaks)
{
	ui::TextWrap word = ui::TextWrap::Of("aaaaaaaaaa", 22); // "aaaa\naaaa\naa"
	const int textToWrapped[] = {0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 12};
	for (int i = 0; i <= 10; i++)
	{
		EXPECT_EQ(word.WrappedIndex(i), textToWrapped[i]) << i;
		EXPECT_EQ(word.TextIndex(textToWrapped[i]), i) << i;
	}
	// The inserted break itself stands for the caret before the character after it.
	EXPECT_EQ(word.TextIndex(4), 4);
	EXPECT_EQ(word.TextIndex(9), 8);
}

// Opens up the label's selection state.
class OpenLabel : public ui::Label
{
public:
	using ui::Label::Label;
	const std::string& Marked() const { return markedText; }
	const std::string& Wrapped() const { return wrappedText; }
	ui::Point CharPosition(int textIndex) const
	{
		int x = 0, y = 0;
		Graphics::PositionOfCharIndex(LayoutText().c_str(), LayoutIndex(textIndex), &x, &y);
		return ui::Point(x, y) + textOrigin;
	}
};

class LabelTest : public WidgetTest
{
protected:
	std::string Clipboard() const { return platform.clipboard.value_or("<nothing>"); }
	// Presses at one character and releases at another, both relative to the label.
	void Drag(OpenLabel* label, int from, int to)
	{
		ui::Point origin = label->GetScreenPos();
		ui::Point a = origin + label->CharPosition(from) + ui::Point(0, 1);
		ui::Point b = origin + label->CharPosition(to) + ui::Point(0, 1);
		MoveMouse(a.X, a.Y);
		manager.onMouseClick(a.X, a.Y, 1);
		MoveMouse(b.X, b.Y);
		manager.onMouseUnclick(b.X, b.Y, 1);
	}
};

TEST_F(LabelTest, AMultilineLabelGrowsTwelvePixelsPerLine)
{
	auto* label = Add(new OpenLabel({10, 10}, {60, -1}, "one two three four five six seven"));
	label->SetMultiline(true);
	int lines = static_cast<int>(Lines(label->Wrapped()).size());
	EXPECT_GT(lines, 2);
	EXPECT_EQ(label->Size.Y, 12 * lines);

	label->SetText("");
	EXPECT_EQ(label->Size.Y, 12);

	auto* fixed = Add(new OpenLabel({10, 10}, {60, 30}, "one two three four five six seven"));
	fixed->SetMultiline(true);
	EXPECT_EQ(fixed->Size.Y, 30) << "a label made with a height keeps it";
	fixed->AutoHeight();
	EXPECT_EQ(fixed->Size.Y, 12 * lines);
}

TEST_F(LabelTest, SelectingAcrossAColourCodeCopiesTheCodeWithTheText)
{
	const std::string text = "ab\bocd ef";
	auto* label = Add(new OpenLabel({10, 10}, {120, 16}, text));
	manager.Draw(); // lays the text out

	Drag(label, 0, 6); // from "a" to the space after "d"
	EXPECT_EQ(label->Marked(), "\x01"
	                           "ab\bocd\x01 ef");
	Key(99, 3, true);
	EXPECT_EQ(Clipboard(), "ab\bocd");

	// Right to left gives the same span.
	Drag(label, 6, 0);
	platform.clipboard.reset();
	Key(99, 3, true);
	EXPECT_EQ(Clipboard(), "ab\bocd");

	// The context menu's "Copy" does the same.
	platform.clipboard.reset();
	label->OnContextMenuAction(0);
	EXPECT_EQ(Clipboard(), "ab\bocd");
}

TEST_F(LabelTest, CtrlCWithNothingSelectedCopiesTheWholeText)
{
	auto* label = Add(new OpenLabel({10, 10}, {120, 16}, "all of it"));
	manager.Draw();
	ui::Point at = label->GetScreenPos() + label->CharPosition(3);
	Click(at.X, at.Y + 1);
	EXPECT_TRUE(label->IsFocused());
	EXPECT_FALSE(label->HasSelection());
	Key(99, 3, true);
	EXPECT_EQ(Clipboard(), "all of it");
}

TEST_F(LabelTest, ASelectionAcrossABrokenWordKeepsEveryCharacter)
{
	const std::string text = "aaaaaaaaaaaa bb"; // the long word breaks inside
	auto* label = Add(new OpenLabel({10, 10}, {30, -1}, text));
	label->SetMultiline(true);
	manager.Draw();
	ASSERT_EQ(label->Wrapped().substr(0, 5), "aaaa\n");

	Drag(label, 2, 9);
	Key(99, 3, true);
	EXPECT_EQ(Clipboard(), text.substr(2, 7));
	// The marks go around the same characters in the wrapped text.
	EXPECT_EQ(label->Marked().substr(0, 15), "aa\x01"
	                                         "aa\naaaa\na\x01"
	                                         "aa");
}

TEST_F(LabelTest, TheSelectionIsDrawnInvertedOverAWhiteHighlight)
{
	auto* label = Add(new OpenLabel({10, 10}, {120, 16}, "abcdef"));
	manager.Draw();
	Drag(label, 1, 4);
	manager.Draw();
	ui::Point low = label->GetScreenPos() + label->CharPosition(1);
	ui::Point high = label->GetScreenPos() + label->CharPosition(4);
	// The highlight's first row lies above the glyphs.
	int row = low.Y - 1;
	EXPECT_EQ(At(low.X, row), 0xFFFFFFu);
	EXPECT_EQ(At(high.X - 1, row), 0xFFFFFFu);
	EXPECT_EQ(At(high.X, row), 0x000000u);
	EXPECT_EQ(At(low.X - 1, row), 0x000000u);
}

TEST_F(LabelTest, ALabelThatLosesTheFocusDropsItsSelectionOnTheNextTick)
{
	auto* label = Add(new OpenLabel({10, 10}, {120, 16}, "abcdef"));
	manager.Draw();
	Drag(label, 1, 4);
	Tick();
	EXPECT_TRUE(label->HasSelection()) << "still focused";
	Click(300, 300); // empty space: nobody has the focus
	EXPECT_TRUE(label->HasSelection());
	Tick();
	EXPECT_FALSE(label->HasSelection());
}

TEST_F(LabelTest, NewTextReplacesTheMarkedTextOfAShownSelection)
{
	auto* label = Add(new OpenLabel({10, 10}, {120, 16}, "abcdef"));
	manager.Draw();
	Drag(label, 1, 5);
	label->SetText("xyz");
	EXPECT_EQ(label->Marked(), "x\x01yz\x01");
	Key(99, 3, true);
	EXPECT_EQ(Clipboard(), "yz");
}

TEST_F(LabelTest, TheRightButtonOpensTheCopyMenuAtTheMouse)
{
	auto* label = Add(new OpenLabel({10, 10}, {120, 16}, "text"));
	Click(20, 15, 3);
	ASSERT_EQ(manager.GetTopWindow(), label->contextMenu);
	EXPECT_EQ(label->contextMenu->Position, ui::Point(20, 15));
	ASSERT_EQ(label->contextMenu->GetItems().size(), 1u);
	EXPECT_EQ(label->contextMenu->GetItems()[0].Text, "Copy");
}

} // namespace
