#pragma once
// Wrapping a label's text to a width. Breaks go at spaces where it can (the space becomes the
// line break); a word wider than the line is broken before the character that overflows, with a
// line break inserted there, so no character is lost. Because of those inserted breaks the
// wrapped text can be longer than the text: the two index conversions translate a position in
// one into the other.

#include <string>
#include <vector>

namespace ui
{

class TextWrap
{
public:
	// Wraps text for lines of the given width in pixels; a width of 0 or less puts every
	// character on a line of its own.
	static TextWrap Of(const std::string& text, int width);

	// The wrapped position of the caret before the text's character at textIndex (after any
	// line break inserted in front of it).
	int WrappedIndex(int textIndex) const;
	// The text position of a wrapped position; an inserted line break counts as the caret
	// before the character that follows it.
	int TextIndex(int wrappedIndex) const;

	std::string wrapped;
	// Indexes of the text's characters that a line break was inserted before, ascending.
	std::vector<int> insertedBreaks;
	int lines = 1;
};

} // namespace ui
