#include "simulation/AirField.h"
#include "simulation/Simulation.h"
#include "simulation/Walls.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// The Simulation's per-cell maps that the air reads, and an air field over them without an
// owner.
struct AirFixture : public ::testing::Test
{
	struct CellMaps
	{
		unsigned char walls[YCELLS][XCELLS] = {};
		unsigned char electricity[YCELLS][XCELLS] = {};
		float fanX[YCELLS][XCELLS] = {};
		float fanY[YCELLS][XCELLS] = {};
	};
	std::unique_ptr<CellMaps> cells = std::make_unique<CellMaps>();
	std::unique_ptr<AirField> air =
	    std::make_unique<AirField>(nullptr, cells->walls, cells->electricity, cells->fanX, cells->fanY);

	void SetWall(int x, int y, int wall)
	{
		cells->walls[y][x] = static_cast<unsigned char>(wall);
		air->UpdateBlockMaps();
	}
	// A deterministic, busy state: every cell has its own pressure, velocity and heat.
	void FillBusyState()
	{
		for (int y = 0; y < YCELLS; ++y)
			for (int x = 0; x < XCELLS; ++x)
			{
				air->pressure[y][x] = std::sin(x * 0.37f + y * 0.11f) * 40.0f;
				air->velocityX[y][x] = std::cos(x * 0.21f - y * 0.3f) * 3.0f;
				air->velocityY[y][x] = std::sin(x * 0.05f + y * 0.41f) * 3.0f;
				air->heat[y][x] = 280.0f + (x * 7 + y * 3) % 50;
			}
	}
};

// The kernel's nine weights by distance class; they must sum to one so that uniform air stays
// uniform.
TEST_F(AirFixture, KernelWeightsFallOffWithDistance)
{
	const float* k = air->kernel;
	EXPECT_NEAR(k[4], 0.619347f, 1e-6f);
	for (int edge : {1, 3, 5, 7})
		EXPECT_NEAR(k[edge], 0.083819f, 1e-6f) << edge;
	for (int corner : {0, 2, 6, 8})
		EXPECT_NEAR(k[corner], 0.011344f, 1e-6f) << corner;
	float sum = 0.0f;
	for (int i = 0; i < 9; ++i)
		sum += k[i];
	EXPECT_NEAR(sum, 1.0f, 1e-6f);
}

TEST_F(AirFixture, StartsStillAndAtZeroKelvinUntilTheHeatIsReset)
{
	EXPECT_EQ(air->airMode, AirField::AIR_ON);
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
		{
			ASSERT_EQ(air->heat[y][x], 0.0f);
			ASSERT_EQ(air->pressure[y][x], 0.0f);
			ASSERT_EQ(air->blockAir[y][x], 0);
		}

	air->ResetHeat();
	air->pressure[7][9] = 3.0f;
	air->velocityX[7][9] = 1.0f;
	air->velocityY[7][9] = -1.0f;
	air->Clear();
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
		{
			ASSERT_EQ(std::bit_cast<unsigned int>(air->heat[y][x]), 0x43939333u);
			ASSERT_EQ(air->nextHeat[y][x], 0.0f); // the scratch map is not the heat
			ASSERT_EQ(air->pressure[y][x], 0.0f);
			ASSERT_EQ(air->velocityX[y][x], 0.0f);
			ASSERT_EQ(air->velocityY[y][x], 0.0f);
		}
}

