#pragma once
// The program's drawing surface: 629 x 424 pixels that every window, widget and the
// simulation renderer draw into and that the main loop copies to the screen each frame.
// Besides the primitives it offers the static text metrics of the built-in font, which need
// no surface, the interface icons and the colour-ramp builder of the renderer.

#include "graphics/Canvas.h"
#include "graphics/Pixel.h"
#include "graphics/SurfaceSize.h"

#include <cstdint>
#include <memory>
#include <string>

class PixelBuffer;

class Graphics
{
public:
	static constexpr int WIDTH = SURFACE_WIDTH;
	static constexpr int HEIGHT = SURFACE_HEIGHT;
	static constexpr int ICON_COUNT = 36; // icons are numbered 1..36

	// Where every operation draws: the surface's own pixels, unless the window manager or a
	// panel points it at a buffer of theirs of the same size for a while (a backdrop, a panel's
	// picture). RestorePixels points it back.
	pixel* pixels;

	Graphics();
	~Graphics();
	Graphics(const Graphics&) = delete;
	Graphics& operator=(const Graphics&) = delete;

	pixel* ScreenPixels() const { return screen.get(); }
	void RestorePixels() { pixels = screen.get(); }
	Canvas Target() const { return Canvas(pixels, WIDTH, HEIGHT); }

	// Primitives; each skips what falls outside the surface.
	void Clear();
	PixelBuffer* CopyScreen() const; // a new 629 x 424 copy; the caller owns it
	void BlendPixel(int x, int y, int r, int g, int b, int a) { Target().BlendPixel(x, y, r, g, b, a); }
	void DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a);
	void DrawRect(int x, int y, int w, int h, int r, int g, int b, int a);
	void FillRect(int x, int y, int w, int h, int r, int g, int b, int a);
	void ClearRect(int x, int y, int w, int h);
	void XorLine(int x1, int y1, int x2, int y2);
	void DrawImage(const pixel* data, int x, int y, int w, int h, int a);
	void DrawImage(const PixelBuffer* image, int x, int y, int a);
	int DrawCharacter(int x, int y, unsigned char character, int r, int g, int b, int a);
	int DrawCharacterAdditive(int x, int y, unsigned char character, int r, int g, int b, int a);
	void DrawText(int x, int y, const char* text, int r, int g, int b, int a);
	void DrawText(int x, int y, const std::string& text, int r, int g, int b, int a);
	// One of the interface icons 1..36 in its fixed colours; the inverted form is the variant
	// for light backgrounds. Only the low byte of alpha counts.
	void DrawIcon(int x, int y, int icon, int alpha, bool inverted);

	// Text metrics of the built-in font; text is zero-terminated.
	static int CharWidth(unsigned char character);
	// Every byte counts as a glyph here, codes too; the empty text is -1 wide.
	static int TextWidth(const char* text);
	static int TextWidth(const std::string& text);
	// The widest line and 10 rows plus 12 per line break; codes are skipped.
	static void TextSize(const char* text, int* width, int* height);
	static void TextSize(const std::string& text, int* width, int* height);
	// The byte index of the character under (x, y) of the drawn text.
	static int CharIndexAtPosition(const char* text, int x, int y);
	// Where the character at the byte index is drawn, relative to the text's origin; returns
	// the number of its line, counting from 1.
	static int PositionOfCharIndex(const char* text, int index, int* x, int* y);
	// How many leading glyphs fit into the width.
	static int CharsFittingWidth(const char* text, int width);

	// A ramp of size entries of red, green and blue bytes through the colour stops, allocated
	// with calloc (release it with free). The stops are sorted by position in place.
	static unsigned char* BuildColourGradient(pixel colours[], float positions[], int count, int size);

	// A QZi picture (the online service's thumbnails) as width * height pixels allocated with
	// malloc (release them with free), or null after a line on standard output saying why.
	static pixel* DecodeThumbnailImage(const char* data, int size, int* width, int* height);
	// The picture resampled to dstW x dstH with a sharpened Lanczos filter, allocated with
	// calloc (release it with free), or null.
	static pixel* ResampleImage(const pixel* pixels, int srcW, int srcH, int dstW, int dstH);

private:
	std::unique_ptr<pixel[]> screen;
};
