// The vm instruction set's handlers on a small machine state: stacks, frames, memory access,
// comparisons and arithmetic, and the faults that each one checks.

#include "compiler/vm/RuntimeException.h"
#include "compiler/vm/VirtualMachine.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <iterator>
#include <limits>

using vm::VirtualMachine;

namespace
{

// Sizes in bytes, except CODE, which bounds the program counter. The operand stack occupies the
// lowest 64 bytes of the memory and frames grow down from address 512, so the tests keep their own
// data between the two.
constexpr int MEMORY = 512, STACK = 64, CODE = 100;

// Calls single handlers through the opcode table, without a program or a run loop. The program
// counter therefore moves only when a handler sets it, and a test can look at every register
// between two instructions.
class InstructionSet : public ::testing::Test
{
protected:
	VirtualMachine machine{MEMORY, STACK, CODE};

	int Execute(int opcode, int operand = 0) { return (machine.*VirtualMachine::Handlers[opcode])(operand); }
	void Push(uint32_t value) { Execute(8, int(value)); }
	// Stack words have no type: a float travels as its bit pattern and the opcode decides how to
	// read it.
	void PushFloat(float value) { Push(std::bit_cast<uint32_t>(value)); }
	uint32_t Top() const { return machine.ReadWord(machine.sp); }
	// How far the operand stack is filled, in words.
	int Depth() const { return (STACK - 4 - machine.sp) / 4; }

