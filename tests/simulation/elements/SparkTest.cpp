// Sparks and conduction: how a spark ends, which conductors it charges and when, the material
// rules of the semiconductors and special conductors, the switching of powered elements, the
// PPIP trigger flood, electrodes, coils, iron and the semiconductors' cooling.

#include "ElectricFixture.h"

#include "simulation/PixelModes.h"
#include "simulation/RendererBase.h"
#include "simulation/elements/ElementClasses.h"

namespace {

using SparkTest = ElectricTest;

// [SECTION] The end of a spark

TEST_F(SparkTest, EndedSparkTurnsBackIntoItsMaterialWithARefractoryLife)
{
	struct Case
	{
		int material;
		int expectedType;
		int expectedLife;
		float expectedTemp; // the temperature is 400 K before
	};
	// A spent spark takes the material's type back with a life that keeps it from being charged
	// again at once: 4 as a rule, longer for water, salt water and the switch. Water, salt water,
	// PSCN and INWR also return to 295.15 K. A ctype that names no usable element falls back to
	// metal, so the particle is not lost.
	const Case cases[] = {
		{PT_METL, PT_METL, 4, 400.0f},
		{PT_WATR, PT_WATR, 64, 295.15f},
		{PT_SLTW, PT_SLTW, 54, 295.15f},
		{PT_SWCH, PT_SWCH, 14, 400.0f},
		{PT_PSCN, PT_PSCN, 4, 295.15f},
		{PT_INWR, PT_INWR, 4, 295.15f},
		{PT_IRON, PT_IRON, 4, 400.0f},
		{0, PT_METL, 4, 400.0f},   // no material
		{146, PT_METL, 4, 400.0f}, // a disabled element
		{300, PT_METL, 4, 400.0f}, // outside the element numbers
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.material);
		sim->Clear();
		int i = Place(PT_METL, 100, 100);
		// The spark is made by changing the type of a metal particle, which keeps the map entry in
		// step. The ctype is then written by hand, since the table holds values that could not be
		// placed as a material.
		sim->ChangeParticleType(i, 100, 100, PT_SPRK);
		sim->particles[i].ctype = c.material;
		sim->particles[i].life = 0;
		sim->particles[i].temp = 400.0f;
		EXPECT_EQ(Update(i), 0);
		EXPECT_EQ(sim->particles[i].type, c.expectedType);
		EXPECT_EQ(sim->particles[i].life, c.expectedLife);
		EXPECT_EQ(sim->particles[i].ctype, 0);
		EXPECT_FLOAT_EQ(sim->particles[i].temp, c.expectedTemp);
		EXPECT_TRUE(MapsConsistent());
	}
}

// A spark whose material is SPRK has nothing to turn back into, so it is removed at life 3 without
// waiting for its end. The result 1 tells the caller that the particle is gone, and its pixel in
// the map must be empty.
TEST_F(SparkTest, SparkOfSparkRemovesItself)
{
	int i = PlaceSpark(PT_METL, 100, 100, 3);
	sim->particles[i].ctype = PT_SPRK;
	EXPECT_EQ(Update(i), 1);
	EXPECT_EQ(sim->particles[i].type, 0);
	EXPECT_EQ(sim->particleMap[100][100], 0);
	EXPECT_TRUE(MapsConsistent());
}

// [SECTION] Reach and timing

TEST_F(SparkTest, ChargeJumpsAOnePixelGapUnlessInsulSitsInIt)
{
	struct Case
	{
		int gap; // what lies at (101, 100)
		int sparkLife;
		bool charged;
	};
	const Case cases[] = {
		{0, 3, true},
		{0, 2, true},
		{0, 1, true},
		{0, 4, false}, // made earlier in this pass: passes nothing yet
		{PT_INSL, 3, false},
		{PT_DMND, 3, true}, // only INSL insulates
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "gap " << c.gap << ", life " << c.sparkLife);
		sim->Clear();
		int spark = PlaceSpark(PT_METL, 100, 100, c.sparkLife);
		if (c.gap)
			Place(c.gap, 101, 100);
		// The conductor stands two pixels from the spark, so the pixel between them decides
		// whether the charge gets across.
		int far = Place(PT_METL, 102, 100);
		Update(spark);
		EXPECT_EQ(sim->particles[far].type, c.charged ? PT_SPRK : PT_METL);
		if (c.charged)
		{
			// A new spark starts at life 4, the value at which a spark passes nothing on. A charge
			// can therefore not run through a whole wire in the pass in which it was made,
			// whatever the order of the particles.
			EXPECT_EQ(sim->particles[far].life, 4);
			EXPECT_EQ(sim->particles[far].ctype, PT_METL);
		}
		EXPECT_TRUE(MapsConsistent());
	}
}

