// PIPE and PPIP (casing, numbering, transport, triggers, appearance), PSTN and FRME.

#include "ElementStepping.h"

#include "simulation/Walls.h"
#include "simulation/elements/ElementClasses.h"

#include <vector>

namespace {

// Checks pipes, pistons and frames by laying out a handful of particles, running one particle's
// update or calling the transfer, push or stack routine directly, and reading the fields and map
// back. Pipe tests mostly start from segments whose phase is already set, load a particle through
// the real encoder and script the random draws, so that the neighbour picked is known. Scripts
// must be set before the update that uses them, in the order in which it draws. A segment's tmp
// holds its contents, directions and triggers together, so most pipe tests build or inspect that
// one field. Piston tests build a row or column, place a spark near one body and update that body.
constexpr int SINGLE_PIXEL = 0x100;
// These bits share tmp with the stored type in the low 8 bits, a forward direction in bits 10 to
// 12 marked by 0x200, and a backward direction in bits 14 to 16 marked by 0x2000. Assigning tmp
// outright therefore also replaces the contents.
constexpr int OFF = 0x2000000;
constexpr int TRIGGER_REVERSE = 0x4000000;
constexpr int TRIGGER_OFF = 0x8000000;
constexpr int TRIGGER_ON = 0x10000000;

class Pipes : public ElementStepping
{
protected:
	// A segment already numbered: phase 2, 3 or 4, past its numbering frame.
	int Segment(int x, int y, int phase, int type = PT_PIPE)
	{
		int i = Place(type, x, y);
		sim->particles[i].ctype = phase;
		// A newly placed PIPE has life 60 and would go through its casing stages first. Numbering
		// is done at life 3, so 0 leaves a segment that just transports.
		sim->particles[i].life = 0;
		return i;
	}

	// A straight numbered pipe along row y from x0 to the right: phases 2, 4, 3, 2 ... from x0,
	// which is the end the numbering started from.
	std::vector<int> StraightPipe(int x0, int y, int length)
	{
		static const int phases[3] = {2, 4, 3};
		// The segments are created from left to right, so in a fresh simulation their indices rise
		// with x. The push tests depend on this when they check which receivers get
		// FLAG_PIPE_RECEIVED.
		std::vector<int> segments;
		for (int k = 0; k < length; ++k)
			segments.push_back(Segment(x0 + k, y, phases[k % 3]));
		return segments;
	}

	// The transfer leaves the direction bits of tmp in place, so a test may set them first and
	// call this afterwards. Doing it the other way round with a plain assignment would wipe the
	// stored type.
	void Store(int segment, int type, float temp = 300.0f)
	{
		Particle part = {};
		part.type = type;
		part.temp = temp;
		Element_PIPE::transferPartToPipe(&part, &sim->particles[segment]);
	}

