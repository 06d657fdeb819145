// The legacy table's functions: their error texts, particles, cell maps, settings and
// screenshots.
#include "LuaHostFixture.h"

#include "common/TemporaryFolder.h"
#include "simulation/ElementNumbers.h"

#include <climits>
#include <filesystem>

// Each test runs short pieces of script against the legacy table, then checks the simulation,
// model, window manager or files directly, so a function is not judged by its own answer alone.
// ErrorOf gives the text of a raised error, and Value gives the results as text, several of them
// joined by commas. State carries over from one script to the next within a test, so the order of
// the calls matters.
TEST_F(LuaHostTest, LegacyFunctionsRaiseTheirErrorTexts)
{
	// create drops the sign before its range check, so -400 is reported as 400. The lowest int has
	// no positive counterpart and becomes 2147483647, as does 1e300. The drawing functions keep
	// the sign, as in (-1,0), and fillrect reports its corner one further in both directions:
	// 628,0 becomes 629,1. The last line registers the same function twice in one script, so only
	// its second call raises the error.
	const std::pair<const char*, const char*> cases[] = {
	    {"qzl.create(700, 5)", "Coordinates out of range (700,5)"},
	    {"qzl.create(5, -400)", "Coordinates out of range (5,400)"},
	    {"qzl.create(1e300, 5)", "Coordinates out of range (2147483647,5)"},
	    {"qzl.create(-2147483648, 5)", "Coordinates out of range (2147483647,5)"},
	    {"qzl.create(5, 5, 300)", "Unrecognised element number '300'"},
	    {"qzl.create(5, 5, 'nothing')", "Unrecognised element 'nothing'"},
	    {"qzl.element(300)", "Unrecognised element number '300'"},
	    {"qzl.element('nothing')", "Unrecognised element 'nothing'"},
	    {"qzl.get_property('life', 5, 5)", "Particle does not exist"},
	    {"qzl.get_property('life', 700, 5)", "Coordinates out of range (700,5)"},
	    {"qzl.get_property('life', 235008)", "Invalid particle ID '235008'"},
	    {"qzl.set_property('foo', 1)", "Invalid property 'foo'"},
	    {"qzl.set_property('type', 'nothing')", "Unrecognised element 'nothing'"},
	    {"qzl.set_property('type', 300)", "Unrecognised element number '300'"},
	    {"qzl.set_property('temp', 1, 700, 5)", "Coordinates out of range (700,5)"},
	    {"qzl.set_property('temp', 1, 235008)", "Invalid particle ID '235008'"},
	    {"qzl.delete(-2147483648)", "Invalid coordinates or particle ID"},
	    {"qzl.delete(235008)", "Invalid coordinates or particle ID"},
	    {"qzl.delete(5, 400)", "Invalid coordinates or particle ID"},
	    {"qzl.get_wallmap(153, 0)", "Out of range"},
	    {"qzl.get_elecmap(0, -96)", "Out of range"},
	    {"qzl.drawpixel(700, 0)", "Screen coordinates out of range (700,0)"},
	    {"qzl.drawrect(-1, 0)", "Screen coordinates out of range (-1,0)"},
	    {"qzl.fillrect(628, 0)", "Screen coordinates out of range (629,1)"},
	    {"qzl.drawtext(0, 424, 'x')", "Screen coordinates out of range (0,424)"},
	    {"qzl.setfpscap(1)", "fps cap too small"},
	    {"qzl.active_menu(15)", "Invalid menu"},
	    {"qzl.active_menu()", "Invalid menu"},
	    {"qzl.display_mode(1)", "cmode_set: Deprecated"},
	    {"qzl.setdebug(1)", "setdebug: Deprecated"},
	    {"qzl.register_step(qzl.log) qzl.register_step(qzl.log)", "Function already registered"},
	};
	for (const auto& [code, error] : cases)
		EXPECT_EQ(ErrorOf(code), error) << code;
	// The calls with bad arguments, create among them, must fail before any particle is made.
	EXPECT_EQ(Sim().particleCount, 0);
}