	// Gives the message only, so tests that care about the exception's type use EXPECT_THROW
	// instead.
	std::string Failure(int opcode, int operand = 0)
	{
		try
		{
			Execute(opcode, operand);
		}
		catch (const vm::RuntimeException& exception)
		{
			return exception.what();
		}
		return "";
	}
};

TEST_F(InstructionSet, TheTableHasSixtyHandlersTheFirstThreeInvalid)
{
	static_assert(std::size(VirtualMachine::Handlers) == 60);
	for (int opcode = 0; opcode < 3; opcode++)
	{
		EXPECT_EQ(VirtualMachine::Handlers[opcode], &VirtualMachine::InvalidOpcode);
		EXPECT_EQ(Failure(opcode), "VirtualMachine runtime exception");
	}
	for (int opcode = 3; opcode < 60; opcode++)
		EXPECT_NE(VirtualMachine::Handlers[opcode], &VirtualMachine::InvalidOpcode) << opcode;
}

// Operands are counted before any is taken, so a refused instruction leaves the stack as it was.
TEST_F(InstructionSet, PopOfAnEmptyStackUnderflowsAndLeavesSp)
{
	const int before = machine.sp;
	EXPECT_EQ(Failure(7), "VirtualMachine Stack underflow");
	EXPECT_EQ(machine.sp, before);
	Push(1);
	// A two-value instruction with one value takes neither.
	EXPECT_EQ(Failure(38), "VirtualMachine Stack underflow");
	EXPECT_EQ(Depth(), 1);
	EXPECT_THROW(Execute(30), vm::StackUnderflowException);
	EXPECT_EQ(Depth(), 1);
}

TEST_F(InstructionSet, APushPastTheStackIsAnError)
{
	// 64 / 4 - 1 = 15 pushes bring sp from 60 down to 0, and the next word would lie below the
	// memory.
	for (int n = 0; n < STACK / 4 - 1; n++)
		Push(n);
	EXPECT_EQ(machine.sp, 0);
	EXPECT_EQ(Failure(6), "VirtualMachine Stack overflow");
	EXPECT_EQ(machine.sp, 0);
}

// The word at 508 covers bytes 508 to 511, the last ones; at 509 it would need byte 512. A load
// replaces the address on the stack with the value, and a refused one leaves the address, which
// the pops in between remove.
TEST_F(InstructionSet, WordLoadsStopAtTheLastWholeWord)
{
	machine.WriteWord(MEMORY - 4, 0xA1B2C3D4u);
	Push(MEMORY - 4);
	Execute(29);
	EXPECT_EQ(Top(), 0xA1B2C3D4u);
	Execute(7);
	Push(MEMORY - 3);
	EXPECT_EQ(Failure(29), "VirtualMachine Access violation at " + std::to_string(MEMORY - 3));
	Execute(7);
	Push(uint32_t(-8));
	EXPECT_EQ(Failure(27), "VirtualMachine Access violation at -8");
}

// Loads of a byte or half word keep the upper bits of the address they replace: 0x1F4 with its low
// byte replaced by 0x44 gives 0x144. For the half word those upper 16 bits are zero here, so the
// result is plain 0x3344.
TEST_F(InstructionSet, NarrowLoadsReplaceTheLowBitsOfTheAddress)
{
	machine.WriteWord(0x1F4, 0x11223344u);
	Push(0x1F4);
	Execute(27);
	EXPECT_EQ(Top(), 0x144u);
	Execute(7);
	Push(0x1F4);
	Execute(28);
	EXPECT_EQ(Top(), 0x3344u);
}

// The address is pushed first and the value on top. Only the low bits of the value are written:
// 0x12345678 changes the low half to 5678, then 0xAA only the lowest byte. The range check asks
// for a whole word even for one byte, so 510 is refused.
TEST_F(InstructionSet, StoresWriteTheirWidthOnly)
{
	machine.WriteWord(120, 0xFFFFFFFFu);
	Push(120);
	Push(0x12345678u);
	Execute(31);
	EXPECT_EQ(machine.ReadWord(120), 0xFFFF5678u);
	Push(120);
	Push(0xAAu);
	Execute(30);
	EXPECT_EQ(machine.ReadWord(120), 0xFFFF56AAu);
	Push(MEMORY - 2);
	Push(1);
	EXPECT_EQ(Failure(30), "VirtualMachine Access violation at " + std::to_string(MEMORY - 2));
	EXPECT_EQ(Depth(), 2) << "a refused store takes nothing";
}

// The same two words, -1 and 0, compare both ways: as unsigned, -1 is 0xFFFFFFFF and not below 0.
// The pc is set to 7 in between so that a branch not taken can be seen to leave it alone.
TEST_F(InstructionSet, SignedAndUnsignedComparisonsDiffer)
{
	Push(uint32_t(-1));
	Push(0);
	Execute(13, 42); // L < R signed
	EXPECT_EQ(machine.pc, 42);
	EXPECT_EQ(machine.condition, 1u);
	machine.pc = 7;
	Push(uint32_t(-1));
	Push(0);
	Execute(17, 42); // L < R unsigned
	EXPECT_EQ(machine.pc, 7);
	EXPECT_EQ(machine.condition, 0u);
	EXPECT_EQ(Depth(), 0);
}

struct CompareCase
{
	int opcode;
	uint32_t left, right;
	bool taken;
};

// Opcodes 11 and 12 test equality, 13 to 16 order signed words, 17 to 20 unsigned ones, and 21 to
// 26 compare floats. NaN is not equal even to itself, so 21 fails and 22 holds for the same pair.
TEST_F(InstructionSet, EveryComparisonBranchesWhenItHolds)
{
	const uint32_t minusOne = uint32_t(-1);
	const uint32_t one = std::bit_cast<uint32_t>(1.0f), two = std::bit_cast<uint32_t>(2.0f),
	               nan = std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN());
	const CompareCase cases[] = {
	    {11, 3, 3, true},        {11, 3, 4, false},        {12, 3, 4, true},        {12, 4, 4, false},
	    {13, minusOne, 0, true}, {14, 5, 5, true},         {14, 6, 5, false},       {15, 0, minusOne, true},
	    {16, 5, 5, true},        {16, minusOne, 0, false}, {17, 0, minusOne, true}, {18, 5, 5, true},
	    {19, minusOne, 0, true}, {20, 0, minusOne, false}, {21, one, one, true},    {22, one, two, true},
	    {23, one, two, true},    {24, two, two, true},     {25, two, one, true},    {26, one, two, false},
	    {21, nan, nan, false},   {22, nan, nan, true},
	};
	for (const CompareCase& c : cases)
	{
		machine.pc = 1;
		Push(c.left);
		Push(c.right);
		Execute(c.opcode, 50);
		EXPECT_EQ(machine.pc, c.taken ? 50 : 1) << c.opcode << " of " << c.left << ", " << c.right;
		EXPECT_EQ(machine.condition, c.taken ? 1u : 0u) << c.opcode;
	}
}

