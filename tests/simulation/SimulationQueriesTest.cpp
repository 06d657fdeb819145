/*
 * Checks what a Simulation answers about itself: an element number for a name, the gravity at a
 * pixel, whether a particle may enter a pixel, and the sample of everything found there. It also
 * covers the edge mode, which writes the border walls into the wall map. The tests set maps and
 * settings by hand and ask straight away, without running a frame. Maps are indexed [row][column],
 * and those for walls, air and gravity hold one entry per 4 by 4 pixel cell.
 */
#include "SimulationFixture.h"

#include <cmath>
#include <string>

namespace {

class Queries : public SimulationTest
{
};

TEST_F(Queries, ParticleTypeByName)
{
	// Letter case does not matter, and -1 means no match, since 0 is the valid answer for "none".
	EXPECT_EQ(sim->GetParticleType("c4"), PT_PLEX);
	EXPECT_EQ(sim->GetParticleType("C5"), PT_C5);
	EXPECT_EQ(sim->GetParticleType("none"), PT_NONE);
	EXPECT_EQ(sim->GetParticleType("dust"), PT_DUST);
	EXPECT_EQ(sim->GetParticleType("WaTr"), PT_WATR);
	EXPECT_EQ(sim->GetParticleType("BHOL"), PT_NBHL) << "the display name, not the short name";
	EXPECT_EQ(sim->GetParticleType("VACU"), PT_BHOL);
	EXPECT_EQ(sim->GetParticleType(""), -1);
	EXPECT_EQ(sim->GetParticleType("nothing"), -1);
	EXPECT_EQ(sim->GetParticleType("BRAN"), -1) << "element 146 is disabled";
	// The lookup reads the live element table, so disabling an element hides its name at once. The
	// fixture restores the table before the next test.
	sim->elements[PT_DUST].Enabled = 0;
	EXPECT_EQ(sim->GetParticleType("DUST"), -1);
}

TEST_F(Queries, ParticleTypeComparesTheWholeName)
{
	using namespace std::string_literals;
	// The s suffix keeps the zero bytes, so "DUST\0"s is five bytes long. A comparison that
	// stopped at the first zero would take it for DUST. The last two names are a prefix and an
	// extension of a real one.
	const std::string names[] = {"DUST\0"s, "DUST\0WATR"s, "c4\0"s, "NONE\0x"s, "\0"s, "DUS"s, "DUSTY"s};
	for (const std::string& name : names)
		EXPECT_EQ(sim->GetParticleType(name), -1) << "a name of " << name.size() << " bytes";
}

TEST_F(Queries, GravityByMode)
{
	float gx, gy;
	// Mode 0 pulls straight down with the strength passed in, and mode 1 adds no pull of its own.
	sim->gravityMode = 0;
	sim->GetGravityField(10, 10, 0.5f, 1.0f, gx, gy);
	EXPECT_FLOAT_EQ(gx, 0.0f);
	EXPECT_FLOAT_EQ(gy, 0.5f);
	sim->gravityMode = 1;
	sim->GetGravityField(10, 10, 0.5f, 1.0f, gx, gy);
	EXPECT_FLOAT_EQ(gy, 0.0f);
	sim->gravityMode = 2;
	// At distance zero there is no direction to pull in, so both parts must come out as 0.
	sim->GetGravityField(XRES / 2, YRES / 2, 0.5f, 1.0f, gx, gy);
	EXPECT_FLOAT_EQ(gx, 0.0f) << "nothing at the exact centre";
	EXPECT_FLOAT_EQ(gy, 0.0f);
	// The offset (30, -40) has length 50, so the pull is 0.5 * (-30 / 50, 40 / 50) = (-0.3, 0.4).
	sim->GetGravityField(XRES / 2 + 30, YRES / 2 - 40, 0.5f, 1.0f, gx, gy);
	EXPECT_FLOAT_EQ(gx, -0.3f) << "toward the centre with strength 0.5";
	EXPECT_FLOAT_EQ(gy, 0.4f);
	// The Newtonian field is scaled by its factor.
	sim->gravityMode = 1;
	// Pixel (12, 8) falls in column 3 of row 2, and 2.0 * 0.25 gives 0.5. Mode 1 keeps any other
	// pull out of the result.
	sim->gravityX[2][3] = 2.0f;
	sim->GetGravityField(12, 8, 0.5f, 0.25f, gx, gy);
	EXPECT_FLOAT_EQ(gx, 0.5f);
	sim->gravityX[2][3] = 0;
}

TEST_F(Queries, EdgeModeWallsTheBorder)
{
	sim->SetEdgeMode(1);
	EXPECT_EQ(sim->edgeMode, 1);
	for (int cx = 0; cx < XCELLS; ++cx)
	{
		EXPECT_EQ(sim->wallMap[0][cx], WL_WALL);
		EXPECT_EQ(sim->wallMap[YCELLS - 1][cx], WL_WALL);
	}
	for (int cy = 0; cy < YCELLS; ++cy)
	{
		EXPECT_EQ(sim->wallMap[cy][0], WL_WALL);
		EXPECT_EQ(sim->wallMap[cy][XCELLS - 1], WL_WALL);
	}
	// The border is one cell thick, so the next cell inwards stays empty.
	EXPECT_EQ(sim->wallMap[1][1], 0);
	sim->Clear();
	EXPECT_EQ(sim->wallMap[0][7], WL_WALL) << "clearing applies the edge mode again";

	// An unknown mode falls back to 0, which also takes the border walls away again.
	sim->SetEdgeMode(5);
	EXPECT_EQ(sim->edgeMode, 0);
	EXPECT_EQ(sim->wallMap[0][7], 0);
	EXPECT_EQ(sim->wallMap[40][XCELLS - 1], 0);
}

TEST_F(Queries, EdgeModeOverwritingAGravityWallRebuildsTheMask)
{
	// This cell is on the top border, so the edge wall replaces it. The flag is cleared by hand so
	// that only SetEdgeMode can have raised it.
	sim->wallMap[0][10] = WL_GRAV;
	sim->gravityWallChanged = false;
	sim->SetEdgeMode(1);
	EXPECT_TRUE(sim->gravityWallChanged);
}

// One wall, the electricity in its cell, the element trying to enter, and whether it is refused.
struct BlockCase
{
	int wall;
	unsigned char electricity;
	int type;
	bool blocked;
};

TEST_F(Queries, PositionBlockedByWalls)
{
	// Each wall that admits one kind is tried with that kind and with another. WL_EWALL depends on
	// the electricity map: it blocks at 0 and opens at 3.
	const BlockCase cases[] = {
		{WL_ERASE, 0, PT_DUST, false},
		{WL_WALL, 0, PT_PHOT, true},
		{WL_WALLELEC, 0, PT_WATR, true},
		{WL_ALLOWAIR, 0, PT_GAS, true},
		{WL_EWALL, 0, PT_DUST, true},
		{WL_EWALL, 3, PT_DUST, false},
		{WL_ALLOWLIQUID, 0, PT_WATR, false},
		{WL_ALLOWLIQUID, 0, PT_DUST, true},
		{WL_ALLOWPOWDER, 0, PT_DUST, false},
		{WL_ALLOWPOWDER, 0, PT_WATR, true},
		{WL_ALLOWGAS, 0, PT_GAS, false},
		{WL_ALLOWGAS, 0, PT_OIL, true},
		{WL_ALLOWENERGY, 0, PT_PHOT, false},
		{WL_ALLOWENERGY, 0, PT_DUST, true},
		{WL_DESTROYALL, 0, PT_DUST, false},
		{WL_FAN, 0, PT_DUST, false},
	};
	for (const BlockCase& c : cases)
	{
		sim->wallMap[5][5] = static_cast<unsigned char>(c.wall);
		sim->electricityMap[5][5] = c.electricity;
		// Pixel (21, 22) is in cell (5, 5) and holds no particle, so the wall alone decides.
		EXPECT_EQ(sim->IsPositionBlocked(21, 22, c.type), c.blocked) << "wall " << c.wall << " type " << c.type;
	}
	sim->wallMap[5][5] = 0;
	sim->electricityMap[5][5] = 0;
	Place(PT_PHOT, 30, 30);
	EXPECT_FALSE(sim->IsPositionBlocked(30, 30, PT_DUST)) << "energy particles do not block";
	Place(PT_DUST, 31, 30);
	EXPECT_TRUE(sim->IsPositionBlocked(31, 30, PT_DUST));
	// Outside the grid counts as blocked.
	EXPECT_TRUE(sim->IsPositionBlocked(-1, 30, PT_DUST));
}

TEST_F(Queries, SampleOfAPixel)
{
	int dust = Place(PT_DUST, 40, 41);
	int photon = Place(PT_PHOT, 40, 41);
	sim->wallMap[10][10] = WL_FAN;
	sim->airPressure[10][10] = 1.5f;
	sim->airVelocityX[10][10] = -2.0f;
	// The sample copies this field instead of counting particles, so the test sets it by hand.
	sim->particleCount = 2;
	SimulationSample sample = sim->GetSample(40, 41);
	EXPECT_EQ(sample.x, 40);
	EXPECT_EQ(sample.y, 41);
	EXPECT_EQ(sample.particleIndex, photon) << "the photon map first";
	EXPECT_EQ(sample.particle.type, PT_PHOT);
	EXPECT_EQ(sample.wallType, WL_FAN);
	EXPECT_FLOAT_EQ(sample.airPressure, 1.5f);
	EXPECT_FLOAT_EQ(sample.airVelocityX, -2.0f);
	EXPECT_FLOAT_EQ(sample.airTemperature, 295.15f);
	EXPECT_EQ(sample.gravityMagnitude, 0.0f);
	EXPECT_EQ(sample.particleCount, 2);
	sim->KillParticle(photon);
	sample = sim->GetSample(40, 41);
	EXPECT_EQ(sample.particleIndex, dust);
	EXPECT_EQ(sample.particle.type, PT_DUST);
}

TEST_F(Queries, SampleOutsideTheGridIsEmpty)
{
	// The count describes the whole world, so it is reported even for a pixel that does not exist,
	// as are the coordinates asked for.
	sim->particleCount = 7;
	for (auto [x, y] : {std::pair{-1, 0}, std::pair{XRES, 5}, std::pair{5, YRES}, std::pair{-100000, -100000}})
	{
		SimulationSample sample = sim->GetSample(x, y);
		EXPECT_EQ(sample.x, x);
		EXPECT_EQ(sample.particle.type, 0);
		EXPECT_EQ(sample.wallType, 0);
		EXPECT_EQ(sample.particleCount, 7);
	}
}

TEST(SimulationSampleRecord, StartsZeroed)
{
	// A plain local declaration zeroes nothing by itself, so the type must do it. Index 0 is also
	// a real particle slot; particle.type is what tells an empty sample.
	SimulationSample sample;
	EXPECT_EQ(sample.particle.type, 0);
	EXPECT_EQ(sample.particle.temp, 0.0f);
	EXPECT_EQ(sample.particleIndex, 0);
	EXPECT_EQ(sample.airTemperature, 0.0f);
	EXPECT_EQ(sample.gravityY, 0.0f);
	EXPECT_EQ(sample.particleCount, 0);
}

} // namespace
