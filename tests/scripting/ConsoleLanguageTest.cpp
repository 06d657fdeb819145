// The console command language on a headless game model: line and result, the kinds of words,
// the commands' effects on the simulation, the colouring, and the bad lines that must end as a
// result text.

#include "../game/GameModelFixture.h"

#include "scripting/QZLScriptInterface.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"
#include "simulation/SimulationConstants.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// An interpreter whose load and quit only note what they were asked.
class RecordingInterpreter : public QZLScriptInterface
{
public:
	using QZLScriptInterface::QZLScriptInterface;
	// Ids in the order they were asked for, repeats kept, so comparing the whole list also catches
	// a load that ran twice.
	std::vector<int> opened;
	int quits = 0;

protected:
	void OpenSave(int id) override { opened.push_back(id); }
	void Quit() override { ++quits; }
};

// Every test gets its own model and interpreter, so exact particle counts can be expected without
// clearing anything first.
class ConsoleLanguageTest : public GameModelTest
{
protected:
	void SetUp() override
	{
		// The interpreter is handed a raw pointer to the model, so the base set-up and Build()
		// have to come before it is made.
		GameModelTest::SetUp();
		Build();
		console = std::make_unique<RecordingInterpreter>(nullptr, model.get());
	}

	// A bad line is no failure here: the status must be 0 for it too, and its error comes back as
	// text in the same place as a result. The check is an EXPECT, so the text is still returned
	// when the status is wrong.
	std::string Run(const std::string& line)
	{
		EXPECT_EQ(console->Command(line), 0) << line;
		return console->GetLastError();
	}
	Simulation& Sim() { return *model->GetSimulation(); }
	// Goes through the whole particle array, free slots included. Those have type 0, so Count(0)
	// gives the number of free slots.
	int Count(int type)
	{
		int n = 0;
		for (const Particle& part : Sim().particles)
			n += part.type == type;
		return n;
	}

	std::unique_ptr<RecordingInterpreter> console;
};

