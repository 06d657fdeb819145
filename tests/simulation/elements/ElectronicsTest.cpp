// The electronic components, one update at a time: switches, batteries, delays, wireless
// channels, WireWorld, noble-gas fusion, liquid crystal, powered pumps and voids, sensors, the
// EMP, broken electronics and shields, and their appearance.

#include "ElectricFixture.h"

#include "simulation/PixelModes.h"
#include "simulation/RendererBase.h"
#include "simulation/elements/ElementClasses.h"

#include <cmath>
#include <vector>

namespace {

using ElectronicsTest = ElectricTest;

// The nine outputs of a graphics callback, preset the way the renderer presets them.
struct Look
{
	// Flat drawing, full opacity and no glow are the state a callback starts from, so whatever
	// differs afterwards is its own doing.
	int pixelMode = PMODE_FLAT;
	int a = 255, r = 0, g = 0, b = 0;
	int glowA = 0, glowR = 0, glowG = 0, glowB = 0;
	// A value the tests never expect, so a callback's return of 0 is seen to have been written.
	int result = -1;

	// Splits a packed 0xRRGGBB colour. These initialisers take the place of the zeros given with
	// the members.
	Look(int colour = 0) : r((colour >> 16) & 0xFF), g((colour >> 8) & 0xFF), b(colour & 0xFF) {}
};

Look Draw(RendererBase& ren, Particle& part, int colour = 0)
{
	// The base colour comes from the test and not from the element table, so expected values do
	// not depend on the element's own colour.
	Look look(colour);
	// Called without a null check, so this helper is for elements that have a graphics callback;
	// ren.sim has to be set beforehand.
	GraphicsFunction graphics = ren.sim->elements[part.type].Graphics;
	look.result = graphics(&ren, &part, PixelOf(part.x), PixelOf(part.y), &look.pixelMode, &look.a, &look.r, &look.g,
		&look.b, &look.glowA, &look.glowR, &look.glowG, &look.glowB);
	return look;
}

// [SECTION] Switch

TEST_F(ElectronicsTest, SwitchCountsDownExceptWhileOn)
{
	struct Case
	{
		int before, after;
	};
	// 10 is the resting value for on. Above it a switch is coming on and counts down to 10; below
	// it the switch is going off and counts down to 0. Only 10 and 0 hold still.
	for (Case c : {Case{14, 13}, Case{11, 10}, Case{10, 10}, Case{9, 8}, Case{1, 0}, Case{0, 0}})
	{
		sim->Clear();
		int i = Place(PT_SWCH, 100, 100);
		sim->particles[i].life = c.before;
		Update(i);
		EXPECT_EQ(sim->particles[i].life, c.after) << c.before;
	}
}

TEST_F(ElectronicsTest, AdjacentSwitchesFollowEachOther)
{
	struct Case
	{
		int self, other, expected;
		bool insulated;
	};
	const Case cases[] = {
		{10, 9, 9, false},  // switching off spreads
		{12, 9, 9, false},  // also while switching on
		{0, 12, 12, false}, // an off switch copies a neighbour switching on
		{0, 10, 10, false},
		{0, 9, 0, false}, // nothing to copy from a switch going off
		{0, 12, 0, true},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.self << " next to " << c.other);
		sim->Clear();
		int self = Place(PT_SWCH, 100, 100);
		// The two switches are two pixels apart, so the insulator fits between them and must stop
		// the copying.
		if (c.insulated)
			Place(PT_INSL, 101, 100);
		int other = Place(PT_SWCH, 102, 100);
		// The countdown runs first, so start one above where a switch counts.
		sim->particles[self].life = c.self > 0 && c.self != 10 ? c.self + 1 : c.self;
		sim->particles[other].life = c.other;
		// In the second case the switch starts at 13, counts down to 12 and then takes the 9, so a
		// switch going off wins over one that is still coming on.
		Update(self);
		EXPECT_EQ(sim->particles[self].life, c.expected);
	}
}

TEST_F(ElectronicsTest, SwitchThatIsOnCarriesOnlyForeignSparks)
{
	struct Case
	{
		int material, life;
		bool carries;
	};
	// PSCN and NSCN sparks are not carried even while the switch is on. A metal spark is carried
	// at life 3 and 4, but one at 0 has ended.
	const Case cases[] = {{PT_METL, 3, true}, {PT_METL, 4, true}, {PT_PSCN, 3, false}, {PT_NSCN, 3, false},
		{PT_METL, 0, false}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.material << " spark at " << c.life);
		sim->Clear();
		int self = Place(PT_SWCH, 100, 100);
		sim->particles[self].life = 10;
		PlaceSpark(c.material, 101, 100, c.life);
		Update(self);
		EXPECT_EQ(sim->particles[self].type, c.carries ? PT_SPRK : PT_SWCH);
		if (c.carries)
		{
			// The switch's own type is kept in ctype, as with any sparked conductor, and 4 is the
			// life of a fresh spark.
			EXPECT_EQ(sim->particles[self].ctype, PT_SWCH);
			EXPECT_EQ(sim->particles[self].life, 4);
		}
		EXPECT_TRUE(MapsConsistent());
	}
	// An off switch carries nothing.
	sim->Clear();
	int self = Place(PT_SWCH, 100, 100);
	PlaceSpark(PT_METL, 101, 100, 3);
	Update(self);
	EXPECT_EQ(sim->particles[self].type, PT_SWCH);
}

TEST_F(ElectronicsTest, CrossingChargedRaysToggleTheSwitch)
{
	struct Case
	{
		const char* name;
		int life;
		int vertical;   // charged BRAY above (1) or below (-1), 0 none
		int horizontal; // right (1) or left (-1), 0 none
		bool blocked;   // an upper diagonal pixel is taken
		int expected;   // after the countdown
	};
	// The countdown runs before the rays are looked at. A life of 6 drops to 5 and is then
	// switched on to 14, while 8 drops to 7 and is left alone.
	const Case cases[] = {
		{"OnTurnsOff", 10, 1, 1, false, 9},
		{"OffTurnsOn", 0, -1, -1, false, 14},
		{"LowCountTurnsOn", 6, 1, -1, false, 14},
		{"SwitchingOnIsLeftAlone", 8, 1, 1, false, 7},
		{"NeedsBothBeams", 10, 1, 0, false, 10},
		{"BlockedDiagonal", 10, 1, 1, true, 10},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		sim->Clear();
		int self = Place(PT_SWCH, 100, 100);
		sim->particles[self].life = c.life;
		auto ray = [&](int x, int y) {
			int i = Place(PT_BRAY, x, y);
			// A tmp of 2 with no life left is the kind of ray that counts as charged here.
			sim->particles[i].tmp = 2;
			sim->particles[i].life = 0;
		};
		if (c.vertical)
			ray(100, 100 - c.vertical);
		if (c.horizontal)
			ray(100 + c.horizontal, 100);
		if (c.blocked)
			Place(PT_DMND, 101, 99);
		Update(self);
		EXPECT_EQ(sim->particles[self].life, c.expected);
	}
}

