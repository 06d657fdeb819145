// The colour picker: presses and drags mapped to hue, saturation and value, the channel boxes
// limited to 0..255, the hexadecimal label, the drawing at the chosen alpha with its markers,
// and the ways out with and without a result.

#include "screens/ScreenFixture.h"
#include "screens/colourpicker/ColourPickerActivity.h"

#include "common/ColourSpace.h"
#include "interface/ColourPickedCallback.h"
#include "interface/KeyCodes.h"
#include "interface/Pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

namespace
{

// What the picker reported, kept by the test because the picker deletes its callback.
struct PickRecord
{
	// Counts the reports and not just whether one came, so that a colour reported twice on one way
	// out would show as 2.
	int calls = 0;
	ui::Colour colour;
	// Set by the callback's destructor. As the picker deletes its callback, this also tells the
	// fixture that the picker itself is gone and its pointer must not be followed.
	bool callbackDeleted = false;
};

// Writes through a reference into the test's record, so the record has to outlive the picker. The
// fixture keeps it as a member and resets it in place, which leaves the reference valid.
class RecordingPick : public ColourPickedCallback
{
public:
	explicit RecordingPick(PickRecord& record) : record(record) {}
	~RecordingPick() override { record.callbackDeleted = true; }
	void ColourPicked(ui::Colour colour) override
	{
		++record.calls;
		record.colour = colour;
	}

private:
	PickRecord& record;
};

class ColourPickerTest : public ScreenTest
{
protected:
	// The picker before this one must be gone already: its pointer is overwritten here, and its
	// callback would mark the new record as deleted when it went.
	ColourPickerActivity* Open(ui::Colour colour)
	{
		record = PickRecord();
		picker = new ColourPickerActivity(colour, new RecordingPick(record));
		return picker;
	}
	// A point relative to the field's top-left pixel.
	ui::Point Field(int lx, int ly) const { return picker->Position + ui::Point(5 + lx, 5 + ly); }
	void PressField(int lx, int ly)
	{
		ui::Point at = Field(lx, ly);
		Press(at.X, at.Y);
	}
	// Clicks a channel box (0 red .. 3 alpha), selects its text and types.
	void TypeInto(int channel, const std::string& text)
	{
		// Boxes stand 35 pixels apart from x 5, and the click lands 10 pixels into one: for
		// channel 2 that is x 5 + 70 + 10 = 85, y 160, relative to the window.
		ui::Point at = picker->Position + ui::Point(5 + 35 * channel + 10, 152 + 8);
		Click(at.X, at.Y);
		Key(ui::KEY_A, 'a', true);
		// With no text to type no key would be sent and the selected text would stay, so the
		// selection is deleted by a key of its own.
		if (text.empty())
			Key(ui::KEY_BACKSPACE);
		Type(text);
	}
	bool Shown() const { return manager.GetTopWindow() == picker; }
	// Closes a picker that is still open; one that ended itself is gone already.
	void Close()
	{
		// Makes a second call harmless: a test may close the picker in its loop, or the picker may
		// end itself, and TearDown still calls this. Only the record is read here, because the
		// picker may be freed memory.
		if (record.callbackDeleted)
			return;
		picker->Hide();
		delete picker;
	}
	// Runs before the fixture is destroyed, while the window manager and the record that the
	// picker's callback writes to still exist. It counts on the test having called Open at least
	// once.
	void TearDown() override { Close(); }