TEST_F(ConsoleLanguageTest, LinesGiveTheirResultTexts)
{
	struct Case
	{
		const char* line;
		const char* result;
	};
	// No line here creates a particle, so each one meets an empty model. "set type 3 1000"
	// complains of the element although slot 3 is free, so the value is checked before the
	// particle; "set life 5 10" has a good value and gets as far as the free slot. Gold is refused
	// in all capitals or all small letters, while "Gold" is looked up as an element and not found.
	// A fraction is dropped, and a number too large is held at the int maximum instead of
	// wrapping.
	const Case cases[] = {
	    {"12", "12"},
	    {"1.9", "1"},
	    {"-3", "-3"},
	    {".", "0"},
	    {"", "0"},
	    {"dust", "dust"},
	    {"create dust", "Invalid conversion from Null to Point"},
	    {"create 1,1 5,5", "Invalid type"},
	    {"create dust 612,0", "Invalid position"},
	    {"create dust 0,384", "Invalid position"},
	    {"5 create foo 1,1", "Invalid particle type"},
	    {"set type all GOLD", "No, GOLD will not be an element"},
	    {"set type all gold", "No, GOLD will not be an element"},
	    {"set type all Gold", "Invalid element"},
	    {"set type 3 1000", "Invalid element"},
	    {"set life 5 10", "Invalid particle"},
	    {"set Temp all 5", "Invalid property"},
	    {"set temp all 5,5", "Invalid value for assignment"},
	    {"set temp 5,5", "Invalid value for assignment"},
	    {"set temp create 500", "Invalid conversion from Null to Point"},
	    {"set temp foo 500", "Invalid particle type"},
	    {"set temp 700,0 500", "Invalid position"},
	    {"kill 235008", "Invalid particle index"},
	    {"kill -1", "Invalid particle index"},
	    {"delete dust", "Invalid particle reference"},
	    {"delete 612,5", "Invalid position"},
	    {"reset heat", "Unknown reset command"},
	    {"reset pressure", "0"},
	    {"reset 1,1", "Invalid conversion from Point to String"},
	    {"bubble 612,1", "Invalid position"},
	    {"bubble dust", "Invalid conversion from String to Point"},
	    {"load dust", "Invalid conversion from String to Number"},
	    {"bf", "0"},
	    // A line ending in a point, which has no text form.
	    {"10,10", "Invalid conversion from Point to String"},
	    // Point words without a readable x.
	    {",5", "Invalid position"},
	    {"1.5,2", "Invalid position"},
	    {"-,2", "Invalid position"},
	    {"create dust ,5", "Invalid position"},
	    // A string of two integers is a position; any other string is not.
	    {"bubble 3,-7", "Invalid position"},
	    {"create dust 3,x", "Invalid conversion from String to Point"},
	    {"99999999999999999999", "2147483647"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(Run(c.line), c.result) << "line \"" << c.line << "\"";
}

TEST_F(ConsoleLanguageTest, WordsAreClassifiedToTheLetter)
{
	struct Case
	{
		const char* word;
		ValueType type;
	};
	// A minus may stand before x but not before y: "-3,7" is a point and "3,-7" a string, which a
	// command may still convert to a position later. A missing x is allowed, a missing y is not.
	// Function names count in small letters only, so "Set" is a plain string.
	const Case cases[] = {
	    {"12", TypeNumber},     {"-3", TypeNumber},    {"1.5", TypeNumber},  {".", TypeNumber},
	    {"", TypeNumber},       {"12,40", TypePoint},  {"-3,7", TypePoint},  {",5", TypePoint},
	    {"3,-7", TypeString},   {"1,", TypeString},    {"1,2,3", TypeString}, {"--3", TypeString},
	    {"dust", TypeString},   {"Set", TypeString},   {"set", TypeFunction}, {"bf", TypeFunction},
	    {"kill", TypeFunction}, {"quit", TypeFunction},
	};
	for (const Case& c : cases)
		EXPECT_EQ(QZLScriptInterface::TestType(c.word), c.type) << "word \"" << c.word << "\"";
}

TEST_F(ConsoleLanguageTest, SplittingCutsAtEverySpace)
{
	EXPECT_EQ(QZLScriptInterface::Split(""), QZLScriptInterface::Words({""}));
	// Four spaces give five words. Empty words are kept, and each of them classifies as a number.
	EXPECT_EQ(QZLScriptInterface::Split(" a  b "), QZLScriptInterface::Words({"", "a", "", "b", ""}));
}

TEST_F(ConsoleLanguageTest, CreateShowsTheIndexAndSeveralCommandsShareALine)
{
	std::string first = Run("create dust 100,100");
	EXPECT_EQ(Sim().particles[std::stoi(first)].type, PT_DUST);
	// Both commands run, as the count of 3 below confirms, but the line has a single result, so
	// one index can be read from it.
	std::string second = Run("create dust 10,10 create dust 20,20");
	EXPECT_EQ(Sim().particles[std::stoi(second)].type, PT_DUST);
	EXPECT_EQ(Count(PT_DUST), 3);
	// The argument is computed by running the command first.
	EXPECT_EQ(Run("set tmp all create dust 7,7"), "4");
	// The 4 above is three earlier dusts plus the one at 7,7: it already existed when "all" was
	// applied. Its index became the value, so the first dust's tmp must match the index held in
	// the map.
	EXPECT_EQ(Sim().particles[std::stoi(first)].tmp, MapIndex(Sim().particleMap[7][7]));
	// A string of two integers is a position too.
	Run("create dust 5,-0");
	// The map is indexed row first, so position 5,0 is [0][5].
	EXPECT_EQ(MapType(Sim().particleMap[0][5]), PT_DUST);
}

TEST_F(ConsoleLanguageTest, SetChangesOnlyWhatTheSelectorNames)
{
	int dust = std::stoi(Run("create dust 50,50"));
	int water = std::stoi(Run("create watr 60,50"));
	// Read before any change, as the reference for showing that "dust" leaves water alone.
	float waterTemp = Sim().particles[water].temp;
	// The result of set is the number of particles changed, not the value written.
	EXPECT_EQ(Run("set temp dust 500"), "1");
	EXPECT_FLOAT_EQ(Sim().particles[dust].temp, 500.0f);
	EXPECT_FLOAT_EQ(Sim().particles[water].temp, waterTemp);
	EXPECT_EQ(Run("set temp all 400"), "2");
	EXPECT_FLOAT_EQ(Sim().particles[water].temp, 400.0f);
	EXPECT_EQ(Run("set life " + std::to_string(water) + " 7"), "1");
	EXPECT_EQ(Sim().particles[water].life, 7);
	EXPECT_EQ(Run("set type all GOLD"), "No, GOLD will not be an element");
	// Also shows that the refused GOLD line changed nothing: the particle is still dust and can be
	// selected as such.
	EXPECT_EQ(Run("set type dust stne"), "1");
	EXPECT_EQ(Sim().particles[dust].type, PT_STNE);
	// A point names the particle at that pixel; an empty pixel names none.
	EXPECT_EQ(Run("set tmp 60,50 9"), "1");
	EXPECT_EQ(Sim().particles[water].tmp, 9);
	EXPECT_EQ(Run("set tmp 1,1 9"), "0");
	// Free slots are no particles.
	EXPECT_EQ(Run("set type none 5"), "0");
	// The two occupied slots are the former dust, now stone, and the water. Had "none" matched
	// free slots, this count would have dropped.
	EXPECT_EQ(Count(0), PARTICLE_CAPACITY - 2);
}

TEST_F(ConsoleLanguageTest, DeleteAndKillRemoveParticles)
{
	Run("create dust 10,10");
	int second = std::stoi(Run("create dust 20,20"));
	EXPECT_EQ(Run("delete 10,10"), "0");
	// delete is given a position here and kill an index. The index was read before the delete, so
	// removing one particle must not move another to a different slot.
	EXPECT_EQ(Run("kill " + std::to_string(second)), "0");
	EXPECT_EQ(Count(PT_DUST), 0);
}

TEST_F(ConsoleLanguageTest, ResetPutsBackAirTemperaturesAndSparks)
{
	// All three values are set in the same cell, with velocities of both signs, so each reset has
	// something to put back to zero.
	Sim().airPressure[3][4] = 5;
	Sim().airVelocityX[3][4] = 2;
	Sim().airVelocityY[3][4] = -2;
	Run("reset pressure");
	Run("reset velocity");
	EXPECT_EQ(Sim().airPressure[3][4], 0);
	EXPECT_EQ(Sim().airVelocityX[3][4], 0);
	EXPECT_EQ(Sim().airVelocityY[3][4], 0);

	int metal = std::stoi(Run("create metl 30,30"));
	Sim().particles[metal].temp = 1000;
	Run("reset temp");
	EXPECT_FLOAT_EQ(Sim().particles[metal].temp, Sim().elements[PT_METL].Temperature);

	int spark = std::stoi(Run("create metl 40,40"));
	int stray = std::stoi(Run("create metl 41,40"));
	int bare = std::stoi(Run("create metl 42,40"));
	// The type is overwritten directly, so the map still has the entries from creation. The three
	// then differ in ctype alone: a real element, a number beyond the elements, and 0.
	for (int i : {spark, stray, bare})
		Sim().particles[i].type = PT_SPRK;
	Sim().particles[spark].ctype = PT_METL;
	Sim().particles[stray].ctype = 4000;
	Sim().particles[bare].ctype = 0;
	Run("reset sparks");
	EXPECT_EQ(Sim().particles[spark].type, PT_METL);
	// The life was not set by hand, so the 4 comes from the reset. The legacy reset_spark leaves 0
	// instead.
	EXPECT_EQ(Sim().particles[spark].life, 4);
	// Sparks over no element are removed, not turned into free slots still on the map.
	EXPECT_EQ(Sim().particles[stray].type, 0);
	EXPECT_EQ(Sim().particles[bare].type, 0);
	EXPECT_EQ(Sim().particleMap[40][41], 0);
	EXPECT_EQ(Sim().particleMap[40][42], 0);
}

// Follows the tmp links from the first; all members must be SOAP, each once.
std::set<int> WalkRing(const Simulation& sim, int first, int expected)
{
	// Ending at the first particle does not prove a full ring: with 30 expected, a loop of 15
	// walked twice ends there too. The set would then hold only 15, so callers compare its size as
	// well.
	std::set<int> seen;
	int at = first;
	for (int step = 0; step < expected; ++step)
	{
		EXPECT_EQ(sim.particles[at].type, PT_SOAP);
		EXPECT_EQ(sim.particles[at].ctype, 7);
		int next = sim.particles[at].tmp;
		// The ring is linked both ways: tmp leads to the next particle, tmp2 back to the one
		// before.
		EXPECT_EQ(sim.particles[next].tmp2, at);
		seen.insert(at);
		at = next;
	}
	EXPECT_EQ(at, first);
	return seen;
}

TEST_F(ConsoleLanguageTest, BubbleMakesAClosedRingOfSoap)
{
	EXPECT_EQ(Run("bubble 100,100"), "0");
	EXPECT_EQ(Count(PT_SOAP), 31);
	// x 118, y 100: the ring's first pixel, 18 to the right of the centre.
	int first = MapIndex(Sim().particleMap[100][118]);
	EXPECT_EQ(WalkRing(Sim(), first, 31).size(), 31u);
}

TEST_F(ConsoleLanguageTest, BubbleJoinsOnlyTheParticlesItMade)
{
	// The ring's first pixel is taken, so 30 are made and the ring closes over them.
	Run("create dust 118,100");
	Run("bubble 100,100");
	// Stops the test on a wrong count, since the walk below relies on exactly 30 members.
	ASSERT_EQ(Count(PT_SOAP), 30);
	// The walk has to start at the next pixel, x 117, y 103, because the first one holds dust and
	// has no ring links.
	int second = MapIndex(Sim().particleMap[103][117]);
	EXPECT_EQ(WalkRing(Sim(), second, 30).size(), 30u);
	EXPECT_EQ(Sim().particles[MapIndex(Sim().particleMap[100][118])].type, PT_DUST);
}

TEST_F(ConsoleLanguageTest, TapeProgramsChangeTypesAndStop)
{
	EXPECT_EQ(Run("bf +"), "+");
	// The program works on the type of particle 0, which "+" raises from 0 to 1. The value stays
	// for the next program, so "]-" below brings that 1 back to 0.
	EXPECT_EQ(Sim().particles[0].type, 1);
	// A "]" with no loop open is ignored.
	EXPECT_EQ(Run("bf ]-"), "]-");
	EXPECT_EQ(Sim().particles[0].type, 0);
	// Raised to 3, then lowered by the loop until it reads 0.
	EXPECT_EQ(Run("bf +++[-]"), "+++[-]");
	EXPECT_EQ(Sim().particles[0].type, 0);
	// A program that never ends is stopped.
	EXPECT_EQ(Run("bf +[]"), "Program stopped after 10000000 steps");
}

TEST_F(ConsoleLanguageTest, LoadAndQuitReachTheirOwners)
{
	EXPECT_EQ(Run("load 1234"), "0");
	EXPECT_EQ(console->opened, std::vector<int>({1234}));
	EXPECT_EQ(Run("quit"), "0");
	EXPECT_EQ(console->quits, 1);
}

TEST_F(ConsoleLanguageTest, FormatCommandColoursEveryWord)
{
	// Functions get \bt, strings \bg, numbers and points \bo. Each word is followed by a space,
	// the last one too.
	EXPECT_EQ(console->FormatCommand("create dust 1,1"), "\btcreate \bgdust \bo1,1 ");
	EXPECT_EQ(console->FormatCommand(""), "\bo ");
	// The empty word between the two spaces is coloured as a number, so it leaves a bare \bo.
	EXPECT_EQ(console->FormatCommand("a  12"), "\bga \bo \bo12 ");
}

TEST_F(ConsoleLanguageTest, AnyBytesGiveAResultText)
{
	// Holds a zero byte and also a space, so it reaches the interpreter as more than one word.
	std::string bytes;
	for (int c = 0; c < 256; ++c)
		bytes += char(c);
	Run(bytes);
	Run("set type all " + bytes);
	// 5001 empty words. As with the lines above, only the status checked in Run matters, not the
	// text.
	Run(std::string(5000, ' '));
	EXPECT_FALSE(console->FormatCommand(bytes).empty());
}
} // namespace