// Valid targets are 0 to 99, so CODE itself is the first one refused. A refused branch keeps both
// values, as Depth shows.
TEST_F(InstructionSet, ThePcNeverLeavesTheCode)
{
	Push(1);
	Push(2);
	EXPECT_EQ(Failure(13, CODE), "VirtualMachine Program counter 100 outside the code");
	EXPECT_EQ(Depth(), 2);
	Push(uint32_t(-1));
	EXPECT_THROW(Execute(10), vm::RuntimeException);
	Push(CODE);
	EXPECT_THROW(Execute(5), vm::RuntimeException);
	Execute(7);
	Push(9);
	machine.pc = 3;
	Execute(5); // call: the target becomes PC, the return address takes its place
	EXPECT_EQ(machine.pc, 9);
	EXPECT_EQ(Top(), 3u);
	Execute(10); // and a jump through it comes back
	EXPECT_EQ(machine.pc, 3);
}

TEST_F(InstructionSet, FramesHoldTheReturnAddressAndZeroedLocals)
{
	// Fills the word at 504 beforehand, so that the zero read later proves that entering the frame
	// clears it.
	machine.WriteWord(MEMORY - 8, 0xDEADBEEFu);
	Push(33); // the return address a call left
	// A frame of 16 bytes puts fp at 512 - 16 = 496. The return address moves from the operand
	// stack to fp + 4, which leaves the stack empty.
	Execute(3, 16);
	EXPECT_EQ(machine.fp, MEMORY - 16);
	EXPECT_EQ(machine.ReadWord(machine.fp), 0u);
	EXPECT_EQ(machine.ReadWord(machine.fp + 4), 33u);
	EXPECT_EQ(machine.ReadWord(machine.fp + 8), 0u);
	EXPECT_EQ(machine.ReadWord(machine.fp + 12), 0u);
	EXPECT_EQ(Depth(), 0);

	Execute(9, 8); // the address of the first local
	EXPECT_EQ(Top(), uint32_t(MEMORY - 8));
	Execute(7);
	Push(77);
	Execute(33, 12); // an argument slot of the frame
	EXPECT_EQ(machine.ReadWord(MEMORY - 4), 77u);

	// Leaving reads the return address at fp + 4 into pc and adds the 16 back to fp. The size must
	// match the one on entry. With fp at 512 there is no frame left, so a second leave underflows.
	Execute(4, 16);
	EXPECT_EQ(machine.pc, 33);
	EXPECT_EQ(machine.fp, MEMORY);
	EXPECT_THROW(Execute(4, 16), vm::StackUnderflowException);
}

// A frame as large as the whole memory would run over the operand stack. The refusal comes before
// the return address is taken, so the one word is still there.
TEST_F(InstructionSet, AFrameThatDoesNotFitChangesNothing)
{
	Push(5);
	EXPECT_EQ(Failure(3, MEMORY), "VirtualMachine Stack overflow");
	EXPECT_EQ(machine.fp, MEMORY);
	EXPECT_EQ(Depth(), 1);
}

// The operand is the number of bytes. Four bytes from 509 would pass the end at 512, and a source
// of -1 lies outside as well. A negative size is refused even where both addresses are valid.
TEST_F(InstructionSet, BlockCopyStaysInsideTheMemory)
{
	machine.WriteWord(100, 0x01020304u);
	Push(200); // destination
	Push(100); // source
	EXPECT_EQ(Execute(34, 4), -1);
	EXPECT_EQ(machine.ReadWord(200), 0x01020304u);
	for (uint32_t source : {uint32_t(MEMORY - 3), uint32_t(-1)})
	{
		Push(0);
		Push(source);
		EXPECT_EQ(Failure(34, 4), "VirtualMachine Access violation");
		EXPECT_EQ(Depth(), 2);
		Execute(7);
		Execute(7);
	}
	Push(0);
	Push(0);
	EXPECT_EQ(Failure(34, -1), "VirtualMachine Access violation");
}

struct ArithmeticCase
{
	int opcode;
	uint32_t left, right, result;
};

