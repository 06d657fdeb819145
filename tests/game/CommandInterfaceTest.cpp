// The command interface's base: every event goes on, commands find no interpreter, and the
// name look-ups the interpreters share.

#include "GameModelFixture.h"

#include "game/CommandInterface.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Particle.h"
#include "simulation/Simulation.h"

#include <cstddef>

TEST_F(GameModelTest, TheBaseInterfaceLetsEveryEventThroughAndHasNoInterpreter)
{
	CommandInterface commands(nullptr, &Build());
	EXPECT_TRUE(commands.OnBrushChanged(0, 4, 4));
	EXPECT_TRUE(commands.OnMouseMove(1, 2, 3, 4));
	EXPECT_TRUE(commands.OnMouseDown(1, 2, 1));
	EXPECT_TRUE(commands.OnMouseUp(1, 2, 3));
	EXPECT_TRUE(commands.OnMouseWheel(1, 2, -1));
	EXPECT_TRUE(commands.OnKeyPress('a', 'a', true, false, false));
	EXPECT_TRUE(commands.OnKeyRelease('a', 'a', false, true, true));
	EXPECT_EQ(commands.GetLastError(), "");
	// GetLastError was still empty just above; the failed command returns -1 and leaves its reason
	// there, so the two checks must stay in this order.
	EXPECT_EQ(commands.Command("tpt.set_pause(1)"), -1);
	EXPECT_EQ(commands.GetLastError(), "No interpreter");
	EXPECT_EQ(commands.FormatCommand("!set type dust"), "!set type dust");
}

TEST_F(GameModelTest, LogAddsExactlyOneLineWhateverTheType)
{
	CommandInterface commands(nullptr, &Build());
	RecordingObserver& seen = Observe();
	// The log is counted from here because the model may already hold lines of its own.
	size_t before = model->GetLog().size();
	commands.Log(0, "error");
	commands.Log(2, "output");
	EXPECT_EQ(model->GetLog().size(), before + 2);
	// The newest line stands at the front of the log, while the observer received the two in the
	// order they were written.
	EXPECT_EQ(model->GetLog().front(), "output");
	EXPECT_EQ(seen.logLines, (std::vector<std::string>{"error", "output"}));
}

TEST_F(GameModelTest, ElementsAreFoundByNameIgnoringCase)
{
	CommandInterface commands(nullptr, &Build());
	Simulation& sim = *model->GetSimulation();
	struct Case
	{
		const char* name;
		// The number expected from the look-up, -1 when no element has the name. The constant need
		// not match the name: "c4" finds PT_PLEX.
		int element;
	} cases[] = {{"c4", PT_PLEX},   {"C5", PT_C5}, {"none", PT_NONE}, {"dust", PT_DUST},
	             {"WaTr", PT_WATR}, {"", -1},      {"nothing", -1}};
	for (const Case& c : cases)
		EXPECT_EQ(commands.GetParticleType(c.name), c.element) << c.name;

	// The look-up reads the simulation's live element table, so a change made here counts at the
	// next call.
	sim.elements[PT_DUST].Enabled = 0;
	EXPECT_EQ(commands.GetParticleType("DUST"), -1) << "a disabled element is not found";
	// Two enabled elements of one name: the lower number.
	sim.elements[PT_WATR].Name = "SAME";
	sim.elements[PT_OIL].Name = "SAME";
	EXPECT_EQ(commands.GetParticleType("same"), PT_WATR);
}

TEST(CommandInterface, ParticleFieldsAreFoundByTheirExactName)
{
	struct Case
	{
		const char* key;
		std::ptrdiff_t offset;
		// What the look-up writes to its second argument: 3 for temp, the velocities and the
		// position, 0 for the other fields.
		int format;
	} cases[] = {
	    {"type", offsetof(Particle, type), 0},
	    {"life", offsetof(Particle, life), 0},
	    {"ctype", offsetof(Particle, ctype), 0},
	    {"temp", offsetof(Particle, temp), 3},
	    {"tmp2", offsetof(Particle, tmp2), 0},
	    {"tmp", offsetof(Particle, tmp), 0},
	    {"vy", offsetof(Particle, vy), 3},
	    {"vx", offsetof(Particle, vx), 3},
	    {"x", offsetof(Particle, x), 3},
	    {"y", offsetof(Particle, y), 3},
	    {"dcolour", offsetof(Particle, dcolour), 0},
	    {"dcolor", offsetof(Particle, dcolour), 0},
	};
	for (const Case& c : cases)
	{
		// A value that is neither format, so a look-up that forgot to set it would show.
		int format = -7;
		EXPECT_EQ(CommandInterface::GetPropertyOffset(c.key, format), c.offset) << c.key;
		EXPECT_EQ(format, c.format) << c.key;
	}
	// "Temp" shows that case counts here, unlike in element names; "types" that a matching start
	// is not enough; "flags" that a field of Particle can still be unknown to the look-up.
	for (const char* unknown : {"Temp", "flags", "", "types"})
	{
		int format = -7;
		EXPECT_EQ(CommandInterface::GetPropertyOffset(unknown, format), -1) << unknown;
		// A failed look-up leaves the caller's format as it was, so only the returned -1 tells of
		// the failure.
		EXPECT_EQ(format, -7) << unknown;
	}
}
