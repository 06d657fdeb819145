// The particle-program machine: its instructions on hand-assembled code, its faults, and
// compiled programs run as element updates.

#include "compiler/ProgramTools.h"

#include "compiler/MachineException.h"
#include "compiler/VirtualMachine.h"
#include "simulation/SimulationFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>

using program_test::ImageBuilder;
using qim::Opcode;

namespace
{

// Gives each test a fresh simulation with its own machine. The machine pointer is only a shorthand
// for what owned holds. The log is declared before owned, so the stream is destroyed after the
// machine that was given it.
class Machine : public SimulationTest
{
protected:
	std::ostringstream log;
	std::unique_ptr<qim::VirtualMachine> owned;
	qim::VirtualMachine* machine = nullptr;

	void SetUp() override
	{
		// The base goes first, since the machine is built on its sim.
		SimulationTest::SetUp();
		owned = std::make_unique<qim::VirtualMachine>(sim, log);
		machine = owned.get();
	}

	// Runs the code from entry 0 and gives local 0.
	int Result(const ImageBuilder& code)
	{
		// Local takes a byte offset, as the operand of Store does, so code under test leaves its
		// answer with Store 0. A second word would be at offset 4.
		machine->LoadProgram(code.Build());
		machine->Call(0);
		return machine->Local(0);
	}

	// The message of the fault that running the code from entry 0 ends with, or "".
	std::string Fault(const ImageBuilder& code)
	{
		// The machine is left as the run ended, so a test can read the stack pointer, program
		// counter and fault count afterwards. An exception of another type is not caught and fails
		// the test.
		machine->LoadProgram(code.Build());
		try
		{
			machine->Call(0);
		}
		catch (const qim::RuntimeException& exception)
		{
			return exception.what();
		}
		return "";
	}

