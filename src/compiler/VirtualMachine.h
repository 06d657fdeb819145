#pragma once
// The machine that runs a particle program (a QVM1 image, see Generator.h) as an element's
// update function. LoadProgram checks the image, fills in its element numbers and property
// offsets from the Simulation's tables and decodes it; UpdateParticle then runs entry 0 for one
// particle. Every stack, local and particle access is checked: a fault ends the run with a
// RuntimeException, and nothing outside the stack buffer or the particle array is touched.
//
// The stack is one buffer of 1024 bytes holding 32-bit little-endian words. The operand stack
// grows downward from SP = 1023 (a push lowers SP by 4 and stores at SP) and may not reach below
// 768; the local with offset n is the word at LB - n = 764 - n; arguments are placed by lowering
// AP (768 at rest) by 4 and storing at AP, so the first three are the locals 0, 4 and 8.

#include "compiler/Opcode.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

class Simulation;

namespace qim
{

struct Instruction
{
	int opcode;
	int operand;
};

class VirtualMachine
{
public:
	static constexpr int STACK_SIZE = 1024;
	static constexpr int STACK_TOP = STACK_SIZE - 1;     // SP of an empty operand stack
	static constexpr int LOCAL_BASE = STACK_SIZE - 260;  // LB
	static constexpr int ARGUMENT_BASE = LOCAL_BASE + 4; // AP at rest, and the operand stack's floor
	static constexpr int MAX_LOCAL_OFFSET = LOCAL_BASE;  // the local at LB - n starts inside the buffer
	static constexpr int MAX_PROPERTY_OFFSET = 52;       // the last word of the 56-byte particle record
	// Compiled programs loop only over neighbour cells, so only a broken image runs this long.
	static constexpr std::uint64_t DEFAULT_INSTRUCTION_BUDGET = std::uint64_t(1) << 24;

	// No program yet. The Simulation is not owned. The loader's lines go to standard output,
	// or to log.
	explicit VirtualMachine(Simulation* sim);
	VirtualMachine(Simulation* sim, std::ostream& log);

	// Checks, patches and decodes the image; throws InvalidProgramException or
	// UnresolvedValueException, and leaves no program behind when it does.
	void LoadProgram(std::vector<unsigned char> image);
	// PC = entry, then Run; the final PC. A negative entry is a fault.
	int Call(int entry);
	// Executes from PC while PC is below the instruction count; the final PC. The stack and AP
	// stay as the program left them.
	int Run();
	// One element update for particle i at (x, y): the operand stack emptied, AP back at 768,
	// i, x and y stored as the first three locals, then Call(0). Throws RuntimeException when
	// the program faults.
	void UpdateParticle(int i, int x, int y);

	// Runs that ended in a fault; the caller reports the first (a program that faults tends to
	// fault for every particle of every frame).
	int FaultCount() const { return faultCount; }
	void SetInstructionBudget(std::uint64_t budget) { instructionBudget = budget; }
	// Over all runs, for measurements.
	std::uint64_t InstructionsExecuted() const { return instructionsExecuted; }

	const std::vector<Instruction>& Instructions() const { return instructions; }
	int InstructionCount() const { return instructionCount; }
	int StackPointer() const { return sp; }
	int ArgumentPointer() const { return ap; }
	int ProgramCounter() const { return pc; }
	// The word at LB - offset, 0 for an offset outside 0..764.
	int Local(int offset) const;

private:
	Simulation* sim;
	std::vector<Instruction> instructions;
	int instructionCount = 0;
	std::vector<unsigned char> stack;
	int sp = STACK_TOP;
	int lb = LOCAL_BASE;
	int ap = ARGUMENT_BASE;
	int pc = 0;
	std::ostream& log;
	std::uint64_t instructionBudget = DEFAULT_INSTRUCTION_BUDGET;
	std::uint64_t instructionsExecuted = 0;
	int faultCount = 0;

	void StoreArgument(int value);
};

} // namespace qim
