/*
 * Checks the six simulation tools twice over: as the list GetTools builds, and by what they do to
 * a Simulation. ApplyTool works on one pixel and is expected to return 1 where the tool found
 * something to act on and 0 where it did not; the box, brush and line calls spread the same action
 * over many pixels. Tests on the Tools fixture start from an emptied world, so the expected values
 * are plain sums of single applications.
 */
#include "SimulationFixture.h"

#include "simulation/Brush.h"
#include "simulation/SimTools.h"

#include <memory>
#include <string>

namespace {

// Positions in the list from GetTools, used both as the tool number of the apply calls and as an
// index into sim->tools. The order must stay that of the expected rows below.
enum ToolNumber
{
	HEAT,
	COOL,
	VAC,
	AIR,
	GRAV,
	NGRV,
};

class Tools : public SimulationTest
{
};

TEST(SimToolList, NamesColoursAndOrder)
{
	struct Expected
	{
		const char* identifier;
		const char* name;
		int colour;
		const char* description;
	};
	const Expected expected[] = {
		{"DEFAULT_TOOL_HEAT", "HEAT", 0xFFDD00, "Heats particles"},
		{"DEFAULT_TOOL_COOL", "COOL", 0x00DDFF, "Cools particles"},
		{"DEFAULT_TOOL_VAC", "VAC", 0x303030, "Removes air pressure"},
		{"DEFAULT_TOOL_AIR", "AIR", 0xFFFFFF, "Creates air pressure"},
		{"DEFAULT_TOOL_GRAV", "GRAV", 0xCCCCFF, "Creates a short-lasting gravity well"},
		{"DEFAULT_TOOL_NGRV", "NGRV", 0xAACCFF, "Creates a short-lasting negative gravity well"},
	};
	// The caller owns these objects, so the loop deletes each one after comparing it.
	std::vector<SimTool*> tools = GetTools();
	ASSERT_EQ(tools.size(), 6u);
	for (size_t k = 0; k < tools.size(); ++k)
	{
		EXPECT_EQ(tools[k]->Identifier, expected[k].identifier);
		EXPECT_EQ(tools[k]->Name, expected[k].name);
		EXPECT_EQ(tools[k]->Colour, expected[k].colour);
		EXPECT_EQ(tools[k]->Description, expected[k].description);
		delete tools[k];
	}
	SimTool base;
	EXPECT_EQ(base.Identifier, "DEFAULT_TOOL_INVALID");
	EXPECT_EQ(base.Colour, 0xFFFFFF);
	EXPECT_EQ(base.Description, "NULL Tool, does NOTHING");
	// The base class ignores its arguments, so null pointers are fine here.
	EXPECT_EQ(base.Perform(nullptr, nullptr, 0, 0, 1.0f), 0);
}

TEST_F(Tools, HeatAndCoolStopAtTheTemperatureLimits)
{
	// Strength is added to or taken from the temperature in degrees, then clamped: 9990 + 20 stops
	// at 9999 and 5 - 20 stops at 0. A negative strength reverses the tool, so COOL with -20 turns
	// 300 into 320.
	int i = Place(PT_METL, 10, 10);
	sim->particles[i].temp = 9990.0f;
	EXPECT_EQ(sim->ApplyTool(10, 10, HEAT, 20.0f), 1);
	EXPECT_FLOAT_EQ(sim->particles[i].temp, 9999.0f);
	sim->particles[i].temp = 5.0f;
	EXPECT_EQ(sim->ApplyTool(10, 10, COOL, 20.0f), 1);
	EXPECT_FLOAT_EQ(sim->particles[i].temp, 0.0f);
	sim->particles[i].temp = 300.0f;
	EXPECT_EQ(sim->ApplyTool(10, 10, COOL, -20.0f), 1);
	EXPECT_FLOAT_EQ(sim->particles[i].temp, 320.0f);
	EXPECT_EQ(sim->ApplyTool(11, 10, HEAT, 20.0f), 0) << "nothing to heat";
}

TEST_F(Tools, EnergyParticlesAreFoundInThePhotonMap)
{
	int photon = Place(PT_PHOT, 20, 20);
	float before = sim->particles[photon].temp;
	EXPECT_EQ(sim->ApplyTool(20, 20, HEAT, 10.0f), 1);
	EXPECT_FLOAT_EQ(sim->particles[photon].temp, before + 10.0f);
	// With dust on the same pixel, the next HEAT must reach the dust alone and leave the photon at
	// its earlier temperature.
	int dust = Place(PT_DUST, 20, 20);
	sim->ApplyTool(20, 20, HEAT, 10.0f);
	EXPECT_FLOAT_EQ(sim->particles[photon].temp, before + 10.0f) << "the particle map first";
	EXPECT_FLOAT_EQ(sim->particles[dust].temp, sim->elements[PT_DUST].Temperature + 10.0f);
}

TEST_F(Tools, PressureToolsWorkOnEmptyCellsAndStopAt256)
{
	// Pixel 41 lies in cell 41 / 4 = 10, and one unit of strength is worth 0.03 of pressure.
	EXPECT_EQ(sim->ApplyTool(41, 41, AIR, 1.0f), 1);
	EXPECT_FLOAT_EQ(sim->airPressure[10][10], 0.03f);
	sim->airPressure[10][10] = 0;
	// The box covers all 16 pixels of that one cell, so it gains 16 * 0.03 = 0.48. A null brush is
	// accepted for a box.
	sim->ApplyToolBox(40, 40, 43, 43, AIR, nullptr, 1.0f);
	EXPECT_NEAR(sim->airPressure[10][10], 0.48f, 1e-5f);
	EXPECT_EQ(sim->airPressure[10][11], 0.0f);
	// 255.99 + 10 * 0.03 would be 256.29 and is cut to 256; VAC then asks for 3000 less and is cut
	// to -256.
	sim->airPressure[10][10] = 255.99f;
	sim->ApplyTool(41, 41, AIR, 10.0f);
	EXPECT_FLOAT_EQ(sim->airPressure[10][10], 256.0f);
	EXPECT_EQ(sim->ApplyTool(41, 41, VAC, 100000.0f), 1);
	EXPECT_FLOAT_EQ(sim->airPressure[10][10], -256.0f);
}

TEST_F(Tools, GravityToolsAddMassWithoutLimit)
{
	// Mass uses the same 0.03 scale: 1000 gives 30, then NGRV takes off 90 and leaves -60.
	EXPECT_EQ(sim->ApplyTool(80, 80, GRAV, 1000.0f), 1);
	EXPECT_FLOAT_EQ(sim->gravityMass[20][20], 30.0f);
	EXPECT_EQ(sim->ApplyTool(80, 80, NGRV, 3000.0f), 1);
	EXPECT_FLOAT_EQ(sim->gravityMass[20][20], -60.0f);
}

// Tool numbers run from 0 to 5, so 6 and -1 are the nearest bad ones. The direct call uses x = -4
// because -1 / 4 rounds to cell 0 in C++, while -4 is the first pixel to give cell -1.
TEST_F(Tools, BadToolNumbersAndPixelsOutsideTheGridDoNothing)
{
	Place(PT_DUST, 5, 5);
	EXPECT_EQ(sim->ApplyTool(5, 5, 6, 1.0f), 0);
	EXPECT_EQ(sim->ApplyTool(5, 5, -1, 1.0f), 0);
	EXPECT_EQ(sim->ApplyTool(-1, 5, AIR, 1.0f), 0);
	EXPECT_EQ(sim->ApplyTool(XRES, YRES, AIR, 1.0f), 0);
	EXPECT_EQ(sim->ApplyTool(5, -100000, HEAT, 1.0f), 0);
	sim->ApplyToolBox(-1000, -1000, 1000000, 1000000, 99, nullptr, 1.0f);
	// A tool called directly outside the grid touches no cell.
	EXPECT_EQ(sim->tools[AIR]->Perform(sim, nullptr, -4, 0, 1.0f), 0);
	EXPECT_EQ(sim->tools[GRAV]->Perform(sim, nullptr, 0, YRES, 1.0f), 0);
}

TEST_F(Tools, BoxOrdersItsRows)
{
	for (int y = 0; y < 30; ++y)
		for (int x = 0; x < 15; ++x)
			Place(PT_METL, x, y);
	// Both pairs of corners are given in reverse. The box must still cover x 5 to 10 and y 10 to
	// 20, edges included, and heat each pixel once.
	sim->ApplyToolBox(10, 20, 5, 10, HEAT, nullptr, 100.0f);
	float base = sim->elements[PT_METL].Temperature;
	for (int y = 0; y < 30; ++y)
		for (int x = 0; x < 15; ++x)
		{
			bool inside = x >= 5 && x <= 10 && y >= 10 && y <= 20;
			EXPECT_FLOAT_EQ(At(x, y)->temp, inside ? base + 100.0f : base) << x << ", " << y;
		}
	// The whole grid at once, clipped.
	sim->ApplyToolBox(-50, -50, XRES + 50, YRES + 50, COOL, nullptr, 1.0f);
	// This corner lay outside the heated box, so it shows only the one degree of cooling.
	EXPECT_FLOAT_EQ(At(0, 0)->temp, base - 1.0f);
}

TEST_F(Tools, BrushAndLine)
{
	Brush square(ui::Point(1, 1));
	// Radius 1 makes a 3 by 3 square around (0, 0); only x and y of 0 and 1 are inside, all in
	// cell (0, 0).
	sim->ApplyToolBrush(0, 0, AIR, &square, 1.0f); // four of its pixels lie in the grid
	EXPECT_NEAR(sim->airPressure[0][0], 4 * 0.03f, 1e-6f);
	sim->ApplyToolBrush(0, 0, AIR, nullptr, 1.0f);
	EXPECT_NEAR(sim->airPressure[0][0], 4 * 0.03f, 1e-6f);

	Brush dot(ui::Point(0, 0));
	// The one-pixel line (10, 10)..(13, 12) has six points, all in the cells (2..3, 2..3).
	sim->ApplyToolLine(10, 10, 13, 12, AIR, &dot, 1.0f);
	float total = 0;
	// The sum over the four cells counts the points without depending on which cell each one falls
	// in. Six is 3 + 2 + 1, one more than the steps across and down together.
	for (int cy = 2; cy <= 3; ++cy)
		for (int cx = 2; cx <= 3; ++cx)
			total += sim->airPressure[cy][cx];
	EXPECT_NEAR(total, 6 * 0.03f, 1e-5f);
	sim->ApplyToolLine(10, 10, 13, 12, AIR, nullptr, 1.0f); // a brush is required
	EXPECT_NEAR(sim->airPressure[2][2] + sim->airPressure[2][3] + sim->airPressure[3][2] + sim->airPressure[3][3],
		total, 1e-6f);
}

} // namespace