// A life above 0 on an uncharged conductor is its recovery time. Without it a spark would jump
// straight back into the material it has just left. The failed try must not change that life
// either.
TEST_F(SparkTest, RefractoryConductorIsNotCharged)
{
	int spark = PlaceSpark(PT_METL, 100, 100, 3);
	int next = Place(PT_METL, 101, 100);
	sim->particles[next].life = 2;
	Update(spark);
	EXPECT_EQ(sim->particles[next].type, PT_METL);
	EXPECT_EQ(sim->particles[next].life, 2);
}

// The normal reach is the square of two pixels around the spark without its four corners. The
// offset (2, 2) is therefore open to the switch alone, while (2, 1) is reached by both materials.
TEST_F(SparkTest, OnlyAChargedSwitchReachesTheCorners)
{
	for (int material : {PT_METL, PT_SWCH})
	{
		SCOPED_TRACE(material);
		sim->Clear();
		int spark = PlaceSpark(material, 100, 100, 3);
		int corner = Place(PT_METL, 102, 102);
		int edge = Place(PT_METL, 102, 101);
		Update(spark);
		EXPECT_EQ(sim->particles[corner].type, material == PT_SWCH ? PT_SPRK : PT_METL);
		EXPECT_EQ(sim->particles[edge].type, PT_SPRK);
	}
}

TEST_F(SparkTest, WaterWaitsForTheLastTwoFramesAndStaysChargedLonger)
{
	struct Case
	{
		int liquid;
		int sparkLife;
		bool charged;
		int life;
	};
	// A spark of life 3 passes these liquids by, one of life 2 or 1 charges them. They then start
	// at 6 for water and 5 for salt water instead of the usual 4, and keep their own element in
	// ctype.
	const Case cases[] = {
		{PT_WATR, 3, false, 0},
		{PT_WATR, 2, true, 6},
		{PT_SLTW, 1, true, 5},
		{PT_SLTW, 3, false, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.liquid << " at spark life " << c.sparkLife);
		sim->Clear();
		int spark = PlaceSpark(PT_METL, 100, 100, c.sparkLife);
		int liquid = Place(c.liquid, 101, 100);
		Update(spark);
		EXPECT_EQ(sim->particles[liquid].type, c.charged ? PT_SPRK : c.liquid);
		EXPECT_EQ(sim->particles[liquid].life, c.life);
		if (c.charged)
		{
			EXPECT_EQ(sim->particles[liquid].ctype, c.liquid);
		}
	}
}

TEST_F(SparkTest, ChargingWarmsTheMetalsByTenKelvinBelow673UnlessHeatIsOff)
{
	struct Case
	{
		int conductor;
		float temp;
		bool legacyHeat;
		float expected;
	};
	// The gain is applied only if the result stays below 673: 662 + 10 = 672 passes, 663 + 10 =
	// 673 does not, and the temperature is then left alone, not raised to the limit.
	const Case cases[] = {
		{PT_METL, 300.0f, false, 310.0f},
		{PT_IRON, 300.0f, false, 310.0f},
		{PT_BMTL, 300.0f, false, 310.0f},
		{PT_TTAN, 300.0f, false, 300.0f}, // not one of the warming conductors
		{PT_METL, 662.0f, false, 672.0f},
		{PT_METL, 663.0f, false, 663.0f}, // 673 is not below 673
		{PT_METL, 300.0f, true, 300.0f},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.conductor << " at " << c.temp);
		sim->Clear();
		sim->legacyHeat = c.legacyHeat;
		int spark = PlaceSpark(PT_METL, 100, 100, 3);
		int next = Place(c.conductor, 101, 100);
		sim->particles[next].temp = c.temp;
		Update(spark);
		// The charge has to arrive in all the cases, so a temperature that stays the same is due
		// to the heat rule and not to a missing spark.
		ASSERT_EQ(sim->particles[next].type, PT_SPRK);
		EXPECT_FLOAT_EQ(sim->particles[next].temp, c.expected);
	}
	sim->legacyHeat = 0;
}

// [SECTION] Materials

struct MaterialCase
{
	// Becomes the last part of the test's name, so it must be unique within its suite and made of
	// letters and digits.
	const char* name;
	int sender;
	float senderTemp;
	int receiver;
	float receiverTemp;
	bool charged;
};

// Adds the parameter interface that TEST_P needs to the electric fixture. Both suites below share
// the one test body and differ in their tables.
class SparkMaterialTest : public ElectricTest, public testing::WithParamInterface<MaterialCase>
{
};

TEST_P(SparkMaterialTest, SenderAndReceiverDecideTogether)
{
	const MaterialCase& c = GetParam();
	// At life 3 a spark already passes its charge, and the receiver lies right beside it. Neither
	// timing nor distance can then be the reason for a refusal, which leaves the two materials and
	// their temperatures.
	int spark = PlaceSpark(c.sender, 100, 100, 3);
	sim->particles[spark].temp = c.senderTemp;
	int next = Place(c.receiver, 101, 100);
	sim->particles[next].temp = c.receiverTemp;
	Update(spark);
	EXPECT_EQ(sim->particles[next].type, c.charged ? PT_SPRK : c.receiver);
	EXPECT_TRUE(MapsConsistent());
}

