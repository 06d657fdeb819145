// LoadProgram: which images it refuses, how it fills in element numbers and property offsets,
// and what it prints.

#include "compiler/ProgramTools.h"

#include "compiler/MachineException.h"
#include "compiler/VirtualMachine.h"
#include "simulation/SimulationFixture.h"

#include <gtest/gtest.h>

#include <sstream>

using program_test::Bytes;
using program_test::ImageBuilder;
using qim::Opcode;

namespace
{

// Gives each test a simulation and makes machines that work on it. All machines of one test print
// into the same log.
class ProgramLoader : public SimulationTest
{
protected:
	std::ostringstream log;
	qim::VirtualMachine Machine() { return qim::VirtualMachine(sim, log); }
};

// The header sizes are right and the tables empty, so the code bytes alone decide whether the
// image loads.
Bytes WithCode(const Bytes& code)
{
	return ImageBuilder().RawCode(code).Build();
}

struct RefusedCase
{
	const char* name;
	Bytes image;
};

// Images the loader must refuse with "Invalid program", whatever their bytes.
std::vector<RefusedCase> RefusedImages()
{
	// An empty image is just the 16-byte header, so one byte less can't hold the three sizes.
	Bytes tooShort = ImageBuilder().Build();
	tooShort.pop_back();
	Bytes wrongMagic = ImageBuilder().Build();
	wrongMagic[3] = '2';
	Bytes entryPastTable;
	// The entry announces a name of 20 bytes, but its table ends after 3.
	program_test::AppendWord(entryPastTable, 0);
	entryPastTable.push_back(20);
	entryPastTable.insert(entryPastTable.end(), {'D', 'E', 'F'});
	// The wrapping sizes add up to 17 in 32 bits (0xFFFFFFF0 + 0x10 is 0, plus 16 and 1), exactly
	// the length of that image, so only a wider sum finds them out. A patch writes four bytes: at
	// 2 in a code of 5 bytes it would end one byte too far. 0xFD, 0x02 is the local offset 765,
	// one above the highest that loads. The others have negative offsets or targets, or an operand
	// cut short.
	return {
	    {"TooShort", tooShort},
	    {"WrongMagic", wrongMagic},
	    {"CodeSizeLargerThanTheImage", ImageBuilder().Op(Opcode::Discard).Sizes(0, 0, 2).Build()},
	    // 16 + M + P + C wraps to a small number in 32 bits.
	    {"SizesThatWrapIn32Bits", ImageBuilder().Op(Opcode::Discard).Sizes(0xFFFFFFF0u, 0x10u, 1).Build()},
	    {"EntryPastItsTable", ImageBuilder().RawMacroTable(entryPastTable).Op(Opcode::Constant, 0).Build()},
	    {"MacroPatchPastTheCode", ImageBuilder().Macro(2, "DEFAULT_PT_DUST").Op(Opcode::Constant, 0).Build()},
	    {"MacroPatchFarOutside", ImageBuilder().Macro(0xFFFFFFFFu, "DEFAULT_PT_DUST").Op(Opcode::Constant, 0).Build()},
	    {"PropertyPatchPastTheCode", ImageBuilder().Property(5, "temp").Op(Opcode::LoadProperty, 0).Build()},
	    {"PropertyOffsetAbove52", WithCode({17, 53, 0, 0, 0})},
	    {"StorePropertyOffsetNegative", WithCode({18, 0xFF, 0xFF, 0xFF, 0xFF})},
	    {"OperandPastTheEnd", WithCode({4, 2, 1, 0})},
	    {"NegativeJumpTarget", WithCode({25, 0xFF, 0xFF, 0xFF, 0xFF})},
	    {"NegativeConditionalTarget", WithCode({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 19, 0xFE, 0xFF, 0xFF, 0xFF})},
	    {"LocalBelowTheBuffer", WithCode({0, 0xFD, 0x02, 0, 0})},
	    {"NegativeLocal", WithCode({1, 0xFC, 0xFF, 0xFF, 0xFF})},
	};
}

TEST_F(ProgramLoader, RefusesBrokenImages)
{
	for (const RefusedCase& refused : RefusedImages())
	{
		qim::VirtualMachine machine = Machine();
		try
		{
			machine.LoadProgram(refused.image);
			ADD_FAILURE() << refused.name << " loaded";
		}
		catch (const qim::InvalidProgramException& exception)
		{
			EXPECT_STREQ(exception.what(), "Invalid program") << refused.name;
		}
		// Nothing decoded before the fault was found may stay behind.
		EXPECT_EQ(machine.InstructionCount(), 0) << refused.name;
	}
}

TEST_F(ProgramLoader, AcceptsTheLimitsOfEachTable)
{
	// The counterparts of the refused images, one step inside the limit: property offset 52
	// against 53, local offset 764 against 765, and a macro patch at 1, which fills bytes 1 to 4
	// of 5.
	const Bytes accepted[] = {
	    ImageBuilder().Build(), // 16 bytes, all sizes 0
	    WithCode({17, 52, 0, 0, 0}),
	    WithCode({18, 52, 0, 0, 0}),
	    WithCode({0, 0xFC, 0x02, 0, 0}),
	    WithCode({25, 0xFF, 0xFF, 0xFF, 0x7F}), // a target past the end only ends the run
	    ImageBuilder().Macro(1, "DEFAULT_PT_DUST").Op(Opcode::Constant, 0).Build(),
	    ImageBuilder().Op(Opcode::Discard).Sizes(0, 0, 0).Build(), // bytes beyond the code are ignored
	};
	for (const Bytes& image : accepted)
	{
		qim::VirtualMachine machine = Machine();
		EXPECT_NO_THROW(machine.LoadProgram(image)) << ::testing::PrintToString(image);
	}
}

TEST_F(ProgramLoader, AnEmptyImageRunsNothing)
{
	qim::VirtualMachine machine = Machine();
	machine.LoadProgram(ImageBuilder().Build());
	EXPECT_EQ(machine.Call(0), 0);
	EXPECT_EQ(machine.InstructionsExecuted(), 0u);
}

TEST_F(ProgramLoader, AFailedLoadLeavesNoProgram)
{
	qim::VirtualMachine machine = Machine();
	// A program that loads comes first, so that the failed load has something to clear. If the old
	// program stayed, Call would run it after the error.
	machine.LoadProgram(WithCode({2, 1, 0, 0, 0}));
	ASSERT_EQ(machine.InstructionCount(), 1);
	EXPECT_THROW(machine.LoadProgram(WithCode({17, 53, 0, 0, 0})), qim::InvalidProgramException);
	EXPECT_EQ(machine.InstructionCount(), 0);
	EXPECT_EQ(machine.Call(0), 0);
}

TEST_F(ProgramLoader, UnknownNamesAreUnresolved)
{
	// The loader compares names exactly, including case. Lower-case macros work in a source only
	// because the compiler writes them to the image in upper case. The image itself is well
	// formed, hence an exception of another class than for broken ones.
	const std::pair<Bytes, std::string> cases[] = {
	    {ImageBuilder().Macro(1, "DEFAULT_PT_NOPE").Op(Opcode::Constant, 0).Build(),
	     "Unresolved value: DEFAULT_PT_NOPE"},
	    {ImageBuilder().Macro(1, "default_pt_dust").Op(Opcode::Constant, 0).Build(),
	     "Unresolved value: default_pt_dust"},
	    {ImageBuilder().Property(1, "Temp").Op(Opcode::LoadProperty, 0).Build(), "Unresolved value: Temp"},
	    {ImageBuilder().Property(1, "aux1").Op(Opcode::LoadProperty, 0).Build(), "Unresolved value: aux1"},
	};
	for (const auto& [image, message] : cases)
	{
		qim::VirtualMachine machine = Machine();
		try
		{
			machine.LoadProgram(image);
			ADD_FAILURE() << message << ": loaded";
		}
		catch (const qim::UnresolvedValueException& exception)
		{
			EXPECT_EQ(exception.what(), message);
		}
	}
}

TEST_F(ProgramLoader, MacrosTakeTheLastEnabledSlotOfTheirIdentifier)
{
	// The copy has the same identifier as dust, so two slots match and the higher one wins.
	// Disabling it brings back the original slot, and with both disabled the name can't be
	// resolved.
	sim->elements[200] = sim->elements[PT_DUST];
	qim::VirtualMachine machine = Machine();
	machine.LoadProgram(ImageBuilder().Macro(1, "DEFAULT_PT_DUST").Op(Opcode::Constant, 0).Build());
	EXPECT_EQ(machine.Instructions()[0].operand, 200);

	sim->elements[200].Enabled = 0;
	machine.LoadProgram(ImageBuilder().Macro(1, "DEFAULT_PT_DUST").Op(Opcode::Constant, 0).Build());
	EXPECT_EQ(machine.Instructions()[0].operand, PT_DUST);

	sim->elements[PT_DUST].Enabled = 0;
	EXPECT_THROW(machine.LoadProgram(ImageBuilder().Macro(1, "DEFAULT_PT_DUST").Op(Opcode::Constant, 0).Build()),
	             qim::UnresolvedValueException);
}

TEST_F(ProgramLoader, PrintsEveryInsertionAndOperand)
{
	qim::VirtualMachine machine = Machine();
	machine.LoadProgram(ImageBuilder()
	                        .Macro(1, "DEFAULT_PT_WATR")
	                        .Property(6, "life")
	                        .Op(Opcode::Constant, 0)
	                        .Op(Opcode::LoadProperty, 0)
	                        .Op(Opcode::Add)
	                        .Build());
	// The property patch is at 6 because the constant takes bytes 0 to 4 and the load's opcode is
	// at 5. Add has no operand: it prints no integer and is decoded with operand 0.
	EXPECT_EQ(log.str(), "Macro insertion [DEFAULT_PT_WATR] at 1 with 2\n"
	                     "0\n4\n"
	                     "Property insertion [life] at 6 with 4\n"
	                     "Got integer 2\nGot integer 4\n");
	ASSERT_EQ(machine.InstructionCount(), 3);
	EXPECT_EQ(machine.Instructions()[1].opcode, 17);
	EXPECT_EQ(machine.Instructions()[1].operand, 4);
	EXPECT_EQ(machine.Instructions()[2].operand, 0);
}

TEST_F(ProgramLoader, LoadsWhatTheCompilerMakes)
{
	qim::VirtualMachine machine = Machine();
	machine.LoadProgram(
	    program_test::Compile("function f(particle i, integer x, integer y) i.temp = i.tmp + [default_pt_metl] end"));
	std::vector<std::pair<int, int>> decoded;
	for (const qim::Instruction& instruction : machine.Instructions())
		decoded.emplace_back(instruction.opcode, instruction.operand);
	// Pairs of opcode and operand, with both tables filled in: tmp is at offset 44 and temp at 28.
	// The value is computed before i is loaded for the store. The final 12 is the frame of three
	// arguments.
	EXPECT_EQ(decoded,
	          (std::vector<std::pair<int, int>>{{0, 0}, {17, 44}, {2, PT_METL}, {6, 0}, {0, 0}, {18, 28}, {26, 12}}));
}

} // namespace
