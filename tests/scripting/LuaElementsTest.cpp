// The elements table (allocating, editing, freeing and restoring element records, and giving
// elements Lua or compiled updates and Lua appearances) and virtualMachine.loadProgram.
#include "LuaHostFixture.h"

#include "../simulation/SimulationInvariants.h"
#include "game/Menu.h"
#include "game/Tool.h"
#include "graphics/renderer/Renderer.h"
#include "scripting/LuaVirtualMachine.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

#include <string>
#include <vector>

namespace
{

// A script and the exact error text it must raise. In the allocation test an empty error marks a
// script that must succeed.
struct ErrorCase
{
	const char* code;
	const char* error;
};

// Copies the particle's position into tmp and tmp2, so a run of the program can be read back from
// the particle.
const char* const TMP_FROM_POSITION = "function update(particle i, integer x, integer y) i.tmp = x i.tmp2 = y end";

class LuaElementsTest : public LuaHostTest
{
protected:
	// Looks in one menu section for a tool by its identifier, not its displayed name, so a renamed
	// element is still found. The menu list is fetched on every call because edits build the menus
	// again.
	bool InMenu(int section, const std::string& identifier)
	{
		for (Tool* tool : model->GetMenuList()[section]->GetToolList())
			if (tool->GetIdentifier() == identifier)
				return true;
		return false;
	}
	// Installs the program as element's update through the console.
	void InstallProgram(const std::string& element, const std::string& source)
	{
		// The long brackets let the source hold quotes without escapes, but it must not contain
		// "]]" itself. The global keeps the machine for the next script.
		Run("program = vm.loadProgram([[" + source + "]])");
		Run("elem.property(elem." + element + ", 'Update', program)");
	}
	void ExpectErrors(const std::vector<ErrorCase>& cases)
	{
		for (const ErrorCase& c : cases)
			EXPECT_EQ(ErrorOf(c.code), c.error) << c.code;
	}
};

} // namespace

// Slots are handed out from the top down: 255, then 254, then 253. The identifier is made from the
// group, "_PT_" and the name, all in upper case, so 'mod' and 'fan' give MOD_PT_FAN.
TEST_F(LuaElementsTest, AllocateTakesTheHighestFreeSlotUnderANewIdentifier)
{
	EXPECT_EQ(Value("elements.allocate('mod', 'fan')"), "255");
	EXPECT_EQ(Value("elem.MOD_PT_FAN"), "255");
	EXPECT_EQ(Value("elements.MOD_PT_FAN"), "255") << "elem and elements are one table";
	EXPECT_STREQ(Sim().elements[255].Identifier, "MOD_PT_FAN");
	EXPECT_TRUE(Sim().elements[255].Enabled);
	EXPECT_STREQ(Sim().elements[255].Name, "") << "a default record";
	EXPECT_EQ(Value("elem.allocate('Mod', 'Heater')"), "254");

	// The reserved group and identifiers in use are both recognised in any mix of cases. The
	// 'default_pt' entry has an empty error and really allocates an element, which takes the next
	// slot.
	const std::vector<ErrorCase> cases = {
	    {"elem.allocate('default', 'x')", "You cannot create elements in the 'default' group."},
	    {"elem.allocate('DEFAULT', 'x')", "You cannot create elements in the 'default' group."},
	    {"elem.allocate('DeFaUlT', 'x')", "You cannot create elements in the 'default' group."},
	    {"elem.allocate('MOD', 'FAN')", "Element identifier already in use"},
	    {"elem.allocate('mod', 'fan')", "Element identifier already in use"},
	    {"elem.allocate('default_pt', 'x')", ""},
	    {"elem.allocate(1, 'x')", "bad argument #1 to 'allocate' (string expected, got number)"},
	    {"elem.allocate('mod')", "bad argument #2 to 'allocate' (string expected, got no value)"},
	};
	for (const ErrorCase& c : cases)
		if (*c.error)
			EXPECT_EQ(ErrorOf(c.code), c.error) << c.code;
		else
			Run(c.code);
	// 'default_pt' and 'x' join to DEFAULT_PT_PT_X, in the third slot handed out by this test.
	EXPECT_EQ(Value("elem.DEFAULT_PT_PT_X"), "253") << "only the group DEFAULT itself is refused";

	// With every slot taken there is no room left.
	Run("repeat local id = elem.allocate('fill', tostring(n or 0)) n = (n or 0) + 1 until id == -1");
	// A full table makes allocate return -1 and not raise an error, which is what ends the loop
	// above. By then no slot may be left disabled.
	for (int id = 0; id < PT_NUM; ++id)
		EXPECT_TRUE(Sim().elements[id].Enabled) << id;
}