// PSCN charges NTCT when that is hot and PTCT when it is cold. As senders towards NSCN the two
// keep the same preference, now by their own temperature. NSCN is less strict and enters NTCT even
// at 300 K. Plain metal exchanges no charge with NTCT in either direction, and NSCN does not reach
// PSCN.
INSTANTIATE_TEST_SUITE_P(Semiconductors, SparkMaterialTest,
	testing::Values(MaterialCase{"NscnNeverEntersPscn", PT_NSCN, 295, PT_PSCN, 295, false},
		MaterialCase{"PscnEntersPscn", PT_PSCN, 295, PT_PSCN, 295, true},
		MaterialCase{"PscnEntersHotNtct", PT_PSCN, 295, PT_NTCT, 400, true},
		MaterialCase{"PscnSkipsColdNtct", PT_PSCN, 295, PT_NTCT, 300, false},
		MaterialCase{"PscnEntersColdPtct", PT_PSCN, 295, PT_PTCT, 300, true},
		MaterialCase{"PscnSkipsHotPtct", PT_PSCN, 295, PT_PTCT, 400, false},
		MaterialCase{"NscnEntersColdNtct", PT_NSCN, 295, PT_NTCT, 300, true},
		MaterialCase{"HotNtctEntersNscn", PT_NTCT, 400, PT_NSCN, 295, true},
		MaterialCase{"ColdNtctSkipsNscn", PT_NTCT, 300, PT_NSCN, 295, false},
		MaterialCase{"ColdPtctEntersNscn", PT_PTCT, 300, PT_NSCN, 295, true},
		MaterialCase{"HotPtctSkipsNscn", PT_PTCT, 400, PT_NSCN, 295, false},
		MaterialCase{"NtctSkipsMetal", PT_NTCT, 400, PT_METL, 295, false},
		MaterialCase{"MetalSkipsNtct", PT_METL, 295, PT_NTCT, 400, false}),
	[](const testing::TestParamInfo<MaterialCase>& info) { return info.param.name; });

// INWR and INST take charge from PSCN and give it to NSCN, but exchange none with metal. Quartz at
// 100 K accepts a metal's charge and at 295 K does not, though a charged quartz at 295 K still
// passes to a cold one: the receiver's temperature counts.
INSTANTIATE_TEST_SUITE_P(SpecialConductors, SparkMaterialTest,
	testing::Values(MaterialCase{"InwrSkipsMetal", PT_INWR, 295, PT_METL, 295, false},
		MaterialCase{"InwrEntersNscn", PT_INWR, 295, PT_NSCN, 295, true},
		MaterialCase{"InwrTakesNoMetalCharge", PT_METL, 295, PT_INWR, 295, false},
		MaterialCase{"InwrTakesPscnCharge", PT_PSCN, 295, PT_INWR, 295, true},
		MaterialCase{"InstEntersOnlyNscn", PT_INST, 295, PT_NSCN, 295, true},
		MaterialCase{"InstSkipsMetal", PT_INST, 295, PT_METL, 295, false},
		MaterialCase{"InstTakesPscnCharge", PT_PSCN, 295, PT_INST, 295, true},
		MaterialCase{"InstTakesNoMetalCharge", PT_METL, 295, PT_INST, 295, false},
		MaterialCase{"EtrdEntersMetal", PT_ETRD, 295, PT_METL, 295, true},
		MaterialCase{"EtrdSkipsIron", PT_ETRD, 295, PT_IRON, 295, false},
		MaterialCase{"SwitchSkipsPscn", PT_SWCH, 295, PT_PSCN, 295, false},
		MaterialCase{"SwitchSkipsWater", PT_SWCH, 295, PT_WATR, 295, false},
		MaterialCase{"SwitchEntersMetal", PT_SWCH, 295, PT_METL, 295, true},
		MaterialCase{"ColdQuartzTakesMetalCharge", PT_METL, 295, PT_QRTZ, 100, true},
		MaterialCase{"WarmQuartzTakesNoCharge", PT_METL, 295, PT_QRTZ, 295, false},
		MaterialCase{"ColdQuartzTakesNoIronCharge", PT_IRON, 295, PT_QRTZ, 100, false},
		MaterialCase{"QuartzPassesToColdQuartz", PT_QRTZ, 295, PT_QRTZ, 100, true},
		MaterialCase{"InsulatorIsNoConductor", PT_METL, 295, PT_INSL, 295, false},
		MaterialCase{"NobleGasConducts", PT_METL, 295, PT_NBLE, 295, true}),
	[](const testing::TestParamInfo<MaterialCase>& info) { return info.param.name; });

