/*
 * Splits the input into tokens with one character of lookahead: current holds the first byte not
 * yet consumed, and the constructor fills it before any token is asked for. NextSymbol skips
 * blanks and comments, then picks a reader by that byte. The readers append to the shared text,
 * leave current just past their token, and let Make copy text and line into the result.
 */
#include "compiler/Scanner.h"

namespace qim::compiler
{

namespace
{

// The language knows ASCII only; bytes above 127 are never letters, whatever the locale says.
bool IsLetter(unsigned char c)
{
	return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(unsigned char c)
{
	return c >= '0' && c <= '9';
}

char Lower(unsigned char c)
{
	return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
}

char Upper(unsigned char c)
{
	return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c);
}

} // namespace

Scanner::Scanner(std::istream& input) : input(input)
{
	NextCharacter();
}

void Scanner::NextCharacter()
{
	// c stays an int so that a byte of 255 is not mistaken for EOF.
	int c = input.good() ? input.get() : EOF;
	current = c == EOF ? 0 : static_cast<unsigned char>(c);
}

void Scanner::SkipBlanks()
{
	// Only the newline counts a line, so a carriage return before it adds nothing.
	while (current == ' ' || current == '\t' || current == '\n' || current == '\r')
	{
		if (current == '\n')
			line++;
		NextCharacter();
	}
}

void Scanner::SkipComment()
{
	// The 0 test ends a comment on the last line; a newline is left for SkipBlanks to count.
	while (current != 0 && current != '\n' && current != '\r')
		NextCharacter();
}

Token Scanner::NextSymbol()
{
	for (;;)
	{
		SkipBlanks();
		text.clear();
		if (current != '/')
			break;
		// The slash has to be consumed before the next character shows whether it divides or opens
		// a comment, so a lone one is put into text by hand.
		NextCharacter();
		if (current != '/')
		{
			text.push_back('/');
			return Make(Slash);
		}
		SkipComment();
	}

	if (current == 0)
		return Make(InvalidSymbol);
	if (IsLetter(current))
		return Word();
	if (IsDigit(current))
		return Number();
	if (current == '[')
		return Macro();

	switch (current)
	{
	case '=':
		return Operator(Assign, '=', Equal);
	case '!':
		return Operator(InvalidSymbol, '=', NotEqual);
	case '<':
		return Operator(Less, '=', LessEqual);
	case '>':
		return Operator(Greater, '=', GreaterEqual);
	case '(':
		return Operator(LeftParenthesis, 0, 0);
	case ')':
		return Operator(RightParenthesis, 0, 0);
	case '*':
		return Operator(Star, 0, 0);
	case '+':
		return Operator(Plus, 0, 0);
	case '-':
		return Operator(Minus, 0, 0);
	case '%':
		return Operator(Percent, 0, 0);
	case ',':
		return Operator(Comma, 0, 0);
	case '.':
		return Operator(Dot, 0, 0);
	default:
		return Operator(InvalidSymbol, 0, 0);
	}
}

Token Scanner::Operator(int single, char follower, int pair)
{
	text.push_back(char(current));
	NextCharacter();
	// A follower of 0 means no pair. It needs its own test because current is also 0 at the end of
	// the input, where a final ")" would otherwise match it.
	if (follower && current == static_cast<unsigned char>(follower))
	{
		text.push_back(char(current));
		NextCharacter();
		return Make(pair);
	}
	return Make(single);
}

Token Scanner::Word()
{
	while (IsLetter(current) || IsDigit(current))
	{
		text.push_back(Lower(current));
		NextCharacter();
	}
	// Only the lower-case names of the table can equal a lower-case word: the keywords.
	for (int type = 0; type < TOKEN_TYPE_COUNT; type++)
		if (text == TokenNames[type])
			return Make(type);
	return Make(Identifier);
}

Token Scanner::Number()
{
	while (IsDigit(current))
	{
		text.push_back(char(current));
		NextCharacter();
	}
	if (current != '.')
		return Make(IntegerLiteral);
	// The first pass takes the dot itself, so "3." is already a DecimalLiteral.
	do
	{
		text.push_back(char(current));
		NextCharacter();
	} while (IsDigit(current));
	return Make(DecimalLiteral);
}

Token Scanner::Macro()
{
	// The brackets stay out of text: "[dust]" gives "DUST".
	NextCharacter();
	while (IsLetter(current) || IsDigit(current) || current == '_' || current == '-')
	{
		text.push_back(Upper(current));
		NextCharacter();
	}
	// The character that ends the name, normally "]", goes whatever it is.
	NextCharacter();
	return Make(RuntimeMacro);
}

} // namespace qim::compiler