TEST_F(AirFixture, BlockMapsFollowTheWallsAndTheirElectricity)
{
	struct Case
	{
		int wall;
		int electricity;
		int blockAir, blockAirHeat;
	};
	const Case cases[] = {
	    {WL_ERASE, 0, 0, 0},        {WL_WALLELEC, 0, 1, 1}, {WL_WALLELEC, 3, 1, 1}, {WL_EWALL, 0, 1, 1},
	    {WL_EWALL, 1, 0, 0},        {WL_DETECT, 0, 0, 0},   {WL_FAN, 0, 0, 0},      {WL_ALLOWLIQUID, 0, 0, 0},
	    {WL_DESTROYALL, 0, 0, 0},   {WL_WALL, 0, 1, 1},     {WL_WALL, 2, 1, 1},     {WL_ALLOWAIR, 0, 0, 0},
	    {WL_ALLOWALLELEC, 0, 0, 0}, {WL_EHOLE, 0, 0, 0},    {WL_GRAV, 0, 0, 1},     {WL_ALLOWENERGY, 0, 0, 0},
	};
	for (const Case& c : cases)
	{
		cells->walls[40][30] = static_cast<unsigned char>(c.wall);
		cells->electricity[40][30] = static_cast<unsigned char>(c.electricity);
		air->UpdateBlockMaps();
		EXPECT_EQ(air->blockAir[40][30], c.blockAir) << "wall " << c.wall << " electricity " << c.electricity;
		EXPECT_EQ(air->blockAirHeat[40][30], c.blockAirHeat) << "wall " << c.wall << " electricity " << c.electricity;
	}
}

// One rightward puff in still air: the divergence raises pressure in front of it and lowers it
// behind, and the smoothing spreads both over the neighbours without moving them.
TEST_F(AirFixture, PuffOfAirBuildsPressureAroundIt)
{
	air->velocityX[50][60] = 1.0f;
	air->Update();
	EXPECT_NEAR(air->pressure[50][60], -0.1606583f, 1e-6f);
	EXPECT_NEAR(air->pressure[50][61], 0.1606583f, 1e-6f);
	EXPECT_NEAR(air->pressure[50][59], -0.0251459f, 1e-6f);
	EXPECT_NEAR(air->pressure[50][62], 0.0251459f, 1e-6f);
	EXPECT_NEAR(air->pressure[49][60], -0.0217427f, 1e-6f);
	EXPECT_NEAR(air->pressure[51][61], 0.0217427f, 1e-6f);
	EXPECT_EQ(air->pressure[50][58], 0.0f);
	EXPECT_GT(air->velocityX[50][60], 0.4f);
}

TEST_F(AirFixture, FanVelocityIsClampedAfterItIsAdded)
{
	SetWall(70, 30, WL_FAN);
	cells->fanX[30][70] = 300.0f;
	cells->fanY[30][70] = -300.0f;
	cells->fanX[31][70] = 300.0f; // not a FAN cell: ignored
	cells->fanX[30][71] = 300.0f; // nor is the one beside it
	air->Update();
	EXPECT_EQ(air->velocityX[30][70], 256.0f);
	EXPECT_EQ(air->velocityY[30][70], -256.0f);
	EXPECT_EQ(air->velocityX[31][70], 0.0f);
	EXPECT_EQ(air->velocityX[30][71], 0.0f);
}

TEST_F(AirFixture, SmoothedPressureIsClamped)
{
	for (int y = 30; y < 50; ++y)
		for (int x = 60; x < 90; ++x)
			air->pressure[y][x] = -500.0f;
	air->Update();
	EXPECT_EQ(air->pressure[40][75], -256.0f);
}

