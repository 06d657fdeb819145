// The colour picker: its layout, the drawing of the field, the value bar and their markers,
// the pointer's mapping to hue, saturation and value, and the channel boxes.
#include "screens/colourpicker/ColourPickerActivity.h"

#include "common/ColourSpace.h"
#include "common/Format.h"
#include "common/MathUtil.h"
#include "graphics/Graphics.h"
#include "interface/Button.h"
#include "interface/ColourPickedCallback.h"
#include "interface/Label.h"
#include "interface/Surface.h"
#include "interface/Textbox.h"

#include <algorithm>
#include <cstdio>

namespace
{

// Keeps one colour in two forms: hue, saturation, value and alpha for the field, the bar and the
// markers, and text in four channel boxes with a hexadecimal label. A press or drag sets the first
// form, and RefreshChannels writes the texts from it; typing goes the other way, through
// TakeTypedColour. Finish takes red, green and blue from the boxes, so both paths must leave the
// boxes up to date. OnDraw only reads this state.
constexpr int WIDTH = 266;
constexpr int HEIGHT = 175;
// The field is 256 columns of hue by 128 rows of saturation, its top-left pixel at (5, 5) in
// the window; the value bar is 256 by 10 at (5, 137). Pointer positions are measured from the
// field's corner, so the bar's rows are 132 to 141, and presses reach one row further.
constexpr int FIELD_LEFT = 5;
constexpr int FIELD_TOP = 5;
constexpr int FIELD_ROWS = 128;
constexpr int COLUMNS = 256;
constexpr int BAR_TOP = 137;
constexpr int BAR_ROWS = 10;
// Row 128 lies just under the drawn rows 0 to 127. Row 127 gives saturation 1, so a press needs
// this extra row to reach 0: 255 - 2 * 128 is -1, which is clamped to 0.
constexpr int FIELD_LAST_PRESS_ROW = 128;
constexpr int BAR_FIRST_PRESS_ROW = 132;
constexpr int BAR_LAST_PRESS_ROW = 142;

// The number is forced into a byte's range, since three typed digits can exceed it: 300 counts as
// 255.
int ChannelOf(ui::Textbox* box)
{
	return std::clamp(format::ParseNumber(box->GetText()), 0, 255);
}

} // namespace

class ColourPickerActivity::ColourChange : public ui::TextboxAction
{
public:
	explicit ColourChange(ColourPickerActivity* picker) : picker(picker) {}
	void TextChangedCallback(ui::Textbox*) override { picker->TakeTypedColour(); }

private:
	ColourPickerActivity* picker;
};

class ColourPickerActivity::OkayAction : public ui::ButtonAction
{
public:
	explicit OkayAction(ColourPickerActivity* picker) : picker(picker) {}
	void ActionCallback(ui::Button*) override { picker->Finish(); }

private:
	ColourPickerActivity* picker;
};

ColourPickerActivity::ColourPickerActivity(ui::Colour initialColour, ColourPickedCallback* callback)
    : WindowActivity(ui::Point(-1, -1), ui::Point(WIDTH, HEIGHT)), callback(callback)
{
	// The position (-1, -1) given to the base class asks for centring, which happens when the
	// window is shown.
	Show();
	const int channelsY = HEIGHT - 23;
	auto addChannel = [&](int x)
	{
		auto* box = new ui::Textbox(ui::Point(x, channelsY), ui::Point(30, 17), "255", "");
		// Each box gets its own action object, but all lead to TakeTypedColour, which rereads all
		// four boxes whichever one changed.
		box->actionCallback = new ColourChange(this);
		box->SetLimit(3);
		box->SetInputType(ui::Textbox::ValidInput::Number);
		AddComponent(box);
		return box;
	};
	rValue = addChannel(5);
	gValue = addChannel(40);
	bValue = addChannel(75);
	aValue = addChannel(110);

	hexValue = new ui::Label(ui::Point(150, channelsY), ui::Point(53, 17), "0xFFFFFFFF");
	AddComponent(hexValue);

	auto* done = new ui::Button(ui::Point(WIDTH - 45, channelsY), ui::Point(40, 17), "Done", "");
	done->SetActionCallback(new OkayAction(this));
	AddComponent(done);
	okayButton = done;

	RgbToHsv(initialColour.Red, initialColour.Green, initialColour.Blue, &currentHue, &currentSaturation,
	         &currentValue);
	currentAlpha = initialColour.Alpha;
	// The boxes get the given channels themselves, not values converted back from hue, saturation
	// and value, so "Done" without an edit returns the initial colour free of rounding.
	UpdateTextboxes(initialColour.Red, initialColour.Green, initialColour.Blue, initialColour.Alpha);
}