TEST_F(ElectronicsTest, SwitchGlowsGreenWhileOn)
{
	RendererBase ren;
	ren.sim = sim;
	int i = Place(PT_SWCH, 100, 100);
	sim->particles[i].life = 10;
	Look on = Draw(ren, sim->particles[i], 0x103B11);
	EXPECT_EQ(on.result, 0);
	// While on, the colour is replaced outright and does not build on the preset; at life 9 the
	// preset colour shows again, without glow.
	EXPECT_EQ(on.r, 17);
	EXPECT_EQ(on.g, 217);
	EXPECT_EQ(on.b, 24);
	EXPECT_EQ(on.pixelMode, int(PMODE_FLAT | PMODE_GLOW));
	sim->particles[i].life = 9;
	Look off = Draw(ren, sim->particles[i], 0x103B11);
	EXPECT_EQ(off.r, 0x10);
	EXPECT_EQ(off.pixelMode, int(PMODE_FLAT));
}

// [SECTION] Battery and sensors

TEST_F(ElectronicsTest, BatterySparksIdleConductorsButNotTheSlowOnesOrTheCorners)
{
	struct Case
	{
		int element, dx, dy;
		bool sparked;
	};
	// The reach is the five by five block without its corners, so (2, 1) is sparked and (2, 2) is
	// not. Several conductors are skipped although they touch the battery.
	const Case cases[] = {
		{PT_METL, 1, 0, true},
		{PT_METL, 2, 1, true},
		{PT_PSCN, -2, 0, true},
		{PT_METL, 2, 2, false}, // a corner
		{PT_WATR, 1, 0, false},
		{PT_SLTW, 1, 0, false},
		{PT_NTCT, 1, 0, false},
		{PT_PTCT, 1, 0, false},
		{PT_INWR, 1, 0, false},
		{PT_DMND, 1, 0, false}, // no conductor
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.element << " at " << c.dx << ", " << c.dy);
		sim->Clear();
		int battery = Place(PT_BTRY, 100, 100);
		int n = Place(c.element, 100 + c.dx, 100 + c.dy);
		Update(battery);
		EXPECT_EQ(sim->particles[n].type, c.sparked ? PT_SPRK : c.element);
		if (c.sparked)
		{
			// The conductor changes into the spark in its own slot and leaves its type in ctype,
			// from which it can be restored.
			EXPECT_EQ(sim->particles[n].ctype, c.element);
			EXPECT_EQ(sim->particles[n].life, 4);
		}
	}
	// Neither through INSL nor into a refractory conductor.
	sim->Clear();
	int battery = Place(PT_BTRY, 100, 100);
	Place(PT_INSL, 101, 100);
	int behind = Place(PT_METL, 102, 100);
	int tired = Place(PT_METL, 99, 100);
	// Any life left marks a conductor as still recovering, and it must not be sparked again before
	// that reaches 0.
	sim->particles[tired].life = 1;
	Update(battery);
	EXPECT_EQ(sim->particles[behind].type, PT_METL);
	EXPECT_EQ(sim->particles[tired].type, PT_METL);
}

TEST_F(ElectronicsTest, DetectorPulsesOneUpdateAfterSeeingItsElement)
{
	int detector = Place(PT_DTEC, 100, 100);
	sim->particles[detector].ctype = PT_DUST;
	int output = Place(PT_METL, 98, 98); // a corner: sensors reach it, batteries do not
	Place(PT_DUST, 102, 101);
	Update(detector);
	// Seeing the dust only sets the life to 1. The outputs are sparked by the next update that
	// finds this life, which is why the metal is still idle here.
	EXPECT_EQ(sim->particles[detector].life, 1);
	EXPECT_EQ(sim->particles[output].type, PT_METL);
	Update(detector);
	EXPECT_EQ(sim->particles[output].type, PT_SPRK);
	EXPECT_EQ(sim->particles[detector].life, 1); // the dust is still there
}

TEST_F(ElectronicsTest, DetectorRangeIsItsTmp2UpToTwentyFive)
{
	struct Case
	{
		int range, distance;
		bool detects;
		int rangeAfter;
	};
	// A range of 40 is cut to 25 and the cut value is written back, so 25 pixels away is seen and
	// 26 is not. Zero and negative ranges find nothing and are kept as they are.
	const Case cases[] = {{2, 2, true, 2}, {2, 3, false, 2}, {40, 25, true, 25}, {40, 26, false, 25},
		{0, 1, false, 0}, {-3, 1, false, -3}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "range " << c.range << ", distance " << c.distance);
		sim->Clear();
		int detector = Place(PT_DTEC, 100, 100);
		sim->particles[detector].ctype = PT_DUST;
		sim->particles[detector].tmp2 = c.range;
		Place(PT_DUST, 100 + c.distance, 100);
		Update(detector);
		EXPECT_EQ(sim->particles[detector].life, c.detects ? 1 : 0);
		EXPECT_EQ(sim->particles[detector].tmp2, c.rangeAfter);
	}
}

TEST_F(ElectronicsTest, DetectorSeesPhotonsOnlyWhereNoParticleCoversThem)
{
	int detector = Place(PT_DTEC, 100, 100);
	sim->particles[detector].ctype = PT_PHOT;
	Place(PT_GLAS, 101, 100);
	// On the same pixel as the glass. The photon is in a map of its own, and the detector looks
	// there only where particleMap is empty.
	Place(PT_PHOT, 101, 100);
	Update(detector);
	EXPECT_EQ(sim->particles[detector].life, 0);
	Place(PT_PHOT, 100, 101);
	Update(detector);
	EXPECT_EQ(sim->particles[detector].life, 1);
}

TEST_F(ElectronicsTest, DetectorOfLifeMayLookForOneRule)
{
	struct Case
	{
		int wanted, kind;
		bool detects;
	};
	// A tmp of 0 accepts any kind of LIFE; any other value must equal the neighbour's kind.
	for (Case c : {Case{0, 5, true}, Case{5, 5, true}, Case{4, 5, false}})
	{
		sim->Clear();
		int detector = Place(PT_DTEC, 100, 100);
		sim->particles[detector].ctype = PT_LIFE;
		sim->particles[detector].tmp = c.wanted;
		Place(PT_LIFE | (c.kind << 8), 101, 100);
		Update(detector);
		EXPECT_EQ(sim->particles[detector].life, c.detects ? 1 : 0) << c.wanted;
	}
}

TEST_F(ElectronicsTest, TemperatureSensorIgnoresHotterMetalAndOtherSensors)
{
	struct Case
	{
		int element;
		float temp;
		bool detects;
	};
	// The neighbour has to be strictly hotter: 300 against 300 does not count. Hot metal and other
	// sensors are ignored however hot they are, so an output wire cannot trigger its own sensor.
	const Case cases[] = {{PT_DUST, 400.0f, true}, {PT_DUST, 300.0f, false}, {PT_METL, 400.0f, false},
		{PT_TSNS, 400.0f, false}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.element);
		sim->Clear();
		int sensor = Place(PT_TSNS, 100, 100);
		sim->particles[sensor].temp = 300.0f;
		int n = Place(c.element, 101, 100);
		sim->particles[n].temp = c.temp;
		Update(sensor);
		EXPECT_EQ(sim->particles[sensor].life, c.detects ? 1 : 0);
	}
}

