#pragma once
// The colour picker of the decoration colour swatch: a hue and saturation field, a value bar
// below it and four channel boxes (red, green, blue, alpha) with the colour in hexadecimal.
// The field and the bar are drawn at the chosen alpha. "Done" or Enter hands the colour to
// the callback; Escape or a press outside closes the window without a result. The window
// shows itself and deletes itself, with its callback, when it closes.

#include "common/Colour.h"
#include "interface/WindowActivity.h"

#include <array>
#include <string>

class ColourPickedCallback;

namespace ui
{
class Label;
class Textbox;
} // namespace ui

class ColourPickerActivity : public WindowActivity
{
public:
	// Takes the callback (may be null).
	ColourPickerActivity(ui::Colour initialColour, ColourPickedCallback* callback);
	~ColourPickerActivity() override;

	// Writes the four channel boxes and the hexadecimal label (alpha, red, green, blue).
	void UpdateTextboxes(int r, int g, int b, int a);

	void OnDraw() override;
	void OnTryExit(ExitMethod method) override;
	void OnMouseMove(int x, int y, int dx, int dy) override;
	void OnMouseDown(int x, int y, unsigned button) override;
	void OnMouseUp(int x, int y, unsigned button) override;

	int Hue() const { return currentHue; }
	int Saturation() const { return currentSaturation; }
	int Value() const { return currentValue; }
	int Alpha() const { return currentAlpha; }
	// What the red, green, blue and alpha boxes and the hexadecimal label show.
	std::array<std::string, 4> ChannelTexts() const;
	std::string HexText() const;

private:
	class ColourChange;
	class OkayAction;

	// Reads the boxes after an edit: each channel 0 to 255, an empty box 0.
	void TakeTypedColour();
	void Finish();
	// From the pointer, relative to the field's top-left pixel.
	void PickHueAndSaturation(int lx, int ly);
	void PickValue(int lx);
	// The channel boxes from the current hue, saturation and value.
	void RefreshChannels();

	int currentHue = 0;
	int currentSaturation = 0;
	int currentValue = 0;
	int currentAlpha = 0;
	bool fieldMouseDown = false;
	bool valueMouseDown = false;
	ui::Textbox* rValue;
	ui::Textbox* gValue;
	ui::Textbox* bValue;
	ui::Textbox* aValue;
	ui::Label* hexValue;
	ColourPickedCallback* callback; // owned
};
