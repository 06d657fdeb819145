// Whole circuits run frame by frame: the timing of a spark along a wire, gaps and insulation,
// a battery feeding a loop, a delay, a wireless link, liquid crystal and a PSCN/NSCN switch.

#include "ElectricFixture.h"

#include <vector>

namespace {

class CircuitTest : public ElectricTest
{
protected:
	void Frames(int count)
	{
		for (int f = 0; f < count; ++f)
			sim->StepFrame();
	}

	// A spark made where the user clicks: over an idle conductor it charges it.
	void Spark(int x, int y) { ASSERT_GE(sim->CreateParticle(CREATE_WHERE_MOVABLE, x, y, PT_SPRK), 0); }

	void Line(int element, int x1, int x2, int y)
	{
		for (int x = x1; x <= x2; ++x)
			Place(element, x, y);
	}
};

TEST_F(CircuitTest, SparkSourcePassesChargeForThreeFramesThenTurnsBackIntoMetal)
{
	Place(PT_METL, 100, 100);
	Spark(100, 100);
	const int life[] = {3, 2, 1};
	for (int expected : life)
	{
		Frames(1);
		ASSERT_EQ(TypeAt(100, 100), PT_SPRK);
		EXPECT_EQ(At(100, 100)->life, expected);
	}
	Frames(1);
	ASSERT_EQ(TypeAt(100, 100), PT_METL);
	EXPECT_EQ(At(100, 100)->life, 4);
	EXPECT_EQ(At(100, 100)->ctype, 0);
	Frames(4);
	EXPECT_EQ(At(100, 100)->life, 0); // ready to be charged again
	EXPECT_TRUE(MapsConsistent());
}

TEST_F(CircuitTest, ChargeCrossesAOnePixelGapButNotInsul)
{
	for (bool insulated : {false, true})
	{
		SCOPED_TRACE(insulated);
		sim->Clear();
		Place(PT_METL, 100, 100);
		if (insulated)
			Place(PT_INSL, 101, 100);
		Place(PT_METL, 102, 100);
		Spark(100, 100);
		bool charged = false;
		for (int f = 0; f < 8; ++f)
		{
			Frames(1);
			charged |= TypeAt(102, 100) == PT_SPRK;
		}
		EXPECT_EQ(charged, !insulated);
		EXPECT_TRUE(MapsConsistent());
	}
}

TEST_F(CircuitTest, ChargeRunsTwoPixelsPerFrameWhateverTheIndexOrder)
{
	for (bool reversed : {false, true})
	{
		SCOPED_TRACE(reversed);
		sim->Clear();
		for (int k = 0; k <= 20; ++k)
			Place(PT_METL, reversed ? 120 - k : 100 + k, 100);
		Spark(100, 100);
		for (int frame = 1; frame <= 8; ++frame)
		{
			Frames(1);
			int front = 100;
			for (int x = 100; x <= 120; ++x)
				if (TypeAt(x, 100) == PT_SPRK)
					front = x;
			EXPECT_EQ(front, 100 + 2 * frame) << "frame " << frame;
		}
	}
}

TEST_F(CircuitTest, BatteryKeepsAWireLoopPulsing)
{
	// A rectangular METL loop with a battery touching one corner from outside.
	const int left = 100, right = 130, top = 100, bottom = 120;
	std::vector<std::pair<int, int>> loop;
	for (int x = left; x <= right; ++x)
	{
		loop.push_back({x, top});
		loop.push_back({x, bottom});
	}
	for (int y = top + 1; y < bottom; ++y)
	{
		loop.push_back({left, y});
		loop.push_back({right, y});
	}
	for (auto [x, y] : loop)
		Place(PT_METL, x, y);
	Place(PT_BTRY, left - 1, top);

	std::vector<int> timesCharged(loop.size(), 0);
	for (int frame = 0; frame < 120; ++frame)
	{
		Frames(1);
		for (size_t k = 0; k < loop.size(); ++k)
		{
			Particle* part = At(loop[k].first, loop[k].second);
			ASSERT_NE(part, nullptr);
			ASSERT_TRUE(part->type == PT_METL || (part->type == PT_SPRK && part->ctype == PT_METL));
			timesCharged[k] += part->type == PT_SPRK && part->life == 3;
		}
	}
	// Every pixel of the loop, the far corner included, is charged again and again.
	for (size_t k = 0; k < loop.size(); ++k)
		EXPECT_GE(timesCharged[k], 5) << loop[k].first << ", " << loop[k].second;
	EXPECT_TRUE(MapsConsistent());
}

TEST_F(CircuitTest, DelayFiresItsOutputAfterItsTemperatureInCelsius)
{
	struct Case
	{
		float temp;
		int delay; // frames from taking the spark to sparking the output; -1 never
	};
	for (Case c : {Case{293.15f, 19}, Case{283.65f, 10}, Case{274.15f, -1}})
	{
		SCOPED_TRACE(c.temp);
		sim->Clear();
		Place(PT_PSCN, 98, 100);
		int delay = Place(PT_DLAY, 100, 100);
		sim->particles[delay].temp = c.temp;
		int output = Place(PT_NSCN, 102, 100);
		Spark(98, 100);
		int took = -1, fired = -1;
		for (int frame = 1; frame <= 40 && fired < 0; ++frame)
		{
			Frames(1);
			if (took < 0 && sim->particles[delay].life > 0)
				took = frame;
			if (sim->particles[output].type == PT_SPRK)
				fired = frame;
		}
		if (c.delay < 0)
		{
			EXPECT_EQ(fired, -1);
		}
		else
		{
			ASSERT_GE(took, 0);
			EXPECT_EQ(fired - took, c.delay);
		}
	}
}

TEST_F(CircuitTest, WirelessChannelsShiftOncePerFrameWhileTheRefreshLasts)
{
	sim->wireless[7][1] = 1;
	sim->wirelessRefresh = 2;
	Frames(1);
	EXPECT_EQ(sim->wireless[7][0], 1);
	EXPECT_EQ(sim->wireless[7][1], 0);
	EXPECT_EQ(sim->wirelessRefresh, 1);
	Frames(1);
	EXPECT_EQ(sim->wireless[7][0], 0);
	EXPECT_EQ(sim->wirelessRefresh, 0);
}

TEST_F(CircuitTest, WirelessLinkCarriesAPulseToTheSameChannelOnTheNextFrame)
{
	// Everything of a station at one temperature, so that heat exchange keeps the channel.
	int input = Place(PT_PSCN, 100, 101);
	int sender = Place(PT_WIFI, 100, 100);
	int receiver = Place(PT_WIFI, 300, 200);
	int output = Place(PT_NSCN, 300, 201);
	int otherChannel = Place(PT_WIFI, 400, 200);
	int otherOutput = Place(PT_NSCN, 400, 201);
	for (int i : {input, sender, receiver, output})
		sim->particles[i].temp = 373.15f; // channel 4
	for (int i : {otherChannel, otherOutput})
		sim->particles[i].temp = 473.15f; // channel 5
	Spark(100, 101);
	int sent = -1, received = -1;
	for (int frame = 1; frame <= 10 && received < 0; ++frame)
	{
		Frames(1);
		if (sent < 0 && sim->wireless[4][1])
			sent = frame;
		if (sim->particles[output].type == PT_SPRK)
			received = frame;
	}
	ASSERT_GE(sent, 1);
	EXPECT_EQ(received, sent + 1);
	EXPECT_EQ(sim->particles[otherOutput].type, PT_NSCN);
	EXPECT_TRUE(MapsConsistent());
}

TEST_F(CircuitTest, LiquidCrystalChargesFrameByFrameAndPassesItOn)
{
	Place(PT_PSCN, 100, 100);
	int first = Place(PT_LCRY, 101, 100);
	int second = Place(PT_LCRY, 102, 100);
	Spark(100, 100);
	std::vector<int> brightness, state;
	for (int frame = 0; frame < 8; ++frame)
	{
		Frames(1);
		brightness.push_back(sim->particles[first].tmp2);
		state.push_back(sim->particles[first].tmp);
	}
	// The spark switches it to charging in its first frame; the crystal's own update may come
	// before or after in that frame, so look at the steps from the first brightening on.
	size_t start = 0;
	while (start < brightness.size() && brightness[start] == 0)
		start++;
	ASSERT_LT(start + 5, brightness.size());
	const int expected[] = {2, 4, 6, 8, 10, 10};
	for (int k = 0; k < 6; ++k)
		EXPECT_EQ(brightness[start + k], expected[k]) << k;
	EXPECT_EQ(state[start + 4], 2);
	EXPECT_EQ(state[start + 5], 3);
	// The neighbour was switched to charging by the first and follows it.
	EXPECT_GE(sim->particles[second].tmp2, 6);
}

TEST_F(CircuitTest, PipeTriggerTakesEffectOnTheFrameAfterTheSpark)
{
	Place(PT_PSCN, 100, 100);
	int near = Place(PT_PPIP, 102, 100);
	int far = Place(PT_PPIP, 103, 101);
	Spark(100, 100);
	Frames(1); // the spark at life 3 marks the connected pipe
	for (int pipe : {near, far})
		EXPECT_EQ(unsigned(sim->particles[pipe].tmp) & 0xE0000000u, 0x80000000u) << pipe;
	EXPECT_EQ(sim->ppipChanged, 1);
	// The next frame turns the marks into that frame's triggers, which the pipes act on.
	Frames(1);
	for (int pipe : {near, far})
		EXPECT_EQ(unsigned(sim->particles[pipe].tmp) & 0xE0000000u, 0u) << pipe;
	EXPECT_EQ(sim->ppipChanged, 0);
}

TEST_F(CircuitTest, PscnAndNscnSwitchAPath)
{
	// input METL, a SWCH bar, output METL; PSCN below the bar switches it on, NSCN above off.
	Place(PT_METL, 100, 100);
	Line(PT_SWCH, 101, 107, 100);
	int output = Place(PT_METL, 108, 100);
	Place(PT_PSCN, 104, 102);
	Place(PT_NSCN, 104, 98);

	auto outputCharged = [&](int frames) {
		bool charged = false;
		for (int f = 0; f < frames; ++f)
		{
			Frames(1);
			charged |= sim->particles[output].type == PT_SPRK;
		}
		return charged;
	};

	Spark(100, 100);
	EXPECT_FALSE(outputCharged(12)) << "an off switch blocks";

	Spark(104, 102);
	Frames(12);
	for (int x = 101; x <= 107; ++x)
		EXPECT_EQ(At(x, 100)->life, 10) << x;
	Spark(100, 100);
	EXPECT_TRUE(outputCharged(12)) << "an on switch conducts";
	Frames(10);
	for (int x = 101; x <= 107; ++x)
	{
		ASSERT_EQ(TypeAt(x, 100), PT_SWCH) << x;
		EXPECT_EQ(At(x, 100)->life, 10) << "stays on after carrying a spark, at " << x;
	}

	Spark(104, 98);
	Frames(16);
	for (int x = 101; x <= 107; ++x)
		EXPECT_EQ(At(x, 100)->life, 0) << x;
	Spark(100, 100);
	EXPECT_FALSE(outputCharged(12)) << "switched off again";
	EXPECT_TRUE(MapsConsistent());
}

} // namespace
