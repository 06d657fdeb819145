#pragma once
// A component's look: its colours in each state, the alignment and margins of its text, which
// border sides it draws, an optional icon and an optional background picture.

#include "common/Colour.h"

class PixelBuffer;

namespace ui
{

// Four distances or flags, one per side.
struct Edges
{
	int Top;
	int Right;
	int Bottom;
	int Left;
};

class Style
{
public:
	enum VerticalAlignment
	{
		AlignTop = 0,
		AlignMiddle = 1,
		AlignBottom = 2
	};
	enum HorizontalAlignment
	{
		AlignLeft = 0,
		AlignCentre = 1,
		AlignRight = 2
	};

	Style() = default;
	// Copies hold their own copy of the picture.
	Style(const Style& other);
	Style& operator=(const Style& other);
	~Style();

	// Replaces the held picture by a copy of the given one; null clears it.
	void SetTexture(const PixelBuffer* picture);
	PixelBuffer* GetTexture() const { return texture; }

	PixelBuffer* texture = nullptr; // owned

	int VerticalAlign = AlignMiddle;
	int HorizontalAlign = AlignCentre;

	Colour BackgroundHover{20, 20, 20, 255};
	Colour BackgroundNormal{0, 0, 0, 255};
	Colour BackgroundActive{255, 255, 255, 255};
	Colour BackgroundDisabled{10, 10, 10, 255};

	Colour TextHover{255, 255, 255, 255};
	Colour TextNormal{255, 255, 255, 255};
	Colour TextActive{0, 0, 0, 255};
	Colour TextDisabled{100, 100, 100, 255};

	Colour BorderHover{255, 255, 255, 255};
	Colour BorderNormal{200, 200, 200, 255};
	Colour BorderActive{235, 235, 235, 255};
	Colour BorderDisabled{100, 100, 100, 255};

	Edges Margin{1, 4, 1, 4}; // inner distance of the text from the edges
	Edges Border{1, 1, 1, 1}; // non-zero: that side is drawn

	int icon = 0; // an interface icon drawn before the text; 0 for none
};

} // namespace ui