	void Load(const std::string& source) { machine->LoadProgram(program_test::Compile(source)); }
};

// [SECTION] Arithmetic and jumps

struct ArithmeticCase
{
	Opcode opcode;
	int left, right, result;
};

// Results keep the low 32 bits: 0x10000 * 0x10000 is 2^32, which leaves 0. Division truncates
// toward zero, so -7 / 2 is -3, and the remainder takes the sign of the left value: -7 % 2 is -1.
// INT_MIN / -1 would be 2147483648, which does not fit, and has to come out as INT_MIN instead of
// trapping on the host.
TEST_F(Machine, ArithmeticWrapsIn32Bits)
{
	const ArithmeticCase cases[] = {
	    {Opcode::Add, INT_MAX, 1, INT_MIN},
	    {Opcode::Subtract, INT_MIN, 1, INT_MAX},
	    {Opcode::Subtract, 3, 10, -7},
	    {Opcode::Multiply, 0x10000, 0x10000, 0},
	    {Opcode::Multiply, -3, 7, -21},
	    {Opcode::Divide, -7, 2, -3},
	    {Opcode::Divide, INT_MIN, -1, INT_MIN},
	    {Opcode::Modulo, -7, 2, -1},
	    {Opcode::Modulo, 7, -2, 1},
	    {Opcode::Modulo, INT_MIN, -1, 0},
	};
	for (const ArithmeticCase& c : cases)
	{
		ImageBuilder code;
		// The left value is pushed first, so the right one is on top when the instruction runs.
		// Subtraction, division and modulo depend on this order.
		code.Op(Opcode::Constant, c.left).Op(Opcode::Constant, c.right).Op(c.opcode).Op(Opcode::Store, 0);
		EXPECT_EQ(Result(code), c.result) << int(c.opcode) << " of " << c.left << " and " << c.right;
	}
	EXPECT_EQ(Result(ImageBuilder().Op(Opcode::Constant, INT_MIN).Op(Opcode::Negate).Op(Opcode::Store, 0)), INT_MIN);
	// The operand of Increment is the amount added: INT_MAX + 1 wraps to INT_MIN, and one more
	// gives INT_MIN + 1.
	EXPECT_EQ(Result(ImageBuilder().Op(Opcode::Constant, INT_MAX).Op(Opcode::Increment, 2).Op(Opcode::Store, 0)),
	          INT_MIN + 1);
}

TEST_F(Machine, DivisionByZeroIsAFault)
{
	for (Opcode opcode : {Opcode::Divide, Opcode::Modulo})
	{
		ImageBuilder code;
		code.Op(Opcode::Constant, 5).Op(Opcode::Constant, 0).Op(opcode).Op(Opcode::Store, 0);
		EXPECT_NE(Fault(code).find("division by zero"), std::string::npos);
	}
	// One fault from each opcode: the count runs on across LoadProgram.
	EXPECT_EQ(machine->FaultCount(), 2);
}

struct JumpCase
{
	Opcode opcode;
	int left, right;
	bool taken;
};

// The pairs with -1 tell signed from unsigned: 0 > -1 holds, but would fail if -1 were read as
// 0xFFFFFFFF. Equal pairs separate the strict comparisons from the others.
TEST_F(Machine, ConditionalJumpsCompareSigned)
{
	const JumpCase cases[] = {
	    {Opcode::JumpEqual, 4, 4, true},        {Opcode::JumpEqual, 4, 5, false},
	    {Opcode::JumpNotEqual, 4, 5, true},     {Opcode::JumpNotEqual, 5, 5, false},
	    {Opcode::JumpGreater, 0, -1, true},     {Opcode::JumpGreater, 3, 3, false},
	    {Opcode::JumpGreaterEqual, 3, 3, true}, {Opcode::JumpGreaterEqual, -1, 0, false},
	    {Opcode::JumpLess, -1, 0, true},        {Opcode::JumpLess, 0, 0, false},
	    {Opcode::JumpLessEqual, 0, 0, true},    {Opcode::JumpLessEqual, 1, 0, false},
	};
	for (const JumpCase& c : cases)
	{
		// 0 const L, 1 const R, 2 jump to 5, 3 const 0, 4 jump to 6, 5 const 1, 6 store.
		ImageBuilder code;
		// Jump operands are instruction indexes, not byte offsets. For 4 == 4 the jump goes to 5
		// and pushes 1; for 4 == 5 it falls through to 3, pushes 0 and skips 5. Both paths meet at
		// the store with one value.
		code.Op(Opcode::Constant, c.left)
		    .Op(Opcode::Constant, c.right)
		    .Op(c.opcode, 5)
		    .Op(Opcode::Constant, 0)
		    .Op(Opcode::Jump, 6)
		    .Op(Opcode::Constant, 1)
		    .Op(Opcode::Store, 0);
		EXPECT_EQ(Result(code), c.taken ? 1 : 0) << int(c.opcode) << " of " << c.left << " and " << c.right;
		// The jump must take both of its values whether or not it is taken, or a word would stay
		// behind on one of the paths.
		EXPECT_EQ(machine->StackPointer(), qim::VirtualMachine::STACK_TOP);
	}
}

// A target past the last instruction is no fault. The run ends there and Call gives the program
// counter it reached, 1000. The Constant is jumped over, so nothing is on the stack.
TEST_F(Machine, AJumpPastTheEndEndsTheRun)
{
	machine->LoadProgram(ImageBuilder().Op(Opcode::Jump, 1000).Op(Opcode::Constant, 1).Build());
	EXPECT_EQ(machine->Call(0), 1000);
	EXPECT_EQ(machine->StackPointer(), qim::VirtualMachine::STACK_TOP);
}

TEST_F(Machine, UnknownOpcodesDoNothing)
{
	ImageBuilder code;
	// Each of the three bytes has to count as an instruction without an operand. If one of them
	// took operand bytes, the Constant after it would be misread and the result would not be 7.
	code.RawCode({200, 28, 255}).Op(Opcode::Constant, 7).Op(Opcode::Store, 0);
	EXPECT_EQ(Result(code), 7);
}

// [SECTION] Faults

TEST_F(Machine, EveryInstructionThatTakesValuesFaultsOnAnEmptyStack)
{
	// Walks the opcodes by number up to Enter, so an instruction placed before Enter is tested
	// without a new case here. One that needs no stack value must be added to the exceptions
	// below, and one that takes a single value to the list that discards the constant first.
	for (int opcode = 0; opcode <= int(Opcode::Enter); opcode++)
	{
		const Opcode op = Opcode(opcode);
		if (op == Opcode::Load || op == Opcode::Constant || op == Opcode::Jump || op == Opcode::Return ||
		    op == Opcode::Enter)
			continue;
		ImageBuilder code;
		code.Op(Opcode::Constant, 1); // one value, so that the two-value instructions fault too
		if (op == Opcode::Store || op == Opcode::Increment || op == Opcode::Discard || op == Opcode::Duplicate ||
		    op == Opcode::Negate || op == Opcode::GetPosition || op == Opcode::Kill || op == Opcode::LoadProperty)
			code.Op(Opcode::Discard);
		// The builder has to emit an operand exactly where the machine expects one, or the code
		// after it would be read out of step.
		if (qim::HasOperand(opcode))
			code.Op(op, 0);
		else
			code.Op(op);
		EXPECT_NE(Fault(code).find("the operand stack is empty"), std::string::npos) << "opcode " << opcode;
	}
}

// The 63 pushes are instructions 0 to 62 and move the stack pointer down by 63 * 4 = 252 bytes.
// The Duplicate is instruction 63 and needs a 64th word.
TEST_F(Machine, TheOperandStackHolds63Words)
{
	ImageBuilder code;
	for (int n = 0; n < 63; n++)
		code.Op(Opcode::Constant, n);
	EXPECT_EQ(Fault(code), "");
	EXPECT_EQ(machine->StackPointer(), qim::VirtualMachine::STACK_TOP - 63 * 4);
	code.Op(Opcode::Duplicate);
	// The 63 words of the run before are gone by now; had they stayed, the first push would have
	// faulted at instruction 0.
	EXPECT_EQ(Fault(code), "Particle program stopped at instruction 63 (duplicate): the operand stack is full");
	// The program counter stays on the instruction that faulted instead of moving past it.
	EXPECT_EQ(machine->ProgramCounter(), 63);
}

// The jump goes to itself, so only the budget can end the run. It faults when a 1001st instruction
// is due, and the count stays at the 1000 that ran.
TEST_F(Machine, ARunStopsAfterItsInstructionBudget)
{
	machine->SetInstructionBudget(1000);
	EXPECT_EQ(Fault(ImageBuilder().Op(Opcode::Jump, 0)),
	          "Particle program stopped at instruction 0 (jump): the run took more than 1000 instructions");
	EXPECT_EQ(machine->InstructionsExecuted(), 1000u);
}

// The fault here comes from the argument of Call, and is thrown and counted like one raised by an
// instruction.
TEST_F(Machine, ANegativeEntryIsAFault)
{
	machine->LoadProgram(ImageBuilder().Op(Opcode::Discard).Build());
	EXPECT_THROW(machine->Call(-1), qim::RuntimeException);
	EXPECT_EQ(machine->FaultCount(), 1);
}

// [SECTION] Particle instructions

TEST_F(Machine, GetPartReadsTheParticleMapInsideTheGridOnly)
{
	// The last column and row that the grid has; 612 and 384 are one past them. An empty cell such
	// as (10, 10) also gives -1, so a program cannot tell it from a cell outside.
	const int corner = Place(PT_DMND, 611, 383);
	struct
	{
		int x, y, result;
	} cases[] = {{611, 383, corner}, {612, 0, -1}, {-1, 5, -1}, {0, 384, -1}, {10, 10, -1}, {INT_MIN, INT_MAX, -1}};
	for (const auto& c : cases)
	{
		ImageBuilder code;
		code.Op(Opcode::Constant, c.x).Op(Opcode::Constant, c.y).Op(Opcode::GetPart).Op(Opcode::Store, 0);
		EXPECT_EQ(Result(code), c.result) << c.x << ", " << c.y;
	}
}

TEST_F(Machine, GetPosTruncatesOrGivesMinusOneTwice)
{
	const int live = Place(PT_DMND, 10, 20);
	// Fractions on both sides of one half: truncation gives 10 and 20, where rounding would turn
	// 10.7 into 11.
	sim->particles[live].x = 10.7f;
	sim->particles[live].y = 20.2f;
	const int freed = Place(PT_DMND, 30, 30);
	sim->KillParticle(freed);
	struct
	{
		int index, x, y;
	} cases[] = {{live, 10, 20}, {freed, -1, -1}, {PARTICLE_CAPACITY, -1, -1}, {-1, -1, -1}};
	for (const auto& c : cases)
	{
		ImageBuilder code;
		// GetPosition leaves y on top of x, so the first store takes y into offset 4 and the
		// second takes x into offset 0. An index with no live particle must still push two words,
		// or the second store would fault.
		code.Op(Opcode::Constant, c.index).Op(Opcode::GetPosition).Op(Opcode::Store, 4).Op(Opcode::Store, 0);
		EXPECT_EQ(Result(code), c.x) << c.index;
		EXPECT_EQ(machine->Local(4), c.y) << c.index;
	}
}

TEST_F(Machine, KillOfNoLiveParticleChangesNothing)
{
	const int live = Place(PT_DMND, 10, 20);
	const int freed = Place(PT_DMND, 30, 30);
	sim->KillParticle(freed);
	for (int index : {-1, freed, PARTICLE_CAPACITY, INT_MIN})
	{
		ImageBuilder code;
		// Local 0 is set to 9 first, so the 0 read at the end must have been pushed by Kill and
		// cannot be a leftover.
		code.Op(Opcode::Constant, 9)
		    .Op(Opcode::Store, 0)
		    .Op(Opcode::Constant, index)
		    .Op(Opcode::Kill)
		    .Op(Opcode::Store, 0);
		EXPECT_EQ(Result(code), 0);
		EXPECT_EQ(LiveCount(), 1) << index;
		EXPECT_TRUE(CheckSimulationInvariants(*sim));
	}
	// The same instruction on the live index does remove the particle, which shows that the cases
	// above were refused for their index.
	Result(ImageBuilder().Op(Opcode::Constant, live).Op(Opcode::Kill).Op(Opcode::Store, 0));
	EXPECT_EQ(LiveCount(), 0);
	EXPECT_EQ(TypeAt(10, 20), 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Machine, CreateRefusesIndexesOutsideTheArrayAndItsModes)
{
	// Pushes index, x, y and type in the order the arguments have in the language, and gives what
	// Create leaves on the stack: the new particle's index, or -1 when it refuses.
	auto create = [&](int index, int x, int y)
	{
		ImageBuilder code;
		code.Op(Opcode::Constant, index)
		    .Op(Opcode::Constant, x)
		    .Op(Opcode::Constant, y)
		    .Op(Opcode::Constant, PT_DUST)
		    .Op(Opcode::Create)
		    .Op(Opcode::Store, 0);
		return Result(code);
	};
	for (int index : {-4, PARTICLE_CAPACITY, INT_MIN})
	{
		EXPECT_EQ(create(index, 5, 5), -1) << index;
		EXPECT_EQ(LiveCount(), 0) << index;
	}
	const int created = create(CREATE_ANYWHERE, 5, 6);
	// An assertion that stops the test, because created indexes the particle array next and a
	// negative value would read outside it.
	ASSERT_GE(created, 0);
	EXPECT_EQ(At(5, 6), &sim->particles[created]);
	EXPECT_EQ(TypeAt(5, 6), PT_DUST);
}

// Two operands go in and one word, -1, comes out, so the single Store empties the stack. The
// particle keeps its type: the instruction changes only the stack.
TEST_F(Machine, TransformReplacesTheTypeOperandWithMinusOne)
{
	const int live = Place(PT_DMND, 10, 20);
	ImageBuilder code;
	code.Op(Opcode::Constant, live).Op(Opcode::Constant, PT_DUST).Op(Opcode::Transform).Op(Opcode::Store, 0);
	EXPECT_EQ(Result(code), -1);
	EXPECT_EQ(machine->StackPointer(), qim::VirtualMachine::STACK_TOP);
	EXPECT_EQ(TypeAt(10, 20), PT_DMND);
}

TEST_F(Machine, PropertyAccessOutsideTheParticleArrayIsAFault)
{
	for (int index : {-1, PARTICLE_CAPACITY, INT_MAX})
	{
		std::string expected = "particle index " + std::to_string(index) + " lies outside the particle array";
		EXPECT_NE(Fault(ImageBuilder().Op(Opcode::Constant, index).Op(Opcode::LoadProperty, 36)).find(expected),
		          std::string::npos);
		ImageBuilder store;
		// The value is pushed first and the particle index lies on top, the reverse of how the
		// assignment reads. The operand 36 is a byte offset into the particle.
		store.Op(Opcode::Constant, 1).Op(Opcode::Constant, index).Op(Opcode::StoreProperty, 36);
		EXPECT_NE(Fault(store).find(expected), std::string::npos);
	}
}

// The check is on the type that the store would produce, not on the offset. At offset 1 the value
// 1 lands in the type's second byte while the low byte keeps PT_DMND, 28, so the type would be 256
// + 28 = 284.
TEST_F(Machine, StoredTypesStayElementNumbers)
{
	const int live = Place(PT_DMND, 10, 20);
	auto storeAt = [&](int offset, int value)
	{
		ImageBuilder code;
		code.Op(Opcode::Constant, value).Op(Opcode::Constant, live).Op(Opcode::StoreProperty, offset);
		return Fault(code);
	};
	EXPECT_NE(storeAt(0, 256).find("particle type 256 lies outside 0..255"), std::string::npos);
	EXPECT_NE(storeAt(0, -1).find("particle type -1"), std::string::npos);
	// A word across the type's upper bytes counts too.
	EXPECT_NE(storeAt(1, 1).find("particle type 284"), std::string::npos);
	// The three refused stores must have written nothing.
	EXPECT_EQ(sim->particles[live].type, PT_DMND);
	EXPECT_EQ(storeAt(0, PT_DUST), "");
	EXPECT_EQ(sim->particles[live].type, PT_DUST);
	// Offset 52 does not touch the type, so a negative value is accepted there.
	EXPECT_EQ(storeAt(52, -5), "");
	EXPECT_EQ(int(sim->particles[live].dcolour), -5);
}

// [SECTION] Compiled programs as element updates

TEST_F(Machine, AFourthLocalKeepsTheArgumentsInPlaceCallAfterCall)
{
	// The function has three parameters and the local z, one word more than the arguments alone.
	// Copying x through z shows that z does not overlap them, and the twenty calls would show a
	// frame that drifts from one call to the next.
	const int metal = Place(PT_METL, 100, 50);
	Load("function update(particle i, integer x, integer y) integer z z = x i.tmp = z i.tmp2 = y end");
	for (int call = 0; call < 20; call++)
	{
		// Cleared each time, so that a value from the call before cannot pass for this one.
		sim->particles[metal].tmp = 0;
		sim->particles[metal].tmp2 = 0;
		machine->UpdateParticle(metal, 100, 50);
		EXPECT_EQ(sim->particles[metal].tmp, 100) << "call " << call;
		EXPECT_EQ(sim->particles[metal].tmp2, 50) << "call " << call;
	}
}

// Of the three argument values the assignment takes one, so each update leaves two words. Without
// a reset between updates, 100 calls would pile up 200 words on a stack that holds 63. The pointer
// checked at the end shows just the two of the last call.
TEST_F(Machine, ValuesLeftOnTheStackAreDroppedBeforeTheNextUpdate)
{
	const int metal = Place(PT_METL, 100, 50);
	Load("function update(particle i, integer x, integer y) x = g(1, 2, 3) end");
	for (int call = 0; call < 100; call++)
		machine->UpdateParticle(metal, 100, 50);
	EXPECT_EQ(machine->StackPointer(), qim::VirtualMachine::STACK_TOP - 2 * 4);
	EXPECT_EQ(machine->ArgumentPointer(), qim::VirtualMachine::ARGUMENT_BASE);
}

struct LoopCase
{
	const char* name;
	const char* body; // inside "neighbour p of i do ... end", counting into n
	int count;
};

// The nine cells include the centre. Three are occupied: the metal itself and the dust at (101,
// 50) and (99, 49), so 3 cells count as occupied and 9 - 3 = 6 as empty. In the second case a
// continue that did not skip the rest would add 100 for each cell.
TEST_F(Machine, NeighbourLoopsVisitTheNineCells)
{
	const LoopCase cases[] = {
	    {"every cell", "n = n + 1", 9},
	    {"continue moves on", "n = n + 1 continue n = n + 100", 9},
	    {"break leaves", "n = n + 1 break", 1},
	    {"occupied cells", "if p != -1 then n = n + 1 end", 3},
	    {"the centre is the particle", "if p == i then n = n + 1 end", 1},
	    {"continue past occupied cells", "if p != -1 then continue end n = n + 1", 6},
	};
	const int metal = Place(PT_METL, 100, 50);
	Place(PT_DUST, 101, 50);
	Place(PT_DUST, 99, 49);
	Place(PT_DUST, 102, 50); // outside the nine
	for (const LoopCase& c : cases)
	{
		Load(std::string("function update(particle i, integer x, integer y) integer n n = 0 neighbour p of i do ") +
		     c.body + " end i.tmp = n end");
		machine->UpdateParticle(metal, 100, 50);
		EXPECT_EQ(sim->particles[metal].tmp, c.count) << c.name;
	}
}

// Around (0, 0) five of the nine cells lie outside the grid and three inside are empty. All eight
// give -1 and only the centre does not, so the loop still makes nine passes at the edge.
TEST_F(Machine, NeighbourCellsOutsideTheGridAreEmpty)
{
	const int corner = Place(PT_METL, 0, 0);
	Load("function update(particle i, integer x, integer y) integer n n = 0 "
	     "neighbour p of i do if p == -1 then n = n + 1 end end i.tmp = n end");
	machine->UpdateParticle(corner, 0, 0);
	EXPECT_EQ(sim->particles[corner].tmp, 8);
}

// With x = 100 both conditions of the third case hold and the first must win. In the fifth, y is
// exactly 50, so y > 50 fails and the else runs. The last has no else, and tmp keeps its 4.
TEST_F(Machine, ATakenBranchSkipsTheRest)
{
	const int metal = Place(PT_METL, 100, 50);
	const std::pair<const char*, int> cases[] = {
	    {"if x == 100 then i.tmp = 1 else i.tmp = 2 end", 1},
	    {"if x != 100 then i.tmp = 1 else i.tmp = 2 end", 2},
	    {"if x > 0 then i.tmp = 1 elseif x > 50 then i.tmp = 2 else i.tmp = 3 end", 1},
	    {"if x > 500 then i.tmp = 1 elseif x > 50 then i.tmp = 2 else i.tmp = 3 end", 2},
	    {"if x > 500 then i.tmp = 1 elseif y > 50 then i.tmp = 2 else i.tmp = 3 end", 3},
	    {"i.tmp = 4 if x < 0 then i.tmp = 1 elseif y < 0 then i.tmp = 2 end", 4},
	};
	for (const auto& [body, expected] : cases)
	{
		Load(std::string("function update(particle i, integer x, integer y) ") + body + " end");
		machine->UpdateParticle(metal, 100, 50);
		EXPECT_EQ(sim->particles[metal].tmp, expected) << body;
	}
}

// The loop also calls kill with -1 for each empty cell, so the program relies on Kill ignoring an
// index without a particle.
TEST_F(Machine, ProgramsActOnTheSimulation)
{
	const int metal = Place(PT_METL, 100, 50);
	Place(PT_DUST, 101, 50);
	// Every neighbour but the particle itself is killed, and a WATR made above.
	Load("function update(particle i, integer x, integer y) "
	     "neighbour p of i do if p != i then kill(p) end end "
	     "create(-1, x, y - 1, [default_pt_watr]) end");
	machine->UpdateParticle(metal, 100, 50);
	EXPECT_EQ(TypeAt(101, 50), 0);
	EXPECT_EQ(TypeAt(100, 50), PT_METL);
	EXPECT_EQ(TypeAt(100, 49), PT_WATR);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

// What ran before the fault is not undone: tmp keeps 7, and the assignment of 8 is never reached.
// The machine takes further updates afterwards, and each fault adds one to the count.
TEST_F(Machine, AFaultEndsTheUpdateAndIsCounted)
{
	const int metal = Place(PT_METL, 100, 50);
	Load("function update(particle i, integer x, integer y) i.tmp = 7 i.tmp2 = x / (y - y) i.tmp = 8 end");
	for (int call = 1; call <= 3; call++)
	{
		EXPECT_THROW(machine->UpdateParticle(metal, 100, 50), qim::RuntimeException);
		EXPECT_EQ(machine->FaultCount(), call);
	}
	EXPECT_EQ(sim->particles[metal].tmp, 7);
}

} // namespace