TEST_F(LuaHostTest, ParticlesAreCreatedReadAndWritten)
{
	EXPECT_EQ(Value("qzl.create(-5, 5, 'dust') >= 0"), "true") << "absolute coordinates";
	int dust = MapIndex(Sim().particleMap[5][5]);
	ASSERT_EQ(Sim().particles[dust].type, PT_DUST);
	EXPECT_EQ(Value("qzl.get_property('type', 5, 5)"), "1");
	EXPECT_EQ(Value("qzl.get_property('id', " + std::to_string(dust) + ")"), std::to_string(dust));
	EXPECT_EQ(Value("qzl.get_property('type', 6, 6)"), "0") << "an empty pixel is of type 0";
	// A number gives the element's name and a name gives its number. Small letters are accepted.
	EXPECT_EQ(Value("qzl.element(1), qzl.element('c4'), qzl.element()"), "DUST, 11, 1");

	// Water is needed here so that the "dust" filter below has a particle to leave alone.
	Run("qzl.create(20, 20, 'watr')");
	Run("qzl.set_property('temp', 500, 'dust')");
	EXPECT_FLOAT_EQ(Sim().particles[dust].temp, 500);
	EXPECT_NE(Sim().particles[MapIndex(Sim().particleMap[20][20])].temp, 500) << "only dust";
	// Two numbers after the value name a position. Four, as in the next call, name an area, which
	// takes in 5,5 but not 20,20.
	Run("qzl.set_property('type', 'watr', 5, 5)");
	EXPECT_EQ(Sim().particles[dust].type, PT_WATR);
	Run("qzl.set_property('life', 42, 0, 0, 10, 10)");
	EXPECT_EQ(Sim().particles[dust].life, 42);
	EXPECT_EQ(Sim().particles[MapIndex(Sim().particleMap[20][20])].life, 0) << "outside the rectangle";

	// next_getPartIndex moves the walk on and tells whether a particle was found; getPartIndex
	// reads the current one, so it comes second in the loop. Two particles exist, hence n is 2.
	Run("n = 0 qzl.start_getPartIndex() while qzl.next_getPartIndex() do n = n + 1 last = qzl.getPartIndex() end");
	EXPECT_EQ(Value("n"), "2");
	EXPECT_EQ(Value("qzl.getPartIndex()"), "0") << "the walk ended";

	Run("qzl.delete(5, 5)");
	EXPECT_EQ(Sim().particleMap[5][5], 0);
	int free = dust;
	// The slot was already freed by the delete at 5,5, so both of these calls meet a free slot.
	Run("qzl.delete(" + std::to_string(free) + ")");
	Run("qzl.delete(" + std::to_string(free) + ")");
	EXPECT_EQ(Sim().particles[free].type, 0) << "deleting a free slot again changes nothing";
}

TEST_F(LuaHostTest, SparksGoBackToTheirConductor)
{
	// Sparks made by hand: a spark is created only on a conductor.
	auto makeSpark = [this](int x, int conductor)
	{
		// Created as metal to get a slot and a map entry, then turned into a spark by hand, which
		// leaves the map entry as it was.
		int i = Sim().CreateParticle(-3, x, x, PT_METL);
		Particle& part = Sim().particles[i];
		part.type = PT_SPRK;
		part.life = 4;
		part.ctype = conductor;
		return i;
	};
	int spark = makeSpark(30, PT_METL);
	int stray = makeSpark(31, 0);
	Run("qzl.reset_spark()");
	EXPECT_EQ(Sim().particles[spark].type, PT_METL);
	// makeSpark set the life to 4, so 0 shows that the reset cleared it. The console's "reset
	// sparks" leaves 4 instead.
	EXPECT_EQ(Sim().particles[spark].life, 0);
	EXPECT_EQ(Sim().particles[stray].type, 0) << "a spark without a conductor is removed";
}