TEST_F(LuaElementsTest, TheConstantsNameEveryEnabledElement)
{
	// Scripts may store or combine these numbers, so their values are fixed here and not compared
	// with the C++ constants.
	EXPECT_EQ(Value("elem.TYPE_PART, elem.TYPE_ENERGY, elem.PROP_CONDUCTS, elem.PROP_NOAMBHEAT"), "1, 16, 32, 262144");
	EXPECT_EQ(Value("elem.FLAG_STAGNANT, elem.FLAG_SKIPMOVE, elem.FLAG_MOVABLE"), "1, 2, 8");
	EXPECT_EQ(Value("elem.ST_NONE, elem.ST_GAS, elem.SC_WALL, elem.SC_POWDERS, elem.SC_DECO"), "0, 3, 0, 8, 14");
	// Compares the table with the records themselves, so the loop holds for whatever set of
	// elements is built in.
	for (int id = 0; id < PT_NUM; ++id)
	{
		const Element& element = Sim().elements[id];
		if (!element.Enabled)
			continue;
		EXPECT_EQ(Value(std::string("elem.") + element.Identifier), std::to_string(id));
	}
	EXPECT_EQ(Value("tostring(elem.DEFAULT_INVALID)"), "nil") << "disabled slots have none";
}

// Without a second argument elem.element returns the record as a table; with one it writes the
// keys that the table has. Both spellings of the colour are offered when reading.
TEST_F(LuaElementsTest, ElementGivesAndTakesTheWholeRecord)
{
	const int metl = PT_METL;
	const std::string id = std::to_string(metl);
	EXPECT_EQ(Value("elem.element(" + id + ").Name, elem.element(" + id + ").Colour == elem.element(" + id + ").Color"),
	          "METL, true");
	Run("n = 0 for k in pairs(elem.element(" + id + ")) do n = n + 1 end");
	// Counting with pairs makes a field that is added to or dropped from the table show up here.
	EXPECT_EQ(Value("n"), "32");

	// Its own table written back changes nothing.
	const Element before = Sim().elements[metl];
	// Sends the record through Lua and back. A field that lost precision or was converted
	// differently in one direction would differ from the copy taken before.
	Run("elem.element(" + id + ", elem.element(" + id + "))");
	EXPECT_STREQ(Sim().elements[metl].Name, before.Name);
	EXPECT_STREQ(Sim().elements[metl].Description, before.Description);
	EXPECT_EQ(Sim().elements[metl].Colour, before.Colour);
	EXPECT_EQ(Sim().elements[metl].Weight, before.Weight);
	EXPECT_EQ(Sim().elements[metl].Temperature, before.Temperature);
	// The compiled update must survive the round trip as well.
	EXPECT_EQ(Sim().elements[metl].Update, before.Update);

	// Absent keys are skipped; the menus are built anew at once.
	Run("elem.element(" + id + ", {Name = 'IRON', MenuSection = elem.SC_POWDERS, Weight = 3})");
	EXPECT_STREQ(Sim().elements[metl].Name, "IRON");
	EXPECT_EQ(Sim().elements[metl].Weight, 3);
	EXPECT_EQ(Sim().elements[metl].Colour, before.Colour);
	// The identifier stays DEFAULT_PT_METL although the name is now IRON, so the tool is looked up
	// by it in the new section and in the old one.
	EXPECT_TRUE(InMenu(SC_POWDERS, "DEFAULT_PT_METL"));
	EXPECT_FALSE(InMenu(SC_ELEC, "DEFAULT_PT_METL"));
	// The move table is worked out from the weights, so writing Weight through the table form has
	// to refresh it too.
	EXPECT_EQ(Sim().canMove[PT_METL][PT_DUST], 0) << "the lighter metal no longer displaces dust";

	// 200 is within range but names a disabled slot. The huge and the infinite number must end up
	// outside the range and not wrap round onto some element. The text '1' is refused even though
	// it looks like a number.
	ExpectErrors({
	    {"elem.element(256)", "Invalid element"},
	    {"elem.element(-1)", "Invalid element"},
	    {"elem.element(200)", "Invalid element"},
	    {"elem.element(1e300)", "Invalid element"},
	    {"elem.element(-1/0)", "Invalid element"},
	    {"elem.element('1')", "bad argument #1 to 'element' (number expected, got string)"},
	    {"elem.element(1, 5)", "bad argument #2 to 'element' (table expected, got number)"},
	});
}

