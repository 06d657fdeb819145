// The `simulation` table over a fresh game model: its constants, the cell maps with their
// limits and bounds, and the particle functions with out-of-range indexes and fields.
#include "LuaHostFixture.h"

#include "../simulation/SimulationInvariants.h"

#include "simulation/ElementNumbers.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{

// The error is compared as the whole message, so the numbers quoted in it are tested too.
struct ErrorCase
{
	const char* code;
	const char* error;
};

class LuaSimulationTest : public LuaHostTest
{
protected:
	void SetUp() override
	{
		// The base class comes first, since Sim() and Run work on the host it prepares.
		LuaHostTest::SetUp();
		Sim().Clear();
		// Every result as text, nil included (print leaves nils out).
		Run("function show(...) local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end"
		    " return table.concat(t, ', ') end");
	}

	// Gives the index of the new particle. After the Clear in SetUp the slots fill from 0, which
	// the tests that write out small indexes depend on.
	int Create(int x, int y, int type = PT_DUST) { return Sim().CreateParticle(CREATE_ANYWHERE, x, y, type); }

	// The cells of a map that differ from 0, as "x,y" texts.
	std::vector<std::string> SetCells(float (*map)[XCELLS])
	{
		// The maps are indexed row first, so the cells come out row by row; expected lists must
		// name a whole row before the next.
		std::vector<std::string> cells;
		for (int y = 0; y < YCELLS; ++y)
			for (int x = 0; x < XCELLS; ++x)
				if (map[y][x] != 0)
					cells.push_back(std::to_string(x) + "," + std::to_string(y));
		return cells;
	}

	void ExpectErrors(const std::vector<ErrorCase>& cases)
	{
		for (const ErrorCase& c : cases)
			EXPECT_EQ(ErrorOf(c.code), c.error) << c.code;
	}
};

} // namespace

TEST_F(LuaSimulationTest, ConstantsNameTheGridAndTheParticleFields)
{
	EXPECT_EQ(Value("sim.XRES, sim.PT_NUM, sim.FIELD_TEMP, sim.FIELD_DCOLOUR"), "612, 256, 7, 11");
	EXPECT_EQ(Value("sim.YRES, sim.R_TEMP, sim.MAX_TEMP, sim.MIN_TEMP, sim.NUM_PARTS"), "384, 22, 9999, 0, 0");
	// partProperty accepts these numbers in place of a name, so reordering the fields would change
	// what a script's stored number means.
	EXPECT_EQ(Value("sim.FIELD_TYPE, sim.FIELD_LIFE, sim.FIELD_CTYPE, sim.FIELD_X, sim.FIELD_Y, sim.FIELD_VX"),
		"0, 1, 2, 3, 4, 5");
	EXPECT_EQ(Value("sim.FIELD_VY, sim.FIELD_FLAGS, sim.FIELD_TMP, sim.FIELD_TMP2"), "6, 8, 9, 10");
	EXPECT_EQ(Value("sim == simulation"), "true");
}

TEST_F(LuaSimulationTest, CellMapsAreReadAndWrittenByCellWithinTheirLimits)
{
	// Values beyond a limit are stored at the limit: 20000 becomes 9999, -5 becomes 0 and a
	// velocity of 300 becomes 256. The unequal coordinates 3 and 4 would reveal a swapped row and
	// column.
	Run("sim.pressure(3, 4, 12.5) sim.ambientHeat(0, 0, 20000) sim.ambientHeat(1, 0, -5)"
	    " sim.velocityX(0, 0, -300) sim.velocityY(0, 0, 300) sim.gravMap(5, 6, 1e6)");
	EXPECT_EQ(Sim().airPressure[4][3], 12.5f);
	EXPECT_EQ(Value("sim.pressure(3, 4), sim.pressure(4, 3)"), "12.5, 0");
	EXPECT_EQ(Value("sim.ambientHeat(0, 0), sim.ambientHeat(1, 0)"), "9999, 0");
	EXPECT_EQ(Sim().airHeat[0][0], 9999.0f);
	EXPECT_EQ(Value("sim.velocityX(0, 0), sim.velocityY(0, 0)"), "-256, 256");
	EXPECT_EQ(Sim().airVelocityX[0][0], -256.0f);
	EXPECT_EQ(Sim().airVelocityY[0][0], 256.0f);
	EXPECT_EQ(Sim().gravityMass[6][5], 1e6f) << "the mass map has no limit";

	Run("sim.pressure(0, 1, 0/0)");
	EXPECT_EQ(Sim().airPressure[1][0], 0.0f) << "NaN would spread through the air";
}

