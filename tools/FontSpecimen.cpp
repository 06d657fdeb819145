// Draws a specimen sheet of the built-in font to a PNG file, so the glyph pictures can be
// judged by eye after an edit of src/graphics/font/Font.txt:
//     quarzel_font_specimen [out.png]        (default: font-specimen.png)
// The sheet shows every glyph enlarged with its code and at its real size, the 36 interface
// icons in both variants, the menu glyphs on buttons, the score box and samples of text.

#include "common/ImageEncoding.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{

constexpr int SheetWidth = 1000;
constexpr int SheetHeight = 2010;

constexpr int GlyphScale = 4;
constexpr int CellWidth = 60;
constexpr int CellHeight = 72;

// Copies a w x h block of the source enlarged `scale` times, pixel by pixel.
void BlitScaled(const Canvas& to, const pixel* from, int fromStride, int w, int h, int x, int y, int scale)
{
	for (int j = 0; j < h * scale; j++)
		for (int i = 0; i < w * scale; i++)
			if (to.Contains(x + i, y + j))
				to.At(x + i, y + j) = from[(j / scale) * fromStride + i / scale];
}

// One glyph enlarged: its cell in dark blue so the width shows, the coverage in greys.
void DrawEnlargedGlyph(const Canvas& sheet, unsigned char code, int x, int y)
{
	ForEachGlyphPixel(code, 0, 0,
	                  [&](int px, int py, int coverage)
	                  {
		                  pixel colour =
		                      coverage ? PixRGB(85 * coverage, 85 * coverage, 85 * coverage) : PixRGB(24, 24, 64);
		                  sheet.FillRect(x + px * GlyphScale, y + py * GlyphScale, GlyphScale, GlyphScale, PixR(colour),
		                                 PixG(colour), PixB(colour), 255);
	                  });
}

int DrawGlyphTable(const Canvas& sheet, int top)
{
	sheet.DrawText(8, top, "Every glyph: code, width, enlarged picture and real size", 255, 216, 32, 255);
	top += 16;
	for (int code = 0; code < 256; code++)
	{
		int x = 8 + (code % 16) * CellWidth;
		int y = top + (code / 16) * CellHeight;
		char label[16];
		std::snprintf(label, sizeof label, "%02X w%d", code, Graphics::CharWidth(static_cast<unsigned char>(code)));
		sheet.DrawText(x, y, label, 140, 140, 255, 255);
		DrawEnlargedGlyph(sheet, static_cast<unsigned char>(code), x, y + 12);
		sheet.DrawCharacter(x, y + 12 + 10 * GlyphScale + 4, static_cast<unsigned char>(code), 255, 255, 255, 255);
	}
	return top + 16 * CellHeight;
}

// The icons as buttons draw them: on a dark ground normally, inverted on a light one; each
// shown at real size (left) and three times enlarged.
int DrawIcons(const Canvas& sheet, Graphics& scratch, int top)
{
	sheet.DrawText(8, top, "Interface icons 1..36, normal and inverted, at real size and x3", 255, 216, 32, 255);
	top += 16;
	const int iconScale = 3, boxWidth = 18, boxHeight = 15, cellHeight = 110;
	for (int icon = 1; icon <= Graphics::ICON_COUNT; icon++)
	{
		int x = 8 + ((icon - 1) % 12) * 82;
		int y = top + ((icon - 1) / 12) * cellHeight;
		sheet.DrawText(x, y, std::to_string(icon).c_str(), 140, 140, 255, 255);
		for (int variant = 0; variant < 2; variant++)
		{
			bool inverted = variant == 1;
			int ground = inverted ? 230 : 0;
			scratch.Clear();
			scratch.FillRect(0, 0, boxWidth, boxHeight, ground, ground, ground, 255);
			scratch.DrawIcon(3, 3, icon, 255, inverted);
			BlitScaled(sheet, scratch.pixels, Graphics::WIDTH, boxWidth, boxHeight, x, y + 12 + variant * 18, 1);
			BlitScaled(sheet, scratch.pixels, Graphics::WIDTH, boxWidth, boxHeight, x + 22,
			           y + 12 + variant * (boxHeight * iconScale + 2), iconScale);
		}
	}
	return top + 3 * cellHeight;
}