// [SECTION] Delay

TEST_F(ElectronicsTest, DelayIsTheTemperatureInCelsius)
{
	struct Case
	{
		float temp;
		int delay;
		float clamped;
	};
	// The fraction is dropped: 50.5 °C gives 50. The lower bound of 274.15 K is 1 °C, yet single
	// precision leaves it just short of 1 and the delay comes out as 0.
	const Case cases[] = {
		{293.15f, 19, 293.15f}, // 293.15 as a float lies just below
		{323.65f, 50, 323.65f},
		{274.15f, 0, 274.15f},
		{200.0f, 0, 274.15f},
		{10272.15f, 9999, 10272.15f},
		{20000.0f, 9999, 10272.15f},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.temp);
		sim->Clear();
		int delay = Place(PT_DLAY, 100, 100);
		sim->particles[delay].temp = c.temp;
		PlaceSpark(PT_PSCN, 101, 100, 3);
		Update(delay);
		EXPECT_EQ(sim->particles[delay].life, c.delay);
		// The limited temperature is written back to the particle, so 200 K becomes 274.15 K for
		// good.
		EXPECT_FLOAT_EQ(sim->particles[delay].temp, c.clamped);
	}
}

TEST_F(ElectronicsTest, DelayTakesOnlyChargedPscnSparksWhileIdle)
{
	struct Case
	{
		int material, sparkLife, lifeBefore, lifeAfter;
	};
	// A life of 4 marks a spark made only just now, and 0 one that has ended; neither starts a
	// delay. In the last row the delay is already running, so it only counts from 6 to 5 and does
	// not start again.
	const Case cases[] = {{PT_PSCN, 4, 0, 0}, {PT_PSCN, 0, 0, 0}, {PT_NSCN, 3, 0, 0}, {PT_METL, 3, 0, 0},
		{PT_PSCN, 3, 6, 5}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.material << " " << c.sparkLife << " " << c.lifeBefore);
		sim->Clear();
		int delay = Place(PT_DLAY, 100, 100);
		sim->particles[delay].temp = 293.15f;
		sim->particles[delay].life = c.lifeBefore;
		PlaceSpark(c.material, 101, 100, c.sparkLife);
		Update(delay);
		EXPECT_EQ(sim->particles[delay].life, c.lifeAfter);
	}
}

TEST_F(ElectronicsTest, ConnectedDelaysCountDownInStep)
{
	// Index order a < b < c; a and c idle, b counting. Within one frame they update in index
	// order, and each copy makes up for the countdown the other has still to make.
	int a = Place(PT_DLAY, 100, 100);
	int b = Place(PT_DLAY, 101, 100);
	// Two pixels from a, so a reaches it directly and does not need b to pass the value on.
	int c = Place(PT_DLAY, 102, 100);
	for (int i : {a, b, c})
		sim->particles[i].temp = 293.15f;
	sim->particles[b].life = 8;
	Update(a);
	EXPECT_EQ(sim->particles[a].life, 7); // b's 8 less the decrement b still makes
	EXPECT_EQ(sim->particles[c].life, 8); // a's 7 plus the decrement c still makes
	// Both still hold 8 and count down to 7 here, which matches a. Without the corrections the
	// copies would stay a frame apart.
	Update(b);
	Update(c);
	for (int i : {a, b, c})
		EXPECT_EQ(sim->particles[i].life, 7) << i;
}

TEST_F(ElectronicsTest, DelayFiresItsNscnOutputAsItPassesFromOneToZero)
{
	// With 2 the delay has a frame to go, and with 0 it was already idle. Only the step from 1 to
	// 0 fires, which makes one pulse per delay.
	for (int life : {2, 1, 0})
	{
		SCOPED_TRACE(life);
		sim->Clear();
		int delay = Place(PT_DLAY, 100, 100);
		sim->particles[delay].temp = 293.15f;
		sim->particles[delay].life = life;
		int output = Place(PT_NSCN, 101, 100);
		// Ordinary metal is no output for a delay, so this one has to stay idle in all three
		// cases.
		int metal = Place(PT_METL, 99, 100);
		Update(delay);
		EXPECT_EQ(sim->particles[output].type, life == 1 ? PT_SPRK : PT_NSCN);
		EXPECT_EQ(sim->particles[metal].type, PT_METL);
	}
}

TEST_F(ElectronicsTest, DelayBrightnessIsTheShareOfTheDelayLeft)
{
	RendererBase ren;
	ren.sim = sim;
	int i = Place(PT_DLAY, 100, 100);
	// 10 frames out of the full 20 for 20 °C is half, and half of 100 is the 50 added to each
	// channel.
	sim->particles[i].life = 10;
	sim->particles[i].temp = 293.15f;
	Look look = Draw(ren, sim->particles[i], 0x753590);
	EXPECT_EQ(look.result, 0);
	EXPECT_EQ(look.r, 0x75 + 50);
	EXPECT_EQ(look.g, 0x35 + 50);
	EXPECT_EQ(look.b, 0x90 + 50);
}

TEST_F(ElectronicsTest, DelayDrawnBeforeItsTemperatureIsClampedStaysInRange)
{
	// At or near 273.15 K the quotient is enormous, infinite or undefined; it must neither
	// leave the integer range nor overflow the colour.
	RendererBase ren;
	ren.sim = sim;
	int i = Place(PT_DLAY, 100, 100);
	struct Case
	{
		int life;
		float temp;
		int expectedRed; // from 0x75
	};
	// The share is limited to one million either way before it is added. The last row would
	// otherwise give roughly 275 million: 2000000000 / 726.85 * 100.
	const Case cases[] = {
		{5, 273.15f, 0x75 - 1000000},    // just below 273.15 as a float: the negative bound
		{5, 273.1502f, 0x75 + 1000000},  // just above: the positive bound
		{0, 273.15f, 0x75},              // nothing left to show
		{2000000000, 1000.0f, 0x75 + 1000000},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.life << " at " << c.temp);
		sim->particles[i].life = c.life;
		sim->particles[i].temp = c.temp;
		Look look = Draw(ren, sim->particles[i], 0x753590);
		EXPECT_EQ(look.r, c.expectedRed);
	}
	sim->particles[i].life = 5;
	// NaN compares false with both limits, so it needs a case of its own and has to add nothing.
	sim->particles[i].temp = std::nanf("");
	EXPECT_EQ(Draw(ren, sim->particles[i], 0x753590).r, 0x75);
}

// [SECTION] Wireless