TEST_F(LuaSimulationTest, CellAreasAreCutAtTheGridsEdge)
{
	// With five arguments the call takes x, y, width, height and value. Cell 152,95 is the last of
	// the 153 x 96 grid, so one cell of the 10 x 10 area remains.
	Run("sim.pressure(152, 95, 10, 10, 1)");
	EXPECT_EQ(SetCells(Sim().airPressure), std::vector<std::string>{"152,95"});

	// The width of 1e300 ends at column 152, which leaves columns 150 to 152 in rows 2 and 3, six
	// cells.
	Run("sim.velocityX(150, 2, 1e300, 2, 3)");
	EXPECT_EQ(SetCells(Sim().airVelocityX),
		(std::vector<std::string>{"150,2", "151,2", "152,2", "150,3", "151,3", "152,3"}));

	Run("sim.velocityY(10, 10, -5, 3, 1) sim.velocityY(10, 10, 3, -1e300, 1) sim.gravMap(10, 10, 0/0, 1, 1)");
	EXPECT_TRUE(SetCells(Sim().airVelocityY).empty()) << "a negative or NaN size is an empty area";
	EXPECT_TRUE(SetCells(Sim().gravityMass).empty());

	// This area fits the grid exactly, so nothing may be cut off at the far edges.
	Run("sim.ambientHeat(0, 0, 153, 96, 300)");
	EXPECT_EQ(SetCells(Sim().airHeat).size(), std::size_t(XCELLS * YCELLS));
}

TEST_F(LuaSimulationTest, CellCoordinatesOutsideTheGridAndWrongKindsFail)
{
	// Messages show the coordinates after conversion to int: 1e300 is held at 2147483647, -1e300
	// at -2147483648, and NaN becomes 0. A fourth argument selects the area form, so its absent
	// fifth is the one reported.
	ExpectErrors({
	    {"sim.pressure(153, 0)", "coordinates out of range (153,0)"},
	    {"sim.pressure(0, 96, 1)", "coordinates out of range (0,96)"},
	    {"sim.ambientHeat(-1, 0)", "coordinates out of range (-1,0)"},
	    // x * 4 would wrap to 0 here.
	    {"sim.velocityX(2^30, 0, 1)", "coordinates out of range (1073741824,0)"},
	    {"sim.velocityY(1e300, -1e300)", "coordinates out of range (2147483647,-2147483648)"},
	    {"sim.gravMap(0/0, 2^31 + 7, 1)", "coordinates out of range (0,2147483647)"},
	    {"sim.pressure('a', 0)", "bad argument #1 to 'pressure' (number expected, got string)"},
	    {"sim.pressure(0)", "bad argument #2 to 'pressure' (number expected, got no value)"},
	    {"sim.pressure(0, 0, {})", "bad argument #3 to 'pressure' (number expected, got table)"},
	    {"sim.pressure(0, 0, 1, 1)", "bad argument #5 to 'pressure' (number expected, got no value)"},
	    {"sim.gravMap(0, 0)", "bad argument #3 to 'gravMap' (number expected, got no value)"},
	});
	// Several failing rows carried a value to write; the checks must come before the write.
	EXPECT_TRUE(SetCells(Sim().airPressure).empty());
	EXPECT_TRUE(SetCells(Sim().airVelocityX).empty());
	EXPECT_TRUE(SetCells(Sim().gravityMass).empty());
}