// Each field takes a script value by its own kind: text, whole number, fraction, byte or flag.
// Values of the wrong kind are turned into a default and raise no error.
TEST_F(LuaElementsTest, PropertyConvertsEachFieldByItsKind)
{
	const std::string metl = "elem.DEFAULT_PT_METL, ";
	struct PropertyCase
	{
		const char* name;
		const char* value;
		const char* read;
	};
	// HeatConduct keeps the low byte, 300 - 256 = 44, and State is a signed byte, so 255 reads
	// back as 255 - 256 = -1. A text such as '7' counts as its number. The cases share one
	// element, and the -1 left in Weight is used again below.
	const PropertyCase cases[] = {
	    {"Name", "'IRON'", "IRON"},
	    {"Name", "12", "12"},
	    {"Name", "{}", ""}, // neither a string nor a number: the empty text
	    {"Description", "true", ""},
	    {"Colour", "0xFF0000", "16711680"},
	    {"Color", "0x00FF00", "65280"},
	    {"Weight", "1e300", "-1"}, // the low word of the largest 64-bit integer, as for particles
	    {"Hardness", "0/0", "0"},
	    {"Flammable", "'7'", "7"},
	    {"Loss", "0.5", "0.5"},
	    {"Temperature", "0/0", "0"},
	    {"HeatConduct", "300", "44"},
	    {"State", "255", "-1"},
	    {"MenuVisible", "{}", "0"},
	};
	for (const PropertyCase& c : cases)
	{
		Run("elem.property(" + metl + "'" + c.name + "', " + c.value + ")");
		EXPECT_EQ(Value("elem.property(" + metl + "'" + c.name + "')"), c.read) << c.name << " = " << c.value;
	}
	// Sets the temperature to 0 and keeps that 0 as the bound for the next check.
	const float huge = Sim().elements[PT_METL].Temperature = 0;
	Run("elem.property(" + metl + "'Temperature', 1e300)");
	// 1e300 does not fit a float. The check asks only that the result lies above 0, which a NaN or
	// a wrapped negative value would not.
	EXPECT_GT(Sim().elements[PT_METL].Temperature, huge);
	Run("elem.property(" + metl + "'Weight', nil)");
	// The -1 is still the one from the Weight case in the table above.
	EXPECT_EQ(Sim().elements[PT_METL].Weight, -1) << "nil writes nothing";

	// Update and Graphics can be set through property but not read with it, and field names must
	// match in case. The mode argument is checked even when the function before it is acceptable.
	ExpectErrors({
	    {"elem.property(elem.DEFAULT_PT_METL, 'Nope')", "Invalid element property"},
	    {"elem.property(elem.DEFAULT_PT_METL, 'Nope', 1)", "Invalid element property"},
	    {"elem.property(elem.DEFAULT_PT_METL, 'Update')", "Invalid element property"},
	    {"elem.property(elem.DEFAULT_PT_METL, 'Graphics')", "Invalid element property"},
	    {"elem.property(elem.DEFAULT_PT_METL, 'name')", "Invalid element property"},
	    {"elem.property(300, 'Name')", "Invalid element"},
	    {"elem.property(elem.DEFAULT_PT_METL, 5)", "bad argument #2 to 'property' (string expected, got number)"},
	    {"elem.property(nil, 'Name')", "bad argument #1 to 'property' (number expected, got nil)"},
	    {"elem.property(elem.DEFAULT_PT_METL, 'Update', print, 'x')",
	     "bad argument #4 to 'property' (number expected, got string)"},
	});
}

