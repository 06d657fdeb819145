#pragma once
// Turns the characters of a particle program into tokens, one NextSymbol at a time. Words are
// case-insensitive (read in lower case, macros in upper case); "//" starts a comment that runs
// to the line end. The end of the input, or a 0 byte, gives INVALID SYMBOL with empty text.

#include "compiler/Token.h"

#include <istream>
#include <string>

namespace qim::compiler
{

class Scanner
{
public:
	// Reads the first character; the stream is not owned and must outlive the scanner.
	explicit Scanner(std::istream& input);

	Token NextSymbol();
	// The next byte of the input as the current character, or 0 once the stream is no longer good.
	void NextCharacter();

	int Line() const { return line; }

private:
	std::istream& input;
	unsigned char current = 0;
	int line = 0;
	std::string text;

	void SkipBlanks();
	// Past the "//": up to the line end (left current) or the end of the input.
	void SkipComment();
	Token Make(int type) const { return Token{type, line, text}; }
	Token Word();
	Token Number();
	Token Macro();
	// One or two characters: the second only when it equals follower.
	Token Operator(int single, char follower, int pair);
};

} // namespace qim::compiler
