/*
 * Feeds short sources to the scanner and compares the whole token stream with a table of expected
 * tokens. Each table row becomes one parameterized test: its source goes through a helper that
 * calls NextSymbol until the end token, and the type, text and line of every token are compared.
 * Two further tests stand apart, since the helper drops the end token and the table never looks at
 * TokenNames. Line numbers count from 0.
 */
#include "compiler/Scanner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace qim::compiler;

namespace
{

struct Scanned
{
	int type;
	std::string text;
	int line;
	bool operator==(const Scanned&) const = default;
};

// GoogleTest prints values through this operator, so a mismatch shows readable tokens instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Scanned& token)
{
	return out << "{" << token.type << " \"" << token.text << "\" line " << token.line << "}";
}

// Every token up to the end of the input, without the end token.
std::vector<Scanned> Scan(const std::string& source)
{
	std::istringstream input(source);
	Scanner scanner(input);
	std::vector<Scanned> tokens;
	// Both conditions are needed: a character the scanner does not know is also an InvalidSymbol,
	// but carries its text. For "@" the loop goes on; only an InvalidSymbol with empty text ends
	// it.
	for (Token token = scanner.NextSymbol(); !(token.type == InvalidSymbol && token.text.empty());
	     token = scanner.NextSymbol())
		tokens.push_back({token.type, token.text, token.line});
	return tokens;
}

struct ScanCase
{
	const char* name;
	std::string source;
	std::vector<Scanned> tokens;
};

// The case's name in the test log instead of its bytes.
void PrintTo(const ScanCase& c, std::ostream* out)
{
	*out << c.name;
}

class ScannerCases : public ::testing::TestWithParam<ScanCase>
{
};

TEST_P(ScannerCases, GivesTheseTokens)
{
	EXPECT_EQ(Scan(GetParam().source), GetParam().tokens);
}

const ScanCase scanCases[] = {
    {"MacroInUpperCase", "[default_pt_dust]", {{RuntimeMacro, "DEFAULT_PT_DUST", 0}}},
    {"MacroEndsAtAnyCharacter", "[a-b_c9)x", {{RuntimeMacro, "A-B_C9", 0}, {Identifier, "x", 0}}},
    {"MacroAtTheEnd", "[dust", {{RuntimeMacro, "DUST", 0}}},
    {"DotMakesADecimal",
     "1. 1.5 12",
     {{DecimalLiteral, "1.", 0}, {DecimalLiteral, "1.5", 0}, {IntegerLiteral, "12", 0}}},
    {"NumberThenWord", "2x", {{IntegerLiteral, "2", 0}, {Identifier, "x", 0}}},
    {"KeywordsInAnyCase",
     "IF If if eLsEiF",
     {{IfWord, "if", 0}, {IfWord, "if", 0}, {IfWord, "if", 0}, {ElseIfWord, "elseif", 0}}},
    {"IdentifiersInLowerCase", "Temp a1B2", {{Identifier, "temp", 0}, {Identifier, "a1b2", 0}}},
    {"UpperCaseTableNamesAreNoKeywords",
     "integer INTEGER particle",
     {{IntegerWord, "integer", 0}, {IntegerWord, "integer", 0}, {ParticleWord, "particle", 0}}},
    {"EqualityIs21AndInequality20",
     "== = != ! <= < >= >",
     {{Equal, "==", 0},
      {Assign, "=", 0},
      {NotEqual, "!=", 0},
      {InvalidSymbol, "!", 0},
      {LessEqual, "<=", 0},
      {Less, "<", 0},
      {GreaterEqual, ">=", 0},
      {Greater, ">", 0}}},
    {"SingleCharacters",
     "()*+-%,./",
     {{LeftParenthesis, "(", 0},
      {RightParenthesis, ")", 0},
      {Star, "*", 0},
      {Plus, "+", 0},
      {Minus, "-", 0},
      {Percent, "%", 0},
      {Comma, ",", 0},
      {Dot, ".", 0},
      {Slash, "/", 0}}},
    {"SlashKeepsTheNextCharacter", "a/b", {{Identifier, "a", 0}, {Slash, "/", 0}, {Identifier, "b", 0}}},
    {"OtherCharactersAreInvalid",
     "@\xE9]",
     {{InvalidSymbol, "@", 0}, {InvalidSymbol, "\xE9", 0}, {InvalidSymbol, "]", 0}}},
    {"CommentToTheLineEnd", "a // b c\nd", {{Identifier, "a", 0}, {Identifier, "d", 1}}},
    {"CommentOnTheLastLine", "a // b", {{Identifier, "a", 0}}},
    {"CarriageReturnAndNewlineCountOnce",
     "a\r\nb\r\n\r\nc",
     {{Identifier, "a", 0}, {Identifier, "b", 1}, {Identifier, "c", 3}}},
    {"CommentWithCarriageReturnAndNewline", "// x\r\ny", {{Identifier, "y", 1}}},
    {"LoneCarriageReturnEndsACommentWithoutALine", "// x\ry", {{Identifier, "y", 0}}},
    {"ZeroByteEndsTheInput", std::string("a\0b", 3), {{Identifier, "a", 0}}},
};

INSTANTIATE_TEST_SUITE_P(Scanner, ScannerCases, ::testing::ValuesIn(scanCases),
                         [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

// Asking again after the end must be harmless: a parser that looks ahead may call NextSymbol more
// than once there, and each call has to give the same empty InvalidSymbol.
TEST(Scanner, EndOfInputStaysTheEndToken)
{
	std::istringstream input("x");
	Scanner scanner(input);
	EXPECT_EQ(scanner.NextSymbol().type, Identifier);
	for (int n = 0; n < 3; n++)
	{
		Token end = scanner.NextSymbol();
		EXPECT_EQ(end.type, InvalidSymbol);
		EXPECT_EQ(end.text, "");
	}
}

// TokenNames is indexed by token type, so an entry added or moved in only one of the two shifts
// the names, and these checks fail.
TEST(Scanner, TokenNamesAreTheTable)
{
	// Spot checks of the places the messages and the keyword match rely on.
	EXPECT_STREQ(TokenNames[Assign], "=");
	EXPECT_STREQ(TokenNames[FunctionWord], "function");
	EXPECT_STREQ(TokenNames[20], "==");
	EXPECT_STREQ(TokenNames[21], "!=");
	EXPECT_STREQ(TokenNames[Identifier], "IDENTIFIER");
	EXPECT_STREQ(TokenNames[InvalidSymbol], "INVALID SYMBOL");
}

} // namespace
