// Elements holding values no element produces itself. A save stores tmp and ctype as any int
// (life and tmp2 up to 65535), the property tool writes any int into any field, and downloaded
// saves reach the element code through their thumbnails. Each case is an expression that once
// overflowed or converted out of range, which the sanitizer build turns into an abort: the
// element's graphics are drawn and its update runs once, the outcome is checked, and then a
// few whole frames run over it.

#include "ElementStepping.h"

#include "simulation/AirField.h"
#include "simulation/elements/ColourTerms.h"

#include <climits>
#include <functional>
#include <limits>
#include <ostream>

namespace
{

// Expected colours in the table are an element's base channel plus or minus this bound. They may
// lie outside 0..255, because the graphics outcome is checked before anything clamps it.
constexpr int LIMIT = COLOUR_TERM_LIMIT;

// One row of the table. The same field values go into the particle and into its neighbour, so a
// row that needs the two to differ changes one of them in setUp.
struct StoredValueCase
{
	// Becomes the last part of the test's name, so it must be unique in the table and hold only
	// letters, digits and underscores, as GoogleTest demands.
	const char* name;
	int type;
	// Written over whatever placing the particle had set. Fields not listed here, such as the
	// velocity or dcolour, keep their placed values unless setUp changes them.
	int life, tmp, tmp2, ctype;
	float temp;
	// Placed to the right of the particle, with the same fields unless set up otherwise.
	int neighbour;
	// Runs after the common fields are filled in, so its values win. The second argument is null
	// when the row names no neighbour type; a setUp that uses it needs a row with one.
	std::function<void(Particle& self, Particle* neighbour)> setUp;
	// Called after the single update and before the whole frames. The look was taken before that
	// update, so colours are those of the stored values, while the particle fields already show
	// the update's result.
	std::function<void(const Particle& self, const Particle* neighbour, const GraphicsOutcome& look)> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure
// messages; otherwise it would dump the struct's raw bytes.
void PrintTo(const StoredValueCase& c, std::ostream* out)
{
	*out << c.name;
}

// For rows whose common fields already make the whole scene.
const auto noSetUp = [](Particle&, Particle*) {};

// clang-format off
const StoredValueCase storedValueCases[] = {
	{"QuartzShadeOfTheLargestTmp", PT_QRTZ, 0, INT_MAX, 0, -1, 295.15f, 0, noSetUp,
		[](const Particle&, const Particle*, const GraphicsOutcome& look) { EXPECT_EQ(look.colourR, 0xAA + LIMIT); }},
	{"QuartzShadeOfTheSmallestTmp", PT_QRTZ, 0, INT_MIN, 0, -1, 295.15f, 0, noSetUp,
		[](const Particle&, const Particle*, const GraphicsOutcome& look) { EXPECT_EQ(look.colourB, 0xDD - LIMIT); }},
	{"QuartzShadeOfItsOwnRangeIsUnchanged", PT_QRTZ, 0, 10, 0, -1, 295.15f, 0, noSetUp,
		[](const Particle&, const Particle*, const GraphicsOutcome& look) { EXPECT_EQ(look.colourR, 0xAA + 80); }},
	{"ClayDrawnLikeQuartz", PT_CLST, 0, INT_MIN + 1, 0, 0, 295.15f, 0, noSetUp,
		[](const Particle&, const Particle*, const GraphicsOutcome& look) { EXPECT_LT(look.colourR, 0); }},
	{"GelColourOfAnyWater", PT_GEL, 0, INT_MAX, 0, 0, 295.15f, 0, noSetUp,
		[](const Particle&, const Particle*, const GraphicsOutcome&) {}},
	{"GelTakesFromAFullSponge", PT_GEL, 0, 0, 0, 0, 295.15f, PT_SPNG,
		[](Particle&, Particle* sponge) { sponge->life = INT_MAX; },
		[](const Particle& gel, const Particle* sponge, const GraphicsOutcome&) {
			// One unit of water changes hands: the sponge goes from INT_MAX to INT_MAX - 1 and the
			// gel from 0 to 1.
			EXPECT_EQ(sponge->life, INT_MAX - 1);
			EXPECT_EQ(gel.tmp, 1);
		}},
	{"GelGivesToAnEmptierGel", PT_GEL, 0, 50, 0, 0, 295.15f, PT_GEL,
		[](Particle&, Particle* other) { other->tmp = INT_MIN; },
		[](const Particle& gel, const Particle* other, const GraphicsOutcome&) {
			// The gap between the two gels, 50 - INT_MIN, does not fit in an int, so comparing
			// them by plain subtraction would overflow. Still just one unit moves, 50 to 49 on one
			// side and INT_MIN to INT_MIN + 1 on the other.
			EXPECT_EQ(other->tmp, INT_MIN + 1);
			EXPECT_EQ(gel.tmp, 49);
		}},
	{"WarmVibraniumChargesToTheTopAndStays", PT_VIBR, 0, INT_MAX, 0, 0, 400.0f, 0, noSetUp,
		[](const Particle& vibr, const Particle*, const GraphicsOutcome&) {
			// The store is already at the top of the range, where charging by even one more would
			// overflow; it has to stay put.
			EXPECT_EQ(vibr.tmp, INT_MAX);
			EXPECT_EQ(vibr.life, 750) << "a full store starts the countdown";
		}},
	{"ColdVibraniumBottomsOut", PT_VIBR, 0, INT_MIN, 0, 0, 100.0f, 0, noSetUp,
		[](const Particle& vibr, const Particle*, const GraphicsOutcome&) { EXPECT_EQ(vibr.tmp, 0); }},
	{"ADischargeSpreadsIntoAFullStore", PT_VIBR, 300, 0, 0, 0, 273.15f, PT_VIBR,
		[](Particle&, Particle* other) { other->life = 0; other->tmp = INT_MAX; },
		[](const Particle&, const Particle* other, const GraphicsOutcome&) { EXPECT_EQ(other->tmp, INT_MAX); }},
	{"VibraniumFlickerLongAfterItsCountdown", PT_VIBR, INT_MIN, 0, 0, 0, 273.15f, 0, noSetUp,
		[](const Particle&, const Particle*, const GraphicsOutcome& look) { EXPECT_EQ(look.colourR, 0); }},
	{"WoodRemembersTheLargestHeat", PT_WOOD, 0, INT_MAX, 0, 0, 295.15f, 0, noSetUp,
		[](const Particle& wood, const Particle*, const GraphicsOutcome& look) {
			// The remembered heat only gives way to a higher temperature, and 295.15 is far below
			// INT_MAX.
			EXPECT_EQ(wood.tmp, INT_MAX);
			// The darkening stops at 172 however large tmp is, so red ends at 192 - 172 = 20.
			EXPECT_EQ(look.colourR, 0xC0 - 172);
		}},
	{"WoodHotterThanAnyInt", PT_WOOD, 0, 0, 0, 0, 3.0e38f, 0, noSetUp,
		[](const Particle& wood, const Particle*, const GraphicsOutcome&) { EXPECT_EQ(wood.tmp, INT_MAX); }},
	{"DeuteriumOfTheLargestLife", PT_DEUT, INT_MAX, 0, 0, 0, 295.15f, 0, noSetUp,
		[](const Particle&, const Particle*, const GraphicsOutcome& look) {
			// The count is bounded before it is multiplied by three, which is why blue may exceed
			// its base by three times LIMIT.
			EXPECT_EQ(look.colourB, 0x3F + LIMIT * 3) << "matter counts up to the colour bound";
		}},
	{"DeuteriumOfTheSmallestLifeMerges", PT_DEUT, INT_MIN, 0, 0, 0, 295.15f, PT_DEUT,
		[](Particle&, Particle*) {},
		[](const Particle& deut, const Particle*, const GraphicsOutcome& look) {
			// Both particles hold INT_MIN, as the row's setUp changes nothing, so the plain sum of
			// their lives would overflow.
			EXPECT_EQ(deut.life, INT_MIN) << "the merged matter stops at the bottom of the range";
			EXPECT_EQ(look.colourR, 0x00 - LIMIT);
		}},
	{"DetectorOfTheSmallestRangeSeesNothing", PT_DTEC, 0, 0, INT_MIN, PT_DUST, 295.15f, PT_DUST, noSetUp,
		[](const Particle& dtec, const Particle*, const GraphicsOutcome&) { EXPECT_EQ(dtec.life, 0); }},
	{"TemperatureSensorOfTheSmallestRange", PT_TSNS, 0, 0, INT_MIN, 0, 295.15f, PT_DUST, noSetUp,
		[](const Particle& tsns, const Particle*, const GraphicsOutcome&) { EXPECT_EQ(tsns.life, 0); }},
	{"SpongeOfAnyWater", PT_SPNG, INT_MIN, 0, 0, 0, 295.15f, 0, noSetUp,
		[](const Particle&, const Particle*, const GraphicsOutcome& look) { EXPECT_EQ(look.colourR, LIMIT); }},
	{"SpongeOfTheLargestWater", PT_SPNG, INT_MAX, 0, 0, 0, 295.15f, 0, noSetUp,
		[](const Particle&, const Particle*, const GraphicsOutcome& look) { EXPECT_EQ(look.colourR, 50); }},
	{"SodaFizzFromTheSmallestCount", PT_CBNW, 0, 0, 20, 0, 295.15f, PT_CBNW,
		[](Particle&, Particle* other) { other->tmp = INT_MIN; },
		[](const Particle& soda, const Particle*, const GraphicsOutcome&) { EXPECT_EQ(soda.tmp, INT_MIN); }},
	{"SodaShimmer", PT_CBNW, 0, 0, INT_MIN, 0, 295.15f, 0, noSetUp,
		[](const Particle&, const Particle*, const GraphicsOutcome& look) { EXPECT_EQ(look.colourB, 0xD0 - LIMIT); }},
	{"LiquidCrystalDimmedBelowAnyLevel", PT_LCRY, 0, 0, INT_MIN, 0, 295.15f, 0,
		[](Particle& lcry, Particle*) { lcry.dcolour = 0xFF8080FF; },
		[](const Particle&, const Particle*, const GraphicsOutcome& look) { EXPECT_EQ(look.colourR, 0); }},
	{"LavaOfTheLargestLife", PT_LAVA, INT_MAX, 0, 0, PT_STNE, 2000.0f, 0, noSetUp,
		[](const Particle&, const Particle*, const GraphicsOutcome&) {}},
	{"EmpOfTheLargestLife", PT_EMP, INT_MAX, 0, 0, 0, 295.15f, 0, noSetUp,
		[](const Particle&, const Particle*, const GraphicsOutcome& look) { EXPECT_EQ(look.colourR, 255); }},
	{"ExoticCountdownsAtTheBottom", PT_EXOT, 0, INT_MIN, INT_MIN, 0, 295.15f, 0, noSetUp,
		[](const Particle& exot, const Particle*, const GraphicsOutcome&) {
			// Both counters start at INT_MIN, where one more step down would overflow. The update
			// must bring them back to ordinary values instead.
			EXPECT_EQ(exot.tmp, 250);
			EXPECT_EQ(exot.tmp2, 1);
		}},
	{"FreezingWaterOfTheSmallestLifeFreezes", PT_FRZW, INT_MIN, 0, 0, 0, 270.0f, 0, noSetUp,
		[](const Particle& frzw, const Particle*, const GraphicsOutcome&) { EXPECT_EQ(frzw.type, PT_ICEI); }},
	{"SingularityOfTheSmallestLifeBursts", PT_SING, INT_MIN, 8, 0, 0, 295.15f, 0, noSetUp,
		[](const Particle& sing, const Particle*, const GraphicsOutcome&) { EXPECT_EQ(sing.type, 0); }},
	{"SingularitySwallowsIntoTheLargestCount", PT_SING, 100, INT_MAX, 0, 0, 295.15f, PT_DUST, noSetUp,
		[](const Particle& sing, const Particle*, const GraphicsOutcome&) { EXPECT_GE(sing.tmp, INT_MAX - 1); }},
	{"StoreCountsDownFromTheBottom", PT_STOR, INT_MIN, 0, 0, 0, 295.15f, 0, noSetUp,
		[](const Particle& stor, const Particle*, const GraphicsOutcome&) { EXPECT_EQ(stor.life, INT_MIN); }},
	{"PoweredCloneDriftsFromTheBottom", PT_PBCN, 0, 0, INT_MIN, 0, 295.15f, 0, noSetUp,
		[](const Particle& pbcn, const Particle*, const GraphicsOutcome&) { EXPECT_EQ(pbcn.tmp2, INT_MIN); }},
	{"PoweredCloneShadeOfTheSmallestPower", PT_PCLN, INT_MIN, 0, 0, 0, 295.15f, 0, noSetUp,
		[](const Particle&, const Particle*, const GraphicsOutcome& look) { EXPECT_EQ(look.colourR, 0x3B - LIMIT); }},
	{"HeatSwitchShadeOfTheSmallestPower", PT_HSWC, INT_MIN, 0, 0, 0, 295.15f, 0, noSetUp,
		[](const Particle&, const Particle*, const GraphicsOutcome&) {}},
	{"WirelessChannelOfAnyHeat", PT_WIFI, 0, 0, 0, 0, 3.0e38f, 0, noSetUp,
		[](const Particle& wifi, const Particle*, const GraphicsOutcome&) { EXPECT_EQ(wifi.tmp, 100); }},
	{"LightningOfTheLargestLife", PT_LIGH, INT_MAX, INT_MAX, 1, 0, 9999.0f, 0, noSetUp,
		[](const Particle&, const Particle*, const GraphicsOutcome&) {}},
	{"LightningTipOfTheLargestState", PT_LIGH, 30, INT_MIN, INT_MAX, 0, 3.0e38f, PT_DUST, noSetUp,
		[](const Particle&, const Particle*, const GraphicsOutcome&) {}},
	{"DelayTakesTheSmallestDelayOfItsNeighbour", PT_DLAY, 0, 0, 0, 0, 295.15f, PT_DLAY,
		[](Particle&, Particle* other) { other->life = INT_MIN; },
		[](const Particle& dlay, const Particle*, const GraphicsOutcome&) { EXPECT_EQ(dlay.life, INT_MIN); }},
	{"ExoticFedByAWarpAtTheLargestTmp2", PT_EXOT, 0, 100, INT_MAX, 0, 295.15f, PT_WARP, noSetUp,
		[](const Particle& exot, const Particle*, const GraphicsOutcome&) { EXPECT_EQ(exot.tmp2, 10000); }},
	{"ElectronIntoExoticOfTheLargestTmp2", PT_ELEC, 0, 0, INT_MAX, 0, 295.15f, PT_EXOT, noSetUp,
		[](const Particle&, const Particle* exot, const GraphicsOutcome&) {
			// The row's tmp2 was filled into both particles, so the exotic neighbour is at the top
			// before the electron adds to it. The sum saturates, while life still rises from the
			// filled 0 to 1000.
			EXPECT_EQ(exot->tmp2, INT_MAX);
			EXPECT_EQ(exot->life, 1000);
		}},
	{"CoalRemembersHeatBeyondAnyInt", PT_COAL, 110, 50, 0, 0, 3.0e38f, 0, noSetUp,
		[](const Particle& coal, const Particle*, const GraphicsOutcome&) { EXPECT_EQ(coal.tmp2, INT_MAX); }},
	{"GlowInTheFastestAir", PT_GLOW, 0, 0, 0, 0, 295.15f, 0,
		[](Particle& glow, Particle*) { glow.vx = glow.vy = 3.0e38f; },
		[](const Particle& glow, const Particle*, const GraphicsOutcome&) { EXPECT_EQ(glow.tmp, INT_MAX); }},
};
// clang-format on

class StoredValues : public ElementStepping, public testing::WithParamInterface<StoredValueCase>
{
};

// Runs one row in a fixed order: place, fill, setUp, draw, update, check, then whole frames. A
// sanitizer abort in any of these steps fails the row, which is why some rows have an empty check.
TEST_P(StoredValues, UpdateAndGraphicsGiveDefinedResults)
{
	const StoredValueCase& c = GetParam();
	const int x = 100, y = 100;
	// Shared by the particle and its neighbour, so that both start from the row's values.
	auto fill = [&](int i) {
		Particle& part = sim->particles[i];
		part.life = c.life;
		part.tmp = c.tmp;
		part.tmp2 = c.tmp2;
		part.ctype = c.ctype;
		part.temp = c.temp;
	};
	// A negative index means nothing was placed; going on would make fill write outside the
	// particle array.
	int i = Place(c.type, x, y);
	ASSERT_GE(i, 0);
	fill(i);
	Particle* neighbour = nullptr;
	if (c.neighbour)
	{
		// The neighbour stands one pixel to the right, within reach of updates that look at
		// adjacent pixels.
		int j = Place(c.neighbour, x + 1, y);
		ASSERT_GE(j, 0);
		fill(j);
		// Points at the slot rather than at a particular particle: if the update changes or
		// removes the neighbour, check sees what is left in that slot.
		neighbour = &sim->particles[j];
	}
	// Must come after both fills, or they would overwrite the row's special values.
	c.setUp(sim->particles[i], neighbour);
	// The scripted draws: every chance taken, every direction the first of its range.
	sim->rng.Script(std::vector<int>(64, 0));

	// Drawn first, from the stored values themselves, as a thumbnail draws a downloaded save.
	Look look{};
	// An element without its own graphics leaves the look zeroed, so such a row should not check
	// colours.
	if (sim->elements[c.type].Graphics)
		look = Draw(i);
	if (sim->elements[c.type].Update)
		Update(i);
	// Must stay ahead of the frames below, which go on changing the same fields.
	c.check(sim->particles[i], neighbour, look);

	// Values left by the first update can still overflow in a later one or once the particle has
	// moved or changed type. These frames check no values; they rely on the sanitizer and on the
	// invariants below.
	for (int frame = 0; frame < 3; frame++)
	{
		sim->StepFrame();
		// The bound is inclusive and read again after every step, because a step may create
		// particles. Each live one is drawn, including those of types the row never named; type 0
		// marks an empty slot.
		for (int k = 0; k <= sim->lastActiveParticle; k++)
			if (sim->particles[k].type && sim->elements[sim->particles[k].type].Graphics)
				Draw(k);
	}
	// Surviving the frames is not enough: the simulation's own bookkeeping must still hold
	// together, here checked without the counts.
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

// The row's name replaces the default numeric suffix, so one case can be picked with a test
// filter, for example by QuartzShadeOfTheLargestTmp.
INSTANTIATE_TEST_SUITE_P(Cases, StoredValues, testing::ValuesIn(storedValueCases),
	[](const testing::TestParamInfo<StoredValueCase>& info) { return std::string(info.param.name); });

// Stored values that meet what the table's neighbour cannot be: a spark, quartz under a
// photon, a stick figure.
using StoredValueScenes = ElementStepping;

// The charge a spark gives to fog is added to a life already at INT_MAX, so the sum has to stop
// there.
TEST_F(StoredValueScenes, SparkedFogOfTheLargestLife)
{
	int fog = Place(PT_FOG, 100, 100);
	sim->particles[fog].life = INT_MAX;
	// The spark starts as metal with ctype naming that metal, and only then changes type, so it is
	// a spark sitting on a known conductor.
	int spark = Place(PT_METL, 101, 100);
	sim->particles[spark].ctype = PT_METL;
	sim->ChangeParticleType(spark, 101, 100, PT_SPRK);
	sim->particles[spark].life = 4;
	sim->rng.Script(std::vector<int>(16, 19)); // no rime, the largest charge
	Update(fog);
	EXPECT_EQ(sim->particles[fog].life, INT_MAX);
}

// The photon and the quartz share one pixel, which the table cannot arrange, since it puts the
// neighbour beside the particle. Scattering must not push life past INT_MAX.
TEST_F(StoredValueScenes, LightScatteredByQuartzAtTheLargestLife)
{
	Place(PT_QRTZ, 200, 100);
	int photon = Place(PT_PHOT, 200, 100);
	sim->particles[photon].life = INT_MAX;
	Update(photon);
	EXPECT_EQ(sim->particles[photon].life, INT_MAX);
}

// The delay is worked out from the particle's temperature, and converting a NaN to int is
// undefined in C++. The result wanted here is a delay of 0.
TEST_F(StoredValueScenes, SparkedDelayOfNoTemperatureWaitsNoFrame)
{
	int delay = Place(PT_DLAY, 300, 100);
	sim->particles[delay].temp = std::numeric_limits<float>::quiet_NaN(); // a script's NaN
	int trigger = Place(PT_PSCN, 301, 100);
	sim->particles[trigger].ctype = PT_PSCN;
	sim->ChangeParticleType(trigger, 301, 100, PT_SPRK);
	sim->particles[trigger].life = 3;
	Update(delay);
	EXPECT_EQ(sim->particles[delay].life, 0);
}

// Strikes a figure whose life cannot go any lower: subtracting damage from INT_MIN would overflow,
// so life must stay where it is.
TEST_F(StoredValueScenes, LightningOnAStickFigureOfTheSmallestLife)
{
	int figure = sim->CreateParticle(CREATE_ANYWHERE, 151, 150, PT_STKM);
	ASSERT_GE(figure, 0);
	// The figure's spawn point stands on its pixel; without it the figure has the map entry.
	sim->KillParticle(MapIndex(sim->particleMap[150][151]));
	// The map still reflects the spawn point until it is rebuilt; afterwards the pixel's entry is
	// the figure.
	sim->RebuildParticleMaps();
	// Without this check the test could pass for nothing: a bolt that missed the figure would also
	// leave its life at INT_MIN.
	ASSERT_EQ(At(151, 150), &sim->particles[figure]);
	sim->particles[figure].life = INT_MIN;
	int bolt = Place(PT_LIGH, 150, 150);
	sim->particles[bolt].life = INT_MAX; // the strongest strike there is
	sim->particles[bolt].temp = 9999.0f;
	sim->particles[bolt].tmp2 = 1;
	Update(bolt);
	EXPECT_EQ(sim->particles[figure].life, INT_MIN);
}

} // namespace