TEST_F(ElectronicsTest, WirelessChannelComesFromTheTemperatureInSinglePrecision)
{
	struct Case
	{
		float temp;
		int channel;
	};
	// One channel per 100 K, starting with channel 1 at 73.15 K. At 173.15 K exact arithmetic
	// would give 2, but in single precision the result falls just short and is cut to 1. Above the
	// range the channel stays at 100.
	const Case cases[] = {{273.15f, 3}, {373.15f, 4}, {295.15f, 3}, {9999.0f, 100}, {173.15f, 1},
		{0.0f, 0}, {73.15f, 1}, {10100.0f, 100}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.temp);
		sim->Clear();
		int wifi = Place(PT_WIFI, 100, 100);
		sim->particles[wifi].temp = c.temp;
		Update(wifi);
		EXPECT_EQ(sim->particles[wifi].tmp, c.channel);
	}
}

TEST_F(ElectronicsTest, WirelessSendsFromChargedSparksExceptNscn)
{
	struct Case
	{
		int material, life;
		bool sends;
	};
	const Case cases[] = {{PT_PSCN, 3, true}, {PT_METL, 4, true}, {PT_PSCN, 2, false}, {PT_NSCN, 3, false}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.material << " " << c.life);
		sim->Clear();
		// Clearing the world leaves this flag alone, so a case that sends would otherwise pass its
		// 2 on to the next one.
		sim->wirelessRefresh = 0;
		int wifi = Place(PT_WIFI, 100, 100);
		sim->particles[wifi].temp = 273.15f;
		PlaceSpark(c.material, 101, 101, c.life);
		Update(wifi);
		// A sender writes to slot 1 of its channel, while slot 0 is the one receivers read. The
		// signal is therefore not heard in the same pass.
		EXPECT_EQ(sim->wireless[3][1], c.sends ? 1 : 0);
		EXPECT_EQ(sim->wirelessRefresh, c.sends ? 2 : 0);
		EXPECT_EQ(sim->wireless[3][0], 0);
	}
}

TEST_F(ElectronicsTest, WirelessReceiverSparksItsIdleSemiconductorsAndInwr)
{
	int wifi = Place(PT_WIFI, 100, 100);
	sim->particles[wifi].temp = 373.15f;
	// Set by hand to stand for a signal that has already arrived on channel 4, the one that 373.15
	// K selects.
	sim->wireless[4][0] = 1;
	int pscn = Place(PT_PSCN, 101, 100);
	int inwr = Place(PT_INWR, 99, 99);
	int metal = Place(PT_METL, 100, 101);
	int tired = Place(PT_NSCN, 100, 99);
	// Still recovering, so this NSCN is skipped although its material would qualify.
	sim->particles[tired].life = 2;
	Update(wifi);
	for (int i : {pscn, inwr})
	{
		EXPECT_EQ(sim->particles[i].type, PT_SPRK);
		EXPECT_EQ(sim->particles[i].life, 4);
	}
	EXPECT_EQ(sim->particles[pscn].ctype, PT_PSCN);
	EXPECT_EQ(sim->particles[inwr].ctype, PT_INWR);
	EXPECT_EQ(sim->particles[metal].type, PT_METL);
	EXPECT_EQ(sim->particles[tired].type, PT_NSCN);
	EXPECT_TRUE(MapsConsistent());
}

TEST_F(ElectronicsTest, WirelessColourCyclesWithTheChannel)
{
	RendererBase ren;
	ren.sim = sim;
	int i = Place(PT_WIFI, 100, 100);
	sim->particles[i].tmp = 0;
	Look look = Draw(ren, sim->particles[i]);
	EXPECT_EQ(look.result, 0);
	// Each channel is 128 plus 127 times a sine, with the fraction dropped: 128 + 115.5 gives 243,
	// and 128 - 96.1 gives 31.
	EXPECT_EQ(look.r, 128); // sin 0
	EXPECT_EQ(look.g, 243); // sin 2 = 0.909
	EXPECT_EQ(look.b, 31);  // sin 4 = -0.757
	EXPECT_EQ(look.pixelMode, int(PMODE_FLAT | EFFECT_DBGLINES));
}

// [SECTION] WireWorld

TEST_F(ElectronicsTest, WireFollowsTheWireWorldRule)
{
	struct Case
	{
		const char* name;
		int state;
		int heads;
		int next;
	};
	// A wire becomes a head next to exactly one or two heads. Heads and tails move on whatever
	// their neighbours are, as the rows with heads beside them show.
	const Case cases[] = {
		{"HeadBecomesTail", 1, 0, 2},     {"TailBecomesWire", 2, 1, 0},   {"WireWithOneHead", 0, 1, 1},
		{"WireWithTwoHeads", 0, 2, 1},    {"WireWithThreeHeads", 0, 3, 0}, {"IdleWire", 0, 0, 0},
		{"HeadIgnoresHeads", 1, 2, 2},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		sim->Clear();
		int wire = Place(PT_WIRE, 100, 100);
		sim->particles[wire].tmp = c.state;
		const int around[3][2] = {{-1, -1}, {1, 0}, {0, 1}};
		for (int h = 0; h < c.heads; ++h)
		{
			int head = Place(PT_WIRE, 100 + around[h][0], 100 + around[h][1]);
			sim->particles[head].tmp = 1;
		}
		Update(wire);
		// The current state is read from tmp and the next one is written to ctype. Neighbours are
		// judged by tmp alone, so the order in which wires are updated cannot change the outcome.
		EXPECT_EQ(sim->particles[wire].ctype, c.next);
	}
}

TEST_F(ElectronicsTest, PscnSparkMakesAWireHead)
{
	int wire = Place(PT_WIRE, 100, 100);
	// A tail would normally become plain wire; the spark overrides that and makes it a head.
	sim->particles[wire].tmp = 2;
	PlaceSpark(PT_PSCN, 101, 100, 3);
	Update(wire);
	EXPECT_EQ(sim->particles[wire].ctype, 1);

	sim->Clear();
	wire = Place(PT_WIRE, 100, 100);
	// A spark at life 2 is too far spent to have any effect.
	PlaceSpark(PT_PSCN, 101, 100, 2);
	Update(wire);
	EXPECT_EQ(sim->particles[wire].ctype, 0);
}

TEST_F(ElectronicsTest, WireHeadSparksNscnEveryFrameItIsAHead)
{
	int wire = Place(PT_WIRE, 100, 100);
	int output = Place(PT_NSCN, 101, 100);
	sim->particles[wire].tmp = 1;
	Update(wire);
	EXPECT_EQ(sim->particles[output].type, PT_SPRK);
	// Once the output has recovered it is sparked again while the wire is still a head.
	sim->ChangeParticleType(output, 101, 100, PT_NSCN);
	// An output with life left would count as recovering and could not be sparked, so both its
	// type and its life have to be reset.
	sim->particles[output].life = 0;
	// The first update put the next state in ctype and left tmp at 1, so this wire is still a
	// head.
	Update(wire);
	EXPECT_EQ(sim->particles[output].type, PT_SPRK);
	// A tail does not spark.
	sim->ChangeParticleType(output, 101, 100, PT_NSCN);
	sim->particles[output].life = 0;
	sim->particles[wire].tmp = 2;
	Update(wire);
	EXPECT_EQ(sim->particles[output].type, PT_NSCN);
}