	int Stored(int segment) { return sim->particles[segment].tmp & 0xFF; }
};

// [SECTION] Casing and numbering

TEST_F(Pipes, NewSegmentBuildsItsCasingAndThenWaits)
{
	int pipe = Place(PT_PIPE, 100, 100);
	EXPECT_EQ(sim->particles[pipe].life, 60);
	Update(pipe);
	EXPECT_EQ(TypeAt(101, 101), 0) << "no casing while life is above 10";

	// Life is set by hand to jump to the frame that builds the casing. The loop then counts the 5
	// x 5 block without its centre, 25 - 1 = 24 bricks.
	sim->particles[pipe].life = 10;
	Update(pipe);
	int bricks = 0;
	for (int dx = -2; dx <= 2; ++dx)
		for (int dy = -2; dy <= 2; ++dy)
			bricks += (dx || dy) && TypeAt(100 + dx, 100 + dy) == PT_BRCK;
	EXPECT_EQ(bricks, 24);
	EXPECT_EQ(sim->particles[pipe].ctype, 0);
	EXPECT_EQ(At(102, 102)->tmp, 0) << "a PIPE's bricks carry no power state";

	sim->particles[pipe].life = 1;
	Update(pipe);
	EXPECT_EQ(sim->particles[pipe].ctype, 1);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Pipes, PoweredPipeCasingStartsOn)
{
	int pipe = Place(PT_PPIP, 100, 100);
	// Life 5 is already inside the range that builds casing, so one update is enough. The brick
	// checked is the far corner, two pixels away on both axes, and its tmp of 1 is the power state
	// that the trigger test later switches.
	sim->particles[pipe].life = 5;
	Update(pipe);
	EXPECT_EQ(TypeAt(98, 98), PT_BRCK);
	EXPECT_EQ(At(98, 98)->tmp, 1);
}

struct ColdCase
{
	float temp;
	int phase;
};

TEST_F(Pipes, ColdPipeTakesItsPhaseFromTemperatureWithoutCasing)
{
	// 200, 100 and 50 K fall into the bands for phases 2, 3 and 4. 173.2 and 73.2 K lie in gaps
	// between those bands and leave the phase at 0, though life still drops to 0 and no brick
	// appears.
	const ColdCase cases[] = {{200.0f, 2}, {100.0f, 3}, {50.0f, 4}, {173.2f, 0}, {73.2f, 0}, {0.0f, 4}};
	for (const ColdCase& c : cases)
	{
		sim->Clear();
		int pipe = Place(PT_PIPE, 100, 100);
		sim->particles[pipe].life = 10;
		sim->particles[pipe].temp = c.temp;
		Update(pipe);
		EXPECT_EQ(sim->particles[pipe].ctype, c.phase) << c.temp;
		EXPECT_EQ(sim->particles[pipe].life, 0) << c.temp;
		EXPECT_EQ(TypeAt(101, 100), 0) << c.temp;
	}
}

TEST_F(Pipes, CasedSegmentNeedsAnOpeningWithoutBlockingWall)
{
	// Seven of the eight neighbours become brick and only (101, 101) stays free, so the wall
	// placed over that pixel alone decides whether the segment has an opening.
	int pipe = Place(PT_PIPE, 100, 100);
	sim->particles[pipe].ctype = 1;
	sim->particles[pipe].life = 0;
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
			if ((dx || dy) && !(dx == 1 && dy == 1))
				Place(PT_BRCK, 100 + dx, 100 + dy);
	sim->wallMap[101 / CELL][101 / CELL] = WL_WALL;
	Update(pipe);
	EXPECT_EQ(sim->particles[pipe].life, 0) << "the only gap is closed by a wall";

	sim->wallMap[101 / CELL][101 / CELL] = WL_EWALL;
	Update(pipe);
	EXPECT_EQ(sim->particles[pipe].life, 0) << "an unpowered EWALL closes it too";

	sim->electricityMap[101 / CELL][101 / CELL] = 5;
	Update(pipe);
	EXPECT_EQ(sim->particles[pipe].life, 50);

	// Life 50 was the wait after finding the opening. Near its end the segment gives itself phase
	// 2, and life 6 starts the countdown to the frame in which it numbers its neighbours.
	sim->particles[pipe].life = 2;
	Update(pipe);
	EXPECT_EQ(sim->particles[pipe].ctype, 2) << "the opening starts the chain";
	EXPECT_EQ(sim->particles[pipe].life, 6);
}

TEST_F(Pipes, LoneSegmentBecomesSinglePixelPipe)
{
	int lone = Place(PT_PIPE, 100, 100);
	sim->particles[lone].ctype = 1;
	sim->particles[lone].life = 5;
	Update(lone);
	EXPECT_TRUE(sim->particles[lone].tmp & SINGLE_PIXEL);

	// This pair stands 100 pixels away so that the lone segment cannot count as a neighbour. One
	// touching PIPE is enough to keep the single-pixel bit clear.
	int a = Place(PT_PIPE, 200, 100);
	Place(PT_PIPE, 201, 100);
	sim->particles[a].ctype = 1;
	sim->particles[a].life = 5;
	Update(a);
	EXPECT_FALSE(sim->particles[a].tmp & SINGLE_PIXEL);
}

TEST_F(Pipes, NumberingGivesPhasesTwoFourThreeAlongTheChain)
{
	int segments[4];
	for (int k = 0; k < 4; ++k)
	{
		segments[k] = Place(PT_PIPE, 100 + k, 100);
		sim->particles[segments[k]].ctype = 1;
		sim->particles[segments[k]].life = 0;
	}
	// Only the first segment has a phase; the others wait at ctype 1. An update at life 3 passes
	// the next phase on, 2 to 4, 4 to 3 and 3 to 2, and gives the receiver life 6.
	sim->particles[segments[0]].ctype = 2;
	sim->particles[segments[0]].life = 3;
	const int expected[4] = {2, 4, 3, 2};
	for (int k = 0; k + 1 < 4; ++k)
	{
		Update(segments[k]);
		EXPECT_EQ(sim->particles[segments[k + 1]].ctype, expected[k + 1]) << k;
		EXPECT_EQ(sim->particles[segments[k + 1]].life, 6);
		sim->particles[segments[k + 1]].life = 3; // its own numbering frame
	}
	// When segment 1 numbers its surroundings it also touches segment 0. A segment that already
	// has a phase must keep it, or the chain would renumber itself backwards.
	EXPECT_EQ(sim->particles[segments[0]].ctype, 2);
}

TEST_F(Pipes, SinglePixelPipeRecordsItsDirections)
{
	// Casing all round, so the count of occupied pixels is the position number.
	int first = Place(PT_PIPE, 100, 100);
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
			if ((dx || dy) && !(dx == 1 && dy == 1))
				Place(PT_BRCK, 100 + dx, 100 + dy);
	int next = Place(PT_PIPE, 101, 101); // position 7
	// Positions count the neighbours column by column from (-1, -1), skipping the centre: 0 to 2
	// on the left, 3 and 4 above and below, 5 to 7 on the right. That makes (1, 1) position 7.
	sim->particles[first].ctype = 2;
	sim->particles[first].life = 3;
	sim->particles[first].tmp = SINGLE_PIXEL;
	sim->particles[next].ctype = 1;
	sim->particles[next].life = 0;
	Update(first);
	// Directions are stored mirrored, as 7 minus the position they lead to. The forward 7 in next
	// leads to position 0, which is first, and the backward 0 in first leads to position 7, which
	// is next.
	EXPECT_EQ(sim->particles[next].tmp, 7 << 10 | 0x200 | SINGLE_PIXEL) << "forward 7, and it continues one wide";
	EXPECT_EQ(sim->particles[first].tmp, SINGLE_PIXEL | 0 << 14 | 0x2000) << "backward 7 - 7";
	EXPECT_EQ(sim->particles[next].ctype, 4);
}

// [SECTION] The stored-particle encoding

TEST_F(Pipes, StoredParticleKeepsWhatTheEncodingCarries)
{
	int pipe = Segment(100, 100, 2);
	Particle water = {};
	water.type = PT_WATR;
	water.temp = 350.0f;
	water.life = 7;
	water.tmp = -12;
	water.ctype = 3;
	water.tmp2 = 9;
	water.dcolour = 0xFF123456;
	water.vx = 2.0f;
	Element_PIPE::transferPartToPipe(&water, &sim->particles[pipe]);
	EXPECT_EQ(Stored(pipe), PT_WATR);

	Particle out = {};
	// The output starts with a velocity and flags of its own, so the zeros expected below show
	// that the transfer clears old values instead of leaving them.
	out.vx = 1.0f;
	out.flags = 3;
	Element_PIPE::transferPipeToPart(&sim->particles[pipe], &out);
	EXPECT_EQ(out.type, PT_WATR);
	EXPECT_FLOAT_EQ(out.temp, 350.0f);
	EXPECT_EQ(out.life, 7);
	EXPECT_EQ(out.tmp, -12);
	EXPECT_EQ(out.ctype, 3);
	EXPECT_EQ(out.tmp2, 0);
	EXPECT_EQ(out.dcolour, 0u);
	EXPECT_EQ(out.flags, 0u);
	EXPECT_EQ(out.vx, 0.0f) << "matter leaves at rest";
	EXPECT_EQ(Stored(pipe), 0);
	EXPECT_EQ(sim->particles[pipe].ctype, 2) << "the segment keeps its own state";
}

TEST_F(Pipes, PhotonsKeepTheirSpectrumAndEnergyItsVelocity)
{
	int pipe = Segment(100, 100, 2);
	Particle photon = {};
	photon.type = PT_PHOT;
	// A float has 24 significant bits and this mask needs 30, so a plain round trip gives
	// 0x40000000, which has none of the mask's 30 bits set. The photon would come out without any
	// wavelength.
	photon.ctype = 0x3FFFFFFF;
	Element_PIPE::transferPartToPipe(&photon, &sim->particles[pipe]);
	Particle out = {};
	out.vx = 3.0f;
	Element_PIPE::transferPipeToPart(&sim->particles[pipe], &out);
	EXPECT_EQ(out.ctype, 0x3FFFFFFF) << "the float turned it into 0x40000000";
	EXPECT_EQ(out.vx, 3.0f);

	Store(pipe, PT_NEUT);
	Particle neutron = {};
	neutron.vy = -1.5f;
	Element_PIPE::transferPipeToPart(&sim->particles[pipe], &neutron);
	EXPECT_EQ(neutron.vy, -1.5f);
}

TEST_F(Pipes, HugeStoredValuesComeBackSaturated)
{
	// The largest int becomes 2147483648 as a float, one more than an int can hold, and converting
	// that directly is undefined in C++. Values beyond the range must stop at its ends, while -2.9
	// is simply cut to -2.
	EXPECT_EQ(Element_PIPE::storedInt(float(0x7FFFFFFF)), 0x7FFFFFFF);
	EXPECT_EQ(Element_PIPE::storedInt(-2147483648.0f), -2147483647 - 1);
	EXPECT_EQ(Element_PIPE::storedInt(1e20f), 0x7FFFFFFF);
	EXPECT_EQ(Element_PIPE::storedInt(-2.9f), -2);
}

// [SECTION] Transport

TEST_F(Pipes, SegmentSwallowsWhatFlowsButNoSolid)
{
	int pipe = Segment(100, 100, 2);
	int water = Place(PT_WATR, 101, 100);
	sim->particles[water].temp = 320.0f;
	// Push: no stored particle. Exchange: position 6 is (1, 0).
	sim->rng.Script({6});
	Update(pipe);
	EXPECT_EQ(Stored(pipe), PT_WATR);
	EXPECT_FLOAT_EQ(sim->particles[pipe].temp, 320.0f);
	EXPECT_EQ(sim->particles[water].type, 0);

	// The same draw now points at a solid. The metal must stay where it is and the segment must
	// stay empty.
	int other = Segment(200, 100, 2);
	Place(PT_METL, 201, 100);
	sim->rng.Script({6});
	Update(other);
	EXPECT_EQ(Stored(other), 0);
	EXPECT_EQ(TypeAt(201, 100), PT_METL);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Pipes, SegmentLetsItsParticleOutIntoAnEmptyNeighbour)
{
	int pipe = Segment(100, 100, 2);
	Store(pipe, PT_WATR, 330.0f);
	// Push: three tries over empty pixels. Exchange: position 3 is (0, -1).
	sim->rng.Script({0, 3});
	// The first draw is split into three positions of 3 bits each, so 0 means (-1, -1) three
	// times. A wide pipe does not push into an empty pixel; the particle leaves only in the
	// exchange step, at the position drawn second.
	Update(pipe);
	EXPECT_EQ(Stored(pipe), 0);
	ASSERT_EQ(TypeAt(100, 99), PT_WATR);
	EXPECT_FLOAT_EQ(At(100, 99)->temp, 330.0f);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Pipes, EmptySegmentTakesAStorsContent)
{
	int pipe = Segment(100, 100, 2);
	int store = Place(PT_STOR, 101, 100);
	// A STOR keeps the type it holds in tmp and that content's temperature in its own temp. Taking
	// the content must set tmp back to 0, or the particle would be duplicated.
	sim->particles[store].tmp = PT_WATR;
	sim->particles[store].temp = 280.0f;
	sim->rng.Script({6});
	Update(pipe);
	EXPECT_EQ(Stored(pipe), PT_WATR);
	EXPECT_FLOAT_EQ(sim->particles[pipe].temp, 280.0f);
	EXPECT_EQ(sim->particles[store].tmp, 0);
}

TEST_F(Pipes, StorHoldingNoElementNumberIsLeftAlone)
{
	// A tmp beyond the element table must not be looked up as an element.
	const int bad[] = {0x1FF, 256, -5, 0x7FFFFFFF};
	// The list covers values just past the table, a negative one and the largest int. Each must
	// also remain in the STOR unchanged, since nothing was taken.
	for (int held : bad)
	{
		sim->Clear();
		int pipe = Segment(100, 100, 2);
		int store = Place(PT_STOR, 101, 100);
		sim->particles[store].tmp = held;
		sim->rng.Script({6});
		Update(pipe);
		EXPECT_EQ(Stored(pipe), 0) << held;
		EXPECT_EQ(sim->particles[store].tmp, held) << held;
	}
}

TEST_F(Pipes, ParticleFlowsTowardsTheOpeningTwoSegmentsPerPush)
{
	std::vector<int> pipe = StraightPipe(100, 100, 7);
	Store(pipe[6], PT_WATR);
	// One draw for the three random tries (bits 3t..3t+2): 6 (right), 1 (left)... only the
	// segment numbered before (phase 3 at index 5 from phase 2 at 6) takes it.
	sim->rng.Script({1 | 6 << 3 | 6 << 6, 1 | 6 << 3 | 6 << 6});
	// From phase 2 at index 6 the particle may enter phase 3 at index 5, and from there phase 4 at
	// index 4. Both hand-overs use the 1 in their own draw, which points left, so two values are
	// scripted.
	Element_PIPE::pushParticle(sim, pipe[6], 0, pipe[6]);
	EXPECT_EQ(Stored(pipe[6]), 0);
	EXPECT_EQ(Stored(pipe[5]), 0);
	EXPECT_EQ(Stored(pipe[4]), PT_WATR) << "two hand-overs, then the push ends";
	EXPECT_FALSE(sim->particles[pipe[4]].flags & FLAG_PIPE_RECEIVED) << "a lower index than the origin";
}

TEST_F(Pipes, ParticleNeverMovesToTheSegmentNumberedAfter)
{
	std::vector<int> pipe = StraightPipe(100, 100, 3); // phases 2, 4, 3
	Store(pipe[0], PT_WATR);
	sim->rng.Script({6 | 6 << 3 | 6 << 6}); // three tries to the right, phase 4
	// Phase 2 hands over only to phase 3. All three tries point at phase 4, so the particle stays,
	// which is what keeps the flow running in one direction.
	Element_PIPE::pushParticle(sim, pipe[0], 0, pipe[0]);
	EXPECT_EQ(Stored(pipe[0]), PT_WATR);
	EXPECT_EQ(Stored(pipe[1]), 0);
}

TEST_F(Pipes, ReceiverWithHigherIndexSkipsItsNextPush)
{
	// Indices rise towards the opening here, so the receiver has not had its update yet.
	int far = Segment(101, 100, 4);
	// Created second, so it has the higher index and would be updated later in the same frame.
	// Without the mark the particle could travel on at once, further than one push allows.
	int near = Segment(100, 100, 2);
	Store(far, PT_WATR);
	sim->rng.Script({1 | 1 << 3 | 1 << 6, 0});
	Element_PIPE::pushParticle(sim, far, 0, far);
	ASSERT_EQ(Stored(near), PT_WATR);
	EXPECT_TRUE(sim->particles[near].flags & FLAG_PIPE_RECEIVED);

	// Its update clears the mark instead of pushing, then looks at a random neighbour (the
	// casing-free pixel to the left, position 1, releases).
	sim->rng.Script({1});
	// One scripted number is enough because the skipped push draws nothing. The exchange step uses
	// the 1 and releases the particle at (-1, 0).
	Update(near);
	EXPECT_FALSE(sim->particles[near].flags & FLAG_PIPE_RECEIVED);
	EXPECT_EQ(Stored(near), 0);
	EXPECT_EQ(TypeAt(99, 100), PT_WATR);
}

TEST_F(Pipes, SinglePixelPipeFollowsItsForwardDirection)
{
	int a = Segment(100, 100, 2);
	int b = Segment(101, 100, 3);
	// Forward direction d pushes to position 7 - d: d = 1 gives position 6, (1, 0).
	sim->particles[a].tmp = SINGLE_PIXEL | 0x200 | 1 << 10;
	Store(a, PT_OIL);
	Element_PIPE::pushParticle(sim, a, 0, a);
	EXPECT_EQ(Stored(b), PT_OIL);

	// At the end of the line it lets the particle out in front, where it points.
	sim->particles[b].tmp = SINGLE_PIXEL | 0x200 | 1 << 10 | PT_OIL;
	// Unlike a wide pipe, a single-pixel pipe does release its particle while pushing, when the
	// pixel it points at is empty. No draw is scripted because the stored direction decides.
	Element_PIPE::pushParticle(sim, b, 0, b);
	EXPECT_EQ(Stored(b), 0);
	EXPECT_EQ(TypeAt(102, 100), PT_OIL);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

// [SECTION] Pipes into portals

TEST_F(Pipes, PipeFeedsAPortalOnItsChannel)
{
	int a = Segment(100, 100, 3);
	int portal = Place(PT_PRTI, 101, 100);
	sim->particles[portal].tmp = 3;
	sim->particles[a].tmp = SINGLE_PIXEL | 0x200 | 1 << 10;
	Store(a, PT_WATR, 310.0f);
	Element_PIPE::pushParticle(sim, a, 0, a);
	EXPECT_EQ(Stored(a), 0);
	EXPECT_EQ(sim->portalStore[3][0][0].type, PT_WATR);
	EXPECT_FLOAT_EQ(sim->portalStore[3][0][0].temp, 310.0f);
}

TEST_F(Pipes, PortalChannelFromTmpIsClamped)
{
	// The PRTI's tmp is only recomputed by its own update; until then it holds what a script or
	// a save left there.
	const int channels[][2] = {{5000, 100}, {-7, 0}, {101, 100}, {0x7FFFFFFF, 100}};
	// Channels run from 0 to 100 and are used as an array index, so 101 is the first value that
	// would reach past the last channel and -7 must become 0.
	for (const auto& c : channels)
	{
		sim->Clear();
		int a = Segment(100, 100, 3);
		int portal = Place(PT_PRTI, 101, 100);
		sim->particles[portal].tmp = c[0];
		sim->particles[a].tmp = SINGLE_PIXEL | 0x200 | 1 << 10;
		Store(a, PT_WATR);
		Element_PIPE::pushParticle(sim, a, 0, a);
		EXPECT_EQ(sim->portalStore[c[1]][0][0].type, PT_WATR) << c[0];
	}
}

TEST_F(Pipes, FullPortalLeavesTheParticleStored)
{
	int a = Segment(100, 100, 3);
	int portal = Place(PT_PRTI, 101, 100);
	sim->particles[portal].tmp = 3;
	// A record with a nonzero type is taken. With every record of this group occupied the push
	// finds no place, and the particle must remain in the pipe rather than be lost.
	for (Particle& record : sim->portalStore[3][0])
		record.type = PT_DUST;
	sim->particles[a].tmp = SINGLE_PIXEL | 0x200 | 1 << 10;
	Store(a, PT_WATR);
	Element_PIPE::pushParticle(sim, a, 0, a);
	EXPECT_EQ(Stored(a), PT_WATR);
}

// [SECTION] Powered pipe triggers

TEST_F(Pipes, PoweredPipeSwitchesOffAndOnWithItsCasing)
{
	int pipe = Segment(100, 100, 2, PT_PPIP);
	int brick = Place(PT_BRCK, 102, 101);
	sim->particles[brick].tmp = 1;
	sim->particles[pipe].tmp = TRIGGER_OFF;
	Update(pipe);
	EXPECT_EQ(sim->particles[pipe].tmp, OFF);
	EXPECT_EQ(sim->particles[brick].tmp, 0);

	// Off: it neither pushes nor takes in.
	Place(PT_WATR, 101, 100);
	// The draw is scripted so that its survival can be checked: one value left over proves that
	// the switched-off pipe never reached its exchange step. The script is emptied afterwards so
	// that the 6 cannot leak into later updates.
	sim->rng.Script({6});
	Update(pipe);
	EXPECT_EQ(Stored(pipe), 0);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 1u);
	sim->rng.Script({});

	sim->particles[pipe].tmp |= TRIGGER_OFF;
	// 7 is not a power state that the pipe writes, so it would reveal any write to the casing.
	sim->particles[brick].tmp = 7;
	Update(pipe);
	EXPECT_EQ(sim->particles[brick].tmp, 7) << "already off: the casing is not touched";

	sim->particles[pipe].tmp |= TRIGGER_ON;
	Update(pipe);
	EXPECT_EQ(sim->particles[pipe].tmp & (OFF | TRIGGER_ON), 0);
	EXPECT_EQ(sim->particles[brick].tmp, 1);
}

TEST_F(Pipes, ReverseTriggerSwapsPhasesAndDirections)
{
	int pipe = Segment(100, 100, 2, PT_PPIP);
	// Phases 2 and 4 change places and 3 stays. Forward 5 and backward 2 are exchanged, and bit
	// 0x1000000 is set while the trigger bit is cleared.
	sim->particles[pipe].tmp = TRIGGER_REVERSE | SINGLE_PIXEL | 0x200 | 5 << 10 | 0x2000 | 2 << 14;
	sim->rng.Script({0});
	Update(pipe);
	EXPECT_EQ(sim->particles[pipe].ctype, 4);
	EXPECT_EQ(sim->particles[pipe].tmp, 0x1000000 | SINGLE_PIXEL | 0x200 | 2 << 10 | 0x2000 | 5 << 14);

	int middle = Segment(110, 100, 3, PT_PPIP);
	sim->particles[middle].tmp = TRIGGER_REVERSE;
	sim->rng.Script({0});
	Update(middle);
	EXPECT_EQ(sim->particles[middle].ctype, 3);
	EXPECT_EQ(sim->particles[middle].tmp, 0x1000000);
}

// [SECTION] Appearance

TEST_F(Pipes, EmptySegmentShowsItsPhase)
{
	struct Case
	{
		int ctype;
		float temp;
		int r, g, b;
	};
	const Case cases[] = {
		{2, 300.0f, 50, 1, 1},
		{3, 300.0f, 1, 50, 1},
		{4, 300.0f, 1, 1, 50},
		{0, 200.0f, 50, 1, 1},
		{0, 100.0f, 1, 50, 1},
		{7, 50.0f, 1, 1, 50},
		{1, 50.0f, 0x44, 0x44, 0x44}, // cased: the element's colour
		{0, 300.0f, 0x44, 0x44, 0x44},
	};
	// A real phase decides the colour whatever the temperature. ctype 0 and 7 are no phases and
	// fall back to the cold bands, so 7 at 50 K is blue, while ctype 1 ignores the temperature
	// even at 50 K.
	for (const Case& c : cases)
	{
		sim->Clear();
		int pipe = Place(PT_PIPE, 100, 100);
		sim->particles[pipe].ctype = c.ctype;
		sim->particles[pipe].temp = c.temp;
		Look look = Draw(pipe);
		EXPECT_EQ(look.result, 0);
		EXPECT_EQ(look.colourR, c.r) << c.ctype << " " << c.temp;
		EXPECT_EQ(look.colourG, c.g) << c.ctype << " " << c.temp;
		EXPECT_EQ(look.colourB, c.b) << c.ctype << " " << c.temp;
	}
}

TEST_F(Pipes, FullSegmentLooksLikeItsContent)
{
	int pipe = Segment(100, 100, 2);
	Store(pipe, PT_WATR);
	Look look = Draw(pipe);
	int colour = sim->elements[PT_WATR].Colour;
	EXPECT_EQ(look.colourR, (colour >> 16) & 0xFF);
	EXPECT_EQ(look.colourB, colour & 0xFF);
	EXPECT_TRUE(look.pixelMode & PMODE_BLUR) << "WATR's default look: a liquid blurs";

	// With a cache entry for the content, its mode, colours and glow are taken over as they are,
	// replacing the default look tested above.
	renderer.graphicsCache[PT_WATR] = {1, int(PMODE_GLOW), 10, 20, 30, 40, 1, 2, 3, 4};
	look = Draw(pipe);
	EXPECT_EQ(look.pixelMode, int(PMODE_GLOW));
	EXPECT_EQ(look.colourA, 10);
	EXPECT_EQ(look.colourB, 40);
	EXPECT_EQ(look.glowB, 4);
	EXPECT_EQ(look.result, 0);
}

// [SECTION] Pistons

class Pistons : public ElementStepping
{
protected:
	int Body(int x, int y) { return Place(PT_PSTN, x, y); }
	// A spark of life 3 on a conductor: PSCN extends, anything else retracts.
	int Spark(int x, int y, int conductor)
	{
		Place(conductor, x, y);
		int spark = sim->CreateParticle(CREATE_ANYWHERE, x, y, PT_SPRK);
		EXPECT_GE(spark, 0);
		// Pistons react to a spark only at life 3, so the life set by creation is overwritten.
		sim->particles[spark].life = 3;
		return spark;
	}