TEST_F(SparkTest, QuartzUnderPressureConductsAtAnyTemperature)
{
	int spark = PlaceSpark(PT_METL, 100, 100, 3);
	int quartz = Place(PT_QRTZ, 101, 100);
	sim->particles[quartz].temp = 295.15f;
	// Quartz at this temperature refuses a metal's charge at normal pressure, so the 8.5 is what
	// lets it through. The map is indexed by row and column of cells, not by pixels.
	sim->airPressure[100 / CELL][101 / CELL] = 8.5f;
	Update(spark);
	EXPECT_EQ(sim->particles[quartz].type, PT_SPRK);
	EXPECT_EQ(sim->particles[quartz].ctype, PT_QRTZ);
}

TEST_F(SparkTest, MetalHeatsSemiconductorsAndInwrInsteadOfChargingThem)
{
	for (int receiver : {PT_NTCT, PT_PTCT, PT_INWR})
	{
		SCOPED_TRACE(receiver);
		sim->Clear();
		int spark = PlaceSpark(PT_METL, 100, 100, 3);
		int next = Place(receiver, 101, 100);
		sim->particles[next].temp = 300.0f;
		Update(spark);
		EXPECT_EQ(sim->particles[next].type, receiver);
		// The temperature is set to 473 K, not raised by a step as for the metals that take a
		// charge: 300 goes straight to 473.
		EXPECT_FLOAT_EQ(sim->particles[next].temp, 473.0f);
	}
	// Not from a spark made in this pass.
	sim->Clear();
	int spark = PlaceSpark(PT_METL, 100, 100, 4);
	// A spark at life 4 gives no heat either, so the neighbour keeps the temperature that its
	// element starts with.
	int next = Place(PT_NTCT, 101, 100);
	Update(spark);
	EXPECT_FLOAT_EQ(sim->particles[next].temp, sim->elements[PT_NTCT].Temperature);
}

TEST_F(SparkTest, InstChargeFloodsTheWholeInstBody)
{
	int spark = PlaceSpark(PT_PSCN, 100, 100, 3);
	for (int x = 101; x <= 110; ++x)
		Place(PT_INST, x, 100);
	// One update of the spark charges ten pixels, although its own reach is two. The rest is done
	// by a fill that runs along touching INST and leaves INST in the ctype of each new spark.
	Update(spark);
	for (int x = 101; x <= 110; ++x)
	{
		ASSERT_EQ(TypeAt(x, 100), PT_SPRK) << x;
		EXPECT_EQ(At(x, 100)->ctype, PT_INST);
	}
	EXPECT_TRUE(MapsConsistent());
}

// One update takes off 2.5 K, from 400 to 397.5. A particle just below room temperature is left as
// it is, so the step cools and does not warm.
TEST_F(SparkTest, SemiconductorsCoolTowardsRoomTemperature)
{
	int ntct = Place(PT_NTCT, 100, 100);
	int ptct = Place(PT_PTCT, 102, 100);
	sim->particles[ntct].temp = 400.0f;
	sim->particles[ptct].temp = 295.0f;
	Update(ntct);
	Update(ptct);
	EXPECT_FLOAT_EQ(sim->particles[ntct].temp, 397.5f);
	EXPECT_FLOAT_EQ(sim->particles[ptct].temp, 295.0f);

	// A charged semiconductor keeps cooling.
	int spark = PlaceSpark(PT_NTCT, 200, 100, 3);
	// While charged, the particle's type is SPRK and its material stands in ctype, so the spark's
	// update has to carry on the cooling. Otherwise a semiconductor would stay hot for as long as
	// it is in use.
	sim->particles[spark].temp = 400.0f;
	Update(spark);
	EXPECT_FLOAT_EQ(sim->particles[spark].temp, 397.5f);
}

// [SECTION] Switches and powered elements