TEST_F(ElectronicsTest, WireColourShowsItsState)
{
	RendererBase ren;
	ren.sim = sim;
	int i = Place(PT_WIRE, 100, 100);
	struct Case
	{
		int ctype, r, g, b;
	};
	// The colour follows ctype, not tmp. A value outside the three states leaves the preset colour
	// 1, 2, 3 as it was.
	for (Case c : {Case{0, 255, 204, 0}, Case{1, 50, 100, 255}, Case{2, 255, 100, 50}, Case{7, 1, 2, 3}})
	{
		sim->particles[i].ctype = c.ctype;
		Look look = Draw(ren, sim->particles[i], 0x010203);
		EXPECT_EQ(look.r, c.r) << c.ctype;
		EXPECT_EQ(look.g, c.g) << c.ctype;
		EXPECT_EQ(look.b, c.b) << c.ctype;
	}
}

// [SECTION] Noble gas fusion

TEST_F(ElectronicsTest, NobleGasFusesOnlyWhenHotAndUnderHighPressure)
{
	struct Case
	{
		float temp, pressure;
		int tmp;
	};
	// Both limits have to be passed: a pressure of exactly 100 is not enough, nor is 5273 K at any
	// of these pressures. Only the third case sets tmp.
	for (Case c : {Case{6000, 100, 0}, Case{5273, 150, 0}, Case{6000, 101, 1}})
	{
		SCOPED_TRACE(testing::Message() << c.temp << " K at " << c.pressure);
		sim->Clear();
		int gas = Place(PT_NBLE, 100, 100);
		sim->particles[gas].temp = c.temp;
		sim->airPressure[100 / CELL][100 / CELL] = c.pressure;
		sim->rng.Script({1}); // no fusion this frame
		Update(gas);
		EXPECT_EQ(sim->particles[gas].type, PT_NBLE);
		EXPECT_EQ(sim->particles[gas].tmp, c.tmp);
		// The roll is made only once heat and pressure suffice, so the scripted number is left
		// over in the other two cases.
		EXPECT_EQ(sim->rng.ScriptedRemaining(), c.tmp ? 0u : 1u);
	}
}

TEST_F(ElectronicsTest, FusionLeavesHotCarbonDioxideAndThrowsOutParticles)
{
	int gas = Place(PT_NBLE, 100, 100);
	sim->particles[gas].temp = 6000.0f;
	sim->airPressure[100 / CELL][100 / CELL] = 120.0f;
	sim->rng.Script({0});
	Update(gas);
	EXPECT_EQ(sim->particles[gas].type, PT_CO2);
	// Only the first draw is scripted. The added heat is random, between 1750 and 2250, so it is
	// checked as a range.
	EXPECT_GE(sim->particles[gas].temp, 6000.0f + 1750.0f);
	EXPECT_LT(sim->particles[gas].temp, 6000.0f + 2250.0f);
	EXPECT_FLOAT_EQ(sim->airPressure[100 / CELL][100 / CELL], 170.0f);
	int neutrons = 0, photons = 0, plasma = 0;
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
	{
		const Particle& part = sim->particles[i];
		// Skips the gas itself and the free slots, which leaves just the particles thrown out.
		if (i == gas || !part.type)
			continue;
		EXPECT_LE(std::abs(PixelOf(part.x) - 100), 1);
		EXPECT_LE(std::abs(PixelOf(part.y) - 100), 1);
		// The products carry the temperature the gas had before the fusion heated it.
		EXPECT_FLOAT_EQ(part.temp, 6000.0f);
		neutrons += part.type == PT_NEUT;
		if (part.type == PT_PHOT)
		{
			photons++;
			EXPECT_EQ(part.ctype, 0xF800000);
		}
		if (part.type == PT_PLSM)
		{
			plasma++;
			// Only this bit of the plasma's tmp is checked; other bits may be set as well.
			EXPECT_EQ(part.tmp & 4, 4);
		}
	}
	EXPECT_EQ(neutrons, 1);
	EXPECT_EQ(photons, 1);
	EXPECT_EQ(plasma, 1);
	EXPECT_TRUE(MapsConsistent());
}

// [SECTION] Liquid crystal

TEST_F(ElectronicsTest, LiquidCrystalChargesInStepsOfTwoThenHoldsAndDischarges)
{
	int crystal = Place(PT_LCRY, 100, 100);
	sim->particles[crystal].tmp = 2;
	const int brightness[] = {2, 4, 6, 8, 10, 10};
	// The state changes one update after the limit is reached: the fifth update brings the life to
	// 10, and the sixth finds it full and moves from charging (2) to full (3).
	const int state[] = {2, 2, 2, 2, 2, 3};
	for (int update = 0; update < 6; ++update)
	{
		Update(crystal);
		EXPECT_EQ(sim->particles[crystal].life, brightness[update]) << update;
		EXPECT_EQ(sim->particles[crystal].tmp2, brightness[update]) << update;
		EXPECT_EQ(sim->particles[crystal].tmp, state[update]) << update;
	}
	sim->particles[crystal].tmp = 1;
	// Discharging mirrors this: 0 is reached in the fifth update and the state returns to 0 in the
	// sixth.
	const int fading[] = {8, 6, 4, 2, 0, 0};
	for (int update = 0; update < 6; ++update)
	{
		Update(crystal);
		EXPECT_EQ(sim->particles[crystal].life, fading[update]) << update;
	}
	EXPECT_EQ(sim->particles[crystal].tmp, 0);
}

TEST_F(ElectronicsTest, LiquidCrystalHandsChargeAndDischargeToItsNeighbours)
{
	struct Case
	{
		int self, neighbour, expected;
	};
	// Charging or full crystals start an idle neighbour, and discharging or idle ones make a full
	// neighbour discharge. A neighbour already on its way in either direction is left alone, and
	// an unknown state such as 7 passes nothing on.
	const Case cases[] = {{2, 0, 2}, {3, 0, 2}, {3, 1, 1}, {1, 3, 1}, {0, 3, 1}, {0, 2, 2}, {7, 0, 0}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.self << " next to " << c.neighbour);
		sim->Clear();
		int crystal = Place(PT_LCRY, 100, 100);
		sim->particles[crystal].tmp = c.self;
		int next = Place(PT_LCRY, 101, 101);
		sim->particles[next].tmp = c.neighbour;
		// Two pixels away is out of reach: charge passes only between crystals that touch,
		// diagonals included.
		int far = Place(PT_LCRY, 102, 100);
		sim->particles[far].tmp = c.neighbour;
		Update(crystal);
		EXPECT_EQ(sim->particles[next].tmp, c.expected);
		EXPECT_EQ(sim->particles[far].tmp, c.neighbour);
	}
}