	// Sparks leave the element counts to the frame's recount.
	::testing::AssertionResult Consistent() { return CheckSimulationInvariants(*sim, {false}); }
};

TEST_F(Pistons, PistonPushesAStackAndGrowsAnArm)
{
	int sparked = Body(100, 100);
	for (int k = 1; k <= 3; ++k)
		Body(100 + k, 100);
	Spark(100, 102, PT_PSCN);
	for (int k = 0; k < 3; ++k)
		Place(PT_DUST, 104 + k, 100);
	// The reach is the number of bodies in line beyond the sparked one, here 3. Three arm segments
	// fill 104 to 106 and the dust that was there ends up at 107 to 109.
	Update(sparked);
	for (int k = 0; k < 3; ++k)
	{
		ASSERT_EQ(TypeAt(104 + k, 100), PT_PSTN) << k;
		EXPECT_EQ(At(104 + k, 100)->ctype, 1) << "arm segment";
		EXPECT_EQ(TypeAt(107 + k, 100), PT_DUST) << k;
	}
	EXPECT_EQ(TypeAt(110, 100), 0);
	EXPECT_TRUE(Consistent());

	// Any other spark pulls the arm back and the stack with it.
	sim->KillParticle(MapIndex(sim->particleMap[102][100]));
	Spark(100, 102, PT_NSCN);
	Update(sparked);
	for (int k = 0; k < 3; ++k)
		EXPECT_EQ(TypeAt(104 + k, 100), PT_DUST) << k;
	EXPECT_EQ(TypeAt(107, 100), 0);
	EXPECT_TRUE(Consistent());
}

TEST_F(Pistons, PushStopsAtTheRoomInFront)
{
	int sparked = Body(100, 100);
	for (int k = 1; k <= 3; ++k)
		Body(100 + k, 100);
	Spark(100, 99, PT_PSCN);
	Place(PT_DUST, 104, 100);
	Place(PT_DUST, 105, 100);
	for (int x = 108; x < 160; ++x)
		Place(PT_METL, x, 100);
	// The reach is 3, but the walk finds only 106 and 107 free before the long row of metal. The
	// push is cut to 2, so the piston gains two segments and the dust fills the gap.
	Update(sparked);
	EXPECT_EQ(TypeAt(104, 100), PT_PSTN);
	EXPECT_EQ(TypeAt(105, 100), PT_PSTN);
	EXPECT_EQ(TypeAt(106, 100), PT_DUST);
	EXPECT_EQ(TypeAt(107, 100), PT_DUST);
	EXPECT_EQ(TypeAt(108, 100), PT_METL);
}

TEST_F(Pistons, VerticalPistonSparkedInTheMiddleExtendsOnlyUpwards)
{
	Body(100, 99);
	int sparked = Body(100, 100);
	Body(100, 101);
	Spark(98, 100, PT_PSCN);
	Update(sparked);
	EXPECT_EQ(TypeAt(100, 98), PT_PSTN);
	EXPECT_EQ(At(100, 98)->ctype, 1);
	EXPECT_EQ(TypeAt(100, 102), 0);

	// Horizontally both sides extend.
	Body(199, 100);
	int middle = Body(200, 100);
	Body(201, 100);
	Spark(200, 102, PT_PSCN);
	Update(middle);
	EXPECT_EQ(TypeAt(198, 100), PT_PSTN);
	EXPECT_EQ(TypeAt(202, 100), PT_PSTN);
}

TEST_F(Pistons, ArmLimitAndMaxSize)
{
	int sparked = Body(100, 100);
	for (int k = 1; k <= 3; ++k)
		Body(100 + k, 100);
	sim->particles[sparked].tmp2 = 2; // arm limit
	Spark(100, 102, PT_PSCN);
	Update(sparked);
	EXPECT_EQ(TypeAt(105, 100), PT_PSTN);
	EXPECT_EQ(TypeAt(106, 100), 0) << "limited to 2 arm segments";
	// The limit counts the arm that is already out, so a second push with 2 segments present adds
	// nothing.
	Update(sparked);
	EXPECT_EQ(TypeAt(106, 100), 0) << "the arm is at its limit";

	// maxSize 3: three body segments in line make the walk give up.
	sim->Clear();
	sparked = Body(100, 100);
	for (int k = 1; k <= 3; ++k)
		Body(100 + k, 100);
	sim->particles[sparked].tmp = 3;
	Spark(100, 102, PT_PSCN);
	Update(sparked);
	EXPECT_EQ(TypeAt(104, 100), 0);

	// A piston with life left does nothing.
	sim->particles[sparked].tmp = 0;
	// The size limit was reset just before, so that life alone is the reason why the piston does
	// not move.
	sim->particles[sparked].life = 2;
	Update(sparked);
	EXPECT_EQ(TypeAt(104, 100), 0);
}

TEST_F(Pistons, SparkMustHaveLifeThree)
{
	int sparked = Body(100, 100);
	Body(101, 100);
	int spark = Spark(100, 101, PT_PSCN);
	sim->particles[spark].life = 4;
	Update(sparked);
	EXPECT_EQ(TypeAt(102, 100), 0);
}

TEST_F(Pistons, FrameBlockMovesRowByRowAndTheArmGrowsByTheLeast)
{
	int sparked = Body(100, 100);
	Body(101, 100);
	Body(102, 100);
	Spark(100, 102, PT_PSCN);
	// A 3 x 10 frame in front of the piston, from row 96 to 105.
	for (int y = 96; y < 106; ++y)
		for (int x = 103; x < 106; ++x)
			Place(PT_FRME, x, y);
	// Row 98 has one free pixel before a wall of METL.
	for (int x = 107; x < 150; ++x)
		Place(PT_METL, x, 98);
	// Two bodies beyond the sparked one give a reach of 2. Row 98 can move by 1 only, so the arm
	// fills 103 and stops, while the other rows still move by 2.
	Update(sparked);
	EXPECT_EQ(TypeAt(103, 100), PT_PSTN);
	EXPECT_EQ(TypeAt(104, 100), 0) << "the arm grows by the smallest move";
	for (int y = 96; y < 106; ++y)
	{
		int shift = y == 98 ? 1 : 2; // each row by what its own walk allows
		EXPECT_EQ(TypeAt(103 + shift, y), PT_FRME) << y;
		EXPECT_EQ(TypeAt(105 + shift, y), PT_FRME) << y;
		EXPECT_EQ(TypeAt(102 + shift, y), 0) << y;
	}
	EXPECT_TRUE(Consistent());
}

TEST_F(Pistons, HugeReachNeverOverrunsTheWorkList)
{
	// Any tmp may be set on a piston; its walks must stay within their work list of 272.
	int sparked = Body(10, 100);
	Body(11, 100);
	sim->particles[sparked].tmp = 0x7FFFFFFF;
	Spark(10, 102, PT_PSCN);
	for (int x = 12; x < 600; ++x)
		Place(PT_DUST, x, 100);
	Update(sparked);
	EXPECT_EQ(TypeAt(12, 100), PT_DUST) << "the room in front lies beyond the list's reach";
	EXPECT_TRUE(Consistent());

	// Pulling back: a body and one arm segment, then the long line.
	sim->Clear();
	sparked = Body(10, 100);
	Body(11, 100);
	int arm = Body(12, 100);
	sim->particles[arm].ctype = 1;
	sim->particles[sparked].tmp = 0x7FFFFFFF;
	Spark(10, 102, PT_NSCN);
	for (int x = 13; x < 600; ++x)
		Place(PT_DUST, x, 100);
	Update(sparked);
	EXPECT_EQ(TypeAt(12, 100), PT_DUST);
	// The pulled line starts at 13, so its 272nd particle stood at 284 and is now at 283.
	// Everything from 285 on stays, which leaves the gap at 284.
	EXPECT_EQ(TypeAt(283, 100), PT_DUST) << "the 272nd of the line moved";
	EXPECT_EQ(TypeAt(284, 100), 0);
	EXPECT_TRUE(Consistent());

	// Row 200 is empty, so nothing stops the walk and the result is the capacity of the list
	// instead of the amount asked for. Pulling in the same empty row moves nothing and returns 0.
	EXPECT_EQ(Element_PSTN::moveStack(sim, 300, 200, 1, 0, 0x7FFFFFFF, 0x7FFFFFFF, false, false), 272);
	EXPECT_EQ(Element_PSTN::moveStack(sim, 300, 200, 1, 0, 0x7FFFFFFF, 3, true, false), 0);
}

TEST_F(Pistons, ArmsLookBluer)
{
	int body = Body(100, 100);
	int arm = Body(101, 100);
	sim->particles[arm].ctype = 1;
	Look bodyLook = Draw(body), armLook = Draw(arm);
	EXPECT_EQ(armLook.colourR, bodyLook.colourR - 60);
	EXPECT_EQ(armLook.colourG, bodyLook.colourG - 60);
	EXPECT_EQ(armLook.colourB, bodyLook.colourB);
	int frame = Place(PT_FRME, 102, 100);
	EXPECT_EQ(Draw(frame).colourR, 0x99);
}

} // namespace
