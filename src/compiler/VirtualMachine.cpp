// The particle-program machine's run loop and its particle update. Values are 32-bit integers
// that wrap; a division by zero, a stack access past either end of the operand stack, a
// particle index outside the array, a type outside 0..255 stored into a particle and a run past
// the instruction budget are faults that end the run.

#include "compiler/VirtualMachine.h"

#include "common/MathUtil.h"
#include "compiler/MachineException.h"
#include "simulation/Simulation.h"

#include <cstring>
#include <iostream>
#include <string>

namespace qim
{

namespace
{

int LoadWord(const unsigned char* at)
{
	int value;
	std::memcpy(&value, at, 4);
	return value;
}

void StoreWord(unsigned char* at, int value)
{
	std::memcpy(at, &value, 4);
}

int Wrap(int64_t value)
{
	return int(uint32_t(uint64_t(value)));
}

const char* Mnemonic(int opcode)
{
	static const char* const names[] = {"load",    "store",  "const", "inc",      "discard",   "duplicate", "add",
	                                    "sub",     "mul",    "div",   "mod",      "neg",       "create",    "transform",
	                                    "getpart", "getpos", "kill",  "loadprop", "storeprop", "jumpe",     "jumpne",
	                                    "jumpg",   "jumpge", "jumpl", "jumple",   "jump",      "return",    "enter"};
	return opcode >= 0 && opcode <= int(Opcode::Enter) ? names[opcode] : "no-op";
}

bool IsParticleIndex(int i)
{
	return i >= 0 && i < PARTICLE_CAPACITY;
}

// A fault inside the run loop, turned into a RuntimeException once the loop's state is written
// back. Raising it takes no reference to that state, which therefore stays in registers.
struct Fault
{
	const char* reason;
	std::string detail;
};

[[noreturn]] void Raise(const char* reason, std::string detail = "")
{
	throw Fault{reason, std::move(detail)};
}

} // namespace

VirtualMachine::VirtualMachine(Simulation* sim) : VirtualMachine(sim, std::cout) {}

VirtualMachine::VirtualMachine(Simulation* sim, std::ostream& log) : sim(sim), stack(STACK_SIZE, 0), log(log) {}

int VirtualMachine::Local(int offset) const
{
	if (offset < 0 || offset > MAX_LOCAL_OFFSET)
		return 0;
	return LoadWord(stack.data() + lb - offset);
}

void VirtualMachine::StoreArgument(int value)
{
	ap -= 4;
	StoreWord(stack.data() + ap, value);
}

void VirtualMachine::UpdateParticle(int i, int x, int y)
{
	// A program may leave values on the operand stack, and its frame sizes move AP: each update
	// starts from the same state, with the arguments in locals 0, 4 and 8.
	sp = STACK_TOP;
	ap = ARGUMENT_BASE;
	StoreArgument(i);
	StoreArgument(x);
	StoreArgument(y);
	Call(0);
}

int VirtualMachine::Call(int entry)
{
	if (entry < 0)
	{
		faultCount++;
		throw RuntimeException("Particle program entry " + std::to_string(entry) + " lies outside the code");
	}
	pc = entry;
	return Run();
}

int VirtualMachine::Run()
{
	const Instruction* const code = instructions.data();
	const int count = instructionCount;
	unsigned char* const memory = stack.data();
	Particle* const particles = sim ? sim->particles : nullptr;
	uint64_t remaining = instructionBudget;
	int stackPointer = sp;
	int counter = pc;

	auto requireValue = [&]
	{
		if (stackPointer + 4 > STACK_TOP) [[unlikely]]
			Raise("the operand stack is empty");
	};
	auto pop = [&]
	{
		requireValue();
		int value = LoadWord(memory + stackPointer);
		stackPointer += 4;
		return value;
	};
	auto push = [&](int value)
	{
		if (stackPointer - 4 < ARGUMENT_BASE) [[unlikely]]
			Raise("the operand stack is full");
		stackPointer -= 4;
		StoreWord(memory + stackPointer, value);
	};
	auto top = [&] { return memory + stackPointer; };
	auto record = [&](int i)
	{
		if (!particles || !IsParticleIndex(i)) [[unlikely]]
			Raise("particle index ", std::to_string(i) + " lies outside the particle array");
		return reinterpret_cast<unsigned char*>(&particles[i]);
	};
	auto live = [&](int i) { return particles && IsParticleIndex(i) && particles[i].type != 0; };

	try
	{
		while (counter < count)
		{
			if (remaining == 0) [[unlikely]]
				Raise("the run took more than ", std::to_string(instructionBudget) + " instructions");
			remaining--;
			const Instruction instruction = code[counter];
			const int operand = instruction.operand;
			switch (instruction.opcode)
			{
			case int(Opcode::Load): // the loader keeps local offsets inside the buffer
				push(LoadWord(memory + lb - operand));
				break;
			case int(Opcode::Store):
				StoreWord(memory + lb - operand, pop());
				break;
			case int(Opcode::Constant):
				push(operand);
				break;
			case int(Opcode::Increment):
				requireValue();
				StoreWord(top(), Wrap(int64_t(LoadWord(top())) + operand));
				break;
			case int(Opcode::Discard):
				pop();
				break;
			case int(Opcode::Duplicate):
				requireValue();
				push(LoadWord(top()));
				break;
			case int(Opcode::Add):
			{
				int right = pop(), left = pop();
				push(Wrap(int64_t(left) + right));
				break;
			}
			case int(Opcode::Subtract):
			{
				int right = pop(), left = pop();
				push(Wrap(int64_t(left) - right));
				break;
			}
			case int(Opcode::Multiply):
			{
				int right = pop(), left = pop();
				push(Wrap(int64_t(left) * right));
				break;
			}
			case int(Opcode::Divide):
			case int(Opcode::Modulo):
			{
				int right = pop(), left = pop();
				if (right == 0) [[unlikely]]
					Raise("division by zero");
				// INT_MIN / -1 wraps to INT_MIN, with remainder 0.
				if (instruction.opcode == int(Opcode::Divide))
					push(right == -1 ? Wrap(-int64_t(left)) : left / right);
				else
					push(right == -1 ? 0 : left % right);
				break;
			}
			case int(Opcode::Negate):
				requireValue();
				StoreWord(top(), Wrap(-int64_t(LoadWord(top()))));
				break;
			case int(Opcode::Create):
			{
				int type = pop(), y = pop(), x = pop(), index = pop();
				// A slot, or one of the placement modes down to CREATE_ANYWHERE.
				bool valid = sim && index >= CREATE_ANYWHERE && index < PARTICLE_CAPACITY;
				push(valid ? sim->CreateParticle(index, x, y, type) : -1);
				break;
			}
			case int(Opcode::Transform):
				pop();
				requireValue();
				StoreWord(top(), -1);
				break;
			case int(Opcode::GetPart):
			{
				int y = pop(), x = pop();
				int entry = sim && x >= 0 && x < XRES && y >= 0 && y < YRES ? sim->particleMap[y][x] : 0;
				push(entry ? entry >> 8 : -1);
				break;
			}
			case int(Opcode::GetPosition):
			{
				int i = pop();
				push(live(i) ? TruncateToInt(particles[i].x) : -1);
				push(live(i) ? TruncateToInt(particles[i].y) : -1);
				break;
			}
			case int(Opcode::Kill):
			{
				// -1 of an empty cell, or any other index of no live particle, changes nothing.
				int i = pop();
				if (live(i))
					sim->KillParticle(i);
				push(0);
				break;
			}
			case int(Opcode::LoadProperty):
				push(LoadWord(record(pop()) + operand));
				break;
			case int(Opcode::StoreProperty):
			{
				unsigned char* fields = record(pop());
				int value = pop();
				if (operand < 4)
				{
					// The word overlaps the type, which must stay an element number.
					unsigned char head[8];
					std::memcpy(head, fields, 8);
					StoreWord(head + operand, value);
					int type = LoadWord(head);
					if (type < 0 || type >= PT_NUM) [[unlikely]]
						Raise("particle type ",
						      std::to_string(type) + " lies outside 0.." + std::to_string(PT_NUM - 1));
				}
				StoreWord(fields + operand, value);
				break;
			}
			case int(Opcode::JumpEqual):
			case int(Opcode::JumpNotEqual):
			case int(Opcode::JumpGreater):
			case int(Opcode::JumpGreaterEqual):
			case int(Opcode::JumpLess):
			case int(Opcode::JumpLessEqual):
			{
				int right = pop(), left = pop();
				bool taken;
				switch (instruction.opcode)
				{
				case int(Opcode::JumpEqual):
					taken = left == right;
					break;
				case int(Opcode::JumpNotEqual):
					taken = left != right;
					break;
				case int(Opcode::JumpGreater):
					taken = left > right;
					break;
				case int(Opcode::JumpGreaterEqual):
					taken = left >= right;
					break;
				case int(Opcode::JumpLess):
					taken = left < right;
					break;
				default:
					taken = left <= right;
					break;
				}
				if (taken)
				{
					counter = operand; // a target at or past the end ends the run
					continue;
				}
				break;
			}
			case int(Opcode::Jump):
				counter = operand;
				continue;
			case int(Opcode::Return):
				ap = Wrap(int64_t(ap) + operand);
				break;
			case int(Opcode::Enter):
				ap = Wrap(int64_t(ap) - operand);
				break;
			default:
				break; // no such instruction: nothing happens
			}
			counter++;
		}
	}
	catch (const Fault& fault)
	{
		sp = stackPointer;
		pc = counter;
		instructionsExecuted += instructionBudget - remaining;
		faultCount++;
		throw RuntimeException("Particle program stopped at instruction " + std::to_string(counter) + " (" +
		                       Mnemonic(code[counter].opcode) + "): " + fault.reason + fault.detail);
	}
	sp = stackPointer;
	pc = counter;
	instructionsExecuted += instructionBudget - remaining;
	return counter;
}

} // namespace qim
