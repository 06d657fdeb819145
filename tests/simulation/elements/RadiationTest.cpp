// Photons and their wavelengths, neutrons, electrons, the radioactive and nuclear materials,
// GLOW, FILT and INVIS.

#include "simulation/SimulationFixture.h"
#include "ElementCallbacks.h"

#include "simulation/elements/ElementClasses.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Tests the light, particle radiation and nuclear elements by placing a few particles, calling one
// element's update or drawing callback, and comparing type, motion, heat and pressure with worked
// values. Random choices come from a script that must list the draws in the order the code makes
// them, and a check that none is left over shows that no expected draw was skipped. Many cases
// place the two values on either side of a threshold. Photons, neutrons and electrons live in a
// photon map beside the normal particle map, so a reaction may have to move a slot from one map to
// the other. The last tests run whole frames instead of single callbacks.
class Radiation : public SimulationTest
{
protected:
	void SetUp() override
	{
		SimulationTest::SetUp();
		// The drawing callbacks reach the simulation through the renderer, so the pointer is set
		// after the base SetUp has prepared sim.
		renderer.sim = sim;
	}

	// An energy particle with a chosen velocity (its random start values are overwritten).
	int PlaceMoving(int type, int x, int y, float vx, float vy)
	{
		int i = Place(type, x, y);
		sim->particles[i].vx = vx;
		sim->particles[i].vy = vy;
		return i;
	}

	// A photon cool enough not to try to set things on fire, so that it draws no chance for it.
	int PlaceCoolPhoton(int x, int y, float vx = 3.0f, float vy = 0.0f)
	{
		// An unexpected ignition draw would take the first scripted number and shift all later
		// ones, so tests with a script start from this photon.
		int i = PlaceMoving(PT_PHOT, x, y, vx, vy);
		sim->particles[i].temp = 300.0f;
		return i;
	}

	int PlaceWithTemp(int type, int x, int y, float temp)
	{
		int i = Place(type, x, y);
		sim->particles[i].temp = temp;
		return i;
	}

	// Pressure is kept per cell, not per pixel, so a write here also affects the neighbouring
	// pixels in the same cell. The returned reference lets tests both set and read it.
	float& PressureAt(int x, int y) { return sim->airPressure[y / CELL][x / CELL]; }

	int PhotonTypeAt(int x, int y)
	{
		// The type is read from the particle itself, so the result shows what the slot has become
		// as well as that the map points to it.
		int entry = sim->photonMap[y][x];
		return entry ? sim->particles[MapIndex(entry)].type : 0;
	}

	RendererBase renderer;
};

// [SECTION] Wavelengths and their colours

TEST_F(Radiation, WavelengthMaskColours)
{
	struct Case
	{
		int mask;
		int r, g, b;
	};
	const Case cases[] = {
		{0x3FFFFFFF, 192, 192, 192}, // 12 bits in each range, 624 / 37 = 16
		{0x1F, 0, 0, 520},           // the blue end: 5 bits, 624 / 6 = 104
		{0x3E000000, 520, 0, 0},     // the red end
		{1 << 10, 0, 208, 208},      // bit 10 lies in the green and the blue range
		{0, 0, 0, 0},
		{0x40000000, 0, 0, 0}, // bits above 29 are no light
	};
	// Each channel is its number of bits times 624 / (sum of all three counts + 1), in whole
	// numbers. Bit 10 counts once in green and once in blue, so 624 / 3 = 208 for both. The added
	// one also keeps an empty mask from dividing by zero.
	for (const Case& c : cases)
	{
		int r, g, b;
		Element_PHOT::wavelengthColour(c.mask, r, g, b);
		EXPECT_EQ(r, c.r) << std::hex << c.mask;
		EXPECT_EQ(g, c.g) << std::hex << c.mask;
		EXPECT_EQ(b, c.b) << std::hex << c.mask;
	}
	// The decoration form saturates each channel.
	EXPECT_EQ(Element_CRAY::spectrumToColour(0x1F), 0xFF0000FFu);
	// Here 192 fits into a byte and becomes 0xC0, while the 520 of the mask before it is cut to
	// 0xFF.
	EXPECT_EQ(Element_CRAY::spectrumToColour(0x3FFFFFFF), 0xFFC0C0C0u);
	EXPECT_EQ(Element_CRAY::spectrumToColour(0), 0xFF000000u);
}

TEST_F(Radiation, PhotonIsDrawnInTheColourOfItsMask)
{
	int i = PlaceCoolPhoton(100, 100);
	sim->particles[i].ctype = 0x1F;
	// The mode passed in contains FLAT and BLUR to show that only FLAT is removed and that ADD and
	// FIRE_ADD join whatever else was set. The blue of 520 is not limited at this stage.
	GraphicsOutcome out = CallGraphics(renderer, sim->particles[i], PMODE_FLAT | PMODE_BLUR);
	EXPECT_EQ(out.result, 0);
	EXPECT_EQ(out.colourR, 0);
	EXPECT_EQ(out.colourB, 520);
	EXPECT_EQ(out.glowB, 520);
	EXPECT_EQ(out.glowA, 100);
	EXPECT_EQ(out.pixelMode, int(PMODE_BLUR | PMODE_ADD | FIRE_ADD));
}