	ColourPickerActivity* picker = nullptr;
	PickRecord record;
};

// The label puts alpha first, then red, green and blue, so (1, 2, 3, 4) reads 04 01 02 03. The
// window is centred with halves cut off: 363 / 2 and 249 / 2 give (181, 124).
TEST_F(ColourPickerTest, OpensWithTheColourInTheBoxesAndTheLabel)
{
	Open(ui::Colour(1, 2, 3, 4));
	EXPECT_EQ(picker->ChannelTexts(), (std::array<std::string, 4>{"1", "2", "3", "4"}));
	EXPECT_EQ(picker->HexText(), "0x04010203");
	EXPECT_EQ(picker->Alpha(), 4);
	EXPECT_EQ(picker->Position, ui::Point((629 - 266) / 2, (424 - 175) / 2));
}

TEST_F(ColourPickerTest, PressesPickHueAndSaturationInTheFieldAndValueInTheBar)
{
	struct Case
	{
		int lx, ly;
		std::optional<int> hue, saturation, value; // none: unchanged
	};
	// Columns 0..255 span hue 0..359: column 100 gives 100 * 359 / 255 = 140.8, cut to 140.
	// Saturation falls from 255 in row 0 to 0 at row 128. Rows 129 to 131 belong to neither area,
	// rows 132 and 142 lie in the value bar, and row 143 is below it.
	const Case cases[] = {
	    {255, 0, 359, 255, {}}, {0, 0, 0, 255, {}},      {100, 128, 140, 0, {}},  {100, 1, 140, 253, {}},
	    {100, 129, {}, {}, {}}, {100, 130, {}, {}, {}},  {100, 131, {}, {}, {}},  {256, 10, {}, {}, {}},
	    {-1, 10, {}, {}, {}},   {200, 132, {}, {}, 200}, {255, 142, {}, {}, 255}, {10, 143, {}, {}, {}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "lx " << c.lx << ", ly " << c.ly);
		Open(ui::Colour(40, 80, 120, 255));
		// Read before the press, as these are the values expected afterwards wherever the case
		// names none.
		int hue = picker->Hue(), saturation = picker->Saturation(), value = picker->Value();
		auto boxes = picker->ChannelTexts();
		PressField(c.lx, c.ly);
		EXPECT_EQ(picker->Hue(), c.hue.value_or(hue));
		EXPECT_EQ(picker->Saturation(), c.saturation.value_or(saturation));
		EXPECT_EQ(picker->Value(), c.value.value_or(value));
		// Hue and saturation come together in the table, so no hue and no value means that the
		// press missed both areas. The boxes are compared as well, because an unchanged hue,
		// saturation and value would not show whether they had been rewritten.
		if (!c.hue && !c.value)
		{
			EXPECT_EQ(picker->ChannelTexts(), boxes) << "nothing refreshed";
		}
		else
		{
			int r, g, b;
			HsvToRgb(picker->Hue(), picker->Saturation(), picker->Value(), &r, &g, &b);
			EXPECT_EQ(picker->ChannelTexts(),
			          (std::array<std::string, 4>{std::to_string(r), std::to_string(g), std::to_string(b), "255"}));
		}
		// Each case needs a fresh picker with the same starting colour, and Open expects the last
		// one to be gone.
		Close();
	}
}

TEST_F(ColourPickerTest, ADragPastTheEdgesStaysInRange)
{
	Open(ui::Colour(200, 100, 50, 255));
	ui::Point start = Field(100, 60);
	MoveMouse(start.X, start.Y);
	// Sent to the manager directly, since Press would release at once and leave no drag to test.
	manager.onMouseClick(start.X, start.Y, 1);
	// Goes 300 columns left of the field and far above it; the result is the nearest edge, hue 0
	// at full saturation, and not the last point inside.
	MoveMouse(start.X - 400, start.Y - 400);
	EXPECT_EQ(picker->Hue(), 0);
	EXPECT_EQ(picker->Saturation(), 255);
	MoveMouse(start.X + 400, start.Y + 400);
	EXPECT_EQ(picker->Hue(), 359);
	EXPECT_EQ(picker->Saturation(), 0);
	manager.onMouseUnclick(start.X + 400, start.Y + 400, 1);
	EXPECT_TRUE(Shown()) << "a release outside is no press outside";
	// Back at column 100, where a drag still running would set hue 140.
	MoveMouse(start.X, start.Y);
	EXPECT_EQ(picker->Hue(), 359) << "the drag has ended";

	ui::Point bar = Field(50, 137);
	MoveMouse(bar.X, bar.Y);
	manager.onMouseClick(bar.X, bar.Y, 1);
	// Leaves the bar downwards as well as to the right: once the drag has begun in the bar, only
	// the column counts.
	MoveMouse(bar.X + 1000, bar.Y + 1000);
	EXPECT_EQ(picker->Value(), 255);
	MoveMouse(bar.X - 1000, bar.Y);
	EXPECT_EQ(picker->Value(), 0);
	// At value 0 every hue and saturation gives black, so the red box must read 0.
	EXPECT_EQ(picker->ChannelTexts()[0], "0");
	manager.onMouseUnclick(bar.X - 1000, bar.Y, 1);
}

TEST_F(ColourPickerTest, TypedChannelsAreLimitedAndAnEmptyBoxReadsZero)
{
	Open(ui::Colour(10, 20, 30, 40));
	TypeInto(0, "300");
	EXPECT_EQ(picker->ChannelTexts()[0], "255");
	// Alpha 40 is 0x28, the limited red 0xFF, green 20 is 0x14 and blue 30 is 0x1E.
	EXPECT_EQ(picker->HexText(), "0x28FF141E");
	TypeInto(1, "");
	EXPECT_EQ(picker->ChannelTexts()[1], "0");
	TypeInto(2, "7x");
	EXPECT_EQ(picker->ChannelTexts()[2], "7") << "letters are filtered out";
	TypeInto(3, "128");
	EXPECT_EQ(picker->Alpha(), 128);
	int h, s, v;
	// Typing works in the opposite direction to a press: hue, saturation and value must follow
	// from the boxes, here 255, 0 and 7.
	RgbToHsv(255, 0, 7, &h, &s, &v);
	EXPECT_EQ(picker->Hue(), h);
	EXPECT_EQ(picker->Saturation(), s);
	EXPECT_EQ(picker->Value(), v);
	Key(ui::KEY_RETURN);
	EXPECT_EQ(record.calls, 1);
	EXPECT_EQ(record.colour, ui::Colour(255, 0, 7, 128));
}

TEST_F(ColourPickerTest, DoneAndEnterReportTheColourEscapeAndAPressOutsideDoNot)
{
	struct Case
	{
		const char* name;
		std::function<void()> leave;
		bool reports;
	};
	// The actions look the picker up through the fixture when they run, because the picker of each
	// case is opened only after this table is built.
	const Case cases[] = {
	    {"Done", [this] { Click(picker->Position.X + 221 + 20, picker->Position.Y + 152 + 8); }, true},
	    {"Enter", [this] { Key(ui::KEY_RETURN); }, true},
	    {"keypad Enter", [this] { Key(ui::KEY_KEYPAD_ENTER); }, true},
	    {"Escape", [this] { Key(ui::KEY_ESCAPE); }, false},
	    {"a press outside", [this] { Click(2, 2); }, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Open(ui::Colour(9, 8, 7, 6));
		c.leave();
		// From here on the picker may not be touched, as it has deleted itself; the record and the
		// manager tell the outcome.
		EXPECT_EQ(record.calls, c.reports ? 1 : 0);
		if (c.reports)
		{
			EXPECT_EQ(record.colour, ui::Colour(9, 8, 7, 6));
		}
		EXPECT_TRUE(record.callbackDeleted) << "the window and its callback are gone";
		EXPECT_EQ(manager.GetTopWindow(), host.get());
	}
}

TEST_F(ColourPickerTest, TheValueMarkerAtFullValueCoversTheLastTwoColumns)
{
	Open(ui::Colour(255, 255, 255, 255));
	manager.Draw();
	ui::Point bar = Field(0, 132);
	EXPECT_EQ(At(bar.X + 254, bar.Y + 3), 0x404040u);
	EXPECT_EQ(At(bar.X + 255, bar.Y + 3), 0x404040u);
	// The bar is a grey ramp for white: column 253 has 253, or 0xFD, in each channel, so this
	// pixel is the ramp just left of the marker.
	EXPECT_EQ(At(bar.X + 253, bar.Y + 3), 0xFDFDFDu);
	// The cross at hue 0, saturation 0 leaves its centre free.
	ui::Point centre = Field(0, 127);
	EXPECT_EQ(At(centre.X, centre.Y - 1), 0x404040u);
	EXPECT_NE(At(centre.X, centre.Y), 0x404040u);
	// The window's 266 by 175 pixels with a margin of 3 on each side.
	SavePicture(graphics, "colour-picker-white", picker->Position.X - 3, picker->Position.Y - 3, 272, 181);
}

TEST_F(ColourPickerTest, AtAlphaZeroTheBackgroundAndTheFieldLetTheScreenThrough)
{
	for (int i = 0; i < Graphics::WIDTH * Graphics::HEIGHT; ++i)
		graphics.pixels[i] = 0x123456;
	Open(ui::Colour(255, 0, 0, 0));
	// Draws the picker alone, straight onto the filled pixels.
	picker->DoDraw();
	// A blend at alpha 0 keeps 255/256 of what was there: each layer may darken a channel by one.
	auto closeToScreen = [](pixel p, int layers)
	{
		// Checks red, green and blue apart. Blue 0x56 is 86: one layer gives 86 * 255 / 256, cut
		// to 85, and a second 84, so two layers may lose 2. A channel that grew brighter fails.
		for (int shift : {16, 8, 0})
		{
			int was = (0x123456 >> shift) & 0xFF, is = static_cast<int>((p >> shift) & 0xFF);
			if (is > was || is < was - layers)
				return false;
		}
		return true;
	};
	ui::Point inside = Field(40, 40);
	EXPECT_TRUE(closeToScreen(At(inside.X, inside.Y), 2)) << std::hex << At(inside.X, inside.Y);
	// Column 2 is left of the field, which starts at 5, so only the background's one layer lies
	// here.
	EXPECT_TRUE(closeToScreen(At(picker->Position.X + 2, picker->Position.Y + 140), 1));
	EXPECT_EQ(At(picker->Position.X, picker->Position.Y + 140), 0xFFFFFFu) << "the frame stays";
}

TEST_F(ColourPickerTest, ThePictureOfThePicker)
{
	Open(ui::Colour(255, 128, 0, 255));
	// Moves the cross away from the edges, so that the picture shows it whole.
	PressField(180, 30);
	manager.Draw();
	SavePicture(graphics, "colour-picker", picker->Position.X - 3, picker->Position.Y - 3, 272, 181);
	EXPECT_TRUE(Shown());
}

} // namespace
