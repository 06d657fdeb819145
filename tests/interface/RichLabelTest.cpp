// Rich labels: the shown text and the regions read from nested, empty and broken mark-up, the
// red error form, and which addresses a click opens.

#include "interface/RichLabel.h"
#include "Pictures.h"
#include "WidgetFixture.h"
#include "interface/RichText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

std::string Repeat(const std::string& part, int times)
{
	std::string text;
	for (int i = 0; i < times; ++i)
		text += part;
	return text;
}

std::string ErrorForm(const std::string& reason)
{
	return "\x08r[Parse exception: " + reason + "]";
}

// start-finish action data
std::vector<std::string> Describe(const std::vector<ui::RichTextRegion>& regions)
{
	std::vector<std::string> lines;
	for (const ui::RichTextRegion& r : regions)
		lines.push_back(std::to_string(r.start) + "-" + std::to_string(r.finish) + " " + std::to_string(r.action) +
		                " " + r.data);
	return lines;
}

TEST(RichTextTest, ReadsTheShownTextAndTheRegionsOfSoundMarkup)
{
	struct Case
	{
		std::string source;
		std::string shown;
		std::vector<std::string> regions;
	};
	const Case cases[] = {
	    {"", "", {}},
	    {"No links here", "No links here", {}},
	    {"Click {a:http://127.0.0.1/here/|here} now", "Click here now", {"6-10 97 http://127.0.0.1/here/"}},
	    // The inner region is closed first; each keeps its own address.
	    {"{a:http://127.0.0.1/outer/|ab{a:http://127.0.0.1/inner/|cd}ef}", "abcdef", {"2-4 97 http://127.0.0.1/inner/", "0-6 97 http://127.0.0.1/outer/"}},
	    // Only the innermost open region grows with the shown characters.
	    {"{a:o|ab{a:i|cd}}", "abcd", {"2-4 97 i", "0-2 97 o"}},
	    {"a{a:u|}b", "ab", {"1-1 97 u"}},
	    {"{a:|no address}", "no address", {"0-10 97 "}},
	    // The data holds anything but a bar, braces too.
	    {"{a:http://127.0.0.1/{y}:z|w}", "w", {"0-1 97 http://127.0.0.1/{y}:z"}},
	    {"{t:123|thread}", "thread", {"0-6 116 123"}},
	    {"{\xe9:d|x}", "x", {"0-1 233 d"}},
	    {"{a:d|x}{a:e|y}", "xy", {"0-1 97 d", "1-2 97 e"}},
	};
	for (const Case& c : cases)
	{
		ui::RichText parsed = ui::ParseRichText(c.source);
		EXPECT_EQ(parsed.displayText, c.shown) << c.source;
		EXPECT_EQ(Describe(parsed.regions), c.regions) << c.source;
	}
}

TEST(RichTextTest, BrokenMarkupShowsItsReasonInRedAndHasNoRegions)
{
	struct Case
	{
		std::string source;
		std::string reason;
	};
	const Case cases[] = {
	    {"}", "Unexpected '}'"},
	    {"{a:d|x}}", "Unexpected '}'"},
	    {"{ab", "Expected ':'"},
	    {"{a|x}", "Expected ':'"},
	    {"{", "Unclosed region"},
	    {"{a", "Unclosed region"},
	    {"{a:", "Unclosed region"},
	    {"{a:http://127.0.0.1/}", "Unclosed region"}, // no bar: the brace is part of the data
	    {"{a:d|open", "Unclosed region"},
	    {"{a:d|{a:e|x}", "Unclosed region"},
	    {Repeat("{a:d|", 257) + "x" + Repeat("}", 257), "Too many nested regions"},
	};
	for (const Case& c : cases)
	{
		ui::RichText parsed = ui::ParseRichText(c.source);
		EXPECT_EQ(parsed.displayText, ErrorForm(c.reason)) << c.source;
		EXPECT_THAT(parsed.regions, IsEmpty()) << c.source;
	}
}

TEST(RichTextTest, TwoHundredFiftySixNestedRegionsAreAccepted)
{
	ui::RichText parsed = ui::ParseRichText(Repeat("{a:d|", 256) + "x" + Repeat("}", 256));
	EXPECT_EQ(parsed.displayText, "x");
	EXPECT_EQ(parsed.regions.size(), 256u);
}

TEST(RichTextTest, AnyBytesAreReadWithinTheSource)
{
	// Every cut of a text with marks, and bytes of every value, give a result of their own.
	const std::string source = std::string("x{a:http://127.0.0.1/|b{c:\0\xff|d}}\x08r", 34);
	for (size_t length = 0; length <= source.size(); ++length)
	{
		ui::RichText parsed = ui::ParseRichText(source.substr(0, length));
		for (const ui::RichTextRegion& r : parsed.regions)
		{
			EXPECT_LE(0, r.start);
			EXPECT_LE(r.start, r.finish);
			EXPECT_LE(r.finish, static_cast<int>(parsed.displayText.size()));
		}
	}
	std::string everyByte;
	for (int b = 0; b < 256; ++b)
		everyByte += static_cast<char>(b);
	// 123 opens a region, 124 is its action and 125 stands where the colon belongs.
	EXPECT_EQ(ui::ParseRichText(everyByte).displayText, ErrorForm("Expected ':'"));
}

