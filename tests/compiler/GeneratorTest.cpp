// The image and the listing the generator makes, its scopes, labels and placeholders.

#include "compiler/ProgramTools.h"

#include "compiler/CompileException.h"
#include "compiler/Generator.h"
#include "compiler/Parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

using program_test::Bytes;
using program_test::Compile;
using program_test::ListingLines;
using qim::compiler::Generator;

namespace
{

// Reads four bytes with the lowest first, so 5, 0, 0, 0 gives 5. Each byte is widened before its
// shift, because a byte of 0x80 or more shifted by 24 as an int would reach the sign bit. The
// caller must make sure that position + 3 is inside the image.
uint32_t WordAt(const Bytes& bytes, std::size_t position)
{
	return uint32_t(bytes[position]) | uint32_t(bytes[position + 1]) << 8 | uint32_t(bytes[position + 2]) << 16 |
	       uint32_t(bytes[position + 3]) << 24;
}

TEST(Generator, ImageOfAFunctionWithTwoArgumentsAndALocal)
{
	// The magic, then the sizes of the macro table (0), the property table (0) and the code (5),
	// then one return instruction: opcode 0x1A with operand 12, which is three variables of 4
	// bytes.
	const Bytes expected = {0x51, 0x56, 0x4D, 0x31, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0x1A, 0x0C, 0, 0, 0};
	EXPECT_EQ(Compile("function f(integer a, integer b) integer c end"), expected);
	EXPECT_EQ(ListingLines("function f(integer a, integer b) integer c end"),
	          (std::vector<std::string>{".f", "#declare a 0", "#declare b 4", "#declare c 8", "return 12"}));
}

TEST(Generator, NeighbourLoopVariablesFollowTheFunctionsAndItsFrameCountsTheBlock)
{
	// The loop's offsets go on from the function's 12 bytes, but its frame counts only its own
	// variables: p and the five hidden ones make 24, q and r add 8.
	std::vector<std::string> lines =
	    ListingLines("function f(integer a, integer b) integer c neighbour p of a do integer q, r end end");
	std::vector<std::string> declarations;
	for (const std::string& line : lines)
		if (line.rfind("#declare", 0) == 0)
			declarations.push_back(line);
	EXPECT_EQ(declarations,
	          (std::vector<std::string>{"#declare a 0", "#declare b 4", "#declare c 8", "#declare p 12",
	                                    "#declare neighbour_0_X 16", "#declare neighbour_0_Y 20",
	                                    "#declare neighbour_0_minX 24", "#declare neighbour_0_maxX 28",
	                                    "#declare neighbour_0_maxY 32", "#declare q 36", "#declare r 40"}));
	EXPECT_NE(std::find(lines.begin(), lines.end(), "return 32"), lines.end()) << "the loop's frame: 24 + 8";
	// The frame size is known only after the block has been read, so it is filled in at the end,
	// at byte 1, right behind the opcode of the enter instruction.
	EXPECT_EQ(lines.back(), "Setting value placeholder at 1 with 32");
	// Four lines follow the function's return: three for the jumps to Begin, End and Next, and one
	// for the frame size.
	EXPECT_EQ(lines[lines.size() - 5], "return 12") << "the function's frame is its own three";
}

TEST(Generator, JumpsGetTheInstructionIndexOfTheirLabel)
{
	// load a, const 1, jumpge if_0_0, const 2, store a, .if_0_0 = instruction 5, return.
	Bytes image = Compile("function f(integer a) if a < 1 then a = 2 end end");
	// Without macros and properties the code starts right after the 16-byte header. Two
	// instructions of 5 bytes come before the jump, so its opcode is at 10 and its operand at 11.
	// The operand 5 counts instructions; as a byte position the label would be 25.
	const std::size_t code = 16;
	ASSERT_EQ(image[code + 10], 22) << "jumpge";
	EXPECT_EQ(WordAt(image, code + 11), 5u);
	EXPECT_EQ(image.size(), code + 5 + 5 + 5 + 5 + 5 + 5);
}

TEST(Generator, ConstantsAreTheIntegerPartOfTheirText)
{
	// The fraction is cut off towards zero, so -1.9 becomes -1 and not -2. The minus belongs to
	// the constant, with no separate negation.
	Bytes image = Compile("function f(integer a) a = -1.9 end");
	EXPECT_EQ(image[16], 2) << "const";
	EXPECT_EQ(int32_t(WordAt(image, 17)), -1);
}

TEST(Generator, TablesHoldOneEntryPerPlaceholderInEmissionOrder)
{
	Bytes image = Compile("function f(particle i) i.temp = [default_pt_dust] i.tmp = i.temp end");
	const uint32_t macroSize = WordAt(image, 4), propertySize = WordAt(image, 8), codeSize = WordAt(image, 12);
	// An entry is a 4-byte position, a length byte and the name: 5 + 15 for the macro, and 5 each
	// plus 4, 3 and 4 letters for the properties.
	EXPECT_EQ(macroSize, 5u + 15);
	EXPECT_EQ(propertySize, 3 * 5u + 4 + 3 + 4);
	ASSERT_EQ(image.size(), 16 + macroSize + propertySize + codeSize);
	// const DEFAULT_PT_DUST at 0 (operand 1), load i at 5, storeprop temp at 10 (operand 11),
	// load i, loadprop temp at 20 (operand 21), load i, storeprop tmp at 30 (operand 31).
	EXPECT_EQ(WordAt(image, 16), 1u);
	EXPECT_EQ(std::string(image.begin() + 21, image.begin() + 36), "DEFAULT_PT_DUST");
	const std::size_t properties = 16 + macroSize;
	const std::pair<uint32_t, std::string> entries[] = {{11, "temp"}, {21, "temp"}, {31, "tmp"}};
	std::size_t at = properties;
	for (const auto& [position, name] : entries)
	{
		// The second temp has an entry of its own, since each entry patches just one operand.
		EXPECT_EQ(WordAt(image, at), position);
		EXPECT_EQ(image[at + 4], name.size());
		EXPECT_EQ(
		    std::string(image.begin() + std::ptrdiff_t(at) + 5, image.begin() + std::ptrdiff_t(at + 5 + name.size())),
		    name);
		at += 5 + name.size();
	}
}

TEST(Generator, ScopesLetInnerDeclarationsOfAnOuterNameFindTheOuterOne)
{
	std::ostringstream listing;
	Generator generator(listing, std::nullopt);
	generator.PushFunction("f");
	generator.DeclareVariable("a");
	generator.PushScope("inner");
	generator.DeclareVariable("b");
	// The inner scope already sees the outer a, so this takes no new slot and a stays at offset 0.
	generator.DeclareVariable("a");
	EXPECT_EQ(generator.FindVariable("a").offset, 0);
	EXPECT_EQ(generator.FindVariable("b").offset, 4);
	generator.Return();
	EXPECT_THROW(generator.FindVariable("b"), qim::compiler::VariableNotFoundException);
	EXPECT_EQ(generator.UniqueLabel("x"), "x_0_");
	EXPECT_EQ(generator.UniqueLabel("x"), "x_1_");
}

TEST(Generator, FinishWritesACopyIntoTheFolderItWasGiven)
{
	// The process id keeps test runs at the same time out of each other's folder.
	const std::filesystem::path folder =
	    std::filesystem::temp_directory_path() / ("quarzel-generator-" + std::to_string(::getpid()));
	std::filesystem::create_directories(folder);
	std::istringstream input("function f(integer a) a = 7 end");
	std::ostringstream listing;
	qim::compiler::Parser parser(input, listing, folder);
	Bytes image = parser.Compile();
	std::ifstream copy(folder / "test.qvm", std::ios::binary);
	EXPECT_EQ(Bytes((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>()), image);
	std::filesystem::remove_all(folder);

	// A folder that cannot be written to changes nothing.
	std::istringstream again("function f(integer a) a = 7 end");
	qim::compiler::Parser nowhere(again, listing, folder / "missing" / "deeper");
	EXPECT_EQ(nowhere.Compile(), image);
}

} // namespace