TEST_F(LuaSimulationTest, PartPropertyReadsAndWritesByNameOrFieldNumber)
{
	int i = Create(20, 30);
	Sim().particles[i].temp = 345.5f;
	std::string index = std::to_string(i);
	EXPECT_EQ(Value("sim.partProperty(" + index + ", 'temp'), sim.partProperty(" + index + ", sim.FIELD_TEMP)"),
		"345.5, 345.5");
	// A fractional field number is cut, so 3.7 means field 3, which is x and holds 20.
	EXPECT_EQ(Value("sim.partProperty(" + index + ", 'type'), sim.partProperty(" + index + ", 3.7)"), "1, 20");

	// 255 is the highest type accepted. The colour 0xFF00FF00 is kept as unsigned bits in the
	// record and comes back to Lua as 0xFF00FF00 - 2^32 = -16711936.
	Run("sim.partProperty(" + index + ", 'tmp', 77) sim.partProperty(" + index + ", sim.FIELD_DCOLOUR, 0xFF00FF00)"
	    " sim.partProperty(" + index + ", 'type', sim.PT_NUM - 1)");
	EXPECT_EQ(Sim().particles[i].tmp, 77);
	EXPECT_EQ(Sim().particles[i].dcolour, 0xFF00FF00u);
	EXPECT_EQ(Value("sim.partProperty(" + index + ", 'dcolour')"), "-16711936");
	EXPECT_EQ(Sim().particles[i].type, 255) << "the write goes straight into the record";
	// Back to dust, so that the check after the failing writes can tell whether one of them
	// reached the record.
	Sim().particles[i].type = PT_DUST;

	ExpectErrors({
	    {"sim.partProperty(0, 12)", "Invalid field ID (12)"},
	    {"sim.partProperty(0, -1, 5)", "Invalid field ID (-1)"},
	    {"sim.partProperty(0, 'nope')", "Unknown field (nope)"},
	    {"sim.partProperty(0, 'Temp')", "Unknown field (Temp)"},
	    {"sim.partProperty(0, {})", "Field ID must be an name (string) or identifier (integer)"},
	    {"sim.partProperty(0, 'type', 256)", "Invalid element"},
	    {"sim.partProperty(0, sim.FIELD_TYPE, -1)", "Invalid element"},
	    {"sim.partProperty(0, 'type', 1e300)", "Invalid element"},
	});
	EXPECT_EQ(Sim().particles[i].type, PT_DUST) << "a bad type writes nothing";
}

TEST_F(LuaSimulationTest, PartPropertyIgnoresFreeAndOutsideIndexes)
{
	Create(5, 5);
	// Slot 1 is free, as the one particle took slot 0. The others lie outside 0 to 235007, the 612
	// x 384 slots.
	for (const char* index : {"1", "-1", "235008", "1e300", "-1e300"})
	{
		std::string i = index;
		EXPECT_EQ(Value("show(sim.partProperty(" + i + ", 'life'))"), "nil") << index;
		// The unknown field raises no error, which shows that the index is judged before the name.
		// A write gives back no value at all, where the read above gives one nil.
		EXPECT_EQ(Value("select('#', sim.partProperty(" + i + ", 'nope', 5))"), "0") << index;
	}
	EXPECT_EQ(Sim().particles[1].type, 0);
}