TEST_F(SparkTest, PscnSwitchesOnAndNscnSwitchesOff)
{
	struct Case
	{
		const char* name;
		int sender;
		int element;
		int lifeBefore;
		bool insulated;
		int expectedType;
		int expectedLife;
	};
	// A life of 10 means on, and switching off sets 9, from which it counts down. Off acts on a
	// full 10 alone: a pump already at 5 keeps its 5, as going back to 9 would make it run longer.
	// On does not pull a 12 down to 10. INSL between the two stops the switch but not the pump.
	const Case cases[] = {
		{"SwitchOn", PT_PSCN, PT_SWCH, 0, false, PT_SWCH, 10},
		{"SwitchOnStaysAbove10", PT_PSCN, PT_SWCH, 12, false, PT_SWCH, 12},
		{"SwitchOff", PT_NSCN, PT_SWCH, 10, false, PT_SWCH, 9},
		{"SwitchBehindInsul", PT_PSCN, PT_SWCH, 0, true, PT_SWCH, 0},
		{"PumpOn", PT_PSCN, PT_PUMP, 0, false, PT_PUMP, 10},
		{"PumpOff", PT_NSCN, PT_PUMP, 10, false, PT_PUMP, 9},
		{"PumpSwitchingOffKeepsCounting", PT_NSCN, PT_PUMP, 5, false, PT_PUMP, 5},
		{"PumpIgnoresInsul", PT_PSCN, PT_PUMP, 0, true, PT_PUMP, 10},
		{"GravityPumpOn", PT_PSCN, PT_GPMP, 0, false, PT_GPMP, 10},
		{"HeatSwitchOff", PT_NSCN, PT_HSWC, 10, false, PT_HSWC, 9},
		{"PoweredBreakableClonerOn", PT_PSCN, PT_PBCN, 0, false, PT_PBCN, 10},
		{"MetalLeavesPumpAlone", PT_METL, PT_PUMP, 0, false, PT_PUMP, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		sim->Clear();
		int spark = PlaceSpark(c.sender, 100, 100, 3);
		if (c.insulated)
			Place(PT_INSL, 101, 100);
		int target = Place(c.element, 102, 100);
		sim->particles[target].life = c.lifeBefore;
		Update(spark);
		EXPECT_EQ(sim->particles[target].type, c.expectedType);
		EXPECT_EQ(sim->particles[target].life, c.expectedLife);
	}
}

// A charged switch has the type SPRK and is known as a switch by its ctype alone. NSCN ends the
// charge early: the type goes back, ctype is cleared and life becomes 9, the same state as for an
// uncharged switch turned off.
TEST_F(SparkTest, NscnTurnsAChargedSwitchBackIntoASwitchSwitchingOff)
{
	int spark = PlaceSpark(PT_NSCN, 100, 100, 3);
	int charged = PlaceSpark(PT_SWCH, 101, 100, 2);
	Update(spark);
	EXPECT_EQ(sim->particles[charged].type, PT_SWCH);
	EXPECT_EQ(sim->particles[charged].ctype, 0);
	EXPECT_EQ(sim->particles[charged].life, 9);
	EXPECT_TRUE(MapsConsistent());
}

TEST_F(SparkTest, LiquidCrystalSwitchesOnlyFromAdjacentSparks)
{
	// LCRY is driven through tmp and not life: PSCN writes 2, NSCN writes 1. A diagonal neighbour
	// counts as adjacent, but two pixels away is too far, unlike for the switch and the pumps.
	int spark = PlaceSpark(PT_PSCN, 100, 100, 3);
	int near = Place(PT_LCRY, 101, 101);
	int far = Place(PT_LCRY, 102, 100);
	Update(spark);
	EXPECT_EQ(sim->particles[near].tmp, 2);
	EXPECT_EQ(sim->particles[far].tmp, 0);

	sim->Clear();
	spark = PlaceSpark(PT_NSCN, 100, 100, 3);
	near = Place(PT_LCRY, 100, 101);
	sim->particles[near].tmp = 3;
	Update(spark);
	EXPECT_EQ(sim->particles[near].tmp, 1);
}

// [SECTION] PPIP triggers

TEST_F(SparkTest, PscnSparkAtLife3MarksTheWholeConnectedPipe)
{
	// A pipe with a diagonal step and a separate piece.
	int pipes[] = {Place(PT_PPIP, 101, 100), Place(PT_PPIP, 102, 100), Place(PT_PPIP, 103, 101),
		Place(PT_PPIP, 104, 101)};
	// The gap of several pixels to the rest keeps this piece out of the fill, while the diagonal
	// step inside the other pipe must not stop it.
	int separate = Place(PT_PPIP, 110, 100);
	int spark = PlaceSpark(PT_PSCN, 100, 100, 3);
	// Cleared just before the update, so that a 1 afterwards can come only from the trigger.
	sim->ppipChanged = 0;
	Update(spark);
	// The mark is the highest bit, which makes tmp negative as an int, so the comparison is made
	// on unsigned values.
	for (int pipe : pipes)
		EXPECT_EQ(unsigned(sim->particles[pipe].tmp), 0x80000000u) << pipe;
	EXPECT_EQ(sim->particles[separate].tmp, 0);
	EXPECT_EQ(sim->ppipChanged, 1);
}

TEST_F(SparkTest, PipeTriggerNeedsLife3AndAPoweringMaterial)
{
	struct Case
	{
		int material;
		int life;
		bool insulated;
		unsigned bit;
	};
	// PSCN, NSCN and INST each have a bit of their own. The trigger acts at life 3 alone, a value
	// that a spark passes once on its way down, so one spark gives one trigger.
	const Case cases[] = {
		{PT_NSCN, 3, false, 0x40000000u},
		{PT_INST, 3, false, 0x20000000u},
		{PT_PSCN, 2, false, 0},
		{PT_PSCN, 3, true, 0},
		{PT_METL, 3, false, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.material << " life " << c.life);
		sim->Clear();
		int spark = PlaceSpark(c.material, 100, 100, c.life);
		if (c.insulated)
			Place(PT_INSL, 101, 100);
		int pipe = Place(PT_PPIP, 102, 100);
		sim->ppipChanged = 0;
		Update(spark);
		EXPECT_EQ(unsigned(sim->particles[pipe].tmp), c.bit);
		EXPECT_EQ(sim->ppipChanged, c.bit ? 1 : 0);
	}
}

TEST_F(SparkTest, PipeTriggerFloodKeepsOtherBitsAndStopsAtMarkedPipe)
{
	int first = Place(PT_PPIP, 100, 100);
	int second = Place(PT_PPIP, 101, 100);
	// This pipe already holds the PSCN bit and, beside it, another bit that the fill must not
	// lose.
	sim->particles[first].tmp = int(0x80000200u);
	sim->ppipChanged = 0;
	// The start pipe already has the bit: nothing happens, not even to its neighbour.
	Element_PPIP::floodTrigger(sim, 100, 100, PT_PSCN);
	EXPECT_EQ(sim->particles[second].tmp, 0);
	EXPECT_EQ(sim->ppipChanged, 0);
	// From the other end the run is marked, keeping what each pipe held.
	Element_PPIP::floodTrigger(sim, 101, 100, PT_PSCN);
	// The bit also tells the fill where it has been, so it ends at a pipe that is already marked.
	// The second pipe gets the bit, the first is left as it was, and one newly marked pipe is
	// enough to set ppipChanged.
	EXPECT_EQ(unsigned(sim->particles[first].tmp), 0x80000200u);
	EXPECT_EQ(unsigned(sim->particles[second].tmp), 0x80000000u);
	EXPECT_EQ(sim->ppipChanged, 1);
	// Other elements and pixels that hold no PPIP are ignored.
	Element_PPIP::floodTrigger(sim, 101, 100, PT_METL);
	Element_PPIP::floodTrigger(sim, 300, 300, PT_NSCN);
	// A position outside the field has to be turned away before the map is read, as it would index
	// in front of the array.
	Element_PPIP::floodTrigger(sim, -1, 0, PT_NSCN);
	EXPECT_EQ(unsigned(sim->particles[second].tmp), 0x80000000u);
}

// [SECTION] Electrodes

TEST_F(SparkTest, ElectrodeArcsToTheNearestIdleElectrode)
{
	int source = PlaceSpark(PT_ETRD, 100, 100, 1);
	int target = Place(PT_ETRD, 110, 100);
	int fartherAway = Place(PT_ETRD, 130, 100);
	// The arc goes to the nearer of the two electrodes, 10 pixels away against 30. The source
	// gives up its spark and rests for 20, the target is charged with life 9, and the pixels
	// between them fill with plasma.
	Update(source);
	EXPECT_EQ(sim->particles[source].type, PT_ETRD);
	EXPECT_EQ(sim->particles[source].life, 20);
	EXPECT_EQ(sim->particles[source].ctype, 0);
	EXPECT_EQ(sim->particles[target].type, PT_SPRK);
	EXPECT_EQ(sim->particles[target].life, 9);
	EXPECT_EQ(sim->particles[target].ctype, PT_ETRD);
	EXPECT_EQ(sim->particles[fartherAway].type, PT_ETRD);
	for (int x = 101; x < 110; ++x)
		EXPECT_EQ(TypeAt(x, 100), PT_PLSM) << x;
	EXPECT_TRUE(MapsConsistent());
}

TEST_F(SparkTest, NoArcThroughInsulOrWithoutAnotherElectrode)
{
	int source = PlaceSpark(PT_ETRD, 100, 100, 1);
	// Without a partner the source stays a spark, so an electrode does not lose its charge to an
	// arc that never came about.
	Update(source);
	EXPECT_EQ(sim->particles[source].type, PT_SPRK);

	sim->Clear();
	source = PlaceSpark(PT_ETRD, 100, 100, 1);
	Place(PT_INSL, 105, 100);
	int target = Place(PT_ETRD, 110, 100);
	Update(source);
	EXPECT_EQ(sim->particles[source].type, PT_SPRK);
	EXPECT_EQ(sim->particles[target].type, PT_ETRD);
	// The line is tested before anything is drawn along it: there is no plasma even on the near
	// side of the INSL.
	EXPECT_EQ(TypeAt(103, 100), 0);
}

// At life 5 a charged electrode gives its charge away and goes to rest with 20. The metal has a
// life of 3 and would refuse an ordinary spark, but this discharge charges it all the same.
TEST_F(SparkTest, FarElectrodeFiresItsRefractoryNeighboursAtLife5)
{
	int far = PlaceSpark(PT_ETRD, 100, 100, 5);
	int metal = Place(PT_METL, 101, 100);
	sim->particles[metal].life = 3;
	Update(far);
	EXPECT_EQ(sim->particles[far].type, PT_ETRD);
	EXPECT_EQ(sim->particles[far].life, 20);
	EXPECT_EQ(sim->particles[metal].type, PT_SPRK);
	EXPECT_EQ(sim->particles[metal].life, 4);
	EXPECT_EQ(sim->particles[metal].ctype, PT_METL);
}

// [SECTION] Noble gas

TEST_F(SparkTest, NobleGasSparkIonisesIntoPlasmaAtItsLastFrame)
{
	int spark = PlaceSpark(PT_NBLE, 100, 100, 1);
	sim->particles[spark].temp = 6000.0f;
	// The drawn 149 is added to 50 and gives the plasma a life of 199.
	sim->rng.Script({149});
	Update(spark);
	const Particle& plasma = sim->particles[spark];
	EXPECT_EQ(plasma.type, PT_PLSM);
	EXPECT_EQ(plasma.ctype, PT_NBLE);
	// The plasma keeps NBLE in its ctype, so the gas it came from is not forgotten. Its
	// temperature comes down from 6000 to 3500 K, and the cell gains 1 of pressure.
	EXPECT_EQ(plasma.life, 199);
	EXPECT_EQ(plasma.tmp & 4, 4);
	EXPECT_FLOAT_EQ(plasma.temp, 3500.0f);
	EXPECT_FLOAT_EQ(sim->airPressure[100 / CELL][100 / CELL], 1.0f);

	// Spent noble gas (tmp 1) does not ionise.
	sim->Clear();
	spark = PlaceSpark(PT_NBLE, 100, 100, 1);
	sim->particles[spark].tmp = 1;
	Update(spark);
	EXPECT_EQ(sim->particles[spark].type, PT_SPRK);
}

// [SECTION] Coils

TEST_F(SparkTest, WeakCoilThrowsNoLightningAndDrawsNothing)
{
	// A strength of 4 is too low for any bolt, and the update finds that out before it draws. The
	// eight zeros, one for each neighbour, would win the chance if they were taken.
	int spark = PlaceSpark(PT_TESC, 100, 100, 3);
	sim->particles[spark].tmp = 4;
	sim->rng.Script({0, 0, 0, 0, 0, 0, 0, 0});
	Update(spark);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 8u);
	EXPECT_EQ(sim->elementCount[PT_LIGH], 0);
}