TEST_F(LuaHostTest, CellFunctionsNormaliseTheirAreas)
{
	// Without a width and height only the one cell is set.
	Run("qzl.set_elecmap(10, 10, 1)");
	EXPECT_EQ(Sim().electricityMap[10][10], 1);
	EXPECT_EQ(Sim().electricityMap[10][11], 0);
	// The two numbers after the position are width and height, not a second corner: 2 by 2 from
	// 10,10 covers cells 10 and 11 and stops before 12.
	Run("qzl.set_elecmap(10, 10, 2, 2, 7)");
	EXPECT_EQ(Sim().electricityMap[11][11], 7);
	EXPECT_EQ(Sim().electricityMap[12][12], 0);
	// The signs are dropped, so this is cell 20,3, and 258 is kept as 2, what remains after taking
	// off 256.
	Run("qzl.set_wallmap(-20, -3, 258)");
	EXPECT_EQ(Value("qzl.get_wallmap(20, 3), qzl.get_wallmap(-20, -3)"), "2, 2");
	Run("qzl.set_wallmap(160, 3, 9)");
	// Column 152 is the last, so this area lies wholly outside and must write nothing.
	// set_pressure treats such a corner differently and moves it to the last cell.
	Run("qzl.set_wallmap(153, 0, 5, 5, 9)");
	for (int x = 0; x < XCELLS; ++x)
		EXPECT_NE(Sim().wallMap[0][x], 9) << "nothing beyond the last column";

	// Covers the whole grid, and the 1000 is held to 256.
	Run("qzl.set_pressure(0, 0, 153, 96, 1000)");
	EXPECT_FLOAT_EQ(Sim().airPressure[0][0], 256);
	EXPECT_FLOAT_EQ(Sim().airPressure[95][152], 256);
	// Starting from the last cell, the 10 by 10 area has just that one cell left. The neighbour up
	// and to the left keeps its 256.
	Run("qzl.set_pressure(500, 500, 10, 10, -1)");
	EXPECT_FLOAT_EQ(Sim().airPressure[95][152], -1) << "a corner past the grid is held to the last cell";
	EXPECT_FLOAT_EQ(Sim().airPressure[94][151], 256);
	Run("qzl.set_gravity(1, 1, 1, 1, 5) qzl.reset_velocity() qzl.reset_gravity_field()");
	// The mass set by the script survives reset_gravity_field.
	EXPECT_FLOAT_EQ(Sim().gravityMass[1][1], 5);
}

TEST_F(LuaHostTest, SettingsReachTheModelAndTheWindowManager)
{
	Run("qzl.set_pause(1)");
	EXPECT_TRUE(model->GetPaused());
	Run("qzl.toggle_pause()");
	EXPECT_FALSE(model->GetPaused());
	EXPECT_EQ(Value("qzl.toggle_pause()"), "") << "no value";
	// The sense is reversed: heat(1) clears legacyHeat and heat(0) sets it.
	Run("qzl.heat(1)");
	EXPECT_EQ(Sim().legacyHeat, 0);
	Run("qzl.heat(0)");
	EXPECT_NE(Sim().legacyHeat, 0);
	Run("qzl.ambient_heat(1) qzl.decorations_enable(0)");
	EXPECT_NE(Sim().ambientHeat, 0);
	EXPECT_FALSE(model->GetDecoration());
	Run("qzl.setfpscap(30) qzl.setwindowsize(2, 1)");
	EXPECT_FLOAT_EQ(manager.FpsLimit, 30);
	EXPECT_EQ(manager.Scale, 2);
	EXPECT_TRUE(manager.Fullscreen);
	// A scale of 3 is not accepted and becomes 1. The missing second argument turns fullscreen off
	// again.
	Run("qzl.setwindowsize(3) qzl.setfpscap(60)");
	EXPECT_EQ(manager.Scale, 1);
	EXPECT_FALSE(manager.Fullscreen);
	Run("qzl.active_menu(8)");
	EXPECT_EQ(model->GetActiveMenu(), model->GetMenuList()[8]);
	EXPECT_EQ(Value("qzl.get_name()"), "");
	EXPECT_EQ(Value("qzl.textwidth('')"), "-1");
	// The first three are only called. Of this line, just watertest has its effect checked.
	Run("qzl.set_console(1) qzl.hud(0) qzl.setfire(2, 3) qzl.watertest()");
	EXPECT_NE(Sim().waterEqualisation, 0);
}

TEST_F(LuaHostTest, ScreenshotsNeverOverwriteAFile)
{
	// Written before the screenshots so that number 1 is taken: the first shot gets 0 and the
	// second has to skip to 2.
	WriteText("screenshot_000001.png", "keep");
	Run("qzl.screenshot() qzl.screenshot(1)");
	EXPECT_TRUE(std::filesystem::exists("screenshot_000000.png"));
	EXPECT_EQ(FileText("screenshot_000001.png"), "keep");
	ASSERT_TRUE(std::filesystem::exists("screenshot_000002.png"));
	// A PNG file begins with one byte that is not a letter, followed by these three.
	EXPECT_EQ(FileText("screenshot_000002.png").substr(1, 3), "PNG");
}