// Signed and unsigned forms differ on the same bits: 41 takes -1 as 4294967295, so half of it is
// 0x7FFFFFFF, and 43 gives 5 as its remainder by 10. Shift counts use their low five bits, so 1
// shifted by 33 moves one place and gives 2. For -8, opcode 51 copies the sign bit down and 52
// shifts in a zero.
TEST_F(InstructionSet, IntegerArithmeticWraps)
{
	const uint32_t minimum = uint32_t(INT_MIN), minusOne = uint32_t(-1);
	const ArithmeticCase cases[] = {
	    {38, uint32_t(INT_MAX), 1, minimum},
	    {39, 0, 1, minusOne},
	    {40, uint32_t(-7), 2, uint32_t(-3)},
	    {40, minimum, minusOne, minimum},
	    {41, minusOne, 2, 0x7FFFFFFFu},
	    {42, uint32_t(-7), 2, minusOne},
	    {42, minimum, minusOne, 0},
	    {43, minusOne, 10, 5},
	    {44, uint32_t(-3), 7, uint32_t(-21)},
	    {45, 0x10000, 0x10000, 0},
	    {46, 0xF0F0, 0xFF00, 0xF000},
	    {47, 0xF0F0, 0x0F0F, 0xFFFF},
	    {48, 0xFF, 0x0F, 0xF0},
	    {50, 1, 33, 2},
	    {51, uint32_t(-8), 1, uint32_t(-4)},
	    {52, uint32_t(-8), 1, 0x7FFFFFFCu},
	};
	for (const ArithmeticCase& c : cases)
	{
		Push(c.left);
		Push(c.right);
		Execute(c.opcode);
		EXPECT_EQ(Top(), c.result) << c.opcode << " of " << c.left << ", " << c.right;
		EXPECT_EQ(machine.r0, c.left) << "L is popped last";
		EXPECT_EQ(machine.r1, c.right);
		Execute(7);
	}
}

// Sign extension looks only at the low bits: 0x1FF keeps the byte 0xFF, which is -1, and 0x17F
// keeps 0x7F. In 0x18000 the low half is 0x8000, or -32768.
TEST_F(InstructionSet, UnaryIntegerOperations)
{
	const std::tuple<int, uint32_t, uint32_t> cases[] = {
	    {35, 0x1FF, uint32_t(-1)},
	    {35, 0x17F, 0x7F},
	    {36, 0x18000, uint32_t(-32768)},
	    {37, 5, uint32_t(-5)},
	    {37, uint32_t(INT_MIN), uint32_t(INT_MIN)},
	    {49, 0, 0xFFFFFFFFu},
	};
	for (const auto& [opcode, value, result] : cases)
	{
		Push(value);
		Execute(opcode);
		EXPECT_EQ(Top(), result) << opcode << " of " << value;
		Execute(7);
	}
}

// Covers signed and unsigned division and remainder. Both operands stay after the failure, hence
// the two pops in each round.
TEST_F(InstructionSet, DivisionByZeroIsAnErrorThatTakesNothing)
{
	for (int opcode = 40; opcode <= 43; opcode++)
	{
		Push(5);
		Push(0);
		EXPECT_EQ(Failure(opcode), "VirtualMachine Division by zero");
		EXPECT_EQ(Depth(), 2);
		Execute(7);
		Execute(7);
	}
}

// The values are exact in binary, so the results can be compared without a tolerance. Conversion
// to an integer truncates toward zero and must handle what a plain C++ cast leaves undefined: NaN
// gives 0, and 1e10 or infinity stop at the nearest end of the int range.
TEST_F(InstructionSet, FloatArithmeticAndConversions)
{
	const std::tuple<int, float, float, float> binary[] = {
	    {54, 1.5f, 2.25f, 3.75f}, {55, 1.5f, 2.25f, -0.75f}, {56, 3.0f, 2.0f, 1.5f}, {57, 1.5f, -2.0f, -3.0f}};
	for (const auto& [opcode, left, right, result] : binary)
	{
		PushFloat(left);
		PushFloat(right);
		Execute(opcode);
		EXPECT_EQ(std::bit_cast<float>(Top()), result) << opcode;
		Execute(7);
	}
	PushFloat(2.5f);
	Execute(53);
	EXPECT_EQ(std::bit_cast<float>(Top()), -2.5f);
	Execute(7);
	Push(uint32_t(-3));
	Execute(58);
	EXPECT_EQ(std::bit_cast<float>(Top()), -3.0f);
	Execute(7);

	const std::pair<float, int> conversions[] = {{-2.7f, -2},        {2.7f, 2},
	                                             {std::nanf(""), 0}, {1e10f, INT_MAX},
	                                             {-1e10f, INT_MIN},  {std::numeric_limits<float>::infinity(), INT_MAX}};
	for (const auto& [value, result] : conversions)
	{
		PushFloat(value);
		Execute(59);
		EXPECT_EQ(int32_t(Top()), result) << value;
		Execute(7);
	}
}

} // namespace
