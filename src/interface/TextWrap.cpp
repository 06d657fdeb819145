// The word wrap of labels and multi-line text boxes. The widths are the font's per byte, codes
// included, as the rest of the text layout counts them.
#include "interface/TextWrap.h"

#include "graphics/Graphics.h"

#include <algorithm>

namespace ui
{

TextWrap TextWrap::Of(const std::string& text, int width)
{
	TextWrap result;
	std::string copy = text; // spaces that become breaks are changed here
	const int spaceWidth = Graphics::CharWidth(' ');
	int wordWidth = 0, lineWidth = 0;
	int lastSpace = -1;
	int codeBytesLeft = 0; // the argument bytes of a colour code still to come
	for (size_t i = 0; i < text.size(); i++)
	{
		unsigned char c = static_cast<unsigned char>(text[i]);
		bool argument = codeBytesLeft > 0;
		int added = 0;
		if (argument)
		{
			// A code's argument is no space or line break, and a break never goes inside it.
			codeBytesLeft--;
			added = Graphics::CharWidth(c);
			wordWidth += added;
		}
		else if (c == '\n')
		{
			result.lines++;
			wordWidth = 0;
			lineWidth = 0;
		}
		else if (c == ' ')
			lineWidth += spaceWidth + wordWidth, wordWidth = 0;
		else
		{
			added = Graphics::CharWidth(c);
			wordWidth += added;
			if (c == 0x08)
				codeBytesLeft = 1;
			else if (c == 0x0F)
				codeBytesLeft = 3;
		}
		if (i > 0 && text[i - 1] == ' ' && !argument)
			lastSpace = static_cast<int>(i) - 1;
		// A space before a line break is no place to break the next line.
		if (c == '\n' && !argument)
			lastSpace = -1;

		// A space that ends a word may hang over the end of the line.
		bool endsWord = c == ' ' && !argument && !(i > 0 && text[i - 1] == ' ');
		if (endsWord || lineWidth + wordWidth < width)
			continue;
		if (lastSpace >= 0)
		{
			copy[lastSpace] = '\n';
			if (lineWidth != 0)
				lineWidth = wordWidth;
			wordWidth = 0;
		}
		else
		{
			// A word too long for the line: break before this character, unless it is the
			// first on its line (it stays there however wide) or an argument of a code.
			if (argument || c == '\n' || lineWidth + wordWidth - added <= 0)
				continue;
			result.insertedBreaks.push_back(static_cast<int>(i));
			lineWidth = 0;
			wordWidth = added;
		}
		lastSpace = -1;
		result.lines++;
	}

	result.wrapped.reserve(copy.size() + result.insertedBreaks.size());
	size_t from = 0;
	for (int at : result.insertedBreaks)
	{
		result.wrapped.append(copy, from, at - from);
		result.wrapped += '\n';
		from = at;
	}
	result.wrapped.append(copy, from, std::string::npos);
	return result;
}

int TextWrap::WrappedIndex(int textIndex) const
{
	auto before = std::upper_bound(insertedBreaks.begin(), insertedBreaks.end(), textIndex);
	return textIndex + static_cast<int>(before - insertedBreaks.begin());
}

int TextWrap::TextIndex(int wrappedIndex) const
{
	// The j-th inserted break stands at insertedBreaks[j] + j in the wrapped text.
	int passed = 0;
	while (passed < static_cast<int>(insertedBreaks.size()) && insertedBreaks[passed] + passed < wrappedIndex)
		passed++;
	return wrappedIndex - passed;
}

} // namespace ui