ColourPickerActivity::~ColourPickerActivity()
{
	// The callback lives as long as the window, whichever way it closes; deleting a null one does
	// nothing.
	delete callback;
}

void ColourPickerActivity::UpdateTextboxes(int r, int g, int b, int a)
{
	rValue->SetText(format::NumberToString(r));
	gValue->SetText(format::NumberToString(g));
	bValue->SetText(format::NumberToString(b));
	aValue->SetText(format::NumberToString(a));
	char hex[16];
	// The masks hold each channel to two digits, so the text is always ten characters and fits the
	// buffer. Alpha 255 with red 16, green 32 and blue 48 gives 0xFF102030.
	std::snprintf(hex, sizeof hex, "0x%02X%02X%02X%02X", a & 0xFF, r & 0xFF, g & 0xFF, b & 0xFF);
	hexValue->SetText(hex);
}

std::array<std::string, 4> ColourPickerActivity::ChannelTexts() const
{
	return {rValue->GetText(), gValue->GetText(), bValue->GetText(), aValue->GetText()};
}

std::string ColourPickerActivity::HexText() const
{
	return hexValue->GetText();
}

void ColourPickerActivity::TakeTypedColour()
{
	int r = ChannelOf(rValue), g = ChannelOf(gValue), b = ChannelOf(bValue), a = ChannelOf(aValue);
	RgbToHsv(r, g, b, &currentHue, &currentSaturation, &currentValue);
	currentAlpha = a;
	// Writing the clamped numbers back makes the boxes show what was understood: 300 turns into
	// 255 at once, and the label and markers agree with it.
	UpdateTextboxes(r, g, b, a);
}

void ColourPickerActivity::Finish()
{
	// Red, green and blue come from the boxes because a trip through whole-number hue, saturation
	// and value can shift a typed colour slightly. Alpha has no such conversion, so the stored
	// number serves.
	ui::Colour colour(ChannelOf(rValue), ChannelOf(gValue), ChannelOf(bValue), currentAlpha & 0xFF);
	if (callback)
		callback->ColourPicked(colour);
	// The callback has had the colour by now; Exit leads to the deletion of the window and the
	// callback with it.
	Exit();
}

void ColourPickerActivity::OnTryExit(ExitMethod)
{
	// Leaving this way skips ColourPicked, so the callback's owner hears of no colour.
	Exit();
}

// [SECTION] Pointer

void ColourPickerActivity::PickHueAndSaturation(int lx, int ly)
{
	// Single precision, as the field's columns were drawn.
	currentHue = std::clamp(static_cast<int>(static_cast<float>(lx) * (1.0f / 255.0f) * 359.0f), 0, 359);
	// Two steps of saturation per row: row 0 gives 255 and row 64 gives 127. The clamps here and
	// on the hue matter for drags, which may run far outside the field.
	currentSaturation = std::clamp(255 - 2 * ly, 0, 255);
}

void ColourPickerActivity::PickValue(int lx)
{
	// One column is one step of value, so column 200 means 200 and a drag beyond either end stays
	// at 0 or 255.
	currentValue = std::clamp(lx, 0, 255);
}

void ColourPickerActivity::RefreshChannels()
{
	int r = 0, g = 0, b = 0;
	HsvToRgb(currentHue, currentSaturation, currentValue, &r, &g, &b);
	// The pointer never alters alpha; it is passed through so that its box and the label's first
	// two digits stay as they were.
	UpdateTextboxes(r, g, b, currentAlpha);
}

void ColourPickerActivity::OnMouseDown(int x, int y, unsigned)
{
	int lx = x - Position.X - FIELD_LEFT;
	int ly = y - Position.Y - FIELD_TOP;
	// The two row ranges below do not meet, so one press starts at most one drag; rows 129 to 131
	// between them start none.
	if (lx >= 0 && lx < COLUMNS)
	{
		if (ly >= 0 && ly <= FIELD_LAST_PRESS_ROW)
		{
			PickHueAndSaturation(lx, ly);
			fieldMouseDown = true;
		}
		if (ly >= BAR_FIRST_PRESS_ROW && ly <= BAR_LAST_PRESS_ROW)
		{
			PickValue(lx);
			valueMouseDown = true;
		}
	}
	if (fieldMouseDown || valueMouseDown)
		RefreshChannels();
}

