/*
 * Passes each primitive to a Canvas made on the spot over pixels, so clipping and blending are
 * left to Canvas and drawing follows that pointer wherever it is aimed. Clear and CopyScreen use
 * the same pointer with the fixed surface size, so a buffer put in its place must hold at least
 * WIDTH * HEIGHT pixels. The surface's own memory stays with screen throughout.
 */
#include "graphics/Graphics.h"

#include "graphics/PixelBuffer.h"

#include <cstring>

// The surface starts black rather than undefined: nothing may show or copy stale memory.
Graphics::Graphics() : pixels(nullptr), screen(new pixel[WIDTH * HEIGHT]())
{
	// Set in the body because pixels is declared before screen and is thus initialised first, when
	// screen holds nothing yet.
	pixels = screen.get();
}

Graphics::~Graphics() = default;

void Graphics::Clear()
{
	std::memset(pixels, 0, sizeof(pixel) * WIDTH * HEIGHT);
}

PixelBuffer* Graphics::CopyScreen() const
{
	auto* copy = new PixelBuffer(WIDTH, HEIGHT);
	// Copies from wherever drawing currently goes, which need not be the surface's own memory.
	std::memcpy(copy->pixels, pixels, sizeof(pixel) * WIDTH * HEIGHT);
	return copy;
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a)
{
	Target().DrawLine(x1, y1, x2, y2, r, g, b, a);
}

void Graphics::DrawRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	Target().DrawRect(x, y, w, h, r, g, b, a);
}

void Graphics::FillRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	Target().FillRect(x, y, w, h, r, g, b, a);
}

void Graphics::ClearRect(int x, int y, int w, int h)
{
	Target().ClearRect(x, y, w, h);
}

void Graphics::XorLine(int x1, int y1, int x2, int y2)
{
	Target().XorLine(x1, y1, x2, y2);
}

void Graphics::DrawImage(const pixel* data, int x, int y, int w, int h, int a)
{
	Target().DrawImage(data, x, y, w, h, a);
}

void Graphics::DrawImage(const PixelBuffer* image, int x, int y, int a)
{
	// A null image draws nothing; its size is read here, before Canvas could check the data.
	if (image)
		Target().DrawImage(image->pixels, x, y, image->width, image->height, a);
}

int Graphics::DrawCharacter(int x, int y, unsigned char character, int r, int g, int b, int a)
{
	return Target().DrawCharacter(x, y, character, r, g, b, a);
}

int Graphics::DrawCharacterAdditive(int x, int y, unsigned char character, int r, int g, int b, int a)
{
	return Target().DrawCharacterAdditive(x, y, character, r, g, b, a);
}

void Graphics::DrawText(int x, int y, const char* text, int r, int g, int b, int a)
{
	Target().DrawText(x, y, text, r, g, b, a);
}

void Graphics::DrawText(int x, int y, const std::string& text, int r, int g, int b, int a)
{
	// Passed as a zero-terminated string, so a zero byte inside the text ends the drawing there.
	Target().DrawText(x, y, text.c_str(), r, g, b, a);
}