TEST_F(ElectronicsTest, LiquidCrystalShowsItsBrightnessOrItsDimmedDecoration)
{
	RendererBase ren;
	ren.sim = sim;
	int i = Place(PT_LCRY, 100, 100);
	sim->particles[i].tmp2 = 5;
	Look grey = Draw(ren, sim->particles[i]);
	// 80 plus 10 for each level, so 5 gives 130. The level counts up to 10, which is why 12 gives
	// 180 at the end and not 200.
	EXPECT_EQ(grey.r, 130);
	EXPECT_EQ(grey.g, 130);
	EXPECT_EQ(grey.b, 130);
	EXPECT_EQ(grey.pixelMode, int(PMODE_FLAT | NO_DECO));
	EXPECT_EQ(grey.result, 0);

	// Packed as alpha, red, green, blue: 0x64, 0xC8 and 0xFA are 100, 200 and 250. At level 5 each
	// is divided by 5.
	sim->particles[i].dcolour = 0xFF64C8FAu;
	Look dimmed = Draw(ren, sim->particles[i]);
	EXPECT_EQ(dimmed.r, 100 / 5);
	EXPECT_EQ(dimmed.g, 200 / 5);
	EXPECT_EQ(dimmed.b, 250 / 5);
	sim->particles[i].tmp2 = 12;
	Look full = Draw(ren, sim->particles[i]);
	EXPECT_EQ(full.r, 100);
	// With decorations turned off the grey returns, although the particle still has its colour.
	ren.decorations = 0;
	EXPECT_EQ(Draw(ren, sim->particles[i]).r, 180);
}

// [SECTION] Powered pumps and voids

TEST_F(ElectronicsTest, PoweredElementsSpreadTheirStateWhileOn)
{
	for (int element : {PT_HSWC, PT_PUMP, PT_GPMP})
	{
		SCOPED_TRACE(element);
		sim->Clear();
		int self = Place(element, 100, 100);
		int idle = Place(element, 102, 101);
		int fading = Place(element, 98, 100);
		// Three pixels away, just beyond the reach, while the other two lie within two pixels.
		int far = Place(element, 103, 100);
		sim->particles[self].life = 10;
		sim->particles[idle].life = 0;
		sim->particles[fading].life = 5;
		sim->particles[far].life = 0;
		Update(self);
		// The neighbour at 5 is going off and pulls this one down from 10 to 9. The idle one is
		// still switched on in the same update.
		EXPECT_EQ(sim->particles[self].life, 9);
		EXPECT_EQ(sim->particles[idle].life, 10);
		EXPECT_EQ(sim->particles[far].life, 0);

		// Off, it only counts down.
		sim->particles[self].life = 5;
		sim->particles[idle].life = 0;
		Update(self);
		EXPECT_EQ(sim->particles[self].life, 4);
		EXPECT_EQ(sim->particles[idle].life, 0);
	}
}

TEST_F(ElectronicsTest, PumpDrivesTheNearbyPressureTowardsItsTemperature)
{
	int pump = Place(PT_PUMP, 100, 100);
	// 100 °C is the target pressure. Each cell moves a tenth of the way there, so 0 becomes 10 and
	// 50 becomes 55. The pump's life is not set here, since a newly placed one is already on.
	sim->particles[pump].temp = 373.15f;
	const int cx = 100 / CELL, cy = 100 / CELL;
	sim->airPressure[cy][cx + 1] = 50.0f;
	Update(pump);
	EXPECT_NEAR(sim->airPressure[cy][cx], 10.0f, 1e-4f);
	EXPECT_NEAR(sim->airPressure[cy - 1][cx], 10.0f, 1e-4f);
	EXPECT_NEAR(sim->airPressure[cy + 1][cx], 10.0f, 1e-4f);
	EXPECT_NEAR(sim->airPressure[cy][cx - 1], 10.0f, 1e-4f);
	EXPECT_NEAR(sim->airPressure[cy][cx + 1], 55.0f, 1e-4f);
	EXPECT_EQ(sim->airPressure[cy + 1][cx + 1], 0.0f); // no diagonal cells

	// Its temperature stays within 256 K of 0 °C; off, it does nothing.
	sim->particles[pump].temp = 1000.0f;
	Update(pump);
	EXPECT_FLOAT_EQ(sim->particles[pump].temp, 529.15f);
	sim->particles[pump].temp = 2.0f;
	// Below 10 the pump is going off. Even the temperature limit is not applied then, so 2 K stays
	// until the life is back at 10.
	sim->particles[pump].life = 9;
	Update(pump);
	EXPECT_FLOAT_EQ(sim->particles[pump].temp, 2.0f);
	sim->particles[pump].life = 10;
	Update(pump);
	// 273.15 - 256, the lower end of the range.
	EXPECT_FLOAT_EQ(sim->particles[pump].temp, 17.15f);
}

TEST_F(ElectronicsTest, GravityPumpSetsTheMassOfItsCell)
{
	int pump = Place(PT_GPMP, 100, 100);
	sim->particles[pump].temp = 323.15f;
	sim->gravityMass[100 / CELL][100 / CELL] = 7.0f;
	Update(pump);
	// The mass is a fifth of the temperature in Celsius: 50 °C gives 10. It replaces the old 7 and
	// is not added to it.
	EXPECT_NEAR(sim->gravityMass[100 / CELL][100 / CELL], 10.0f, 1e-4f);
	sim->particles[pump].life = 9;
	sim->gravityMass[100 / CELL][100 / CELL] = 7.0f;
	Update(pump);
	EXPECT_EQ(sim->gravityMass[100 / CELL][100 / CELL], 7.0f);
}

TEST_F(ElectronicsTest, PoweredVoidLooksForItsOwnSparks)
{
	struct Case
	{
		int material, sparkLife, lifeBefore, expected;
	};
	// A PSCN spark sets 10 and an NSCN spark sets 9 whatever the life was, so even 6 goes back up
	// to 9. Sparks of other materials do nothing, and neither does one at life 4.
	const Case cases[] = {{PT_PSCN, 3, 0, 10}, {PT_NSCN, 1, 10, 9}, {PT_PSCN, 4, 0, 0}, {PT_METL, 3, 0, 0},
		{PT_NSCN, 3, 6, 9}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.material << " " << c.sparkLife << " " << c.lifeBefore);
		sim->Clear();
		int pvod = Place(PT_PVOD, 100, 100);
		sim->particles[pvod].life = c.lifeBefore;
		Place(PT_INSL, 101, 100); // insulation does not matter
		PlaceSpark(c.material, 102, 100, c.sparkLife);
		Update(pvod);
		EXPECT_EQ(sim->particles[pvod].life, c.expected);
	}
	// It follows its own kind.
	sim->Clear();
	int pvod = Place(PT_PVOD, 100, 100);
	int other = Place(PT_PVOD, 101, 100);
	sim->particles[other].life = 10;
	Update(pvod);
	EXPECT_EQ(sim->particles[pvod].life, 10);
	// A neighbour that is on the way down switches this one off too, but it starts its own
	// countdown at 9 and does not copy the 4.
	sim->particles[other].life = 4;
	Update(pvod);
	EXPECT_EQ(sim->particles[pvod].life, 9);
}