TEST_F(Radiation, FilterBandFollowsTemperatureAndColoursPhotons)
{
	struct Case
	{
		float temp;
		int mask;
	};
	const Case cases[] = {
		{0.0f, 0x1F}, {273.0f, 0x1F}, {312.9f, 0x1F}, {313.5f, 0x3E}, {1273.0f, 0x3E000000}, {1500.0f, 0x3E000000},
	};
	// The five-bit band 0x1F moves up one bit for every 40 K above 273. At 313.5 K the 40.5 K give
	// a shift of 1, at 312.9 K the 39.9 K still give 0, and 1000 K give 25, where the shift stops.
	// Below 273 K it stays at 0.
	for (const Case& c : cases)
	{
		sim->Clear();
		int filter = Place(PT_FILT, 100, 100);
		sim->particles[filter].temp = c.temp;
		// The band is cleared first, so the value found after drawing must have been written by
		// the drawing callback.
		sim->particles[filter].ctype = 0;
		GraphicsOutcome out = CallGraphics(renderer, sim->particles[filter], PMODE_FLAT | PMODE_GLOW | NO_DECO | FIRE_ADD);
		// Drawing writes the band into the filter, where the ray emitters read it.
		EXPECT_EQ(sim->particles[filter].ctype, c.mask) << c.temp;
		int r, g, b;
		Element_PHOT::wavelengthColour(c.mask, r, g, b);
		EXPECT_EQ(out.colourR, r);
		EXPECT_EQ(out.colourG, g);
		EXPECT_EQ(out.colourB, b);
		EXPECT_EQ(out.colourA, 127);
		EXPECT_EQ(out.pixelMode, int(NO_DECO | FIRE_ADD | PMODE_BLEND));

		// A photon passing the filter takes the same band.
		int photon = PlaceCoolPhoton(99, 100);
		EXPECT_EQ(sim->TryMove(photon, 99, 100, 100, 100), 1);
		EXPECT_EQ(sim->particles[photon].ctype, c.mask) << c.temp;
	}
}

// [SECTION] Photons

