#pragma once
// The instructions of a QVM1 image: one opcode byte each, followed by a 32-bit little-endian
// operand for the opcodes that carry one.

namespace qim
{

enum class Opcode : unsigned char
{
	Load = 0,      // push the local at LB - operand
	Store = 1,     // pop into the local at LB - operand
	Constant = 2,  // push the operand
	Increment = 3, // add the operand to the top value
	Discard = 4,
	Duplicate = 5,
	Add = 6,
	Subtract = 7,
	Multiply = 8,
	Divide = 9,
	Modulo = 10, // never emitted by the compiler
	Negate = 11,
	Create = 12,
	Transform = 13,
	GetPart = 14,
	GetPosition = 15,
	Kill = 16,
	LoadProperty = 17, // operand: byte offset of the field in the particle record
	StoreProperty = 18,
	JumpEqual = 19, // jump operands are instruction indexes
	JumpNotEqual = 20,
	JumpGreater = 21,
	JumpGreaterEqual = 22,
	JumpLess = 23,
	JumpLessEqual = 24,
	Jump = 25,
	Return = 26, // operand: the frame size
	Enter = 27,
};

constexpr bool HasOperand(int opcode)
{
	return (opcode >= 0 && opcode <= 3) || (opcode >= 17 && opcode <= 27);
}

constexpr bool IsJump(int opcode)
{
	return opcode >= int(Opcode::JumpEqual) && opcode <= int(Opcode::Jump);
}

} // namespace qim