TEST_F(ElectronicsTest, PoweredElementsShowTheirLevel)
{
	RendererBase ren;
	ren.sim = sim;
	struct Case
	{
		int element, life, r, g, b;
	};
	// The preset is 10 in each channel. Most of these add 19 per level, counted up to 10, so a
	// life of 14 looks like 10 and the pump at 5 adds 95. PVOD adds 16 per level: 3 * 16 = 48.
	const Case cases[] = {{PT_HSWC, 10, 10 + 190, 10, 10}, {PT_HSWC, 14, 10 + 190, 10, 10}, {PT_PUMP, 5, 10, 10, 10 + 95},
		{PT_GPMP, 10, 10, 200, 200}, {PT_PVOD, 3, 10 + 48, 10, 10}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.element);
		sim->Clear();
		int i = Place(c.element, 100, 100);
		sim->particles[i].life = c.life;
		Look look = Draw(ren, sim->particles[i], 0x0A0A0A);
		EXPECT_EQ(look.r, c.r);
		EXPECT_EQ(look.g, c.g);
		EXPECT_EQ(look.b, c.b);
		EXPECT_EQ(look.result, 0);
	}
}

// [SECTION] EMP

TEST_F(ElectronicsTest, EmpFiresOncePerRefractoryPeriod)
{
	int emp = Place(PT_EMP, 100, 100);
	// The far corner of the five by five block still sets the EMP off.
	PlaceSpark(PT_METL, 102, 98, 3);
	sim->empFlash = 39;
	Update(emp);
	EXPECT_EQ(sim->particles[emp].life, 220);
	EXPECT_EQ(sim->empFlash, 40);
	// The spark is still there, but the life of 220 blocks a second pulse until it has run out.
	Update(emp);
	EXPECT_EQ(sim->empFlash, 40);

	// A spark made this pass (life 4) or an ended one does not set it off.
	for (int life : {4, 0})
	{
		sim->Clear();
		emp = Place(PT_EMP, 100, 100);
		PlaceSpark(PT_METL, 101, 100, life);
		Update(emp);
		EXPECT_EQ(sim->particles[emp].life, 0) << life;
		// Clear took the flash back from 40 to 0, and an EMP that does not fire leaves it there.
		EXPECT_EQ(sim->empFlash, 0);
	}
}

TEST_F(ElectronicsTest, EmpFriesChargedElectronicsAcrossTheGrid)
{
	int emp = Place(PT_EMP, 100, 100);
	PlaceSpark(PT_METL, 101, 100, 3); // the trigger: a metal spark is no electronics
	// Far from the EMP: the pulse looks at sparks all over the grid, and its distance from them
	// plays no part.
	int charged = PlaceSpark(PT_PSCN, 300, 200, 2);
	int metal = Place(PT_METL, 301, 200);
	// The charged PSCN: no heat (1), breaks (0); then its metal neighbour: heat (0), turns to
	// BMTL (0).
	sim->rng.Script({1, 0, 0, 0});
	Update(emp);
	EXPECT_EQ(sim->particles[charged].type, PT_BREC);
	EXPECT_FLOAT_EQ(sim->particles[metal].temp, 295.15f + 3000.0f);
	EXPECT_EQ(sim->particles[metal].type, PT_BMTL);
	// Exactly four draws are used, so the trigger spark and the pixels around it asked for none.
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	EXPECT_TRUE(MapsConsistent());
}

TEST_F(ElectronicsTest, EmpHitsSwitchesRaysAndDelaysAroundAnySpark)
{
	int emp = Place(PT_EMP, 100, 100);
	PlaceSpark(PT_METL, 101, 100, 3);
	int swch = Place(PT_SWCH, 300, 199);
	int ray = Place(PT_ARAY, 300, 201);
	int delay = Place(PT_DLAY, 301, 201);
	PlaceSpark(PT_METL, 300, 200, 2);
	// Around the second metal spark: the switch breaks (0) and heats (0), the ray breaks (0),
	// the delay takes a random temperature (0, then 10).
	sim->rng.Script({0, 0, 0, 0, 10});
	Update(emp);
	EXPECT_EQ(sim->particles[swch].type, PT_BREC);
	// The expected heat builds on the temperature the switch already had, whereas the ray is
	// measured from the default of BREC plus 1000.
	EXPECT_FLOAT_EQ(sim->particles[swch].temp, sim->elements[PT_SWCH].Temperature + 2000.0f);
	EXPECT_EQ(sim->particles[ray].type, PT_BREC);
	EXPECT_FLOAT_EQ(sim->particles[ray].temp, sim->elements[PT_BREC].Temperature + 1000.0f);
	// The second of the delay's two draws is its new temperature in Celsius: 10 + 273.15.
	EXPECT_FLOAT_EQ(sim->particles[delay].temp, 283.15f);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
}

TEST_F(ElectronicsTest, EmpHeatIsClampedTo9999)
{
	int emp = Place(PT_EMP, 100, 100);
	PlaceSpark(PT_METL, 101, 100, 3);
	int charged = PlaceSpark(PT_NSCN, 300, 200, 2);
	sim->particles[charged].temp = 8000.0f;
	// The 0 heats the spark, and 8000 + 3000 = 11000 is cut to the limit. The two 1s leave its
	// type as it is.
	sim->rng.Script({0, 1, 1});
	Update(emp);
	EXPECT_FLOAT_EQ(sim->particles[charged].temp, 9999.0f);
	EXPECT_EQ(sim->particles[charged].type, PT_SPRK);
}

TEST_F(ElectronicsTest, EmpBreaksAParticleAtTheMapEntryOfItsRoundedPixel)
{
	// A spark that moved by a fraction stands on its rounded pixel (301), not on the
	// truncated one (300) around which the pulse looks for neighbours.
	int emp = Place(PT_EMP, 100, 100);
	PlaceSpark(PT_METL, 101, 100, 3);
	int charged = PlaceSpark(PT_PSCN, 301, 200, 2);
	// Only the coordinate changes, and the map entry stays at 301. The two still agree, because
	// 300.6 rounds to 301.
	sim->particles[charged].x = 300.6f;
	sim->rng.Script({1, 0});
	Update(emp);
	EXPECT_EQ(sim->particles[charged].type, PT_BREC);
	EXPECT_EQ(MapType(sim->particleMap[200][301]), PT_BREC);
	// Working from the truncated pixel would have written an entry for a particle that does not
	// stand there.
	EXPECT_EQ(sim->particleMap[200][300], 0);
	EXPECT_TRUE(MapsConsistent());
}

TEST_F(ElectronicsTest, EmpGlowFadesWithItsCountdown)
{
	RendererBase ren;
	ren.sim = sim;
	int i = Place(PT_EMP, 100, 100);
	struct Case
	{
		int life, r, b;
	};
	// Red and green are one and a half times the life, up to 255, and blue is 200 less the life,
	// not below 0. So 100 gives 150 and 100, and 220 gives 255 and 0. At life 0 the preset colour
	// 0x664466 shows.
	for (Case c : {Case{220, 255, 0}, Case{100, 150, 100}, Case{1, 1, 199}, Case{0, 0x66, 0x66}})
	{
		sim->particles[i].life = c.life;
		Look look = Draw(ren, sim->particles[i], 0x66CCFF & 0x666666);
		EXPECT_EQ(look.r, c.r) << c.life;
		EXPECT_EQ(look.g, c.life ? c.r : 0x44) << c.life;
		EXPECT_EQ(look.b, c.b) << c.life;
	}
}