TEST_F(LuaSimulationTest, PartNeighboursScansTheSquareAroundThePixel)
{
	// A 3 x 3 block with (100, 100) in the middle, one METL among the dust and a photon.
	std::vector<int> block;
	// Filled in the order in which the neighbours are returned, x outside and y inside. That puts
	// the centre (100, 100) at block[4] and the METL (101, 99) at block[6].
	for (int x = 99; x <= 101; ++x)
		for (int y = 99; y <= 101; ++y)
			block.push_back(Create(x, y, x == 101 && y == 99 ? PT_METL : PT_DUST));
	Create(100, 102, PT_PHOT);
	// Beyond the small radii, this one is found only once the square grows over the grid; it makes
	// the ninth result beside the eight neighbours.
	int far = Create(300, 200);

	std::string expected;
	for (int i : block)
		if (i != block[4])
			expected += (expected.empty() ? "" : ", ") + std::to_string(i);
	EXPECT_EQ(Value("sim.partNeighbours(100, 100, 1)"), expected) << "by dx, then dy, without the centre";
	EXPECT_EQ(Value("sim.partNeighbours(100, 100, 1, " + std::to_string(PT_METL) + ")"), std::to_string(block[6]));
	EXPECT_EQ(Value("select('#', sim.partNeighbours(100, 100, 1, 300))"), "0");
	EXPECT_EQ(Value("select('#', sim.partNeighbours(100, 100, -1))"), "0");
	EXPECT_EQ(Value("select('#', sim.partNeighbours(100, 100, 0))"), "0");
	// The photon is not on the particle map; a huge radius covers the grid and nothing more.
	EXPECT_EQ(Value("select('#', sim.partNeighbours(100, 100, 1e300))"), "9");
	// Centre plus radius would pass the int range here. The square still reaches back to pixel 0,
	// and since the centre is outside the grid no particle is left out: nine in the block and the
	// far one.
	EXPECT_EQ(Value("select('#', sim.partNeighbours(2^31 - 1, 2^31 - 1, 2^31 - 1))"), "10");
	EXPECT_EQ(Value("select('#', sim.partNeighbours(-1, 99, 2^31 - 1, 'x'))"), "0") << "'x' is type 0";
	// A centre outside the grid still finds the pixels of the square inside it.
	EXPECT_EQ(Value("sim.partNeighbours(301, 200, 1)"), std::to_string(far));
}

TEST_F(LuaSimulationTest, PartNeighboursFailsWhenTheResultsPassTheStack)
{
	// 120 x 120 particles all lie within 100 of the centre, so 14399 results would have to go on
	// the Lua stack.
	for (int x = 0; x < 120; ++x)
		for (int y = 0; y < 120; ++y)
			Create(x, y);
	std::string error = ErrorOf("sim.partNeighbours(60, 60, 100)");
	// Searched for as a part, since the message may hold more text around it.
	EXPECT_NE(error.find("too many neighbours to return"), std::string::npos) << error;
}

TEST_F(LuaSimulationTest, PartCreateAndPartKill)
{
	EXPECT_EQ(Value("sim.partCreate(-1, 10, 10, " + std::to_string(PT_DUST) + ")"), "0");
	EXPECT_EQ(Sim().particleMap[10][10], MapEntry(PT_DUST, 0));
	// -3 takes the next free slot, 1. Naming slot 1 outright then puts a new particle there in
	// place of the one just made, so both calls answer 1.
	EXPECT_EQ(Value("sim.partCreate(-3, 11, 10, 1), sim.partCreate(1, 12, 10, 1)"), "1, 1");
	for (const char* index : {"-4", "235008", "1e300", "-1e300"})
		EXPECT_EQ(Value("sim.partCreate(" + std::string(index) + ", 20, 20, 1)"), "-1") << index;
	// A pixel outside the grid, type 0 and a text that counts as type 0 are refused with -1, not
	// with an error.
	EXPECT_EQ(Value("sim.partCreate(-1, 1e300, 0, 1), sim.partCreate(-1, 5, 5, 0), sim.partCreate(-1, 5, 5, 'x')"),
		"-1, -1, -1");

	// One argument is an index and two are a pixel, so the first call removes slot 0 and the
	// second whatever is mapped at (12, 10), slot 1. The remaining calls must pass without effect.
	Run("sim.partKill(0) sim.partKill(12, 10) sim.partKill(235008) sim.partKill(-1) sim.partKill(1e300, 1e300)");
	EXPECT_EQ(Sim().particles[0].type, 0);
	EXPECT_EQ(Sim().particles[1].type, 0);
	EXPECT_EQ(Sim().particleMap[10][12], 0);
}