TEST_F(Radiation, PhotonWithoutWavelengthsDies)
{
	int i = PlaceCoolPhoton(100, 100);
	// The mask is not zero, but it has no bit from 0 to 29. The update must test just those bits,
	// and it returns 1 because the photon is gone.
	sim->particles[i].ctype = 0x40000000;
	EXPECT_EQ(CallUpdate(sim, i), 1);
	EXPECT_EQ(sim->particles[i].type, 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Radiation, PhotonRemembersItsPixel)
{
	int i = PlaceCoolPhoton(120, 80);
	EXPECT_EQ(CallUpdate(sim, i), 0);
	EXPECT_EQ(sim->particles[i].aux1, 120.0f);
	EXPECT_EQ(sim->particles[i].aux2, 80.0f);
}

TEST_F(Radiation, QuartzScattersAndSplitsWhiteLight)
{
	Place(PT_QRTZ, 100, 100);
	// The photon can share the quartz's pixel because it is entered in the photon map and the
	// quartz in the particle map.
	int white = PlaceCoolPhoton(100, 100);
	sim->rng.Script({90, 7}); // the new direction, then the band
	EXPECT_EQ(CallUpdate(sim, white), 0);
	const Particle& split = sim->particles[white];
	// The second draw shifts the band, 0x1F << 7. The first is an angle in degrees, so 90 turns a
	// speed of 3 along x into 3 along y without changing its size.
	EXPECT_EQ(split.ctype, 0x1F << 7);
	EXPECT_NEAR(split.vx, 0.0f, 1e-4);
	EXPECT_NEAR(split.vy, 3.0f, 1e-4);
	EXPECT_EQ(split.life, 681) << "quartz keeps light alive";

	int coloured = PlaceCoolPhoton(100, 100);
	sim->particles[coloured].ctype = 0x3E0;
	// Light that already has a colour is scattered but not split again, so one draw is enough and
	// the mask stays as it was.
	sim->rng.Script({180});
	EXPECT_EQ(CallUpdate(sim, coloured), 0);
	EXPECT_EQ(sim->particles[coloured].ctype, 0x3E0);
	EXPECT_NEAR(sim->particles[coloured].vx, -3.0f, 1e-4);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
}

TEST_F(Radiation, PhotonKnocksPhotonsOutOfIsotopes)
{
	struct Case
	{
		int isotope;
		std::vector<int> draws; // the chance, the new photon's start angle, then its motion
		float vx, vy;
	};
	// The speed is (draw + 128) / 127: 0 gives 1.0078740 and 227 gives 355 / 127 = 2.7952756. The
	// two isotopes draw speed and angle in opposite order, so swapping the calls in either one
	// would change these results.
	const Case cases[] = {
		{PT_ISOZ, {4, 0, 90, 0}, 0.0f, 1.0078740f},     // angle first, then speed 1..2
		{PT_ISZS, {4, 0, 227, 180}, -2.7952756f, 0.0f}, // speed first (1..2.8), then angle
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int photon = PlaceCoolPhoton(100, 100, 3.0f, 0.0f);
		int isotope = Place(c.isotope, 101, 100);
		sim->rng.Script(c.draws);
		EXPECT_EQ(CallUpdate(sim, photon), 0);
		const Particle& released = sim->particles[isotope];
		EXPECT_EQ(released.type, PT_PHOT);
		EXPECT_NEAR(released.vx, c.vx, 1e-4);
		EXPECT_NEAR(released.vy, c.vy, 1e-4);
		// The photon loses a tenth of its speed with each release, 3 x 0.9 = 2.7, and the pressure
		// of its cell falls.
		EXPECT_FLOAT_EQ(sim->particles[photon].vx, 2.7f);
		EXPECT_FLOAT_EQ(PressureAt(100, 100), -15.0f);
		EXPECT_EQ(PhotonTypeAt(101, 100), PT_PHOT);
		EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
	}

	sim->Clear();
	int photon = PlaceCoolPhoton(100, 100);
	int isotope = Place(PT_ISOZ, 101, 100);
	sim->rng.Script({5});
	CallUpdate(sim, photon);
	EXPECT_EQ(sim->particles[isotope].type, PT_ISOZ) << "5 in 2000 is not below 5";
}

// [SECTION] Neutrons

TEST_F(Radiation, NeutronSplitsPlutoniumIntoMoreNeutrons)
{
	int neutron = PlaceMoving(PT_NEUT, 100, 100, 1.0f, 0.0f);
	int plut = Place(PT_PLUT, 101, 100);
	// The fission chance, the kind of product, then the new neutron's speed, angle and life.
	sim->rng.Script({2, 50, 0, 0, 0});
	EXPECT_EQ(CallUpdate(sim, neutron), 0);
	// The plutonium's own slot becomes the neutron, so the same index is read again. Because
	// neutrons belong to the other map, the old entry in particleMap must also disappear.
	const Particle& made = sim->particles[plut];
	EXPECT_EQ(made.type, PT_NEUT);
	// The draw 0 gives a speed of 128 / 127. A quarter of that is about 0.252, and the incoming
	// neutron adds its 1.0.
	EXPECT_NEAR(made.vx, 1.0078740f * 0.25f + 1.0f, 1e-5) << "a quarter of its own speed plus the neutron's";
	EXPECT_NEAR(made.vy, 0.0f, 1e-6);
	EXPECT_EQ(made.life, 480);
	EXPECT_EQ(PhotonTypeAt(101, 100), PT_NEUT);
	EXPECT_EQ(sim->particleMap[100][101], 0);
	EXPECT_FLOAT_EQ(PressureAt(100, 100), 10.0f);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(Radiation, FissionChanceRisesWithPressure)
{
	struct Case
	{
		float pressure;
		int roll;
		bool splits;
	};
	const Case cases[] = {{0.0f, 2, true}, {0.0f, 3, false}, {1.0f, 3, true}, {5.5f, 7, true}, {5.5f, 8, false}};
	// The roll must be below 3 plus the whole part of the pressure. At 5.5 the limit is 8, so 7
	// splits and 8 does not; using the fraction as well would have let 8 through.
	for (const Case& c : cases)
	{
		sim->Clear();
		int neutron = PlaceMoving(PT_NEUT, 100, 100, 0.0f, 0.0f);
		int plut = Place(PT_PLUT, 101, 100);
		PressureAt(100, 100) = c.pressure;
		sim->rng.Script({c.roll, 50, 0, 0, 0});
		CallUpdate(sim, neutron);
		EXPECT_EQ(sim->particles[plut].type, c.splits ? PT_NEUT : PT_PLUT) << c.pressure << " " << c.roll;
	}
}

TEST_F(Radiation, FissionLeavesHotLavaOrUranium)
{
	int neutron = PlaceMoving(PT_NEUT, 100, 100, 0.0f, 0.0f);
	int plut = Place(PT_PLUT, 101, 100);
	sim->rng.Script({0, 10, 1, 0}); // below 33: a lump; rand() % 3 != 0: lava (and its life)
	CallUpdate(sim, neutron);
	EXPECT_EQ(sim->particles[plut].type, PT_LAVA);
	EXPECT_EQ(sim->particles[plut].temp, 9999.0f);
	EXPECT_EQ(sim->particles[plut].tmp, 100);
	EXPECT_EQ(sim->particles[plut].ctype, PT_PLUT);

	sim->Clear();
	neutron = PlaceMoving(PT_NEUT, 100, 100, 0.0f, 0.0f);
	plut = Place(PT_PLUT, 101, 100);
	// The third draw is divisible by 3, so uranium is left. It needs no life of its own, which
	// makes this script one number shorter than the one for lava.
	sim->rng.Script({0, 10, 3});
	CallUpdate(sim, neutron);
	EXPECT_EQ(sim->particles[plut].type, PT_URAN);
	EXPECT_EQ(sim->particles[plut].temp, 9999.0f);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
}

TEST_F(Radiation, NeutronTransmutesItsNeighbourByTheFirstMatchingRule)
{
	struct Case
	{
		int neighbour;
		int roll; // -1: the rule draws nothing
		int becomes;
	};
	const Case cases[] = {
		{PT_GUNP, 14, PT_DUST}, {PT_GUNP, 15, PT_GUNP}, {PT_DYST, 14, PT_YEST}, {PT_YEST, -1, PT_DYST},
		{PT_WATR, 14, PT_DSTW}, {PT_WATR, 15, PT_WATR}, {PT_PLEX, 14, PT_GOO},  {PT_NITR, 14, PT_DESL},
		{PT_PLNT, 4, PT_WOOD},  {PT_PLNT, 5, PT_PLNT},  {PT_DESL, 14, PT_GAS},  {PT_COAL, 4, PT_WOOD},
		{PT_DUST, 4, PT_FWRK},  {PT_ACID, 4, PT_ISOZ},  {PT_STNE, -1, PT_STNE}, {PT_GLAS, -1, PT_GLAS},
	};
	// Each rule passes below its limit, 15 or 5, and the pairs 14 and 15 or 4 and 5 test both
	// sides of it. YEST changes without a draw; STNE and GLAS have no rule and stay, also without
	// one.
	for (const Case& c : cases)
	{
		sim->Clear();
		int neutron = PlaceMoving(PT_NEUT, 100, 100, 1.0f, 0.0f);
		Place(c.neighbour, 101, 100);
		if (c.roll >= 0)
			sim->rng.Script({c.roll});
		EXPECT_EQ(CallUpdate(sim, neutron), 0);
		EXPECT_EQ(TypeAt(101, 100), c.becomes) << "neighbour " << c.neighbour << ", roll " << c.roll;
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u) << "neighbour " << c.neighbour;
		if (c.neighbour == PT_WATR)
		{
			EXPECT_FLOAT_EQ(sim->particles[neutron].vx, 0.995f) << "water slows the neutron";
		}
		EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
	}
}

TEST_F(Radiation, NeutronMarksFireworksExcitesExoticMatterAndDiesInTitanium)
{
	int neutron = PlaceMoving(PT_NEUT, 100, 100, 0.0f, 0.0f);
	int rocket = Place(PT_FWRK, 101, 100);
	int exot = Place(PT_EXOT, 99, 100);
	// Columns are scanned from left to right, so the neighbour at 99 uses the first number and the
	// one at 101 the second. The neutron survives both reactions.
	sim->rng.Script({4, 4}); // EXOT comes first in the scan
	EXPECT_EQ(CallUpdate(sim, neutron), 0);
	EXPECT_EQ(sim->particles[exot].life, 1500);
	EXPECT_EQ(sim->particles[rocket].ctype, PT_DUST);

	sim->Clear();
	neutron = PlaceMoving(PT_NEUT, 100, 100, 0.0f, 0.0f);
	Place(PT_TTAN, 101, 100);
	sim->rng.Script({4});
	EXPECT_EQ(CallUpdate(sim, neutron), 1);
	EXPECT_EQ(sim->particles[neutron].type, 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Radiation, NeutronBurstsMatterRichDeuterium)
{
	// A dead particle leaves its marks in the slot the burst will take first.
	int old = Place(PT_DUST, 50, 50);
	Particle& stale = sim->particles[old];
	// Killing a particle does not promise a blank slot, so these values stand for leftovers. The
	// burst has to reset every field it does not set itself, or the new neutron would inherit
	// flags or a colour.
	stale.flags = FLAG_STAGNANT | FLAG_SKIPMOVE;
	stale.dcolour = 0xFF123456;
	stale.tmp2 = 77;
	stale.aux1 = 5.0f;
	sim->KillParticle(old);

	int neutron = PlaceMoving(PT_NEUT, 100, 100, 0.0f, 0.0f);
	int deut = Place(PT_DEUT, 101, 100);
	sim->particles[deut].life = 500;
	// The limit is 5 + 0 + 4 = 9, so 8 is the highest draw that still triggers the burst.
	sim->rng.Script({8}); // below 500 / 100 + 0 + 4
	EXPECT_EQ(CallUpdate(sim, neutron), 0);
	EXPECT_EQ(sim->particles[deut].type, 0);
	EXPECT_EQ(sim->elementCount[PT_NEUT], 1 + 10) << "500 / 50 new neutrons";
	EXPECT_EQ(sim->elementCount[PT_DEUT], 0);
	int made = 0;
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
	{
		const Particle& part = sim->particles[i];
		// The neutron that started the burst is skipped, since its velocity and life were not
		// chosen by it.
		if (part.type != PT_NEUT || i == neutron)
			continue;
		made++;
		EXPECT_EQ(part.flags, 0u);
		EXPECT_EQ(part.dcolour, 0u);
		EXPECT_EQ(part.tmp2, 0);
		EXPECT_EQ(part.aux1, 0.0f);
		EXPECT_EQ(part.temp, 9999.0f);
		EXPECT_GE(part.life, 480);
		EXPECT_LT(part.life, 960);
		EXPECT_FLOAT_EQ(part.x, 101.0f);
		float speed = std::hypot(part.vx, part.vy);
		EXPECT_GE(speed, 1.0f);
		EXPECT_LE(speed, 2.01f);
	}
	EXPECT_EQ(made, 10);
	EXPECT_FLOAT_EQ(PressureAt(101, 100), 60.0f);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Radiation, BurstSizeAndRefusals)
{
	struct Case
	{
		int n;
		int made;
	};
	const Case cases[] = {{0, 1}, {99, 1}, {100, 2}, {17000, 340}, {100000, 340}};
	// The burst makes n / 50 particles, at least 1 and at most 340. So 99 / 50 is 1, 0 is raised
	// to 1, and 17000 / 50 reaches the cap exactly.
	for (const Case& c : cases)
	{
		sim->Clear();
		EXPECT_EQ(Element_NEUT::createBurst(sim, c.n, 200, 200, 300.0f, PT_NEUT), 0);
		EXPECT_EQ(sim->elementCount[PT_NEUT], c.made) << c.n;
		EXPECT_TRUE(CheckSimulationInvariants(*sim));
	}

	sim->Clear();
	EXPECT_EQ(Element_NEUT::createBurst(sim, 100, XRES, 200, 300.0f, PT_NEUT), -1);
	EXPECT_EQ(Element_NEUT::createBurst(sim, 100, 200, 200, 300.0f, 146), -1) << "not enabled";
	EXPECT_EQ(Element_NEUT::createBurst(sim, 100, 200, 200, 300.0f, PT_NUM), -1);
	EXPECT_EQ(Element_NEUT::createBurst(sim, 100, 200, 200, 300.0f, PT_STKM), -1) << "a figure needs its record";
	// A refused burst must not take a slot. The simulation is still as empty as after Clear,
	// although four calls were made.
	EXPECT_EQ(sim->lastActiveParticle, 0);
	EXPECT_EQ(sim->particles[0].type, 0);

	// An empty free list is imitated by hiding its head. It has to be put back before the
	// invariant check, which would otherwise find free slots that no list reaches.
	int head = sim->firstFreeParticle;
	sim->firstFreeParticle = -1;
	EXPECT_EQ(Element_NEUT::createBurst(sim, 100, 200, 200, 300.0f, PT_NEUT), -1) << "no free slot";
	sim->firstFreeParticle = head;
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Radiation, NeutronGlowIsTheSameForEveryNeutron)
{
	int i = PlaceMoving(PT_NEUT, 100, 100, 0.0f, 0.0f);
	GraphicsOutcome out = CallGraphics(renderer, sim->particles[i]);
	// The result 1 tells the renderer that the look may be reused for the whole element. That
	// holds here because it depends on nothing stored in the single neutron; the photon above
	// returns 0, as its colour comes from its mask.
	EXPECT_EQ(out.result, 1);
	EXPECT_EQ(out.glowA, 120);
	EXPECT_EQ(out.glowR, 10);
	EXPECT_EQ(out.glowG, 80);
	EXPECT_EQ(out.glowB, 120);
	EXPECT_EQ(out.pixelMode, int(PMODE_FLAT | FIRE_ADD));
}

// [SECTION] Electrons

TEST_F(Radiation, ElectronSplitsWaterAndSurvives)
{
	struct Case
	{
		int draw;
		int becomes;
	};
	// The size of the draw decides, not a remainder: 20000 and 5000 both leave 2 when divided by
	// 3, yet they give different gases.
	for (Case c : {Case{20000, PT_H2}, Case{10921, PT_O2}, Case{5000, PT_O2}})
	{
		sim->Clear();
		int electron = Place(PT_ELEC, 100, 100);
		Place(PT_WATR, 101, 100);
		sim->rng.Script({c.draw});
		// A return of 1 does not always mean that the particle died; here the electron is still
		// present afterwards.
		EXPECT_EQ(CallUpdate(sim, electron), 1);
		EXPECT_EQ(TypeAt(101, 100), c.becomes) << c.draw;
		EXPECT_EQ(sim->particles[electron].type, PT_ELEC);
		EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
	}
}

TEST_F(Radiation, ElectronShattersOnGlassIntoSparks)
{
	int electron = Place(PT_ELEC, 100, 100);
	sim->particles[electron].temp = 1000.0f;
	Place(PT_GLAS, 101, 100);
	EXPECT_EQ(CallUpdate(sim, electron), 1);
	EXPECT_EQ(sim->particles[electron].type, 0);
	int embers = 0;
	for (int x = 100; x <= 102; ++x)
	{
		for (int y = 99; y <= 101; ++y)
		{
			if (TypeAt(x, y) != PT_EMBR)
				continue;
			embers++;
			EXPECT_FLOAT_EQ(At(x, y)->temp, 800.0f);
			EXPECT_EQ(At(x, y)->life, 50);
		}
	}
	// The 3 x 3 block is centred on the glass, which keeps its own pixel, so 8 remain. The
	// electron's pixel counts as free because it was never in the particle map. Each ember gets
	// 0.8 of the electron's 1000 K.
	EXPECT_EQ(embers, 8) << "every free pixel around the glass";
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Radiation, ElectronChargesConductorsButNotHotNobleGas)
{
	int electron = Place(PT_ELEC, 100, 100);
	int metal = Place(PT_METL, 101, 100);
	EXPECT_EQ(CallUpdate(sim, electron), 1);
	EXPECT_EQ(sim->particles[metal].type, PT_SPRK);
	EXPECT_EQ(sim->particles[metal].ctype, PT_METL);
	EXPECT_EQ(sim->particles[electron].type, 0);

	sim->Clear();
	electron = Place(PT_ELEC, 100, 100);
	sim->particles[electron].temp = 2273.15f;
	int gas = Place(PT_NBLE, 101, 100);
	EXPECT_EQ(CallUpdate(sim, electron), 0);
	EXPECT_EQ(sim->particles[gas].type, PT_NBLE);
	// The electron was not used up by the hot attempt, so the same pair can be tried again after
	// cooling it.
	sim->particles[electron].temp = 2000.0f;
	EXPECT_EQ(CallUpdate(sim, electron), 1);
	EXPECT_EQ(sim->particles[gas].type, PT_SPRK);
}

TEST_F(Radiation, ElectronFeedsDeuteriumAndTurnsNeutronsIntoHydrogen)
{
	int electron = Place(PT_ELEC, 100, 100);
	int deut = Place(PT_DEUT, 101, 100);
	EXPECT_EQ(CallUpdate(sim, electron), 1);
	EXPECT_EQ(sim->particles[deut].life, 11);
	EXPECT_EQ(sim->particles[deut].temp, 0.0f);
	EXPECT_EQ(sim->particles[electron].type, 0);

	sim->Clear();
	electron = Place(PT_ELEC, 100, 100);
	// The neutron sits two pixels away in x, which also tests the reach of the scan. As hydrogen
	// it is ordinary matter, so it has to appear in the particle map.
	int neutron = Place(PT_NEUT, 102, 101);
	EXPECT_EQ(CallUpdate(sim, electron), 0);
	EXPECT_EQ(sim->particles[neutron].type, PT_H2);
	EXPECT_EQ(sim->particles[neutron].life, 0);
	EXPECT_EQ(TypeAt(102, 101), PT_H2);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

// [SECTION] Radioactive and nuclear materials

TEST_F(Radiation, DecayNeedsItsPressure)
{
	struct Case
	{
		int element;
		float pressure;
		std::vector<int> draws;
		int becomes;
	};
	const Case cases[] = {
		{PT_PLUT, 10.0f, {0, 49}, PT_NEUT},  {PT_PLUT, 10.0f, {0, 50}, PT_PLUT},
		{PT_PLUT, 10.0f, {1}, PT_PLUT},      {PT_PLUT, 0.0f, {0, 0}, PT_PLUT},
		{PT_ISOZ, -10.0f, {0, 39}, PT_PHOT}, {PT_ISZS, -10.0f, {0, 39}, PT_PHOT},
		{PT_ISOZ, -10.0f, {0, 40}, PT_ISOZ}, {PT_ISOZ, 10.0f, {0, 0}, PT_ISOZ},
	};
	// The first draw must be 0 for anything to happen, and the second must be below a limit set by
	// the pressure: 50 for PLUT at 10 and 40 for the isotopes at -10. With no pressure, or with
	// the wrong sign, even a second draw of 0 fails.
	for (const Case& c : cases)
	{
		sim->Clear();
		int i = Place(c.element, 100, 100);
		PressureAt(100, 100) = c.pressure;
		std::vector<int> draws = c.draws;
		if (c.becomes == PT_NEUT)
			draws.insert(draws.end(), {0, 0, 0}); // the neutron's start values
		if (c.becomes == PT_PHOT)
			draws.insert(draws.end(), {0, 0, 0}); // the photon's start angle, speed and angle
		sim->rng.Script(draws);
		EXPECT_EQ(CallUpdate(sim, i), 0);
		EXPECT_EQ(sim->particles[i].type, c.becomes) << c.element << " at " << c.pressure;
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	}
}

TEST_F(Radiation, UraniumHeatsUnderPressure)
{
	struct Case
	{
		float pressure;
		int legacyHeat;
		float temp;
	};
	// At pressure 10 the gain is half a percent of the temperature, 300 x 1.005 = 301.5. Zero or
	// negative pressure and the legacy heat mode leave it unchanged, and the hot case below is
	// held at 9999.
	const Case cases[] = {{10.0f, 0, 301.5f}, {0.0f, 0, 300.0f}, {-5.0f, 0, 300.0f}, {10.0f, 1, 300.0f}};
	for (const Case& c : cases)
	{
		sim->Clear();
		sim->legacyHeat = c.legacyHeat;
		int i = Place(PT_URAN, 100, 100);
		sim->particles[i].temp = 300.0f;
		PressureAt(100, 100) = c.pressure;
		CallUpdate(sim, i);
		EXPECT_FLOAT_EQ(sim->particles[i].temp, c.temp);
	}
	sim->Clear();
	sim->legacyHeat = 0;
	int hot = Place(PT_URAN, 100, 100);
	sim->particles[hot].temp = 9990.0f;
	PressureAt(100, 100) = 200.0f;
	CallUpdate(sim, hot);
	EXPECT_EQ(sim->particles[hot].temp, 9999.0f);
}

// Deuterium matter counts each particle as one unit plus its life.
int DeuteriumMatter(const Simulation& sim)
{
	// A spread or a merger moves units between life and particle count, so this sum has to be
	// equal before and after an update.
	int total = 0;
	for (int i = 0; i <= sim.lastActiveParticle; ++i)
		if (sim.particles[i].type == PT_DEUT)
			total += sim.particles[i].life + 1;
	return total;
}

TEST_F(Radiation, HotDeuteriumSpreadsAllItsMatter)
{
	int deut = Place(PT_DEUT, 100, 100);
	sim->particles[deut].temp = 9999.0f;
	sim->particles[deut].life = 5;
	int before = DeuteriumMatter(*sim);
	// The limit is 10000 / 10000 - 1 = 0, so all 5 units in life must leave. Each becomes a
	// particle with life 0, which gives 6 particles and still 6 units.
	CallUpdate(sim, deut);
	EXPECT_EQ(sim->particles[deut].life, 0) << "the limit at 9999 K is 0";
	EXPECT_EQ(sim->elementCount[PT_DEUT], 6);
	// The first five free neighbours in scan order.
	for (auto [x, y] : {std::pair{99, 99}, {99, 100}, {99, 101}, {100, 99}, {100, 101}})
	{
		ASSERT_EQ(TypeAt(x, y), PT_DEUT) << x << "," << y;
		EXPECT_EQ(At(x, y)->life, 0);
		EXPECT_EQ(At(x, y)->temp, 9999.0f);
	}
	EXPECT_EQ(DeuteriumMatter(*sim), before);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Radiation, ColdDeuteriumLimitDependsOnARoundingDraw)
{
	// At 295.15 K: 10000 / 296.15 - 1 gives 32, and one more when rand() % 296 < 10000 % 296.
	int deut = Place(PT_DEUT, 100, 100);
	sim->particles[deut].temp = 295.15f;
	sim->particles[deut].life = 33;
	// 296 x 33 = 9768 leaves a remainder of 232. The draw 231 is below it and raises the limit to
	// 33, while 232 is not and leaves it at 32.
	sim->rng.Script({231});
	CallUpdate(sim, deut);
	EXPECT_EQ(sim->particles[deut].life, 33) << "limit 33: nothing to spread";
	EXPECT_EQ(sim->elementCount[PT_DEUT], 1);

	sim->rng.Script({232});
	CallUpdate(sim, deut);
	EXPECT_EQ(sim->particles[deut].life, 32) << "limit 32: one unit spreads";
	EXPECT_EQ(sim->elementCount[PT_DEUT], 2);
}

TEST_F(Radiation, StarvedDeuteriumTakesOverItsNeighbour)
{
	int a = Place(PT_DEUT, 100, 100);
	int b = Place(PT_DEUT, 101, 100);
	sim->particles[a].temp = sim->particles[b].temp = 295.15f;
	sim->particles[a].life = 2;
	sim->particles[b].life = 3;
	int before = DeuteriumMatter(*sim);
	sim->rng.Script({0, 10790}); // the limit's rounding, then 10790 / 327 = 32 < 33
	CallUpdate(sim, a);
	// The neighbour gives its life of 3 and one more unit for itself: 2 + 3 + 1 = 6. Leaving out
	// that one would lose matter with every merger.
	EXPECT_EQ(sim->particles[a].life, 6);
	EXPECT_EQ(sim->particles[b].type, 0);
	EXPECT_EQ(DeuteriumMatter(*sim), before);

	b = Place(PT_DEUT, 101, 100);
	sim->particles[b].life = 3;
	sim->rng.Script({0, 10791});
	CallUpdate(sim, a);
	EXPECT_EQ(sim->particles[b].type, PT_DEUT) << "10791 / 327 = 33 is not below 33";
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Radiation, DeuteriumBrightensWithItsMatter)
{
	int deut = Place(PT_DEUT, 100, 100);
	const int base = sim->elements[PT_DEUT].Colour;
	sim->particles[deut].life = 10;
	// Life is added once to red, twice to green and three times to blue. The sums are not limited
	// here, so at life 700 green lies 1400 above the base colour, and by then the glow has
	// replaced the blur.
	GraphicsOutcome dim = CallGraphics(renderer, sim->particles[deut]);
	EXPECT_EQ(dim.colourR, ((base >> 16) & 0xFF) + 10);
	EXPECT_EQ(dim.colourB, (base & 0xFF) + 30);
	EXPECT_EQ(dim.pixelMode, int(PMODE_FLAT | PMODE_BLUR));
	EXPECT_EQ(dim.glowA, 0);

	sim->particles[deut].life = 700;
	GraphicsOutcome bright = CallGraphics(renderer, sim->particles[deut]);
	EXPECT_EQ(bright.colourG, ((base >> 8) & 0xFF) + 1400);
	EXPECT_EQ(bright.glowG, bright.colourG);
	EXPECT_EQ(bright.glowA, 60);
	EXPECT_EQ(bright.pixelMode, int(PMODE_FLAT | FIRE_ADD | PMODE_GLOW));
}

// [SECTION] GLOW and INVIS

TEST_F(Radiation, GlowTurnsWaterIntoDeuteriumAndVanishes)
{
	int glow = Place(PT_GLOW, 100, 100);
	int water = Place(PT_WATR, 101, 100);
	// The chance passes at 4; the next test uses 5 with the same neighbour and nothing reacts.
	sim->rng.Script({4});
	EXPECT_EQ(CallUpdate(sim, glow), 1);
	EXPECT_EQ(sim->particles[water].type, PT_DEUT);
	EXPECT_EQ(sim->particles[water].life, 10);
	EXPECT_EQ(sim->particles[glow].type, 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(Radiation, GlowShowsPressureAndMotion)
{
	int glow = Place(PT_GLOW, 100, 100);
	Place(PT_WATR, 101, 100);
	PressureAt(100, 100) = 2.0f;
	// Air speeds are kept per cell, and cell 25 in both directions covers pixel (100, 100).
	sim->airVelocityX[25][25] = 0.5f;
	sim->airVelocityY[25][25] = 0.25f;
	sim->particles[glow].vx = sim->particles[glow].vy = 0.1f;
	sim->particles[glow].temp = 400.0f;
	sim->rng.Script({5});
	EXPECT_EQ(CallUpdate(sim, glow), 0);
	// The pressure is stored times 16, so 2.0 becomes 32. The drawing callback works from these
	// stored numbers: green is 64 + 32 = 96 and blue is 64 + 24 = 88.
	EXPECT_EQ(sim->particles[glow].ctype, 32);
	EXPECT_EQ(sim->particles[glow].tmp, 12 + 12) << "air (0.75 x 16) and own motion (0.2 x 64)";

	GraphicsOutcome out = CallGraphics(renderer, sim->particles[glow]);
	EXPECT_EQ(out.colourR, 156);
	EXPECT_EQ(out.colourG, 96);
	EXPECT_EQ(out.colourB, 88);
	EXPECT_EQ(out.glowR, 1);
	EXPECT_EQ(out.glowG, 0);
	EXPECT_EQ(out.pixelMode, int(PMODE_FLAT | FIRE_ADD));
}

TEST_F(Radiation, InvisibleWallShowsOnlyUnderPressure)
{
	for (float pressure : {4.0f, 4.5f, -4.5f, -4.0f, 0.0f})
	{
		sim->Clear();
		int wall = Place(PT_INVIS, 100, 100);
		PressureAt(100, 100) = pressure;
		// The update turns the pressure into tmp and the drawing callback reads only that, so it
		// has to run first. Exactly 4.0 and -4.0 still count as closed.
		CallUpdate(sim, wall);
		bool open = pressure > 4.0f || pressure < -4.0f;
		EXPECT_EQ(sim->particles[wall].tmp, open ? 1 : 0) << pressure;
		GraphicsOutcome out = CallGraphics(renderer, sim->particles[wall], PMODE_FLAT | FIRE_ADD);
		if (open)
		{
			EXPECT_EQ(out.colourA, 100);
			EXPECT_EQ(out.colourB, 150);
			EXPECT_EQ(out.pixelMode, int(PMODE_BLEND));
		}
		else
		{
			EXPECT_EQ(out.colourA, 255);
			EXPECT_EQ(out.pixelMode, int(PMODE_FLAT | FIRE_ADD));
		}
	}
}

// [SECTION] Whole frames

TEST_F(Radiation, PhotonCrossingAFilterTakesItsBand)
{
	for (int y = 95; y <= 105; ++y)
		PlaceWithTemp(PT_FILT, 106, y, 1273.0f);
	int photon = PlaceMoving(PT_PHOT, 100, 100, 3.0f, 0.0f);
	// At 3 pixels a frame the photon passes 103, 106 and 109 and reaches 112, so four frames take
	// it beyond the filter column at 106.
	for (int frame = 0; frame < 4; ++frame)
		sim->StepFrame();
	ASSERT_EQ(sim->particles[photon].type, PT_PHOT);
	EXPECT_GT(sim->particles[photon].x, 106.0f) << "it went through";
	EXPECT_EQ(sim->particles[photon].ctype, 0x3E000000);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Radiation, NeutronsMultiplyInPlutonium)
{
	for (int x = 170; x < 230; ++x)
		for (int y = 290; y < 350; ++y)
			Place(PT_PLUT, x, y);
	for (int k = 0; k < 10; ++k)
		PlaceMoving(PT_NEUT, 195 + k, 320, 0.3f, 0.2f);
	sim->gravityMode = 1; // keep the heap still
	// Neutrons can also die or leave, so the highest count seen is kept instead of the last one.
	// The run has no scripted draws, and therefore the checks ask just for more than the 10 at the
	// start and for less than the 60 x 60 = 3600 plutonium placed.
	int most = 10;
	for (int frame = 0; frame < 100; ++frame)
	{
		sim->StepFrame();
		most = std::max(most, sim->elementCount[PT_NEUT]);
	}
	EXPECT_GT(most, 10) << "fission makes more neutrons than it takes";
	EXPECT_LT(sim->elementCount[PT_PLUT], 3600);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

} // namespace