// The particle's tmp tells the order of the two updates: 7 means that the built-in one has not run
// when the Lua function looks, 0 that it has.
TEST_F(LuaElementsTest, AnUpdateFunctionReplacesOrFollowsTheBuiltInUpdate)
{
	Simulation& sim = Sim();
	// The updates are only to be seen in a frame that really advances, so the pause is lifted
	// first.
	sim.paused = 0;
	// ACEL's own update clears its tmp; the Lua function sees whether it ran first.
	const int acel = sim.CreateParticle(-3, 50, 50, PT_ACEL);
	// The result is used as an index into the particles, so a negative one must end the test here.
	ASSERT_GE(acel, 0);
	struct ModeCase
	{
		const char* mode;
		const char* seen;
	};
	// The argument 1 puts the function in place of the built-in update, so it sees 7. With 0, 2 or
	// no argument the built-in update runs first and the function sees 0.
	const ModeCase cases[] = {{", 1", "7"}, {", 0", "0"}, {", 2", "0"}, {"", "0"}};
	for (const ModeCase& c : cases)
	{
		// Set anew in each round, because the built-in update clears it in some of them.
		sim.particles[acel].tmp = 7;
		// Clearing seen first keeps a value from the round before from passing for this one.
		Run(std::string(
		        "seen = nil elem.property(elem.DEFAULT_PT_ACEL, 'Update', function(i) seen = qzl.parts[i].tmp end") +
		    c.mode + ")");
		sim.StepFrame();
		EXPECT_EQ(Value("seen"), c.seen) << "mode argument '" << c.mode << "'";
	}
	// The table form gives mode 1 as well.
	sim.particles[acel].tmp = 7;
	Run("seen = nil elem.element(elem.DEFAULT_PT_ACEL, {Update = function(i) seen = qzl.parts[i].tmp end})");
	sim.StepFrame();
	EXPECT_EQ(Value("seen"), "0");

	// false takes away the Lua update and the element's own.
	sim.particles[acel].tmp = 7;
	Run("seen = nil elem.property(elem.DEFAULT_PT_ACEL, 'Update', false)");
	sim.StepFrame();
	EXPECT_EQ(Value("tostring(seen)"), "nil");
	// An untouched 7 shows that the built-in update is gone too, not just the Lua function.
	EXPECT_EQ(sim.particles[acel].tmp, 7);
	EXPECT_EQ(sim.elements[PT_ACEL].Update, nullptr);
}

// Freeing disables the slot, removes its constant and makes both the slot and the identifier
// available again. What may be freed is decided by the identifier alone.
TEST_F(LuaElementsTest, FreeDisablesOnlyAllocatedElements)
{
	Run("id = elem.allocate('mod', 'fan')");
	EXPECT_EQ(ErrorOf("elem.free(elem.DEFAULT_PT_DUST)"), "Cannot free default elements");
	EXPECT_TRUE(Sim().elements[PT_DUST].Enabled);
	Run("elem.free(id)");
	EXPECT_FALSE(Sim().elements[255].Enabled);
	EXPECT_EQ(Value("tostring(elem.MOD_PT_FAN)"), "nil");
	// The script still holds the old number, but the slot is disabled now, so a second free is
	// refused.
	EXPECT_EQ(ErrorOf("elem.free(id)"), "Invalid element");
	EXPECT_EQ(Value("elem.allocate('mod', 'fan')"), "255") << "the identifier and the slot are free again";

	// Particles of a freed element stay harmless to the frame.
	Simulation& sim = Sim();
	sim.paused = 0;
	Run("id = elem.allocate('mod', 'lamp') elem.element(id, {Name = 'LAMP', Update = function() end})");
	// The lamp is 254 because the fan allocated just above holds 255 again.
	const int lamp = sim.CreateParticle(-3, 100, 100, 254);
	ASSERT_GE(lamp, 0);
	Run("elem.free(id)");
	// The particle keeps type 254 while its element is disabled and its Lua update is gone.
	// Several frames must pass over it without upsetting the simulation.
	for (int frame = 0; frame < 3; ++frame)
		sim.StepFrame();
	EXPECT_TRUE(CheckSimulationInvariants(sim));

	// Every identifier that starts with DEFAULT counts as a default one.
	Run("id = elem.allocate('defaults', 'x')");
	// The group 'defaults' gives DEFAULTS_PT_X. Allocation accepts it, as only the exact group is
	// reserved, but free looks at the beginning of the identifier and refuses.
	EXPECT_EQ(ErrorOf("elem.free(id)"), "Cannot free default elements");
}

