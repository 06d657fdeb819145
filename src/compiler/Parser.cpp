#include "compiler/Parser.h"

#include "compiler/CompileException.h"

#include <iostream>

namespace qim::compiler
{

namespace
{

bool IsTypeName(int type)
{
	return type == IntegerWord || type == DecimalWord || type == ParticleWord;
}

bool StartsStatement(int type)
{
	switch (type)
	{
	case NeighbourWord:
	case IfWord:
	case KillWord:
	case CreateWord:
	case TransformWord:
	case BreakWord:
	case ContinueWord:
	case Identifier:
		return true;
	default:
		return false;
	}
}

} // namespace

// Counts one level of nesting for as long as a rule that may recurse runs.
class Parser::NestingGuard
{
public:
	explicit NestingGuard(Parser& parser) : parser(parser)
	{
		if (++parser.nesting > MAX_NESTING)
			throw CompileException("Nesting deeper than " + std::to_string(MAX_NESTING) + " levels at line " +
			                       std::to_string(parser.current.line + 1));
	}
	~NestingGuard() { parser.nesting--; }
	NestingGuard(const NestingGuard&) = delete;
	NestingGuard& operator=(const NestingGuard&) = delete;

private:
	Parser& parser;
};

Parser::Parser(std::istream& input) : Parser(input, std::cout, std::filesystem::path()) {}

Parser::Parser(std::istream& input, std::ostream& listing, std::optional<std::filesystem::path> copyFolder)
    : input(input), generator(std::make_unique<Generator>(listing, std::move(copyFolder))),
      scanner(std::make_unique<Scanner>(this->input))
{
	current = Read();
}

std::vector<unsigned char> Parser::Compile()
{
	Program();
	return generator->Finish();
}

// [SECTION] Tokens

Token Parser::Read()
{
	if (lookAhead.empty())
		return scanner->NextSymbol();
	Token token = std::move(lookAhead.front());
	lookAhead.pop_front();
	return token;
}

bool Parser::Accept(int type)
{
	if (current.type != type)
		return false;
	NextToken();
	return true;
}

void Parser::Expect(int type)
{
	if (!Accept(type))
		throw ParserExpectException(TokenNames[type], current.text);
}

Token Parser::NextToken()
{
	previous = std::move(current);
	current = Read();
	return previous;
}

// [SECTION] Functions and declarations

void Parser::Program()
{
	Function();
	while (current.type == FunctionWord)
		Function();
}

void Parser::Function()
{
	Expect(FunctionWord);
	Expect(Identifier);
	generator->PushFunction(previous.text);
	Expect(LeftParenthesis);
	if (current.type != RightParenthesis)
	{
		ArgumentDeclaration();
		while (Accept(Comma))
			ArgumentDeclaration();
	}
	Expect(RightParenthesis);
	Block();
	Expect(EndWord);
	generator->Return();
}

void Parser::ArgumentDeclaration()
{
	generator->currentVariableType = current.type;
	if (!IsTypeName(current.type))
		throw ParserExpectException("type name", current.text);
	NextToken();
	generator->DeclareVariable(current.text);
	Expect(Identifier);
}

void Parser::VariableDeclaration()
{
	generator->currentVariableType = current.type;
	if (!IsTypeName(current.type))
		throw ParserExpectException("type name", current.text);
	NextToken();
	// The list of names takes the commas, so one type covers every name after it.
	do
	{
		Expect(Identifier);
		generator->DeclareVariable(previous.text);
	} while (Accept(Comma));
}

void Parser::Block()
{
	NestingGuard guard(*this);
	if (IsTypeName(current.type))
	{
		VariableDeclaration();
		while (Accept(Comma))
			VariableDeclaration();
	}
	StatementList();
}

// [SECTION] Statements

void Parser::StatementList()
{
	// Any token that starts no statement ends the list; the caller expects its closing word.
	Statement();
	while (StartsStatement(current.type))
		Statement();
}

void Parser::Statement()
{
	switch (current.type)
	{
	case NeighbourWord:
		Neighbour();
		break;
	case IfWord:
		If();
		break;
	case KillWord:
	case CreateWord:
	case TransformWord:
		ParticleAction();
		generator->Discard();
		break;
	case BreakWord:
		NextToken();
		generator->Jump(breakLabel);
		break;
	case ContinueWord:
		NextToken();
		generator->Jump(continueLabel);
		break;
	case Identifier:
		Assignment();
		break;
	default:
		break;
	}
}

void Parser::Assignment()
{
	Expect(Identifier);
	std::string name = previous.text;
	if (Accept(Assign))
	{
		Expression();
		generator->StoreVariable(name);
	}
	else if (Accept(Dot))
	{
		Expect(Identifier);
		std::string property = previous.text;
		Expect(Assign);
		Expression();
		generator->LoadVariable(name);
		generator->StoreProperty(property);
	}
}

// kill(i), create(index, x, y, type) and transform(i, type), each leaving one value.
void Parser::ParticleAction()
{
	if (Accept(KillWord))
	{
		Expect(LeftParenthesis);
		Expression();
		Expect(RightParenthesis);
		generator->Kill();
	}
	else if (Accept(CreateWord))
	{
		Expect(LeftParenthesis);
		for (int argument = 0; argument < 3; argument++)
		{
			Expression();
			Expect(Comma);
		}
		Expression();
		Expect(RightParenthesis);
		generator->Create();
	}
	else if (Accept(TransformWord))
	{
		Expect(LeftParenthesis);
		Expression();
		Expect(Comma);
		Expression();
		Expect(RightParenthesis);
		generator->Transform();
	}
}

// [SECTION] Conditions and loops

// Branch n tests its condition and leaves for label base + n when it fails; a branch that ran
// jumps past the whole statement to base + "End", which exists only when a branch follows one.
void Parser::If()
{
	const std::string base = generator->UniqueLabel("if");
	const std::string end = base + "End";
	Expect(IfWord);
	int branch = 0;
	Condition(base + "0");
	Expect(ThenWord);
	Block();
	bool leavesToEnd = false;
	while (Accept(ElseIfWord))
	{
		generator->Jump(end);
		leavesToEnd = true;
		generator->DefineLabel(base + std::to_string(branch));
		branch++;
		Condition(base + std::to_string(branch));
		Expect(ThenWord);
		Block();
	}
	if (Accept(ElseWord))
	{
		generator->Jump(end);
		leavesToEnd = true;
		generator->DefineLabel(base + std::to_string(branch));
		Block();
	}
	else
		generator->DefineLabel(base + std::to_string(branch));
	if (leavesToEnd)
		generator->DefineLabel(end);
	Expect(EndWord);
}

void Parser::Condition(const std::string& label)
{
	Expression();
	Token comparison = NextToken();
	void (Generator::*leaveWhenFalse)(const std::string&) = nullptr;
	switch (comparison.type)
	{
	case Less:
		leaveWhenFalse = &Generator::JumpGreaterEqual;
		break;
	case LessEqual:
		leaveWhenFalse = &Generator::JumpGreater;
		break;
	case Greater:
		leaveWhenFalse = &Generator::JumpLessEqual;
		break;
	case GreaterEqual:
		leaveWhenFalse = &Generator::JumpLess;
		break;
	case Equal:
		leaveWhenFalse = &Generator::JumpNotEqual;
		break;
	case NotEqual:
		leaveWhenFalse = &Generator::JumpEqual;
		break;
	default:
		throw ParserExpectException("conditional operator", comparison.text);
	}
	Expression();
	(generator.get()->*leaveWhenFalse)(label);
}

// The body runs for the nine cells around a particle, row by row, centre included, with the
// loop variable holding the particle index at the cell or -1. `continue` goes to the step to
// the next cell, `break` past the loop.
void Parser::Neighbour()
{
	const std::string base = generator->UniqueLabel("neighbour");
	const std::string x = base + "X", y = base + "Y", minX = base + "minX", maxX = base + "maxX", maxY = base + "maxY";
	const std::string next = base + "Next", begin = base + "Begin", step = base + "Continue", end = base + "End";

	Expect(NeighbourWord);
	generator->PushScope(base + "Start");
	const std::string outerBreak = breakLabel, outerContinue = continueLabel;
	breakLabel = end;
	continueLabel = step;

	Expect(Identifier);
	const std::string variable = previous.text;
	generator->currentVariableType = IntegerLiteral;
	for (const std::string* name : {&variable, &x, &y, &minX, &maxX, &maxY})
		generator->DeclareVariable(*name);
	generator->Enter();

	Expect(OfWord);
	Expression();
	generator->GetPosition();
	generator->Duplicate();
	generator->Increment("-1");
	generator->StoreVariable(y);
	generator->Increment("1");
	generator->StoreVariable(maxY);
	generator->Duplicate();
	generator->Increment("-1");
	generator->Duplicate();
	generator->StoreVariable(x);
	generator->StoreVariable(minX);
	generator->Increment("1");
	generator->StoreVariable(maxX);

	Expect(DoWord);
	generator->DefineLabel(next);
	generator->LoadVariable(x);
	generator->LoadVariable(maxX);
	generator->JumpLessEqual(begin);
	generator->LoadVariable(minX);
	generator->StoreVariable(x);
	generator->LoadVariable(y);
	generator->Increment("1");
	generator->Duplicate();
	generator->StoreVariable(y);
	generator->LoadVariable(maxY);
	generator->JumpGreater(end);

	generator->DefineLabel(begin);
	generator->LoadVariable(x);
	generator->LoadVariable(y);
	generator->GetPart();
	generator->StoreVariable(variable);
	Block();
	generator->DefineLabel(step);
	generator->LoadVariable(x);
	generator->Increment("1");
	generator->StoreVariable(x);
	generator->Jump(next);

	generator->DefineLabel(end);
	generator->Return();
	Expect(EndWord);
	breakLabel = outerBreak;
	continueLabel = outerContinue;
}

// [SECTION] Expressions

void Parser::Expression()
{
	NestingGuard guard(*this);
	Operations(&Parser::Term, Plus, &Generator::Add, Minus, &Generator::Subtract);
}

void Parser::Term()
{
	Operations(&Parser::Factor, Star, &Generator::Multiply, Slash, &Generator::Divide);
}

// operand {(first | second) operand}: each operator's instruction follows its right operand, so
// the operators of one level apply from left to right.
void Parser::Operations(void (Parser::*operand)(), int first, void (Generator::*firstOperation)(), int second,
                        void (Generator::*secondOperation)())
{
	(this->*operand)();
	for (;;)
	{
		void (Generator::*operation)() = nullptr;
		if (Accept(first))
			operation = firstOperation;
		else if (Accept(second))
			operation = secondOperation;
		else
			break;
		(this->*operand)();
		(generator.get()->*operation)();
	}
}

void Parser::Factor()
{
	const bool negative = Accept(Minus);
	if (current.type == IntegerLiteral || current.type == DecimalLiteral)
	{
		// The generator reads the text as an integer, so a decimal keeps its integer part.
		std::string text = NextToken().text;
		if (negative)
			text.insert(text.begin(), '-');
		generator->Constant(text);
		return;
	}
	if (Accept(LeftParenthesis))
	{
		Expression();
		Expect(RightParenthesis);
	}
	else
		Variable();
	if (negative)
		generator->Negate();
}

void Parser::Variable()
{
	if (current.type == RuntimeMacro)
	{
		generator->RuntimeMacro(NextToken().text);
		return;
	}
	if (current.type != Identifier)
	{
		ParticleAction();
		return;
	}
	NextToken();
	if (current.type == LeftParenthesis)
	{
		lookAhead.push_front(std::move(current));
		current = previous;
		FunctionCall();
		return;
	}
	const std::string name = previous.text;
	if (Accept(Dot))
	{
		Expect(Identifier);
		generator->LoadVariable(name);
		generator->LoadProperty(previous.text);
	}
	else
		generator->LoadVariable(name);
}

// There is no call instruction: only the arguments' code is emitted, and their values stay.
void Parser::FunctionCall()
{
	Expect(Identifier);
	Expect(LeftParenthesis);
	Expression();
	while (Accept(Comma))
		Expression();
	Expect(RightParenthesis);
}

} // namespace qim::compiler