void ColourPickerActivity::OnMouseMove(int x, int y, int, int)
{
	int lx = x - Position.X - FIELD_LEFT;
	int ly = y - Position.Y - FIELD_TOP;
	// No bounds are checked here: a drag belongs to the part where it began, even when the pointer
	// crosses into the other.
	if (fieldMouseDown)
		PickHueAndSaturation(lx, ly);
	if (valueMouseDown)
		PickValue(lx);
	if (fieldMouseDown || valueMouseDown)
		RefreshChannels();
}

// The button is ignored, so the release of any button ends whichever drag is running.
void ColourPickerActivity::OnMouseUp(int x, int y, unsigned)
{
	int lx = x - Position.X - FIELD_LEFT;
	int ly = y - Position.Y - FIELD_TOP;
	if (fieldMouseDown || valueMouseDown)
		RefreshChannels();
	// The release point moves the marker; the boxes keep the colour the drag ended with.
	if (fieldMouseDown)
	{
		fieldMouseDown = false;
		PickHueAndSaturation(lx, ly);
	}
	if (valueMouseDown)
	{
		valueMouseDown = false;
		PickValue(lx);
	}
}

// [SECTION] Drawing

void ColourPickerActivity::OnDraw()
{
	Graphics* g = ui::DrawingSurface();
	if (!g)
		return;
	const int X = Position.X, Y = Position.Y;
	const int alpha = currentAlpha;
	// The dark ground is laid at the chosen alpha too, so a low alpha lets the screen behind show
	// through the picker.
	g->FillRect(X - 2, Y - 2, WIDTH + 3, HEIGHT + 3, 0, 0, 0, alpha);
	g->DrawRect(X, Y, WIDTH, HEIGHT, 255, 255, 255, 255);
	g->DrawRect(X + FIELD_LEFT - 1, Y + FIELD_TOP - 1, COLUMNS + 2, FIELD_ROWS + 2, 180, 180, 180, 255);
	g->DrawRect(X + FIELD_LEFT - 1, Y + BAR_TOP - 1, COLUMNS + 2, BAR_ROWS + 2, 180, 180, 180, 255);

	// Each column shows the lowest hue that maps to it.
	for (int k = 0; k < FIELD_ROWS; ++k)
	{
		// The inverse of PickHueAndSaturation, so that a press picks the saturation drawn under
		// it.
		int saturation = 255 - 2 * k;
		int lastColumn = -1;
		for (int hue = 0; hue < 360; ++hue)
		{
			int column = ScaleToByte(hue, 0, 359);
			// 360 hues share 256 columns, so neighbours often land on the same one. Blending a
			// pixel twice at partial alpha would make it more opaque than the rest.
			if (column == lastColumn)
				continue;
			lastColumn = column;
			int r = 0, gr = 0, b = 0;
			// The field is drawn at the current value, so it darkens as the value marker moves
			// left.
			HsvToRgb(hue, saturation, currentValue, &r, &gr, &b);
			g->BlendPixel(X + FIELD_LEFT + column, Y + FIELD_TOP + k, r, gr, b, alpha);
		}
	}
	for (int i = 0; i < COLUMNS; ++i)
	{
		int r = 0, gr = 0, b = 0;
		HsvToRgb(currentHue, currentSaturation, i, &r, &gr, &b);
		for (int j = 0; j < BAR_ROWS; ++j)
			g->BlendPixel(X + FIELD_LEFT + i, Y + BAR_TOP + j, r, gr, b, alpha);
	}

	// The field's cross leaves its centre pixel free; the value marker is two pixels wide.
	int cx = X + FIELD_LEFT + ScaleToByte(currentHue, 0, 359);
	// Halving undoes the two steps per row: saturation 127 puts the cross at row 64, and 0 gives
	// 127, the last drawn row.
	int cy = Y + FIELD_TOP + (255 - currentSaturation) / 2;
	g->XorLine(cx, cy - 5, cx, cy - 1);
	g->XorLine(cx, cy + 1, cx, cy + 5);
	g->XorLine(cx - 5, cy, cx - 1, cy);
	g->XorLine(cx + 1, cy, cx + 5, cy);
	// The limit of 254 leaves room for the marker's second column: at value 255 it covers columns
	// 254 and 255 and stays inside the bar.
	int vx = X + FIELD_LEFT + static_cast<int>(ClampFloat(currentValue, 0, 254));
	g->XorLine(vx, Y + BAR_TOP, vx, Y + BAR_TOP + 9);
	g->XorLine(vx + 1, Y + BAR_TOP, vx + 1, Y + BAR_TOP + 9);
}