// [SECTION] Broken electronics

TEST_F(ElectronicsTest, BrokenElectronicsHeatsUnderPressureAndMayTurnExotic)
{
	int brec = Place(PT_BREC, 100, 100);
	sim->particles[brec].life = 1;
	sim->particles[brec].temp = 300.0f;
	sim->airPressure[100 / CELL][100 / CELL] = 12.0f;
	sim->rng.Script({0}); // the roll succeeds, the rest does not hold
	Update(brec);
	EXPECT_EQ(sim->particles[brec].type, PT_BREC);
	// The heating is an eighth of the pressure: 12 / 8 = 1.5, and later 32 / 8 = 4. It needs some
	// life left, so the next update, at life 0, adds nothing.
	EXPECT_FLOAT_EQ(sim->particles[brec].temp, 301.5f);

	sim->particles[brec].life = 0;
	Update(brec);
	EXPECT_FLOAT_EQ(sim->particles[brec].temp, 301.5f);

	sim->particles[brec].life = 1;
	sim->particles[brec].temp = 9500.0f;
	sim->airPressure[100 / CELL][100 / CELL] = 32.0f;
	sim->rng.Script({200});
	Update(brec);
	EXPECT_EQ(sim->particles[brec].type, PT_EXOT);
	EXPECT_EQ(sim->particles[brec].life, 1000);
	// The heat of this update is kept through the change of type.
	EXPECT_FLOAT_EQ(sim->particles[brec].temp, 9504.0f);
}

// [SECTION] Shields

TEST_F(ElectronicsTest, ShieldGrowsAroundASparkAndMayStrengthen)
{
	// Just on either side of the limit: a roll below 55 raises the level, and 55 itself does not.
	// The pixels around the spark are filled in both cases.
	for (int roll : {54, 55})
	{
		SCOPED_TRACE(roll);
		sim->Clear();
		int shield = Place(PT_SHLD1, 100, 100);
		PlaceSpark(PT_METL, 101, 100, 3);
		sim->rng.Script({roll});
		Update(shield);
		EXPECT_EQ(sim->particles[shield].type, roll < 55 ? PT_SHLD2 : PT_SHLD1);
		EXPECT_EQ(sim->particles[shield].life, roll < 55 ? 7 : 0);
		// The eight pixels around the spark, less the shield itself, are now SHLD1 that start
		// with the life they were made with.
		for (int dx = -1; dx <= 1; ++dx)
		{
			for (int dy = -1; dy <= 1; ++dy)
			{
				// Leaves out the spark in the middle and the shield one pixel to its left.
				if ((!dx && !dy) || (dx == -1 && dy == 0))
					continue;
				ASSERT_EQ(TypeAt(101 + dx, 100 + dy), PT_SHLD1) << dx << ", " << dy;
				EXPECT_EQ(At(101 + dx, 100 + dy)->life, 0);
			}
		}
		EXPECT_TRUE(MapsConsistent());
	}
}

TEST_F(ElectronicsTest, StrongerShieldsGrowChargedOffshoots)
{
	int shield = Place(PT_SHLD4, 100, 100);
	sim->particles[shield].life = 0;
	PlaceSpark(PT_METL, 101, 100, 3);
	Update(shield);
	EXPECT_EQ(TypeAt(102, 101), PT_SHLD1);
	// Offshoots of this level start charged with 7, whereas those made by SHLD1 start with 0.
	EXPECT_EQ(At(102, 101)->life, 7);
	// A shield with life left does not react to sparks.
	sim->Clear();
	shield = Place(PT_SHLD4, 100, 100);
	sim->particles[shield].life = 3;
	PlaceSpark(PT_METL, 101, 100, 3);
	// A shield with life left may still roll for offshoots into empty pixels; ones make those
	// rolls fail, so any growth here could come only from the spark.
	sim->rng.Script(std::vector<int>(8, 1));
	Update(shield);
	EXPECT_EQ(TypeAt(102, 101), 0);
}

TEST_F(ElectronicsTest, ShieldLevelsPassBetweenNeighbours)
{
	// SHLD3 strengthens SHLD1 beside it while its own life is above 3.
	int strong = Place(PT_SHLD3, 100, 100);
	sim->particles[strong].life = 4;
	int weak = Place(PT_SHLD1, 101, 100);
	// Seven empty neighbours roll for an offshoot first or after; none succeeds.
	sim->rng.Script(std::vector<int>(7, 1));
	Update(strong);
	EXPECT_EQ(sim->particles[weak].type, PT_SHLD2);
	EXPECT_EQ(sim->particles[weak].life, 7);

	// SHLD1 next to SHLD3 becomes SHLD2 itself, four times in ten.
	sim->Clear();
	weak = Place(PT_SHLD1, 100, 100);
	Place(PT_SHLD3, 101, 100);
	// The rolls 0 to 3 pass, so this is the highest that still succeeds.
	sim->rng.Script({3});
	Update(weak);
	EXPECT_EQ(sim->particles[weak].type, PT_SHLD2);
	EXPECT_EQ(sim->particles[weak].life, 7);

	// SHLD2 with life left fills its empty neighbours with SHLD1.
	sim->Clear();
	int middle = Place(PT_SHLD2, 100, 100);
	sim->particles[middle].life = 2;
	Update(middle);
	EXPECT_EQ(TypeAt(99, 99), PT_SHLD1);
	EXPECT_EQ(TypeAt(101, 101), PT_SHLD1);
}

TEST_F(ElectronicsTest, ShieldThatCannotPlaceItsOffshootKeepsItsLevel)
{
	// The one empty neighbour lies in a walled cell, where nothing can be created.
	int shield = Place(PT_SHLD3, 99, 99);
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
			if ((dx || dy) && !(dx == 1 && dy == 1))
				Place(PT_DMND, 99 + dx, 99 + dy);
	sim->wallMap[100 / CELL][100 / CELL] = WL_WALL;
	// The roll for an offshoot succeeds, so only the failed creation can explain why the level
	// stays the same.
	sim->rng.Script({0});
	Update(shield);
	EXPECT_EQ(sim->particles[shield].type, PT_SHLD3);
	EXPECT_EQ(TypeAt(100, 100), 0);

	sim->wallMap[100 / CELL][100 / CELL] = 0;
	sim->rng.Script({0});
	Update(shield);
	// A level is given up only in exchange for an offshoot that was really made, and that offshoot
	// starts with life 7.
	EXPECT_EQ(sim->particles[shield].type, PT_SHLD2);
	ASSERT_EQ(TypeAt(100, 100), PT_SHLD1);
	EXPECT_EQ(At(100, 100)->life, 7);
}

} // namespace