// With a number, loadDefault puts back one slot and edits the present table. Without one it puts
// back all slots and replaces the table.
TEST_F(LuaElementsTest, LoadDefaultRestoresOneSlotOrAll)
{
	Run("fan = elem.allocate('mod', 'fan')");
	Run("elem.loadDefault(fan)");
	EXPECT_FALSE(Sim().elements[255].Enabled);
	EXPECT_STREQ(Sim().elements[255].Identifier, "DEFAULT_INVALID");
	// Restoring a single slot also enters its identifier in the table, even though the slot is
	// disabled, so DEFAULT_INVALID reads 255 here. The full restore below leaves no such entry.
	EXPECT_EQ(Value("tostring(elem.MOD_PT_FAN), elem.DEFAULT_INVALID"), "nil, 255");

	Run("elem.property(elem.DEFAULT_PT_DUST, 'Name', 'GRIT')");
	Run("elem.loadDefault(elem.DEFAULT_PT_DUST)");
	EXPECT_STREQ(Sim().elements[PT_DUST].Name, "DUST");
	EXPECT_TRUE(InMenu(SC_POWDERS, "DEFAULT_PT_DUST"));

	// All slots: the table is made anew, under both names.
	Run("old = elem elem.allocate('mod', 'fan') elem.property(elem.DEFAULT_PT_METL, 'Name', 'IRON')");
	Run("elem.loadDefault()");
	EXPECT_STREQ(Sim().elements[PT_METL].Name, "METL");
	EXPECT_FALSE(Sim().elements[255].Enabled);
	// A script that kept the old table now holds one that is no longer in use. Both globals and
	// package.loaded must agree on the new one, or require would hand out the old table.
	EXPECT_EQ(Value("old == elem, elem == elements, package.loaded.elements == elem"), "false, true, true");
	EXPECT_EQ(Value("tostring(elem.MOD_PT_FAN), tostring(elem.DEFAULT_INVALID), elem.DEFAULT_PT_METL, elem.SC_DECO"),
	          "nil, nil, " + std::to_string(PT_METL) + ", 14");
	// The highest slot and the identifier are both free again after the full restore.
	EXPECT_EQ(Value("elem.allocate('mod', 'fan')"), "255");

	ExpectErrors({
	    {"elem.loadDefault(256)", "Invalid element"},
	    {"elem.loadDefault(-1)", "Invalid element"},
	    {"elem.loadDefault('x')", "bad argument #1 to 'loadDefault' (number expected, got string)"},
	});
}

TEST_F(LuaElementsTest, GraphicsFunctionsAreSetAndRemoved)
{
	Renderer& renderer = *model->GetRenderer();
	// Marked ready by hand, so the 0 below shows that setting the function made the cached
	// appearance invalid.
	renderer.graphicsCache[PT_METL].ready = 1;
	Run("elem.property(elem.DEFAULT_PT_METL, 'Graphics', function() return 0, 1, 255, 255, 0, 0 end)");
	// The hook entry is 0 while the element has no Lua graphics function.
	EXPECT_NE(host->State().hooks.LuaElementGraphicsFunctions[PT_METL], 0);
	EXPECT_EQ(renderer.graphicsCache[PT_METL].ready, 0);
	Run("elem.property(elem.DEFAULT_PT_METL, 'Graphics', 5)");
	EXPECT_NE(host->State().hooks.LuaElementGraphicsFunctions[PT_METL], 0) << "any other value changes nothing";
	Run("elem.property(elem.DEFAULT_PT_METL, 'Graphics', false)");
	EXPECT_EQ(host->State().hooks.LuaElementGraphicsFunctions[PT_METL], 0);
	// As with Update, false removes the element's compiled function along with the Lua one.
	EXPECT_EQ(Sim().elements[PT_METL].Graphics, nullptr);
	Run("elem.element(elem.DEFAULT_PT_DUST, {Graphics = function() end})");
	EXPECT_NE(host->State().hooks.LuaElementGraphicsFunctions[PT_DUST], 0);
}

TEST_F(LuaElementsTest, ALoadedProgramRunsAsTheElementsUpdate)
{
	Simulation& sim = Sim();
	sim.paused = 0;
	const int metal = sim.CreateParticle(-3, 100, 50, PT_METL);
	ASSERT_GE(metal, 0);
	InstallProgram("DEFAULT_PT_METL", TMP_FROM_POSITION);
	// Every element with a program gets this one function as its update; which machine belongs to
	// an element is kept in the host's LuaElementPrograms.
	EXPECT_EQ(sim.elements[PT_METL].Update, LuaRunElementProgram);
	sim.StepFrame();
	// The particle stands at 100, 50 when the program runs, so these are its x and y.
	EXPECT_EQ(sim.particles[metal].tmp, 100);
	EXPECT_EQ(sim.particles[metal].tmp2, 50);
	EXPECT_TRUE(CheckSimulationInvariants(sim));

	// With the Lua update mode 2 the element's own update, now the program, is skipped.
	sim.particles[metal].tmp = 0;
	// The argument 1 replaces the element's own update. Had the program still run, tmp would be
	// 100 again and not 0.
	Run("elem.property(elem.DEFAULT_PT_METL, 'Update', function() end, 1)");
	sim.StepFrame();
	EXPECT_EQ(sim.particles[metal].tmp, 0);
}