TEST_F(SparkTest, CoilBoltTakesItsLifeHeatAndDirectionFromTheCoil)
{
	int spark = PlaceSpark(PT_TESC, 100, 100, 3);
	sim->particles[spark].tmp = 500; // cut to 300
	sim->particles[spark].temp = 1000.0f;
	sim->airPressure[100 / CELL][100 / CELL] = 2.0f;
	// First empty neighbour (-1, -1): the chance (1 in 4506), the bolt's own direction draw,
	// then its life; the seven other neighbours miss.
	sim->rng.Script({4506, 0, 21, 1, 1, 1, 1, 1, 1, 1});
	Update(spark);
	EXPECT_EQ(sim->particles[spark].tmp, 300);
	// The bolt starts at twice the offset of the empty neighbour, so (-1, -1) leads to pixel (98,
	// 98).
	int bolt = MapIndex(sim->particleMap[98][98]);
	ASSERT_EQ(MapType(sim->particleMap[98][98]), PT_LIGH);
	EXPECT_EQ(sim->particles[bolt].life, 21 + 42);
	EXPECT_FLOAT_EQ(sim->particles[bolt].temp, float(63 * 300) * 0.4f);
	EXPECT_EQ(sim->particles[bolt].tmp2, 1);
	EXPECT_EQ(sim->particles[bolt].tmp, 270);
	// One bolt costs the coil 800 K and its cell 0.5 of pressure. The coil's own life stays at 3,
	// since throwing a bolt does not end the spark.
	EXPECT_FLOAT_EQ(sim->particles[spark].temp, 1000.0f - (600.0f + 200.0f));
	EXPECT_FLOAT_EQ(sim->airPressure[100 / CELL][100 / CELL], 1.5f);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	EXPECT_EQ(sim->particles[spark].life, 3);
}