// A blocking cell in the outermost column that a smoothed cell reads, the only one of its rows,
// stands in for the cell beside it: in still air the pressure and the heat of that cell smooth
// with their own value in the blocking cell's place.
TEST_F(AirFixture, LoneBlockingCellBesideTheEdgeIsSmoothedAsTheCellItself)
{
	const float* k = air->kernel;
	const int y = 50;
	struct Case
	{
		int wallX;
		int cellX;
		bool heat;
	};
	const Case cases[] = {{1, 2, false}, {XCELLS - 3, XCELLS - 4, false}, {1, 2, true}, {XCELLS - 3, XCELLS - 4, true}};
	for (const Case& c : cases)
	{
		std::memset(cells->walls, 0, sizeof cells->walls);
		SetWall(c.wallX, y, WL_WALL);
		air->Clear();
		std::memset(air->heat, 0, sizeof air->heat);
		const int side = c.wallX < c.cellX ? 3 : 5; // the kernel weight of the blocking cell
		double expected;
		float got;
		if (!c.heat)
		{
			air->pressure[y][c.cellX] = 100.0f;
			air->Update();
			// Columns 0-2 fade at the edges before the pressure builds.
			const double start = (c.cellX <= 2 ? 80.0 : 100.0) * 0.9999;
			expected = (k[4] + k[side]) * start;
			got = air->pressure[y][c.cellX];
		}
		else
		{
			air->heat[y][c.cellX] = 1000.0f;
			air->UpdateHeat(1);
			// The held edge column beside the cell is at room temperature but for the blocking cell.
			const int corners[2] = {side - 3, side + 3};
			const double smoothed = (k[4] + k[side]) * 1000.0 + (k[corners[0]] + k[corners[1]]) * ROOM_TEMPERATURE;
			expected = 0.3 * 1000.0 + 0.7 * smoothed;
			got = air->heat[y][c.cellX];
		}
		EXPECT_NEAR(got, expected, 1e-3) << "wall column " << c.wallX << (c.heat ? " heat" : " pressure");
	}
}

TEST_F(AirFixture, HugeVelocitiesAreClampedAndAdvectNowhere)
{
	air->velocityX[40][40] = 1e30f;
	air->velocityY[40][41] = -1e30f;
	air->Update();
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
		{
			ASSERT_LE(std::fabs(air->velocityX[y][x]), 256.0f);
			ASSERT_LE(std::fabs(air->velocityY[y][x]), 256.0f);
		}
}

TEST_F(AirFixture, NoUpdateModeChangesNothingAtAll)
{
	FillBusyState();
	SetWall(70, 30, WL_FAN);
	cells->fanX[30][70] = 5.0f;
	auto before = std::make_unique<AirField>(nullptr, cells->walls, cells->electricity, cells->fanX, cells->fanY);
	std::memcpy(before->velocityX, air->velocityX, sizeof(air->velocityX));
	std::memcpy(before->velocityY, air->velocityY, sizeof(air->velocityY));
	std::memcpy(before->pressure, air->pressure, sizeof(air->pressure));
	air->airMode = AirField::AIR_NO_UPDATE;
	air->Update();
	EXPECT_EQ(std::memcmp(before->velocityX, air->velocityX, sizeof(air->velocityX)), 0);
	EXPECT_EQ(std::memcmp(before->velocityY, air->velocityY, sizeof(air->velocityY)), 0);
	EXPECT_EQ(std::memcmp(before->pressure, air->pressure, sizeof(air->pressure)), 0);
}

// Modes 1 to 3 zero their quantities after everything else, FAN cells included.
TEST_F(AirFixture, ModesZeroTheirQuantitiesEverywhere)
{
	struct Case
	{
		int mode;
		bool pressureZero, velocityZero;
	};
	const Case cases[] = {
	    {AirField::AIR_ON, false, false},
	    {AirField::AIR_PRESSURE_OFF, true, false},
	    {AirField::AIR_VELOCITY_OFF, false, true},
	    {AirField::AIR_OFF, true, true},
	};
	for (const Case& c : cases)
	{
		FillBusyState();
		SetWall(70, 30, WL_FAN);
		cells->fanX[30][70] = 20.0f;
		cells->fanY[30][70] = 20.0f;
		air->airMode = c.mode;
		air->Update();
		bool anyPressure = false, anyVelocity = false;
		for (int y = 0; y < YCELLS; ++y)
			for (int x = 0; x < XCELLS; ++x)
			{
				anyPressure |= air->pressure[y][x] != 0.0f;
				anyVelocity |= air->velocityX[y][x] != 0.0f || air->velocityY[y][x] != 0.0f;
			}
		EXPECT_EQ(anyPressure, !c.pressureZero) << "mode " << c.mode;
		EXPECT_EQ(anyVelocity, !c.velocityZero) << "mode " << c.mode;
	}
}