// A light userdata is only a bare pointer, so its Lua type does not show that it is a machine. A
// pointer that did not come from loadProgram must leave the element as it was.
TEST_F(LuaElementsTest, OnlyAMachineOfLoadProgramIsInstalled)
{
	Simulation& sim = Sim();
	const UpdateFunction own = sim.elements[PT_ACEL].Update;
	// The registry holds a light userdata of the host itself: no machine.
	Run("elem.property(elem.DEFAULT_PT_ACEL, 'Update', debug.getregistry().Luacon_ci)");
	EXPECT_EQ(sim.elements[PT_ACEL].Update, own);
	EXPECT_EQ(host->State().LuaElementPrograms[PT_ACEL], nullptr);
	sim.paused = 0;
	// Runs the element for a frame, so that a wrongly installed pointer would be used here.
	sim.CreateParticle(-3, 50, 50, PT_ACEL);
	sim.StepFrame();
	EXPECT_TRUE(CheckSimulationInvariants(sim));
}

// A fault ends the program for that particle but not the particle's movement, and it is logged
// once for each machine, not once for each fault.
TEST_F(LuaElementsTest, AFaultyProgramIsLoggedOnceAndTheParticleGoesOn)
{
	Simulation& sim = Sim();
	sim.paused = 0;
	const int dust = sim.CreateParticle(-3, 100, 100, PT_DUST);
	sim.CreateParticle(-3, 200, 100, PT_DUST);
	InstallProgram("DEFAULT_PT_DUST", "function update(particle i, integer x, integer y) i.tmp = x / (y - y) end");
	for (int frame = 0; frame < 5; ++frame)
		sim.StepFrame();
	// Two dust particles over five frames give many chances to fault, yet only one line may be
	// logged. The check is fatal because the line is read next.
	ASSERT_EQ(observer.logLines.size(), 1u);
	EXPECT_NE(observer.logLines[0].find("division by zero"), std::string::npos) << observer.logLines[0];
	// y grows downwards, so a value above the starting 100 means that the particle fell.
	EXPECT_GT(PixelOf(sim.particles[dust].y), 100) << "the dust still falls";
	EXPECT_TRUE(CheckSimulationInvariants(sim));

	// A second machine with the same fault reports it once more.
	InstallProgram("DEFAULT_PT_DUST", "function update(particle i, integer x, integer y) i.tmp = x / (y - y) end");
	sim.StepFrame();
	// The source is the same, but the newly loaded machine has not reported yet, so it adds one
	// line.
	EXPECT_EQ(observer.logLines.size(), 2u);
}

// Faults in the grammar, in the argument and in resolving names all reach the script as ordinary
// Lua errors, and none leaves a machine behind in the host.
TEST_F(LuaElementsTest, LoadProgramFailuresAreScriptErrors)
{
	const std::string missingEnd =
	    ErrorOf("vm.loadProgram('function update(particle i, integer x, integer y) i.tmp = 1')");
	// rfind with position 0 tests only the beginning of the message, so the rest of its wording is
	// left open.
	EXPECT_EQ(missingEnd.rfind("Expecting ", 0), 0u) << missingEnd;
	EXPECT_EQ(ErrorOf("vm.loadProgram()").rfind("Expecting ", 0), 0u) << "a missing text is empty";
	EXPECT_EQ(ErrorOf("vm.loadProgram({})"), "bad argument #1 to 'loadProgram' (string expected, got table)");
	EXPECT_EQ(ErrorOf("vm.loadProgram('function update(particle i, integer x, integer y) i.nope = 1 end')"),
	          "Unresolved value: nope");
	EXPECT_TRUE(host->State().LoadedPrograms.empty()) << "no machine is kept for a failed load";
	// The same source is loaded through both names of the table. Each load makes a machine of its
	// own, so the two values differ and the host keeps both.
	Run("a = vm.loadProgram([[" + std::string(TMP_FROM_POSITION) + "]]) b = virtualMachine.loadProgram([[" +
	    TMP_FROM_POSITION + "]])");
	EXPECT_EQ(Value("type(a), a ~= b"), "userdata, true");
	EXPECT_EQ(host->State().LoadedPrograms.size(), 2u);
}