// A rich label whose links are written down instead of opened.
class RecordingRichLabel : public ui::RichLabel
{
public:
	using ui::RichLabel::RichLabel;
	std::vector<std::string> opened;

protected:
	void OpenLink(const std::string& address) override { opened.push_back(address); }
};

class RichLabelTest : public WidgetTest
{
protected:
	// Clicks on the middle of the shown character at the index (or just right of the text's
	// end, for the length).
	void ClickOnCharacter(int index)
	{
		std::string shown = label->GetDisplayText();
		int x = 0;
		int y = 0;
		Graphics::PositionOfCharIndex(shown.c_str(), index, &x, &y);
		int width = index < static_cast<int>(shown.size()) ? Graphics::CharWidth(shown[index]) : 2;
		ui::Point at = label->Position + label->textOrigin + ui::Point(x + width / 2, y + 4);
		label->opened.clear();
		Click(at.X, at.Y);
	}

	RecordingRichLabel* label = Add(new RecordingRichLabel({20, 30}, {200, 16}, ""));
};

TEST_F(RichLabelTest, AClickOnALinkOrJustAfterItOpensItsAddress)
{
	label->SetText("Click {a:http://127.0.0.1/here/|here} now");
	EXPECT_EQ(label->GetText(), "Click {a:http://127.0.0.1/here/|here} now");
	for (int index = 0; index < 14; ++index)
	{
		ClickOnCharacter(index);
		bool onLink = index >= 6 && index <= 10; // "here" and the blank after it
		if (onLink)
			EXPECT_THAT(label->opened, ElementsAre("http://127.0.0.1/here/")) << "index " << index;
		else
			EXPECT_THAT(label->opened, IsEmpty()) << "index " << index;
	}
}

TEST_F(RichLabelTest, AClickInsideNestedLinksOpensEachInnerFirst)
{
	label->SetText("{a:http://127.0.0.1/outer/|ab{a:http://127.0.0.1/inner/|cd}ef}");
	ClickOnCharacter(2);
	EXPECT_THAT(label->opened, ElementsAre("http://127.0.0.1/inner/", "http://127.0.0.1/outer/"));
	ClickOnCharacter(5);
	EXPECT_THAT(label->opened, ElementsAre("http://127.0.0.1/outer/"));
}

TEST_F(RichLabelTest, OnlyRegionsOfTheLetterAOpenAndBrokenTextOpensNothing)
{
	label->SetText("{t:http://127.0.0.1/here/|thread}");
	ClickOnCharacter(1);
	EXPECT_THAT(label->opened, IsEmpty());

	label->SetText("{a:http://127.0.0.1/here/|link}}");
	EXPECT_EQ(label->GetDisplayText(), ErrorForm("Unexpected '}'"));
	for (int index = 0; index < 20; ++index)
	{
		ClickOnCharacter(index);
		EXPECT_THAT(label->opened, IsEmpty());
	}
}

TEST_F(RichLabelTest, SettingNewTextDropsTheOldLinks)
{
	label->SetText("{a:http://127.0.0.1/old/|old}");
	label->SetText("new");
	EXPECT_THAT(label->GetRegions(), IsEmpty());
	ClickOnCharacter(1);
	EXPECT_THAT(label->opened, IsEmpty());
}

TEST_F(RichLabelTest, TheTextIsDrawnInTheStylesColourAndTheErrorFormInRed)
{
	graphics.Clear();
	label->Appearance.TextNormal = ui::Colour(0, 255, 0, 128);
	label->SetText("{a:http://127.0.0.1/here/|Green} text");
	label->Draw(label->Position);
	RecordingRichLabel* broken = Add(new RecordingRichLabel({20, 50}, {200, 16}, "{oops"));
	broken->Draw(broken->Position);
	RecordingRichLabel* left = Add(new RecordingRichLabel({20, 70}, {200, 16}, "Left {a:http://127.0.0.1/|aligned}"));
	left->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	left->SetText(left->GetText());
	left->Draw(left->Position);
	SavePicture(graphics, "rich-labels", 16, 26, 210, 64);

	auto count = [&](ui::Point at, ui::Point size, auto test)
	{
		int n = 0;
		for (int y = at.Y; y < at.Y + size.Y; ++y)
			for (int x = at.X; x < at.X + size.X; ++x)
				n += test(At(x, y));
		return n;
	};
	// Text drawn at alpha 255 whatever the style's alpha: full green glyph pixels.
	EXPECT_GT(count(label->Position, label->Size, [](pixel p) { return p == PixRGB(0, 255, 0); }), 0);
	EXPECT_GT(count(broken->Position, broken->Size, [](pixel p) { return PixR(p) > 200 && PixG(p) < 100; }), 0);
	EXPECT_EQ(left->textOrigin.X, left->Appearance.Margin.Left);
}

} // namespace