// A single open cell walled in on all eight sides: no air moves in or out, and its pressure
// only decays.
// The walled-in cell at every column position of a row's runs of eight cells.
TEST_F(AirFixture, WalledInCellKeepsStillAirAndDecays)
{
	for (int x = 60; x < 68; ++x)
	{
		std::memset(cells->walls, 0, sizeof cells->walls);
		FillBusyState();
		for (int dy = -1; dy <= 1; ++dy)
			for (int dx = -1; dx <= 1; ++dx)
				if (dx || dy)
					cells->walls[40 + dy][x + dx] = WL_WALL;
		air->UpdateBlockMaps();
		air->pressure[40][x] = 100.0f;
		float expected = 100.0f;
		for (int step = 0; step < 5; ++step)
		{
			air->Update();
			expected *= 0.9999f;
			EXPECT_EQ(air->velocityX[40][x], 0.0f) << x;
			EXPECT_EQ(air->velocityY[40][x], 0.0f) << x;
			EXPECT_NEAR(air->pressure[40][x], expected, 1e-4f) << x;
		}
	}
}

// A wall line from top to bottom splits the air: with a blocking wall nothing reaches the
// right half, however long the left half pushes; with a passing one the pressure crosses.
TEST_F(AirFixture, FullHeightWallSplitsTheAir)
{
	struct Case
	{
		int wall;
		int electricity;
		bool blocks;
	};
	const Case cases[] = {
	    {WL_WALL, 0, true},   {WL_WALLELEC, 0, true}, {WL_EWALL, 0, true},
	    {WL_EWALL, 1, false}, {WL_GRAV, 0, false},    {WL_ALLOWAIR, 0, false},
	};
	for (const Case& c : cases)
	{
		air->Clear();
		for (int y = 0; y < YCELLS; ++y)
		{
			cells->walls[y][76] = static_cast<unsigned char>(c.wall);
			cells->electricity[y][76] = static_cast<unsigned char>(c.electricity);
			for (int x = 20; x < 60; ++x)
			{
				air->pressure[y][x] = 100.0f;
				air->velocityX[y][x] = 5.0f;
			}
		}
		air->UpdateBlockMaps();
		for (int step = 0; step < 60; ++step)
			air->Update();
		bool rightHalfStill = true;
		for (int y = 0; y < YCELLS; ++y)
			for (int x = 77; x < XCELLS; ++x)
				rightHalfStill &=
				    air->pressure[y][x] == 0.0f && air->velocityX[y][x] == 0.0f && air->velocityY[y][x] == 0.0f;
		EXPECT_EQ(rightHalfStill, c.blocks) << "wall " << c.wall << " electricity " << c.electricity;
	}
}

// In still air a hot cell gives 0.7 of the smoothed heat plus 0.3 of its own back to itself,
// and 0.7 of the smoothed heat to its neighbours.
TEST_F(AirFixture, HeatSpreadsByTheKernel)
{
	air->heat[50][50] = 1000.0f;
	air->UpdateHeat(1);
	EXPECT_NEAR(air->heat[50][50], 733.5429f, 1e-3f);
	EXPECT_NEAR(air->heat[50][51], 58.67365f, 1e-4f);
	EXPECT_NEAR(air->heat[49][50], 58.67365f, 1e-4f);
	EXPECT_NEAR(air->heat[51][51], 7.940616f, 1e-4f);
	EXPECT_EQ(air->heat[50][52], 0.0f);
	// The edges were held at room temperature before the pass and then smoothed with it.
	EXPECT_NEAR(air->heat[0][0], 295.15f, 1e-3f);
	EXPECT_LT(air->heat[2][40], 295.15f * 0.5f);
	EXPECT_GT(air->heat[2][40], 0.0f);
}