TEST_F(LuaSimulationTest, PartIDReadsTheParticleMapThenThePhotonMap)
{
	int dust = Create(3, 4);
	int photon = Create(7, 8, PT_PHOT);
	// An empty pixel gives 0, the same number as the particle in slot 0; a pixel outside the grid
	// gives nil instead.
	EXPECT_EQ(Value("sim.partID(3, 4), sim.partID(7, 8), sim.partID(9, 9)"),
		std::to_string(dust) + ", " + std::to_string(photon) + ", 0");
	EXPECT_EQ(Value("show(sim.partID(612, 0)), show(sim.partID(0, -1)), show(sim.partID(1e300, 0))"), "nil, nil, nil");
}

TEST_F(LuaSimulationTest, PartPositionAndPartChangeType)
{
	int i = Create(40, 50);
	std::string index = std::to_string(i);
	EXPECT_EQ(Value("sim.partPosition(" + index + ")"), "40, 50");
	Run("sim.partPosition(" + index + ", 41.25, 52)");
	EXPECT_EQ(Sim().particles[i].x, 41.25f);
	EXPECT_EQ(Value("sim.partPosition(" + index + ")"), "41.25, 52");
	// Slot 7 is free: a read still gives two values, both nil, while a write gives none.
	EXPECT_EQ(Value("show(sim.partPosition(7))"), "nil, nil");
	EXPECT_EQ(Value("select('#', sim.partPosition(7, 1))"), "0");

	// The particle goes back to the pixel it was created on, because the change of type moves its
	// map entry from the particle map to the photon map at its position.
	Sim().particles[i].x = 40;
	Sim().particles[i].y = 50;
	Run("sim.partChangeType(" + index + ", " + std::to_string(PT_PHOT) + ")");
	EXPECT_EQ(Sim().particles[i].type, PT_PHOT);
	EXPECT_EQ(Sim().photonMap[50][40], MapEntry(PT_PHOT, i));
	EXPECT_EQ(Sim().particleMap[50][40], 0);
	// An unknown type and indexes outside the slots are passed over without an error, and the
	// photon stays as it was.
	Run("sim.partChangeType(" + index + ", 300) sim.partChangeType(-1, 1) sim.partChangeType(235008, 1)");
	EXPECT_EQ(Sim().particles[i].type, PT_PHOT);

	// A position no pixel has survives the functions and a frame.
	Run("sim.partPosition(" + index + ", 1e300, 0/0) sim.partChangeType(" + index + ", 1)");
	Sim().paused = 0;
	Sim().StepFrame();
}

TEST_F(LuaSimulationTest, RecordsWrittenStraightSurviveAFrame)
{
	// partProperty writes the record only: a type of 0 or of an empty slot, and a position far
	// from the map entry, leave the maps behind, which the next frame must live with.
	for (int k = 0; k < 4; ++k)
		Create(50 + k, 60);
	// The four particles hold slots 0 to 3, and each gets its own kind of damage, slot 3 both a
	// NaN position and a huge velocity.
	Run("sim.partProperty(0, 'type', 0) sim.partProperty(1, 'type', 200) sim.partProperty(2, 'x', -1e9)"
	    " sim.partProperty(3, 'y', 0/0) sim.partProperty(3, 'vx', 1e300)");
	Sim().paused = 0;
	// The first frame meets the stale map entries, and the later ones run on what it made of them.
	for (int frame = 0; frame < 3; ++frame)
		Sim().StepFrame();
	EXPECT_TRUE(CheckSimulationInvariants(Sim()));
}
