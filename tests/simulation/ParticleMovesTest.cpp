/*
 * Checks what happens when a particle tries to enter another pixel, and the helpers for
 * wavelengths, glass surfaces and emitted light. The tests call the simulation's methods directly
 * instead of stepping a frame, then read back the return value, the particle slots and the maps,
 * which are indexed [y][x]. In the move tests 1 means the way is free, 0 that the mover does not
 * go on, and -1 that it was removed at the border. MoveParticle carries the move out, while
 * TryMove settles what happens to the two particles and leaves the mover on its old pixel. Random
 * outcomes are fixed by scripting the draws first.
 */
#include "SimulationFixture.h"

#include <climits>
#include <cmath>

namespace {

class Moves : public SimulationTest
{
protected:
	// A particle with a chosen velocity and no random start values.
	int PlaceMoving(int type, int x, int y, float vx, float vy)
	{
		int i = Place(type, x, y);
		sim->particles[i].vx = vx;
		sim->particles[i].vy = vy;
		return i;
	}
};

TEST_F(Moves, HeavierParticleSwapsWithLighterOne)
{
	int dust = Place(PT_DUST, 50, 50);
	int water = Place(PT_WATR, 50, 51);
	EXPECT_EQ(sim->MoveParticle(dust, 50, 50, 50.0f, 51.0f), 1);
	EXPECT_EQ(sim->particleMap[51][50], MapEntry(PT_DUST, dust));
	EXPECT_EQ(sim->particleMap[50][50], MapEntry(PT_WATR, water));
	EXPECT_FLOAT_EQ(sim->particles[water].y, 50.0f);
	// The swap left the water at (50, 50) with the dust below it, so this is the same step tried
	// by the lighter particle.
	EXPECT_EQ(sim->MoveParticle(water, 50, 50, 50.0f, 51.0f), 0) << "and not the other way";
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Moves, SwapKeepsTheFractionOfTheDisplacedParticle)
{
	int dust = Place(PT_DUST, 50, 50);
	int water = Place(PT_WATR, 51, 50);
	sim->particles[water].x = 51.3f;
	EXPECT_EQ(sim->TryMove(dust, 50, 50, 51, 50), 1);
	// The displaced particle is shifted by the whole-pixel difference, 51.3 + (50 - 51) = 50.3,
	// rather than set to the mover's pixel.
	EXPECT_FLOAT_EQ(sim->particles[water].x, 50.3f);
	EXPECT_EQ(sim->particleMap[50][50], MapEntry(PT_WATR, water));
}

TEST_F(Moves, LeavingTheLiveBandRemovesTheParticle)
{
	int i = Place(PT_DUST, 607, 100);
	// Rounding decides the column: 607.49 + 0.5 truncates to 607, the last live column, while 608
	// below is already outside. At the top, row 4 is live and row 3 is not.
	EXPECT_EQ(sim->MoveParticle(i, 607, 100, 607.49f, 100.0f), 1) << "still column 607";
	EXPECT_EQ(sim->MoveParticle(i, 607, 100, 608.0f, 100.0f), -1);
	EXPECT_EQ(sim->particles[i].type, 0);
	int j = Place(PT_DUST, 10, 4);
	EXPECT_EQ(sim->MoveParticle(j, 10, 4, 10.0f, 3.0f), -1);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
	EXPECT_EQ(sim->MoveParticle(i, 607, 100, 606.0f, 100.0f), 0) << "a free slot does not move";
}

TEST_F(Moves, EatersAndAbsorbers)
{
	int hole = Place(PT_BHOL, 30, 30);
	sim->particles[hole].temp = 300.0f;
	int dust = Place(PT_DUST, 30, 29);
	sim->particles[dust].temp = 400.0f;
	EXPECT_EQ(sim->TryMove(dust, 30, 29, 30, 30), 0);
	EXPECT_EQ(sim->particles[dust].type, 0);
	// The hole keeps its own heat and gains half of the dust's: 300 + 400 / 2 = 500.
	EXPECT_FLOAT_EQ(sim->particles[hole].temp, 500.0f);

	Place(PT_VOID, 40, 30);
	int water = Place(PT_WATR, 40, 29);
	EXPECT_EQ(sim->TryMove(water, 40, 29, 40, 30), 0);
	EXPECT_EQ(sim->particles[water].type, 0);

	int deut = Place(PT_DEUT, 50, 30);
	int electron = PlaceMoving(PT_ELEC, 50, 29, 0, 1);
	// The result is 0 although the electron is gone, so a caller cannot read 0 as "still there"
	// and has to look at the slot's type.
	EXPECT_EQ(sim->TryMove(electron, 50, 29, 50, 30), 0);
	EXPECT_EQ(sim->particles[electron].type, 0);
	EXPECT_EQ(sim->particles[deut].life, 11);
	EXPECT_EQ(sim->particles[deut].temp, 0.0f);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Moves, ConcreteDoesNotFallOffConcrete)
{
	int top = Place(PT_CNCT, 60, 60);
	Place(PT_CNCT, 60, 61);
	Place(PT_WATR, 61, 61);
	// The water at (61, 61) is the diagonal way off the stack; the concrete directly below the
	// mover, at (60, 61), is what bars it.
	EXPECT_EQ(sim->TryMove(top, 60, 60, 61, 61), 0);
}

TEST_F(Moves, PhotonIntoInvisibleWallMayTurnIntoNeutron)
{
	Place(PT_INVIS, 70, 70);
	// Air cells are 4 pixels wide, so pixels 70 and 71 both fall in cell 70 / 4 = 17, and this one
	// value governs both halves of the test.
	sim->airPressure[17][17] = 3.0f;
	int photon = PlaceMoving(PT_PHOT, 69, 70, 1, 0);
	EXPECT_EQ(sim->TryMove(photon, 69, 70, 70, 70), 1);
	EXPECT_EQ(sim->particles[photon].type, PT_NEUT);
	EXPECT_EQ(sim->particles[photon].ctype, 0);
	// The map entry holds the type as well as the index, so it must change together with the
	// particle. The column is still 69 because TryMove does not move the mover.
	EXPECT_EQ(sim->photonMap[70][69], MapEntry(PT_NEUT, photon));

	sim->airPressure[17][17] = 5.0f;
	int other = PlaceMoving(PT_PHOT, 69, 71, 1, 0);
	EXPECT_EQ(sim->TryMove(other, 69, 71, 70, 71), 1) << "with no INVIS there it just passes";
	Place(PT_INVIS, 70, 71);
	// The same move with INVIS in the way: at pressure 5 the photon passes and stays a photon,
	// where at 3 it changed.
	EXPECT_EQ(sim->TryMove(other, 69, 71, 70, 71), 1);
	EXPECT_EQ(sim->particles[other].type, PT_PHOT);
}

// One filter setting, with the photon's wavelength bits before and after it passes.
struct FilterCase
{
	float temp;
	int mode;
	int before;
	int expected;
};

TEST_F(Moves, PhotonThroughFilter)
{
	// The filter's band is five bits wide and moves up one bit for each 40 K above 273: 313 gives
	// 0x1F << 1, and 1500 gives 1227 / 40 = 30, past the last start that keeps five bits within
	// 30. Colder than 273 stays at band 0. Mode 3 takes the band's bits out, and mode 7 leaves the
	// photon as it was.
	const FilterCase cases[] = {
		{273.0f, 0, 0x3FFFFFFF, 0x1F},
		{1500.0f, 0, 0x3FFFFFFF, 0x3E000000}, // band 30 is cut to 25
		{0.0f, 0, 0x3FFFFFFF, 0x1F},
		{313.0f, 1, 0x3FFFFFFF, 0x1F << 1},   // and
		{313.0f, 2, 0x1, 0x1 | 0x1F << 1},    // or
		{313.0f, 3, 0x3FFFFFFF, 0x3FFFFFFF & ~(0x1F << 1)},
		{313.0f, 7, 0x1234, 0x1234},
	};
	for (const FilterCase& c : cases)
	{
		sim->Clear();
		int filter = Place(PT_FILT, 80, 80);
		sim->particles[filter].temp = c.temp;
		sim->particles[filter].tmp = c.mode;
		int photon = PlaceMoving(PT_PHOT, 79, 80, 1, 0);
		sim->particles[photon].ctype = c.before;
		EXPECT_EQ(sim->TryMove(photon, 79, 80, 80, 80), 1);
		EXPECT_EQ(sim->particles[photon].ctype, c.expected) << c.temp << " mode " << c.mode;
	}
}

TEST_F(Moves, PortalCapturesEnergyByChannelAndDirection)
{
	int portal = Place(PT_PRTI, 90, 90);
	sim->particles[portal].temp = 300.0f; // channel (300 - 73.15) * 0.01 + 1 = 3.27
	int photon = PlaceMoving(PT_PHOT, 89, 90, 1, 0);
	sim->particles[photon].temp = 300.0f; // the heat exchange on impact changes nothing
	// Here 0 means captured: the photon is copied into the portal's store and its own slot loses
	// its type.
	EXPECT_EQ(sim->TryMove(photon, 89, 90, 90, 90), 0);
	EXPECT_EQ(sim->particles[portal].tmp, 3);
	EXPECT_EQ(sim->particles[photon].type, 0) << "the next map rebuild frees the slot";
	// Coming from the left: the neighbour at (-1, 0), direction 7.
	const Particle& stored = sim->portalStore[3][7][0];
	EXPECT_EQ(stored.type, PT_PHOT);
	EXPECT_FLOAT_EQ(stored.x, 89.0f);
}

TEST_F(Moves, FullPortalStoresNothing)
{
	int portal = Place(PT_PRTI, 90, 90);
	sim->particles[portal].temp = 300.0f;
	// Only the list for channel 3 and direction 7 is filled, so the test depends on the portal's
	// 300 K and on the photon arriving from the left.
	for (Particle& slot : sim->portalStore[3][7])
		slot.type = PT_DUST;
	int photon = PlaceMoving(PT_PHOT, 89, 90, 1, 0);
	sim->particles[photon].temp = 300.0f;
	EXPECT_EQ(sim->TryMove(photon, 89, 90, 90, 90), 0);
	EXPECT_EQ(sim->particles[photon].type, PT_PHOT);
	EXPECT_FLOAT_EQ(sim->particles[photon].x, 89.0f);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Moves, PhotonHeatsWhatItHits)
{
	int metal = Place(PT_METL, 100, 100);
	sim->particles[metal].temp = 300.0f;
	int photon = PlaceMoving(PT_PHOT, 99, 100, 1, 0);
	sim->particles[photon].temp = 500.0f;
	EXPECT_EQ(sim->TryMove(photon, 99, 100, 100, 100), 0);
	// Both end at the mean, (300 + 500) / 2 = 400. With legacyHeat set below, a photon of 1000
	// leaves the metal at 400.
	EXPECT_FLOAT_EQ(sim->particles[metal].temp, 400.0f);
	EXPECT_FLOAT_EQ(sim->particles[photon].temp, 400.0f);
	sim->legacyHeat = 1;
	sim->particles[photon].temp = 1000.0f;
	sim->TryMove(photon, 99, 100, 100, 100);
	EXPECT_FLOAT_EQ(sim->particles[metal].temp, 400.0f);
}

TEST_F(Moves, NeutronSetsAnEmptyCloneAndPassesWater)
{
	int clone = Place(PT_CLNE, 110, 110);
	int neutron = PlaceMoving(PT_NEUT, 109, 110, 1, 0);
	EXPECT_EQ(sim->TryMove(neutron, 109, 110, 110, 110), 0);
	EXPECT_EQ(sim->particles[clone].ctype, PT_NEUT);

	// A neutron entering water trades places with it.
	int water = Place(PT_WATR, 111, 120);
	int n2 = PlaceMoving(PT_NEUT, 110, 120, 1, 0);
	EXPECT_EQ(sim->TryMove(n2, 110, 120, 111, 120), 1);
	EXPECT_FLOAT_EQ(sim->particles[water].x, 110.0f);
	EXPECT_EQ(sim->particleMap[120][110], MapEntry(PT_WATR, water));
	// The neutron is kept in photonMap, so the pixel the water left is empty in this map even
	// though the neutron may enter it.
	EXPECT_EQ(sim->particleMap[120][111], 0);
}

TEST_F(Moves, WavelengthBins)
{
	int mask = 0x3FFFFFFF;
	// The draw is the lowest bit of a five-bit window cut from the full mask, and the result is
	// the window's middle bit: 0 + 2 = 2, and 25 + 2 = 27 below. The mask is narrowed in place, so
	// it must be set again before each call.
	sim->rng.Script({0});
	EXPECT_EQ(sim->GetWavelengthBin(mask), 2);
	EXPECT_EQ(mask, 0x1F);
	mask = 0x3FFFFFFF;
	sim->rng.Script({25});
	EXPECT_EQ(sim->GetWavelengthBin(mask), 27);
	EXPECT_EQ(mask, 0x3E000000);
	mask = 0x7 << 10;
	EXPECT_EQ(sim->GetWavelengthBin(mask), 11) << "a narrow mask keeps its bits";
	EXPECT_EQ(mask, 0x7 << 10);
	mask = 0x40000000; // above the 30 wavelength bits
	EXPECT_EQ(sim->GetWavelengthBin(mask), -1);
}

TEST_F(Moves, SurfaceNormalOfAFlatGlassSlab)
{
	for (int x = 100; x <= 140; ++x)
		for (int y = 200; y <= 205; ++y)
			Place(PT_GLAS, x, y);
	float nx = 0, ny = 0;
	// The ray starts at row 190 and runs 16 rows down, so it meets the slab's top at row 200. Only
	// the size of ny is checked, not which way the normal points.
	ASSERT_EQ(sim->GetNormalInterp(-1, 120.0f, 190.0f, 0.0f, 16.0f, nx, ny), 1);
	EXPECT_NEAR(nx, 0.0f, 1e-5f);
	EXPECT_NEAR(std::fabs(ny), 1.0f, 1e-5f);
	EXPECT_EQ(sim->IsSurfaceCell(-1, 120, 200), 1);
	EXPECT_EQ(sim->IsSurfaceCell(-1, 120, 202), 0) << "inside the slab";
	EXPECT_EQ(sim->IsSurfaceCell(-1, 120, 199), 0) << "not glass";
	// A zero direction gives no normal, even on a surface cell.
	EXPECT_EQ(sim->TraceSurfaceNormal(-1, 120, 200, 0.0f, 0.0f, nx, ny), 0);
	EXPECT_EQ(sim->GetNormalInterp(-1, 20.0f, 20.0f, 0.0f, 16.0f, nx, ny), 0) << "no glass ahead";
}

TEST_F(Moves, NoSurfaceBeyondTheGridWhateverThePosition)
{
	// A script may leave a position NaN or far off; its pixel is then off the int range.
	Place(PT_GLAS, 0, 0);
	float nx = 0, ny = 0;
	// Converting NaN, an infinity or a value beyond the int range is undefined in C++, so these
	// must be turned away before they become a pixel. 2147483648.0f is 2^31, the first float above
	// INT_MAX.
	const float positions[] = {NAN, INFINITY, -INFINITY, 3e38f, -3e38f, 2147483648.0f};
	for (float p : positions)
	{
		EXPECT_EQ(sim->GetNormalInterp(PT_PHOT, p, p, 1.0f, 1.0f, nx, ny), 0) << p;
		EXPECT_EQ(sim->GetNormalInterp(-1, p, 0.0f, 1.0f, 1.0f, nx, ny), 0) << p;
	}
	// At INT_MIN and INT_MAX even the coordinate of a neighbour, x - 1 or x + 1, would overflow.
	const int ends[] = {INT_MIN, INT_MAX, -2, XRES + 1};
	for (int x : ends)
		for (int y : ends)
			EXPECT_EQ(sim->IsSurfaceCell(PT_PHOT, x, y), 0) << x << ", " << y;
	// One pixel off the grid is still a legal question, unlike -2. For PT_PHOT the cell beside the
	// glass counts, whereas -1 in the slab test wants the glass itself.
	EXPECT_EQ(sim->IsSurfaceCell(PT_PHOT, -1, 0), 1) << "beside the glass at the corner";
}

TEST_F(Moves, SurfaceStepStaysInsideTheGrid)
{
	// In the first and last columns some neighbours lie off the grid; with nothing placed, the
	// search must find no step there.
	int x = 0, y = 10, last = -1;
	EXPECT_EQ(sim->FindSurfaceStep(PT_PHOT, x, y, 0xFF, last), 0);
	x = XRES - 1;
	EXPECT_EQ(sim->FindSurfaceStep(PT_PHOT, x, y, 0xFF, last), 0);
}

TEST_F(Moves, LightOnPscnBesideNscnSparksIt)
{
	for (int x = 100; x <= 110; ++x)
		Place(PT_PSCN, x, 150);
	Place(PT_NSCN, 104, 151);
	float nx, ny;
	// Asking for a normal can change the world: it may spark the PSCN that the ray hits. The NSCN
	// at (104, 151) touches (105, 150) only diagonally, which is not enough.
	sim->GetNormalInterp(PT_PHOT, 105.0f, 140.0f, 0.0f, 16.0f, nx, ny);
	EXPECT_EQ(TypeAt(105, 150), PT_PSCN) << "no NSCN beside this one";
	sim->GetNormalInterp(PT_PHOT, 104.0f, 140.0f, 0.0f, 16.0f, nx, ny);
	EXPECT_EQ(TypeAt(104, 150), PT_SPRK);
}

TEST_F(Moves, PhotonFromGlassStartsLikeACreatedParticle)
{
	int glass = Place(PT_GLAS, 200, 200);
	sim->particles[glass].temp = 350.0f;
	int neutron = PlaceMoving(PT_NEUT, 200, 200, 2.0f, 0.0f);
	// Leave junk in the slot that the new photon will take.
	int junk = Place(PT_DUST, 300, 300);
	sim->particles[junk].dcolour = 0xFF00FF00;
	sim->particles[junk].flags = FLAG_STAGNANT;
	sim->particles[junk].tmp2 = 42;
	sim->KillParticle(junk);
	sim->rng.Script({1});
	sim->PhotonFromGlass(neutron);
	int photon = MapIndex(sim->photonMap[200][200]);
	// The checks for cleared fields prove something only if the photon took the slot with the
	// junk, which the kill had just freed.
	ASSERT_EQ(photon, junk);
	const Particle& p = sim->particles[photon];
	EXPECT_EQ(p.type, PT_PHOT);
	EXPECT_EQ(p.ctype, 0xF80);
	EXPECT_EQ(p.life, 680);
	EXPECT_FLOAT_EQ(p.temp, 350.0f);
	EXPECT_EQ(p.dcolour, 0u);
	EXPECT_EQ(p.flags, 0u);
	EXPECT_EQ(p.tmp2, 0);
	EXPECT_NEAR(std::hypot(p.vx, p.vy), 1.269f, 1e-5f);
	// Odd draw: (vx - vy * 2.5, vx * 2.5 + vy) = (2, 5), scaled.
	EXPECT_NEAR(p.vy / p.vx, 2.5f, 1e-5f);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Moves, PhotonFromGlassNeedsGlassAndSpeed)
{
	int neutron = PlaceMoving(PT_NEUT, 200, 200, 2.0f, 0.0f);
	sim->PhotonFromGlass(neutron);
	EXPECT_EQ(LiveCount(), 1);
	Place(PT_GLAS, 200, 200);
	sim->particles[neutron].vx = 1.0f;
	sim->PhotonFromGlass(neutron);
	// These two are the neutron and the glass: at speed 1 no photon is added, while speed 2 gave
	// one in the test before.
	EXPECT_EQ(LiveCount(), 2);
}

TEST_F(Moves, SplitPhotonIntoGlow)
{
	int glow = Place(PT_GLOW, 220, 223);
	sim->particles[glow].temp = 293.0f; // band (293 - 273) * 0.25 = 5
	int photon = PlaceMoving(PT_PHOT, 220, 220, 0.0f, -10.0f);
	sim->rng.Script({1});
	// Odd draw: (x - vy * 0.3, y + vx * 0.3) = (223, 220) holds no GLOW.
	sim->SplitPhoton(photon);
	EXPECT_EQ(LiveCount(), 2);
	// With the velocity turned, the same odd draw looks at (220, 220 + 10 * 0.3) = (220, 223),
	// where the GLOW is.
	sim->particles[photon].vx = 10.0f;
	sim->particles[photon].vy = 0.0f;
	sim->rng.Script({1});
	sim->SplitPhoton(photon);
	ASSERT_EQ(LiveCount(), 3);
	int split = MapIndex(sim->photonMap[223][220]);
	EXPECT_EQ(sim->particles[split].ctype, 0x1F << 5);
	EXPECT_FLOAT_EQ(sim->particles[split].vx, 10.0f);
	EXPECT_EQ(sim->particles[split].dcolour, 0u);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

} // namespace
