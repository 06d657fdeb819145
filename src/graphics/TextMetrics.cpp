// The static text metrics of Graphics. They walk a text as DrawText does but know fewer
// codes: 0x0A starts a new line, 0x08 and its letter and 0x0F and its three bytes are
// skipped, and a code cut short by the end of the text ends the walk. The colour switches
// 0x01 and 0x0E count as glyphs of their own width, as every other byte does.

#include "graphics/Font.h"
#include "graphics/Graphics.h"

#include <algorithm>

namespace
{

enum class StepKind
{
	Glyph,
	NewLine,
	Code,
	End,
};

struct TextStep
{
	StepKind kind;
	int length; // bytes the step covers
};

TextStep ReadStep(const unsigned char* at)
{
	switch (at[0])
	{
	case 0:
		return {StepKind::End, 0};
	case 0x0A:
		return {StepKind::NewLine, 1};
	case 0x08:
		return at[1] ? TextStep{StepKind::Code, 2} : TextStep{StepKind::End, 0};
	case 0x0F:
		return at[1] && at[2] && at[3] ? TextStep{StepKind::Code, 4} : TextStep{StepKind::End, 0};
	default:
		return {StepKind::Glyph, 1};
	}
}

const unsigned char* Bytes(const char* text)
{
	static const unsigned char empty[1] = {0};
	return text ? reinterpret_cast<const unsigned char*>(text) : empty;
}

} // namespace

int Graphics::CharWidth(unsigned char character)
{
	return FontGlyphWidth(character);
}

int Graphics::TextWidth(const char* text)
{
	int width = 0;
	for (const unsigned char* at = Bytes(text); *at; at++)
		width += FontGlyphWidth(*at);
	return width - 1;
}

int Graphics::TextWidth(const std::string& text)
{
	return TextWidth(text.c_str());
}

void Graphics::TextSize(const char* text, int* width, int* height)
{
	int widest = 0, lineWidth = 0, lines = 1;
	for (const unsigned char* at = Bytes(text);;)
	{
		TextStep step = ReadStep(at);
		if (step.kind == StepKind::End)
			break;
		if (step.kind == StepKind::NewLine)
		{
			lineWidth = 0;
			lines++;
		}
		else if (step.kind == StepKind::Glyph)
		{
			lineWidth += FontGlyphWidth(*at);
			widest = std::max(widest, lineWidth);
		}
		at += step.length;
	}
	if (width)
		*width = widest;
	if (height)
		*height = FONT_GLYPH_HEIGHT + FONT_LINE_HEIGHT * (lines - 1);
}

void Graphics::TextSize(const std::string& text, int* width, int* height)
{
	TextSize(text.c_str(), width, height);
}

int Graphics::CharIndexAtPosition(const char* text, int x, int y)
{
	int lineWidth = 0, lineTop = 0, index = 0;
	for (const unsigned char* at = Bytes(text);;)
	{
		TextStep step = ReadStep(at);
		if (step.kind == StepKind::End)
			break;
		if (step.kind == StepKind::NewLine)
		{
			lineWidth = 0;
			lineTop += FONT_LINE_HEIGHT;
		}
		else if (step.kind == StepKind::Glyph)
		{
			int w = FontGlyphWidth(*at);
			// The point is left of this glyph's middle on its line, or the line is already
			// below the point.
			if ((lineWidth + w / 2 >= x && lineTop + FONT_GLYPH_HEIGHT >= y) || lineTop > y)
				return index;
			lineWidth += w;
		}
		index += step.length;
		at += step.length;
	}
	return index;
}

int Graphics::PositionOfCharIndex(const char* text, int index, int* x, int* y)
{
	int lineWidth = 0, lineTop = 0, lines = 1;
	int remaining = index;
	for (const unsigned char* at = Bytes(text); remaining != 0;)
	{
		TextStep step = ReadStep(at);
		if (step.kind == StepKind::End)
			break;
		if (step.kind == StepKind::NewLine)
		{
			lineWidth = 0;
			lineTop += FONT_LINE_HEIGHT;
			lines++;
		}
		else if (step.kind == StepKind::Glyph)
			lineWidth += FontGlyphWidth(*at);
		// An index inside a code is stepped over and never met; the walk then runs to the end.
		remaining -= step.length;
		at += step.length;
	}
	if (x)
		*x = lineWidth;
	if (y)
		*y = lineTop;
	return lines;
}

int Graphics::CharsFittingWidth(const char* text, int width)
{
	int count = 0, used = 0;
	for (const unsigned char* at = Bytes(text);;)
	{
		TextStep step = ReadStep(at);
		if (step.kind == StepKind::End)
			break;
		if (step.kind != StepKind::Code)
		{
			// A line break counts as a glyph of its own width here.
			int w = FontGlyphWidth(*at);
			if (used + w / 2 >= width)
				break;
			used += w;
			count++;
		}
		at += step.length;
	}
	return count;
}