// A ring of GRAVITY WALL lets air through but holds heat in: nothing outside warms up.
TEST_F(AirFixture, GravityWallRingHoldsItsHeat)
{
	for (int dy = -2; dy <= 2; ++dy)
		for (int dx = -2; dx <= 2; ++dx)
			if (std::abs(dx) == 2 || std::abs(dy) == 2)
				cells->walls[50 + dy][50 + dx] = WL_GRAV;
	air->UpdateBlockMaps();
	for (int dy = -1; dy <= 1; ++dy)
		for (int dx = -1; dx <= 1; ++dx)
			air->heat[50 + dy][50 + dx] = 1000.0f;
	for (int step = 0; step < 20; ++step)
		air->UpdateHeat(1);
	EXPECT_NEAR(air->heat[50][50], 1000.0f, 1.0f);
	for (int x = 40; x <= 60; ++x)
	{
		EXPECT_EQ(air->heat[45][x], 0.0f) << x;
		EXPECT_EQ(air->heat[55][x], 0.0f) << x;
	}
	EXPECT_EQ(air->heat[50][47], 0.0f);
	EXPECT_EQ(air->heat[50][53], 0.0f);
}

// Wind blowing off hot blocking cells carries none of their heat: a cell whose advection
// sample takes in a blocking cell takes its own smoothed heat there instead. Wind one way and
// the other puts a blocking cell in every corner of the samples, and the four blocks lie in
// every column position of a row's groups of four.
TEST_F(AirFixture, WindCarriesNoHeatOutOfABlockingCell)
{
	const int blocks[][2] = {{40, 20}, {61, 40}, {82, 60}, {103, 80}};
	for (auto [x, y] : blocks)
		cells->walls[y][x] = WL_WALL;
	air->UpdateBlockMaps();
	for (const float wind : {1.0f, -1.0f})
	{
		air->ResetHeat();
		for (auto [x, y] : blocks)
			air->heat[y][x] = 5000.0f;
		for (int y = 0; y < YCELLS; ++y)
			for (int x = 0; x < XCELLS; ++x)
			{
				air->velocityX[y][x] = wind;
				air->velocityY[y][x] = wind;
			}
		air->UpdateHeat(1);
		for (auto [x, y] : blocks)
			for (int dy = -2; dy <= 2; ++dy)
				for (int dx = -2; dx <= 2; ++dx)
				{
					if (dx || dy)
					{
						EXPECT_NEAR(air->heat[y + dy][x + dx], ROOM_TEMPERATURE, 0.01f)
						    << "wind " << wind << " block " << x << "," << y << " offset " << dx << "," << dy;
					}
				}
	}
}

// Warm air above a cell lifts that cell's air, only under vertical gravity and only when the
// cell above lets heat through.
TEST_F(AirFixture, WarmAirAboveLiftsTheCellBelow)
{
	struct Case
	{
		int gravityMode;
		int wallAbove;
		float velocityY;
	};
	const Case cases[] = {
	    {0, WL_ERASE, -0.2f},
	    {1, WL_ERASE, 0.0f},
	    {2, WL_ERASE, 0.0f},
	    {0, WL_GRAV, 0.0f},
	};
	for (const Case& c : cases)
	{
		air->ResetHeat();
		air->Clear();
		SetWall(50, 49, c.wallAbove);
		air->heat[49][50] = 295.15f + 1000.0f;
		air->UpdateHeat(c.gravityMode);
		EXPECT_NEAR(air->velocityY[50][50], c.velocityY, 1e-5f) << "gravity mode " << c.gravityMode;
		EXPECT_EQ(air->velocityY[49][50], 0.0f); // colder above: no lift
	}
}

TEST_F(AirFixture, HeatStepReadsTheOwnersGravityMode)
{
	auto sim = std::make_unique<Simulation>();
	sim->gravityMode = 0;
	AirField* owned = air.get();
	owned->sim = sim.get();
	owned->ResetHeat();
	owned->heat[49][50] = 1295.15f;
	owned->UpdateHeat();
	EXPECT_LT(owned->velocityY[50][50], 0.0f);

	owned->Clear();
	owned->ResetHeat();
	sim->gravityMode = 1;
	owned->heat[49][50] = 1295.15f;
	owned->UpdateHeat();
	EXPECT_EQ(owned->velocityY[50][50], 0.0f);
}

} // namespace
