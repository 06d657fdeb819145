/*
 * Carries out single instructions of a stack machine as member functions, picked from Handlers by
 * opcode and given one operand. Operands come off the operand stack through PopWord or PopPair and
 * results go back through PushWord, while Load and SignExtend rewrite the top word in place. Call,
 * Enter and Leave form a chain: Call leaves the return address on the operand stack, Enter moves
 * it into a new frame, and Leave jumps to it and drops that frame. Handlers change pc only through
 * JumpTo; none of them advances it to the next instruction.
 */
#include "compiler/vm/VirtualMachine.h"

#include "common/MathUtil.h"
#include "compiler/vm/RuntimeException.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

namespace vm
{

namespace
{

float AsFloat(uint32_t word)
{
	return std::bit_cast<float>(word);
}

uint32_t AsWord(float value)
{
	return std::bit_cast<uint32_t>(value);
}

// Shifts take the low five bits of the count.
struct ShiftLeft
{
	// A count of 33 shifts by 1; without the mask, C++ leaves a shift by 32 or more undefined.
	uint32_t operator()(uint32_t left, uint32_t right) const { return left << (right & 31); }
};
struct ShiftRightArithmetic
{
	uint32_t operator()(uint32_t left, uint32_t right) const { return uint32_t(int32_t(left) >> (right & 31)); }
};
struct ShiftRightLogical
{
	uint32_t operator()(uint32_t left, uint32_t right) const { return left >> (right & 31); }
};

} // namespace

// Members are initialized in declaration order, so sp and fp can use the clamped sizes. With sizes
// 1024 and 256, sp starts at 252 and fp at 1024, and the first push lands at 248. A stackSize of 0
// gives sp = -4, which both PushWord and Require refuse.
VirtualMachine::VirtualMachine(int memorySize, int stackSize, int codeSize)
    : memory(std::size_t(std::max(memorySize, 0)), 0), memorySize(std::max(memorySize, 0)),
      stackSize(std::clamp(stackSize, 0, std::max(memorySize, 0))), codeSize(std::max(codeSize, 0)),
      sp(this->stackSize - 4), fp(this->memorySize), pc(0)
{
}

// [SECTION] Stacks and memory

void VirtualMachine::CheckAddress(int64_t address) const
{
	// The limit leaves room for a whole word: with 1024 bytes the last valid address is 1020.
	// Alignment is not required.
	if (address < 0 || address > int64_t(memorySize) - 4)
		throw AccessViolationException(int(address));
}

uint32_t VirtualMachine::ReadWord(int address) const
{
	CheckAddress(address);
	uint32_t value;
	std::memcpy(&value, memory.data() + address, 4);
	return value;
}

void VirtualMachine::WriteWord(int address, uint32_t value)
{
	CheckAddress(address);
	std::memcpy(memory.data() + address, &value, 4);
}

void VirtualMachine::PushWord(uint32_t value)
{
	if (sp - 4 < 0)
		throw RuntimeException("VirtualMachine Stack overflow");
	sp -= 4;
	std::memcpy(memory.data() + sp, &value, 4);
}

uint32_t VirtualMachine::PopWord()
{
	Require(1);
	uint32_t value = Peek(0);
	sp += 4;
	// The registers shift on each pop, so after PopPair r0 holds the left word and r1 the right.
	r1 = r0;
	r0 = value;
	return value;
}

int VirtualMachine::TopAddress() const
{
	Require(1);
	return sp;
}

void VirtualMachine::Require(int words) const
{
	// The slot at stackSize - 4 stays unused, hence the >=. With stackSize 256 and one word
	// pushed, sp is 248: one word passes at 252, two fail at 256.
	if (sp < 0 || int64_t(sp) + 4 * words >= stackSize)
		throw StackUnderflowException();
}

uint32_t VirtualMachine::Peek(int depth) const
{
	uint32_t value;
	std::memcpy(&value, memory.data() + sp + 4 * depth, 4);
	return value;
}

void VirtualMachine::PopPair(uint32_t& left, uint32_t& right)
{
	Require(2);
	right = PopWord();
	left = PopWord();
}

void VirtualMachine::PushFrameWord(uint32_t value)
{
	if (int64_t(fp) - 4 < stackSize || fp > memorySize)
		throw RuntimeException("VirtualMachine Stack overflow");
	fp -= 4;
	std::memcpy(memory.data() + fp, &value, 4);
}

void VirtualMachine::JumpTo(int64_t target)
{
	if (target < 0 || target >= codeSize)
		throw RuntimeException("VirtualMachine Program counter " + std::to_string(target) + " outside the code");
	pc = int(target);
}

// [SECTION] Frames, calls and jumps

int VirtualMachine::InvalidOpcode(int)
{
	throw RuntimeException();
}

int VirtualMachine::Enter(int size)
{
	// The 8 bytes taken off are the return address and the 0 word, so a size of 16 gives two
	// locals and a frame of four words. A size below 8 still makes those two words.
	const int locals = size >= 8 ? (size - 8) / 4 : 0;
	// Checked first, so that a frame that does not fit leaves both stacks as they were.
	TopAddress();
	if (int64_t(fp) - 4 * (int64_t(locals) + 2) < stackSize || fp > memorySize)
		throw RuntimeException("VirtualMachine Stack overflow");
	for (int n = 0; n < locals; n++)
		PushFrameWord(0);
	// The order fixes the layout: fp moves down, so the return address ends at fp + 4, where Leave
	// reads it, and the 0 word at fp.
	PushFrameWord(PopWord());
	PushFrameWord(0);
	return 0;
}

int VirtualMachine::Leave(int size)
{
	if (size < 8 || fp < stackSize || int64_t(fp) + size > memorySize)
		throw StackUnderflowException();
	uint32_t returnAddress;
	std::memcpy(&returnAddress, memory.data() + fp + 4, 4);
	// The jump comes before the frame is dropped, so a bad return address throws with fp
	// unchanged.
	JumpTo(int32_t(returnAddress));
	fp += size;
	return 0;
}

int VirtualMachine::Call(int)
{
	int top = TopAddress();
	uint32_t target;
	std::memcpy(&target, memory.data() + top, 4);
	// The return address is pc as it stands on entry, saved before JumpTo replaces it. JumpTo also
	// runs before the stack slot is rewritten, so a bad target leaves the slot as it was.
	const int returnAddress = pc;
	JumpTo(int32_t(target));
	std::memcpy(memory.data() + top, &returnAddress, 4);
	return 0;
}

int VirtualMachine::PushZero(int)
{
	PushWord(0);
	return 0;
}

int VirtualMachine::Discard(int)
{
	PopWord();
	return 0;
}

int VirtualMachine::Constant(int value)
{
	PushWord(uint32_t(value));
	return 0;
}

int VirtualMachine::Local(int offset)
{
	PushWord(uint32_t(int64_t(fp) + offset));
	return 0;
}

int VirtualMachine::Jump(int)
{
	Require(1);
	JumpTo(int32_t(Peek(0)));
	PopWord();
	return 0;
}

// Word picks the reading of the same bits: 0xFFFFFFFF is less than 1 as int32_t but not as
// uint32_t. With a NaN on either side, only the not-equal comparison is taken.
template <typename Word, typename Compare> int VirtualMachine::Branch(int target)
{
	Require(2);
	const uint32_t right = Peek(0), left = Peek(1);
	bool taken;
	if constexpr (std::is_same_v<Word, float>)
		taken = Compare()(AsFloat(left), AsFloat(right));
	else
		taken = Compare()(Word(left), Word(right));
	// Jumping before popping keeps both operands in place when the target is outside the code.
	if (taken)
		JumpTo(target);
	uint32_t popLeft, popRight;
	PopPair(popLeft, popRight);
	condition = taken ? 1 : 0;
	return 0;
}

// [SECTION] Memory access

// The loaded bits replace the low bits of the address word on the stack.
template <int Bits> int VirtualMachine::Load(int)
{
	const int top = TopAddress();
	uint32_t address;
	std::memcpy(&address, memory.data() + top, 4);
	// A whole word is read at every width, so even a byte load needs four bytes inside the memory.
	// With the byte 0x7F at address 0x104, Load<8> leaves 0x17F, which SignExtend<8> turns into
	// 0x7F.
	uint32_t loaded = ReadWord(int32_t(address));
	constexpr uint32_t mask = Bits == 32 ? 0xFFFFFFFFu : (1u << Bits) - 1;
	uint32_t result = (address & ~mask) | (loaded & mask);
	std::memcpy(memory.data() + top, &result, 4);
	return 0;
}

template <int Bits> int VirtualMachine::Store(int)
{
	Require(2);
	// The address lies below the value, and a full word must fit there even for a byte store. The
	// low byte is written first: 0x1234 stored in 16 bits gives 0x34, then 0x12.
	CheckAddress(int32_t(Peek(1)));
	uint32_t address, value;
	PopPair(address, value);
	for (int n = 0; n < Bits / 8; n++)
		memory[address + n] = static_cast<unsigned char>(value >> (8 * n));
	return 0;
}

int VirtualMachine::StoreArgument(int slot)
{
	const int64_t address = int64_t(fp) + (slot & 0xFF);
	CheckAddress(address);
	uint32_t value = PopWord();
	std::memcpy(memory.data() + address, &value, 4);
	return 0;
}

int VirtualMachine::BlockCopy(int length)
{
	Require(2);
	auto inside = [this, length](int64_t start) { return start >= 0 && length >= 0 && start + length <= memorySize; };
	if (!inside(int32_t(Peek(0))) || !inside(int32_t(Peek(1))))
		throw AccessViolationException();
	uint32_t destination, source;
	PopPair(destination, source);
	// The source was on top with the destination under it. Unlike memcpy, memmove allows the two
	// ranges to overlap.
	std::memmove(memory.data() + int32_t(destination), memory.data() + int32_t(source), std::size_t(length));
	return -1;
}

// [SECTION] Arithmetic

template <int Bits> int VirtualMachine::SignExtend(int)
{
	const int top = TopAddress();
	uint32_t word;
	std::memcpy(&word, memory.data() + top, 4);
	int32_t extended = Bits == 8 ? int32_t(int8_t(word & 0xFF)) : int32_t(int16_t(word & 0xFFFF));
	std::memcpy(memory.data() + top, &extended, 4);
	return 0;
}

int VirtualMachine::NegateInteger(int)
{
	// Unsigned subtraction wraps, so 0x80000000 negates to itself without signed overflow.
	PushWord(0u - PopWord());
	return 0;
}

template <typename Operation> int VirtualMachine::Binary(int)
{
	uint32_t left, right;
	PopPair(left, right);
	PushWord(uint32_t(Operation()(left, right)));
	return 0;
}

template <bool Signed, bool Remainder> int VirtualMachine::Divide(int)
{
	Require(2);
	// Tested while both operands are still on the stack. The signed form truncates toward zero: -7
	// by 2 gives -3, remainder -1.
	if (Peek(0) == 0)
		throw RuntimeException("VirtualMachine Division by zero");
	uint32_t left, right;
	PopPair(left, right);
	uint32_t result;
	if constexpr (Signed)
	{
		// INT_MIN / -1 wraps to INT_MIN, with remainder 0.
		int32_t l = int32_t(left), r = int32_t(right);
		if (r == -1)
			result = Remainder ? 0 : 0u - left;
		else
			result = uint32_t(Remainder ? l % r : l / r);
	}
	else
		result = Remainder ? left % right : left / right;
	PushWord(result);
	return 0;
}

int VirtualMachine::Complement(int)
{
	PushWord(~PopWord());
	return 0;
}

int VirtualMachine::NegateFloat(int)
{
	PushWord(PopWord() ^ 0x80000000u);
	return 0;
}

template <typename Operation> int VirtualMachine::BinaryFloat(int)
{
	uint32_t left, right;
	PopPair(left, right);
	PushWord(AsWord(Operation()(AsFloat(left), AsFloat(right))));
	return 0;
}

int VirtualMachine::IntegerToFloat(int)
{
	PushWord(AsWord(float(int32_t(PopWord()))));
	return 0;
}

// Truncation toward zero, saturated at the int range, NaN giving 0.
int VirtualMachine::FloatToInteger(int)
{
	PushWord(uint32_t(TruncateToInt(AsFloat(PopWord()))));
	return 0;
}

// [SECTION] The table

using M = VirtualMachine;

// The position is the opcode, so inserting an entry renumbers those after it. Naming the templates
// here also instantiates them, so their bodies can stay in this file.
const VirtualMachine::Handler VirtualMachine::Handlers[HANDLER_COUNT] = {
    &M::InvalidOpcode, // 0
    &M::InvalidOpcode,
    &M::InvalidOpcode,
    &M::Enter, // 3
    &M::Leave,
    &M::Call,
    &M::PushZero,
    &M::Discard,
    &M::Constant,
    &M::Local,
    &M::Jump, // 10
    &M::Branch<int32_t, std::equal_to<>>,
    &M::Branch<int32_t, std::not_equal_to<>>,
    &M::Branch<int32_t, std::less<>>,
    &M::Branch<int32_t, std::less_equal<>>,
    &M::Branch<int32_t, std::greater<>>,
    &M::Branch<int32_t, std::greater_equal<>>,
    &M::Branch<uint32_t, std::less<>>, // 17
    &M::Branch<uint32_t, std::less_equal<>>,
    &M::Branch<uint32_t, std::greater<>>,
    &M::Branch<uint32_t, std::greater_equal<>>,
    &M::Branch<float, std::equal_to<>>, // 21
    &M::Branch<float, std::not_equal_to<>>,
    &M::Branch<float, std::less<>>,
    &M::Branch<float, std::less_equal<>>,
    &M::Branch<float, std::greater<>>,
    &M::Branch<float, std::greater_equal<>>,
    &M::Load<8>, // 27
    &M::Load<16>,
    &M::Load<32>,
    &M::Store<8>, // 30
    &M::Store<16>,
    &M::Store<32>,
    &M::StoreArgument,
    &M::BlockCopy,
    &M::SignExtend<8>, // 35
    &M::SignExtend<16>,
    &M::NegateInteger,
    &M::Binary<std::plus<uint32_t>>, // 38
    &M::Binary<std::minus<uint32_t>>,
    &M::Divide<true, false>, // 40
    &M::Divide<false, false>,
    &M::Divide<true, true>,
    &M::Divide<false, true>,
    &M::Binary<std::multiplies<uint32_t>>, // 44: the low 32 bits are the same signed or not
    &M::Binary<std::multiplies<uint32_t>>,
    &M::Binary<std::bit_and<uint32_t>>, // 46
    &M::Binary<std::bit_or<uint32_t>>,
    &M::Binary<std::bit_xor<uint32_t>>,
    &M::Complement,
    &M::Binary<ShiftLeft>, // 50
    &M::Binary<ShiftRightArithmetic>,
    &M::Binary<ShiftRightLogical>,
    &M::NegateFloat,
    &M::BinaryFloat<std::plus<float>>, // 54
    &M::BinaryFloat<std::minus<float>>,
    &M::BinaryFloat<std::divides<float>>,
    &M::BinaryFloat<std::multiplies<float>>,
    &M::IntegerToFloat, // 58
    &M::FloatToInteger,
};

} // namespace vm
