#include "game/ToolIcons.h"

#include "graphics/PixelBuffer.h"

namespace
{

// Two glyphs on the framed square: the first written, the second blended over it.
PixelBuffer* FramedGlyphIcon(int width, int height, unsigned char under, int underR, int underG, int underB,
                             unsigned char over, int overR, int overG, int overB)
{
	auto* icon = new PixelBuffer(width, height);
	icon->Target().DrawRect(0, 0, width, height, 159, 159, 159, 255);
	int x = width / 2 - 5, y = height / 2 - 5;
	icon->SetCharacter(x, y, under, underR, underG, underB, 255);
	icon->BlendCharacter(x, y, over, overR, overG, overB, 255);
	return icon;
}

} // namespace

PixelBuffer* SampleToolIcon(int, int width, int height)
{
	// A pipette: its outline in white, its contents in light blue.
	return FramedGlyphIcon(width, height, 0xE6, 255, 255, 255, 0xE7, 100, 180, 255);
}

PixelBuffer* SignToolIcon(int, int width, int height)
{
	return FramedGlyphIcon(width, height, 0xA1, 32, 64, 128, 0xA0, 255, 255, 255);
}
