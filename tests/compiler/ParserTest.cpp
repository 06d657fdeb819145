// The grammar: what each rule emits (read from the listing) and how a source fails.

#include "compiler/ProgramTools.h"

#include "compiler/CompileException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using program_test::CompileError;
using program_test::ListingLines;

namespace
{

// A source and the whole message it must fail with. The name becomes part of the test's name, so
// it has to be unique within the table and made of letters and digits.
struct ErrorCase
{
	const char* name;
	std::string source;
	std::string message;
};

// The case's name in the test log instead of its bytes.
void PrintTo(const ErrorCase& c, std::ostream* out)
{
	*out << c.name;
}

class ParserErrors : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(ParserErrors, ThrowThisMessage)
{
	// The whole text is compared, so a change of wording breaks these cases. A source that
	// compiles fails its case too, because CompileError then has no message to return.
	EXPECT_EQ(CompileError(GetParam().source), GetParam().message);
}

// Most messages name what the grammar wanted and the token it met instead. A word that can't start
// a statement ends the statement list, which is why a stray get or ! is reported as a missing end.
// After a comma in a declaration only another name of the same type may follow, so decimal is
// refused there as a name.
const ErrorCase errorCases[] = {
    {"EmptySource", "", "Expecting function got "},
    {"FunctionWithoutName", "function 5", "Expecting IDENTIFIER got 5"},
    {"ArgumentWithoutType", "function f(integer a, foo b) end", "Expecting type name got foo"},
    {"ArgumentWithoutName", "function f(decimal) end", "Expecting IDENTIFIER got )"},
    {"SecondTypeInTheDeclarationLine", "function f() integer c, decimal d end", "Expecting IDENTIFIER got decimal"},
    {"AssignmentAsCondition", "function f(integer a) if a = 1 then end end", "Expecting conditional operator got ="},
    {"MissingThen", "function f(integer a) if a < 1 a = 2 end end", "Expecting then got a"},
    {"OpenParenthesis", "function f(integer a) a = (1 end", "Expecting ) got end"},
    {"PropertyWithoutValue", "function f(integer a) a.temp end", "Expecting = got end"},
    {"MissingEnd", "function f()", "Expecting end got "},
    {"GetIsNoStatement", "function f() get end", "Expecting end got get"},
    {"InvalidSymbol", "function f(integer a) a = 1 ! end", "Expecting end got !"},
    {"NeighbourWithoutOf", "function f(integer a) neighbour p a do end end", "Expecting of got a"},
    {"CreateWithThreeArguments", "function f(integer a) create(a, a, a) end", "Expecting , got )"},
    {"UndeclaredVariable", "function f() x = 1 end", "Could not find the variable \"x\" in the current scope"},
    {"UndeclaredOperand", "function f(integer a) a = b end", "Could not find the variable \"b\" in the current scope"},
    {"LoopVariableAfterTheLoop", "function f(integer a) neighbour p of a do end a = p end",
     "Could not find the variable \"p\" in the current scope"},
    {"BreakOutsideALoop", "function f() break end", "Could not find the symbol \"\"."},
    {"ContinueOutsideALoop", "function f() continue end", "Could not find the symbol \"\"."},
};

// The last argument names each test after its case; without it the tests would only be numbered.
INSTANTIATE_TEST_SUITE_P(Parser, ParserErrors, ::testing::ValuesIn(errorCases),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// CompileError catches the common base class and keeps just the text, so the message table can't
// tell the classes apart. These checks do.
TEST(Parser, ErrorsAreTheirOwnClasses)
{
	EXPECT_THROW(program_test::Compile("function"), qim::compiler::ParserExpectException);
	EXPECT_THROW(program_test::Compile("function f() y = 1 end"), qim::compiler::VariableNotFoundException);
	EXPECT_THROW(program_test::Compile("function f() break end"), qim::compiler::SymbolNotFoundException);
}

// The instruction lines a function body emits, after the declarations of the header
// function f(integer a, integer b, integer c) integer x.
std::vector<std::string> BodyLines(const std::string& body)
{
	// The four variables of the header take 16 bytes, so the function's own return is always
	// "return 16" and can be filtered out with the declarations and the placeholder lines. A body
	// with declarations of its own would lose those lines as well. A body that doesn't compile
	// throws out of here and fails the test.
	std::vector<std::string> lines =
	    ListingLines("function f(integer a, integer b, integer c) integer x " + body + " end");
	std::vector<std::string> instructions;
	for (const std::string& line : lines)
		if (line != ".f" && line.rfind("#declare", 0) != 0 && line != "return 16" && line.rfind("Setting", 0) != 0)
			instructions.push_back(line);
	return instructions;
}

// A function body and the complete list of instructions and labels it must give, in order. The
// body may use a, b, c and x, which BodyLines declares.
struct EmitCase
{
	const char* name;
	std::string body;
	std::vector<std::string> lines;
};

// The case's name in the test log instead of its bytes.
void PrintTo(const EmitCase& c, std::ostream* out)
{
	*out << c.name;
}

class ParserEmits : public ::testing::TestWithParam<EmitCase>
{
};

TEST_P(ParserEmits, TheseInstructions)
{
	EXPECT_EQ(BodyLines(GetParam().body), GetParam().lines);
}

// Operands are emitted before their operator, left before right, so a + b * c loads all three,
// then multiplies, then adds. A condition jumps past its block when it is false and therefore uses
// the opposite comparison: a < b gives jumpge. In if_0_1 the first number is that of the statement
// and the second that of the branch. An action leaves a value, which a statement has to discard.
const EmitCase emitCases[] = {
    {"DecimalLiteral", "x = 1.5", {"const 1.5", "store x"}},
    {"NegativeLiteral", "x = -5", {"const -5", "store x"}},
    {"NegatedParenthesis", "x = -(a)", {"load a", "neg", "store x"}},
    {"NegatedVariable", "x = -a", {"load a", "neg", "store x"}},
    {"EachAdditiveOperatorItsOwn", "x = a - b + c", {"load a", "load b", "sub", "load c", "add", "store x"}},
    {"EachMultiplicativeOperatorItsOwn", "x = a / b * c", {"load a", "load b", "div", "load c", "mul", "store x"}},
    {"TermsBindTighter", "x = a + b * c", {"load a", "load b", "load c", "mul", "add", "store x"}},
    {"CaseInsensitiveNames", "X = A", {"load a", "store x"}},
    {"BareNamesEmitNothing", "x y", {}},
    {"KillAsValue", "x = kill(a)", {"load a", "kill", "store x"}},
    {"ActionsAsStatementsAreDiscarded",
     "kill(a) transform(a, 2)",
     {"load a", "kill", "discard", "load a", "const 2", "transform", "discard"}},
    {"CreateInSourceOrder",
     "create(-1, a, b, [default_pt_dust])",
     {"const -1", "load a", "load b", "const DEFAULT_PT_DUST", "create", "discard"}},
    {"PropertyStore", "a.temp = b", {"load b", "load a", "storeprop temp"}},
    {"PropertyLoad", "x = a.tmp", {"load a", "loadprop tmp", "store x"}},
    {"CallLeavesItsArguments", "x = g(a, b)", {"load a", "load b", "store x"}},
    {"Less", "if a < b then end", {"load a", "load b", "jumpge if_0_0", ".if_0_0"}},
    {"LessEqual", "if a <= b then end", {"load a", "load b", "jumpg if_0_0", ".if_0_0"}},
    {"Greater", "if a > b then end", {"load a", "load b", "jumple if_0_0", ".if_0_0"}},
    {"GreaterEqual", "if a >= b then end", {"load a", "load b", "jumpl if_0_0", ".if_0_0"}},
    {"Equal", "if a == b then x = 1 end", {"load a", "load b", "jumpne if_0_0", "const 1", "store x", ".if_0_0"}},
    {"NotEqual", "if a != b then x = 1 end", {"load a", "load b", "jumpe if_0_0", "const 1", "store x", ".if_0_0"}},
    {"TakenBranchesLeaveTheStatement",
     "if a < 1 then x = 1 elseif a < 2 then x = 2 else x = 3 end",
     {"load a", "const 1", "jumpge if_0_0", "const 1", "store x", "jump if_0_End", ".if_0_0", "load a", "const 2",
      "jumpge if_0_1", "const 2", "store x", "jump if_0_End", ".if_0_1", "const 3", "store x", ".if_0_End"}},
    {"MacroOperand", "x = [default_pt_watr] + 1", {"const DEFAULT_PT_WATR", "const 1", "add", "store x"}},
};

INSTANTIATE_TEST_SUITE_P(Parser, ParserEmits, ::testing::ValuesIn(emitCases),
                         [](const ::testing::TestParamInfo<EmitCase>& info) { return std::string(info.param.name); });

TEST(Parser, NeighbourLoopStepsThroughTheNineCells)
{
	// With i at 10, 20 the setup stores Y = 19, maxY = 21, X = minX = 9 and maxX = 11. Next goes
	// on while X is at most 11, then sets X back to 9 and raises Y, and leaves once Y is 22. That
	// gives three rows of three cells, the particle's own included. The first jump has its operand
	// at byte 70 of the code and goes to instruction 26, where Begin stands.
	const std::vector<std::string> expected = {
	    ".f", "#declare i 0", ".neighbour_0_Start", "#declare p 4", "#declare neighbour_0_X 8",
	    "#declare neighbour_0_Y 12", "#declare neighbour_0_minX 16", "#declare neighbour_0_maxX 20",
	    "#declare neighbour_0_maxY 24", "enter #", "load i", "getpos", "duplicate", "inc -1", "store neighbour_0_Y",
	    "inc 1", "store neighbour_0_maxY", "duplicate", "inc -1", "duplicate", "store neighbour_0_X",
	    "store neighbour_0_minX", "inc 1", "store neighbour_0_maxX", ".neighbour_0_Next", "load neighbour_0_X",
	    "load neighbour_0_maxX", "jumple neighbour_0_Begin", "load neighbour_0_minX", "store neighbour_0_X",
	    "load neighbour_0_Y", "inc 1", "duplicate", "store neighbour_0_Y", "load neighbour_0_maxY",
	    "jumpg neighbour_0_End", ".neighbour_0_Begin", "load neighbour_0_X", "load neighbour_0_Y", "getpart", "store p",
	    "jump neighbour_0_Continue", ".neighbour_0_Continue", "load neighbour_0_X", "inc 1", "store neighbour_0_X",
	    "jump neighbour_0_Next", ".neighbour_0_End", "return 24", "return 4",
	    // The jumps in order of emission, then the frame size of the loop.
	    "Setting placeholder at 70 with 26 forneighbour_0_Begin",
	    "Setting placeholder at 106 with 35 forneighbour_0_End",
	    "Setting placeholder at 127 with 31 forneighbour_0_Continue",
	    "Setting placeholder at 147 with 15 forneighbour_0_Next", "Setting value placeholder at 1 with 24"};
	EXPECT_EQ(ListingLines("function f(particle i) neighbour p of i do continue end end"), expected);
}

TEST(Parser, LoopsRestoreTheEnclosingBreakLabel)
{
	// Both loops contain a break, and the outer one comes after the inner loop has ended. If the
	// inner loop didn't put the label back, the second break would jump to neighbour_1_End as
	// well.
	std::vector<std::string> lines =
	    ListingLines("function f(particle i) neighbour p of i do neighbour q of p do break end break end end");
	std::vector<std::string> jumps;
	// The space after "jump" leaves out the conditional jumps, and the jump back to Next is part
	// of every loop, so only the two breaks remain.
	for (const std::string& line : lines)
		if (line.rfind("jump neighbour", 0) == 0 && line.find("Next") == std::string::npos)
			jumps.push_back(line);
	EXPECT_EQ(jumps, (std::vector<std::string>{"jump neighbour_1_End", "jump neighbour_0_End"}));
}

TEST(Parser, OneCounterServesEveryLabelBase)
{
	// The ifs take the numbers 0 and 1 and the loops go on with 2 and 3. With a counter for each
	// base the first loop would be neighbour_0.
	std::vector<std::string> lines = ListingLines("function f(particle i) if i < 1 then end if i < 2 then end "
	                                              "neighbour p of i do end neighbour q of i do end end");
	for (const char* label : {".if_0_0", ".if_1_0", ".neighbour_2_Start", ".neighbour_3_Start"})
		EXPECT_NE(std::find(lines.begin(), lines.end(), label), lines.end()) << label;
}

TEST(Parser, TokensAfterTheLastFunctionAreNotRead)
{
	// Once a function has ended, anything but another function ends the compilation without an
	// error, even tokens that no rule accepts.
	EXPECT_EQ(CompileError("function f() end function g() end ) ( 5 !"), "");
}

TEST(Parser, NestingBeyondTheLimitIsACompileError)
{
	auto parentheses = [](int depth)
	{ return "function f(integer a) a = " + std::string(depth, '(') + "1" + std::string(depth, ')') + " end"; };
	auto ifs = [](int depth)
	{
		std::string source = "function f(integer a) ";
		for (int n = 0; n < depth; n++)
			source += "if a < 1 then ";
		for (int n = 0; n < depth; n++)
			source += "end ";
		return source + "end";
	};
	// A depth of 90 keeps some distance from the limit, so the test doesn't depend on how many
	// levels the surrounding rules use up.
	EXPECT_EQ(CompileError(parentheses(90)), "");
	EXPECT_EQ(CompileError(ifs(90)), "");
	// Without a limit, nesting this deep could exhaust the call stack of a recursive parser and
	// end the whole test run instead of giving a message.
	for (const std::string& source : {parentheses(100000), ifs(100000)})
	{
		std::string message = CompileError(source);
		EXPECT_EQ(message.rfind("Nesting deeper than 100 levels at line 1", 0), 0u) << message;
	}
}

TEST(Parser, ImageNamesLongerThan255BytesAreACompileError)
{
	// A table entry keeps the length of its name in one byte, so 255 is the longest that fits and
	// 256 would be stored as 0.
	const std::string fits(255, 'a'), tooLong(256, 'a');
	EXPECT_EQ(CompileError("function f(integer a) a." + fits + " = 1 end"), "");
	EXPECT_EQ(CompileError("function f(integer a) a = [" + fits + "] end"), "");
	// The three ways a name gets into a table: storing a property, loading one, and a macro. Each
	// needs the check.
	for (const std::string& body : {"a." + tooLong + " = 1", "a = a." + tooLong, "a = [" + tooLong + "]"})
	{
		std::string message = CompileError("function f(integer a) " + body + " end");
		EXPECT_NE(message.find("is longer than 255 bytes"), std::string::npos) << body;
	}
}

} // namespace