TEST_F(SparkTest, CoilBoltDirectionsSpanTwiceTheAngleInDegrees)
{
	// Each neighbour in turn is the only empty one.
	struct Case
	{
		int dx, dy, tmp;
	};
	// The angle is counted from the right with up as positive, and tmp holds twice its degrees.
	// Straight up, (0, -1), is 90 degrees and gives 180; left is 180 and gives 360; down and right
	// is -45 and gives -90.
	const Case cases[] = {{-1, -1, 270}, {-1, 0, 360}, {-1, 1, -270}, {0, -1, 180}, {0, 1, -180}, {1, -1, 90},
		{1, 0, 0}, {1, 1, -90}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
		sim->Clear();
		int spark = PlaceSpark(PT_TESC, 100, 100, 3);
		sim->particles[spark].tmp = 100;
		// Diamond fills the other seven neighbours, so a single pixel is open and the one scripted
		// draw belongs to it.
		for (int dx = -1; dx <= 1; ++dx)
			for (int dy = -1; dy <= 1; ++dy)
				if ((dx || dy) && (dx != c.dx || dy != c.dy))
					Place(PT_DMND, 100 + dx, 100 + dy);
		sim->rng.Script({0});
		Update(spark);
		int entry = sim->particleMap[100 + 2 * c.dy][100 + 2 * c.dx];
		ASSERT_EQ(MapType(entry), PT_LIGH);
		EXPECT_EQ(sim->particles[MapIndex(entry)].tmp, c.tmp);
	}
}

