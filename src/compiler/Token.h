#pragma once
// The tokens of the particle-program language: their types, the table of their names (used in
// the "Expecting" messages and, for the lower-case words, as the keywords) and the token record
// that the scanner hands to the parser.

#include <string>

namespace qim::compiler
{

// Token types, the index into TokenNames. The scanner gives "==" the type 21 and "!=" the type
// 20, the reverse of the names the table holds at those places; the condition rule reads the
// types, so Equal and NotEqual are named after what the scanner found.
enum TokenType : int
{
	Assign = 0,
	FunctionWord = 1,
	LeftParenthesis = 2,
	RightParenthesis = 3,
	Slash = 4,
	Star = 5,
	Plus = 6,
	Minus = 7,
	Percent = 8,
	IntegerLiteral = 9,
	DecimalLiteral = 10,
	ParticleName = 11, // named in the table, never scanned
	IntegerWord = 12,
	DecimalWord = 13,
	ParticleWord = 14,
	IsWord = 15,
	Less = 16,
	LessEqual = 17,
	Greater = 18,
	GreaterEqual = 19,
	NotEqual = 20,
	Equal = 21,
	NeighbourWord = 22,
	DoWord = 23,
	OfWord = 24,
	BreakWord = 25,
	ContinueWord = 26,
	IfWord = 27,
	ElseWord = 28,
	ElseIfWord = 29,
	ThenWord = 30,
	EndWord = 31,
	KillWord = 32,
	CreateWord = 33,
	TransformWord = 34,
	GetWord = 35,
	RuntimeMacro = 36,
	Identifier = 37,
	Comma = 38,
	Dot = 39,
	InvalidSymbol = 40,
};

constexpr int TOKEN_TYPE_COUNT = 41;

extern const char* const TokenNames[TOKEN_TYPE_COUNT];

struct Token
{
	int type = InvalidSymbol;
	int line = 0;
	std::string text;
};

} // namespace qim::compiler