// The fifteen menu-section glyphs on 15 x 15 buttons, and the glyphs that widgets combine.
int DrawWidgetGlyphs(const Canvas& sheet, Graphics& scratch, int top)
{
	sheet.DrawText(8, top, "Menu sections on buttons, score box, unpublished mark, tool icons (x3)", 255, 216, 32, 255);
	top += 16;
	const unsigned char menuGlyphs[] = {0xC1, 0xC2, 0xD6, 0x99, 0xE2, 0xC3, 0xC5, 0xC4,
	                                    0xD0, 0xD1, 0xC6, 0xCC, 0xD2, 0xD7, 0xE4, 0xE5};
	scratch.Clear();
	int x = 0;
	for (unsigned char glyph : menuGlyphs)
	{
		scratch.DrawRect(x, 0, 15, 15, 255, 255, 255, 255);
		char text[2] = {static_cast<char>(glyph), 0};
		scratch.DrawText(x + (15 - Graphics::TextWidth(text)) / 2, 3, text, 255, 255, 255, 255);
		x += 16;
	}
	BlitScaled(sheet, scratch.pixels, Graphics::WIDTH, x, 15, 8, top, 3);
	top += 15 * 3 + 8;

	// Score boxes of "127" and "-5" as the save tiles draw them, the unpublished-save padlock
	// and the history clock over its white patch.
	scratch.Clear();
	const char* scores[] = {"\xB0\xB1\xB6", "-\xB4"};
	int scoreX = 2;
	for (const char* score : scores)
	{
		std::string background = "\xBB";
		for (size_t i = 1; i < std::string(score).size(); i++)
			background += '\xBC';
		background += "\xB9\xBA";
		std::string border = background;
		for (char& c : border)
			c = static_cast<char>(static_cast<unsigned char>(c) - 14);
		scratch.FillRect(scoreX - 2, 0, Graphics::TextWidth(background.c_str()) + 5, 14, 90, 110, 140, 255);
		scratch.DrawText(scoreX, 2, background, 16, 72, 16, 255);
		scratch.DrawText(scoreX, 2, border, 192, 192, 192, 255);
		scratch.DrawText(scoreX + 3, 2, score, 255, 255, 255, 255);
		scoreX += Graphics::TextWidth(background.c_str()) + 10;
	}
	scratch.FillRect(scoreX, 0, 40, 14, 90, 110, 140, 255);
	scratch.DrawCharacter(scoreX + 2, 1, 0xCD, 255, 255, 255, 255);
	scratch.DrawCharacter(scoreX + 2, 1, 0xCE, 212, 151, 81, 255);
	scratch.FillRect(scoreX + 15, 3, 7, 8, 255, 255, 255, 255);
	scratch.DrawCharacter(scoreX + 14, 2, 0xA6, 200, 100, 80, 255);
	BlitScaled(sheet, scratch.pixels, Graphics::WIDTH, scoreX + 40, 15, 8, top, 3);
	top += 15 * 3 + 8;

	// The sample and sign tool icons as their tools build them, and the recording mark.
	PixelBuffer sample(26, 14), sign(26, 14);
	for (PixelBuffer* icon : {&sample, &sign})
	{
		icon->Target().FillRect(0, 0, icon->width, icon->height, 159, 159, 159, 255);
		icon->Target().FillRect(1, 1, icon->width - 2, icon->height - 2, 0, 0, 0, 255);
	}
	sample.SetCharacter(sample.width / 2 - 5, sample.height / 2 - 5, 0xE6, 255, 255, 255, 255);
	sample.BlendCharacter(sample.width / 2 - 5, sample.height / 2 - 5, 0xE7, 100, 180, 255, 255);
	sign.SetCharacter(sign.width / 2 - 5, sign.height / 2 - 5, 0xA1, 32, 64, 128, 255);
	sign.BlendCharacter(sign.width / 2 - 5, sign.height / 2 - 5, 0xA0, 255, 255, 255, 255);
	BlitScaled(sheet, sample.pixels, sample.width, sample.width, sample.height, 8, top, 3);
	BlitScaled(sheet, sign.pixels, sign.width, sign.width, sign.height, 8 + 26 * 3 + 12, top, 3);
	scratch.Clear();
	scratch.DrawText(0, 1, "12. \x8E REC", 255, 50, 20, 255);
	scratch.DrawText(0, 14, "\x96 Prev   Next \x95   \x9D Left  \x9E Centre  \x9F Right   \x8D\x8D\x8D\x8D", 255, 255,
	                 255, 255);
	BlitScaled(sheet, scratch.pixels, Graphics::WIDTH, 260, 26, 8 + 2 * (26 * 3 + 12), top, 2);
	return top + 14 * 3 + 10;
}

int DrawTextSamples(const Canvas& sheet, Graphics& scratch, int top)
{
	const char* lines[] = {
	    "The quick brown fox jumps over the lazy dog. 0123456789",
	    "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG! Sphinx of black quartz, judge my vow?",
	    "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~  Temp: 22.50C  Pressure: -3.14  [sign in]",
	    ("\bbBlue \bgGrey \blLight red \boOrange \brRed \btTeal \bwWhite  \x0F\x80\xFF\x80"
	     "custom\x0E back  \x01selected\x01 not"),
	    "Find & open a simulation   Save game as new name   Erase everything   Pause/Resume",
	    "Wall. Indestructible. Blocks everything. Conductive.   mmm www iii lll jjj",
	};
	sheet.DrawText(8, top, "Text at real size and doubled", 255, 216, 32, 255);
	top += 16;
	int y = top;
	for (const char* line : lines)
	{
		sheet.DrawText(8, y, line, 255, 255, 255, 255);
		y += 14;
	}
	y += 4;
	for (const char* line : lines)
	{
		scratch.Clear();
		scratch.DrawText(0, 0, line, 255, 255, 255, 255);
		BlitScaled(sheet, scratch.pixels, Graphics::WIDTH, 490, 12, 8, y, 2);
		y += 26;
	}
	return y;
}

} // namespace

int main(int argc, char** argv)
{
	const char* path = argc > 1 ? argv[1] : "font-specimen.png";
	std::vector<pixel> pixels(static_cast<size_t>(SheetWidth) * SheetHeight, PixRGB(12, 12, 20));
	Canvas sheet(pixels.data(), SheetWidth, SheetHeight);
	Graphics scratch;
	int top = 6;
	top = DrawGlyphTable(sheet, top) + 8;
	top = DrawIcons(sheet, scratch, top) + 8;
	top = DrawWidgetGlyphs(sheet, scratch, top) + 8;
	top = DrawTextSamples(sheet, scratch, top);
	if (top > SheetHeight)
		std::fprintf(stderr, "specimen sheet cut: it needs %d rows\n", top);

	auto png = EncodePng(SheetWidth, SheetHeight, pixels.data());
	FILE* out = png ? std::fopen(path, "wb") : nullptr;
	if (!out || std::fwrite(png->data(), 1, png->size(), out) != png->size())
	{
		std::fprintf(stderr, "%s: cannot be written\n", path);
		if (out)
			std::fclose(out);
		return 1;
	}
	std::fclose(out);
	std::printf("%s\n", path);
	return 0;
}