// [SECTION] Iron

TEST_F(SparkTest, ChargedIronSplitsWaterIntoHydrogenAndOxygen)
{
	struct Case
	{
		int chance, kind, expected;
	};
	// The first draw decides whether the water splits, with 959 and 960 on the two sides of the
	// limit. The second picks the gas: 10921 still gives oxygen and 10922 hydrogen, so oxygen
	// comes up in about a third of the splits.
	const Case cases[] = {{959, 10922, PT_H2}, {0, 10921, PT_O2}, {960, 0, PT_WATR}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.chance);
		sim->Clear();
		// Life 4 is enough here, although a spark of that age passes no charge: splitting water
		// does not wait for it.
		int spark = PlaceSpark(PT_IRON, 100, 100, 4);
		int water = Place(PT_WATR, 101, 100);
		sim->rng.Script({c.chance, c.kind});
		Update(spark);
		EXPECT_EQ(sim->particles[water].type, c.expected);
	}
}

TEST_F(SparkTest, IronRustsByIntegerQuotientsOfTheDraw)
{
	struct Case
	{
		int neighbour;
		int draw; // -1: none drawn
		bool rusts;
	};
	// The pairs show the last draw that rusts and the first that does not: 690 for salt, 480 for
	// salt water, 25 for water and 130 for oxygen. Liquid oxygen rusts without a draw, and dust
	// neither rusts nor draws.
	const Case cases[] = {
		{PT_SALT, 689, true},
		{PT_SALT, 690, false},
		{PT_SLTW, 479, true},
		{PT_SLTW, 480, false},
		{PT_WATR, 24, true},
		{PT_WATR, 25, false},
		{PT_O2, 129, true},
		{PT_O2, 130, false},
		{PT_LO2, -1, true},
		{PT_DUST, -1, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.neighbour << " draw " << c.draw);
		sim->Clear();
		int iron = Place(PT_IRON, 100, 100);
		Place(c.neighbour, 101, 100);
		std::vector<int> draws;
		if (c.draw >= 0)
			draws.push_back(c.draw);
		if (c.rusts)
			draws.push_back(32767); // the rust's tmp: 10 + 20
		sim->rng.Script(draws);
		Update(iron);
		EXPECT_EQ(sim->particles[iron].type, c.rusts ? PT_BMTL : PT_IRON);
		if (c.rusts)
		{
			// Rusted iron is BMTL with a running countdown, so it goes on to spread and fall apart
			// by that element's own update.
			EXPECT_EQ(sim->particles[iron].tmp, 30);
		}
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	}
}

// Liquid oxygen rusts iron without any chance involved, so the life of 1 is the one thing that can
// stop it here.
TEST_F(SparkTest, RefractoryIronDoesNotRust)
{
	int iron = Place(PT_IRON, 100, 100);
	sim->particles[iron].life = 1;
	Place(PT_LO2, 101, 100);
	Update(iron);
	EXPECT_EQ(sim->particles[iron].type, PT_IRON);
}

// [SECTION] Appearance

TEST_F(SparkTest, SparkGlowIsTheSameForEverySpark)
{
	RendererBase ren;
	ren.sim = sim;
	int i = PlaceSpark(PT_METL, 100, 100, 3);
	// The colour channels start at three different small numbers, so a callback that changed or
	// swapped one would show. The glow starts at 0, as all four of its values must come from the
	// callback.
	int pixelMode = PMODE_FLAT, a = 255, r = 1, g = 2, b = 3, ga = 0, gr = 0, gg = 0, gb = 0;
	int cache = Element_SPRK::graphics(&ren, &sim->particles[i], 100, 100, &pixelMode, &a, &r, &g, &b, &ga, &gr,
		&gg, &gb);
	// A result of 1 lets the look be cached for the element. That holds only because nothing in it
	// depends on the single particle, such as its life or ctype.
	EXPECT_EQ(cache, 1);
	EXPECT_EQ(pixelMode, int(PMODE_FLAT | FIRE_ADD));
	EXPECT_EQ(r, 1);
	EXPECT_EQ(g, 2);
	EXPECT_EQ(b, 3);
	EXPECT_EQ(ga, 80);
	EXPECT_EQ(gr, 170);
	EXPECT_EQ(gg, 200);
	EXPECT_EQ(gb, 220);
}

} // namespace
