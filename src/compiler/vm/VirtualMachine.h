#pragma once
// The vm instruction set: a richer stack machine of 60 instructions (frames, calls, 8-, 16- and
// 32-bit memory access, signed, unsigned and float arithmetic and comparisons), held as a table
// of handlers over the machine state below. Nothing loads code for it yet; the particle
// programs run on qim::VirtualMachine.
//
// State: one buffer of memorySize bytes, the data memory. Its lowest stackSize bytes are the
// operand stack, which grows downward from SP = stackSize - 4 (empty) in 4-byte words: a push
// lowers SP by 4 and stores, a pop reads at SP and raises it by 4, and needs SP + 4 below
// stackSize. The frame stack grows downward through the memory above the operand stack from
// FP = memorySize; a frame of n bytes made by `enter n` holds, from FP up, a 0 word, the return
// address and (n - 8) / 4 zero words of locals, which `local` addresses as FP + offset. Every
// access is checked: a push past either stack, a PC outside the code, a division by zero or a
// memory access outside the buffer throws a RuntimeException and changes nothing.

#include <cstdint>
#include <vector>

namespace vm
{

class VirtualMachine
{
public:
	using Handler = int (VirtualMachine::*)(int operand);
	static constexpr int HANDLER_COUNT = 60;
	// Indexed by opcode; each handler returns 0, the block copy -1.
	static const Handler Handlers[HANDLER_COUNT];

	// stackSize is clamped to 0..memorySize; the code has codeSize instructions.
	VirtualMachine(int memorySize, int stackSize, int codeSize);

	std::vector<unsigned char> memory;
	int memorySize;
	int stackSize;
	int codeSize;
	int sp;
	int fp;
	int pc;
	unsigned condition = 0; // bit 0: whether the last comparison's branch was taken
	uint32_t r0 = 0;        // the last word popped
	uint32_t r1 = 0;        // the one popped before it

	// The little-endian word at an address inside the memory (checked).
	uint32_t ReadWord(int address) const;
	void WriteWord(int address, uint32_t value);

	int InvalidOpcode(int operand);

private:
	void PushWord(uint32_t value);
	uint32_t PopWord();
	// The top of the operand stack, which must hold a value.
	int TopAddress() const;
	// Underflow unless the operand stack holds that many words.
	void Require(int words) const;
	// The word that many places below the top, after Require.
	uint32_t Peek(int depth) const;
	// R, then L; both checked before either is taken.
	void PopPair(uint32_t& left, uint32_t& right);
	void PushFrameWord(uint32_t value);
	void CheckAddress(int64_t address) const;
	void JumpTo(int64_t target);

	int Enter(int size);
	int Leave(int size);
	int Call(int);
	int PushZero(int);
	int Discard(int);
	int Constant(int value);
	int Local(int offset);
	int Jump(int);
	template <typename Word, typename Compare> int Branch(int target);
	template <int Bits> int Load(int);
	template <int Bits> int Store(int);
	int StoreArgument(int slot);
	int BlockCopy(int length);
	template <int Bits> int SignExtend(int);
	int NegateInteger(int);
	template <typename Operation> int Binary(int);
	template <bool Signed, bool Remainder> int Divide(int);
	int Complement(int);
	int NegateFloat(int);
	template <typename Operation> int BinaryFloat(int);
	int IntegerToFloat(int);
	int FloatToInteger(int);
};

} // namespace vm
