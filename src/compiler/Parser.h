#pragma once
// The parser of the particle-program language: recursive descent over the scanner's tokens,
// emitting code through the generator rule by rule, with no syntax tree. Compile parses a whole
// program and returns its QVM1 image, or throws one of the CompileException classes.
//
// Index of the rules (Parser.cpp):
// [SECTION] Tokens
// [SECTION] Functions and declarations
// [SECTION] Statements
// [SECTION] Conditions and loops
// [SECTION] Expressions

#include "compiler/Generator.h"
#include "compiler/Scanner.h"
#include "compiler/Token.h"

#include <deque>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qim::compiler
{

// Expressions inside parentheses or arguments, and blocks inside if and neighbour statements,
// nest at most this deep; a deeper source is refused instead of exhausting the native stack.
constexpr int MAX_NESTING = 100;

class Parser
{
public:
	// The listing goes to standard output and the copy of the image to "test.qvm" in the
	// working folder.
	explicit Parser(std::istream& input);
	// The same with the listing stream and the copy's folder chosen (no folder: no copy).
	Parser(std::istream& input, std::ostream& listing, std::optional<std::filesystem::path> copyFolder);

	std::vector<unsigned char> Compile();

	// The current token of that type becomes the previous one and the next token current: true.
	// Otherwise false and nothing changes.
	bool Accept(int type);
	// Accept, or throw ParserExpectException naming the type.
	void Expect(int type);
	// Consumes the current token whatever its type.
	Token NextToken();

private:
	std::istream& input;
	std::unique_ptr<Generator> generator;
	std::unique_ptr<Scanner> scanner;
	Token current;
	Token previous;
	std::string breakLabel;
	std::string continueLabel;
	std::deque<Token> lookAhead; // a token pushed back, read before the scanner's next
	int nesting = 0;

	class NestingGuard;

	Token Read();
	void Program();
	void Function();
	void ArgumentDeclaration();
	void VariableDeclaration();
	void Block();
	void StatementList();
	void Statement();
	void Assignment();
	void ParticleAction();
	void If();
	void Condition(const std::string& label);
	void Neighbour();
	void Expression();
	void Term();
	void Operations(void (Parser::*operand)(), int first, void (Generator::*firstOperation)(), int second,
	                void (Generator::*secondOperation)());
	void Factor();
	void Variable();
	void FunctionCall();
};

} // namespace qim::compiler
