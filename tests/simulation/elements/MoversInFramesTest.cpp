// Pipes, pistons, clones, portals and stick figures over whole frames: what the user sees when
// the behaviours, the frame passes and the movement step work together.

#include "ElementStepping.h"

#include "simulation/Walls.h"

#include <algorithm>
#include <cmath>

namespace {

// These tests build a scene, run whole frames and look at the outcome, with no scripted rolls.
// Results that depend on chance are therefore checked with lower limits or with a budget of
// frames, not at an exact frame.
class InFrames : public ElementStepping
{
protected:
	void Frames(int count)
	{
		for (int frame = 0; frame < count; ++frame)
			sim->StepFrame();
	}

	// Runs frames until the condition holds; false when it never did within the budget.
	template <typename Condition> bool FramesUntil(Condition done, int budget)
	{
		for (int frame = 0; frame < budget; ++frame)
		{
			if (done())
				return true;
			sim->StepFrame();
		}
		return done();
	}

	// Both corners are included. Occupied pixels are skipped, so a fill around existing particles
	// leaves them in place.
	void Fill(int type, int x1, int y1, int x2, int y2)
	{
		for (int x = x1; x <= x2; ++x)
			for (int y = y1; y <= y2; ++y)
				if (!sim->particleMap[y][x])
					Place(type, x, y);
	}

	void Erase(int x1, int y1, int x2, int y2)
	{
		for (int x = x1; x <= x2; ++x)
			for (int y = y1; y <= y2; ++y)
				sim->DeleteParticleAt(x, y, 0);
	}

	// Goes through the particle slots, not the map, so particles that share a pixel are each
	// counted. The corners are inclusive and by default span the whole screen.
	int Count(int type, int x1 = 0, int y1 = 0, int x2 = XRES - 1, int y2 = YRES - 1)
	{
		int count = 0;
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
		{
			const Particle& p = sim->particles[i];
			int x = PixelOf(p.x), y = PixelOf(p.y);
			count += p.type == type && x >= x1 && x <= x2 && y >= y1 && y <= y2;
		}
		return count;
	}

	// Returns the lowest matching slot, or -1 if there is none, which must not be used as an
	// index.
	int FirstOf(int type)
	{
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
			if (sim->particles[i].type == type)
				return i;
		return -1;
	}
};

// [SECTION] Pipes

TEST_F(InFrames, PipeCarriesWaterFromOneEndToTheOther)
{
	// Without gravity the water stays where it is put and where it comes out.
	sim->gravityMode = 1;
	const int y = 200, left = 100, right = 119;
	for (int x = left; x <= right; ++x)
		Place(PT_PIPE, x, y);
	Frames(60);
	// The casing reaches two pixels beyond the pipe on every side: 24 x 5 = 120 pixels, less the
	// 20 of the pipe itself, leaves 100 bricks.
	EXPECT_EQ(Count(PT_BRCK), (right - left + 5) * 5 - (right - left + 1)) << "cased all round";
	for (int x = left; x <= right; ++x)
		ASSERT_EQ(At(x, y)->ctype, 1) << x;

	// Open the left end: the numbering starts there and runs along the chain.
	Erase(left - 2, y - 2, left - 1, y + 2);
	// The numbering spreads from the open end, so once the far right segment has its phase the
	// ones before it have theirs.
	ASSERT_TRUE(FramesUntil([&] { return At(right, y)->ctype >= 2; }, 200));
	// The phases repeat along the chain in this order: x 100 gets 2, 101 gets 4, 102 gets 3, and
	// 103 gets 2 again.
	const int phases[3] = {2, 4, 3};
	for (int x = left; x <= right; ++x)
		EXPECT_EQ(At(x, y)->ctype, phases[(x - left) % 3]) << x;

	// Open the right end and feed it: the water comes out at the left.
	Erase(right + 1, y - 2, right + 2, y + 2);
	// Five drops stand in the column just opened, level with the pipe and up to two pixels above
	// and below it.
	for (int k = 0; k < 5; ++k)
		Place(PT_WATR, right + 1, y - 2 + k);
	ASSERT_TRUE(FramesUntil([&] { return Count(PT_WATR, 0, 0, left - 1, YRES - 1) >= 3; }, 300));
	EXPECT_EQ(Count(PT_WATR), 5) << "nothing lost or made on the way";
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(InFrames, ColdPipeWorksWithoutCasing)
{
	sim->gravityMode = 1;
	for (int x = 100; x <= 110; ++x)
	{
		int segment = Place(PT_PIPE, x, 200);
		sim->particles[segment].temp = 200.0f;
		sim->particles[segment].life = 12; // soon done with its start
	}
	Frames(4);
	EXPECT_EQ(Count(PT_BRCK), 0);
	// Unlike the cased pipe, where the phase depends on the place in the chain, a segment this
	// cold sets its own.
	EXPECT_EQ(At(105, 200)->ctype, 2) << "every segment takes phase 2 from its temperature";
}

// [SECTION] Pistons

TEST_F(InFrames, SparkedPistonPushesAStack)
{
	sim->gravityMode = 1;
	for (int x = 100; x <= 103; ++x)
		Place(PT_PSTN, x, 200);
	Place(PT_PSCN, 100, 201);
	for (int x = 104; x <= 106; ++x)
		Place(PT_STNE, x, 200);
	// The spark takes the place of the conductor that touches the first piston.
	sim->CreateParticle(CREATE_ANYWHERE, 100, 201, PT_SPRK);
	Frames(3);
	// The stack has moved by its own length of three pixels, and the pistons now fill the three
	// pixels it left.
	for (int x = 107; x <= 109; ++x)
		EXPECT_EQ(TypeAt(x, 200), PT_STNE) << x;
	for (int x = 104; x <= 106; ++x)
		EXPECT_EQ(TypeAt(x, 200), PT_PSTN) << x;
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

// [SECTION] Clones and portals

TEST_F(InFrames, CloneLearnsAndKeepsEmittingWater)
{
	// A floor well below the clone catches the water, so that it is still there to be counted.
	Fill(PT_METL, 80, 230, 120, 232);
	int clone = Place(PT_CLNE, 100, 200);
	Place(PT_WATR, 100, 201);
	Frames(30);
	EXPECT_EQ(sim->particles[clone].ctype, PT_WATR);
	EXPECT_GT(Count(PT_WATR), 10);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(InFrames, ParticleEntersOnePortalAndLeavesTheOtherOnItsChannel)
{
	sim->gravityMode = 1;
	Place(PT_PRTI, 100, 200);
	Place(PT_PRTO, 300, 200);
	int stranger = Place(PT_PRTO, 400, 200);
	// The channel follows from the portal's temperature, so heating this exit takes it off the
	// channel of the other two.
	sim->particles[stranger].temp = 1000.0f; // another channel
	int dust = Place(PT_DUST, 99, 200);
	sim->particles[dust].temp = 350.0f;
	// The window is the exit portal with the pixels touching it, so the dust is caught right as it
	// comes out.
	ASSERT_TRUE(FramesUntil([&] { return Count(PT_DUST, 299, 199, 301, 201) == 1; }, 100));
	EXPECT_EQ(Count(PT_DUST), 1);
	// The dust is looked up again instead of trusting the old index, as it need not come out in
	// the same slot.
	int out = FirstOf(PT_DUST);
	EXPECT_EQ(PixelOf(sim->particles[out].x), 301) << "from the left it leaves to the right";
	EXPECT_NEAR(sim->particles[out].temp, 350.0f, 1e-3);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

// [SECTION] Stick figures

class FiguresInFrames : public InFrames
{
protected:
	int Figure(int x, int y, int type = PT_STKM)
	{
		int i = sim->CreateParticle(CREATE_WHERE_MOVABLE, x, y, type);
		// An EXPECT and not an ASSERT, because ASSERT returns without a value and cannot be used
		// in a function that returns an int.
		EXPECT_GE(i, 0);
		return i;
	}
};

TEST_F(FiguresInFrames, FigureStandsOnTheGround)
{
	Fill(PT_METL, 280, 213, 320, 215);
	int body = Figure(300, 200);
	Frames(80);
	ASSERT_EQ(sim->particles[body].type, PT_STKM);
	EXPECT_NEAR(sim->particles[body].x, 300.0f, 2.0f);
	EXPECT_GT(sim->particles[body].y, 195.0f);
	EXPECT_LT(sim->particles[body].y, 212.0f) << "above the ground";
	EXPECT_LT(std::fabs(sim->particles[body].vy), 0.5f) << "at rest";
	EXPECT_EQ(sim->particles[body].life, 100);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(FiguresInFrames, FigureWalksWhereItIsSteered)
{
	Fill(PT_METL, 150, 213, 450, 215);
	int body = Figure(300, 200);
	Frames(30);
	// Measured after 30 frames, so that the fall to the ground is not mistaken for walking.
	float start = sim->particles[body].x;
	sim->player.command = 2; // the right arrow held
	Frames(30);
	float right = sim->particles[body].x;
	EXPECT_GT(right, start + 10.0f);
	EXPECT_LT(sim->particles[body].y, 212.0f) << "still on its feet";

	// Releasing the key: the record keeps the facing for shooting.
	sim->player.previousCommand = sim->player.command;
	sim->player.command = 1; // now the left arrow
	// Twice as long as the walk to the right, since the figure first has to lose its speed in that
	// direction.
	Frames(60);
	EXPECT_LT(sim->particles[body].x, right - 10.0f);
	EXPECT_EQ(sim->particles[body].type, PT_STKM);
	EXPECT_EQ(sim->particles[body].life, 100);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(FiguresInFrames, LostFigureComesBackAtItsSpawnPoint)
{
	Fill(PT_METL, 280, 213, 320, 215);
	int body = Figure(300, 200);
	Frames(10);
	// Killing the body also clears the spawned flag, and the figure comes back within the next two
	// frames without a call from the test.
	sim->KillParticle(body);
	EXPECT_FALSE(sim->player.spawned);
	Frames(2);
	EXPECT_TRUE(sim->player.spawned);
	EXPECT_EQ(Count(PT_STKM), 1);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(FiguresInFrames, FighterSpawnsAndHeadsForThePlayer)
{
	Fill(PT_METL, 150, 213, 450, 215);
	Figure(200, 200);
	int fighter = Figure(400, 200, PT_FIGH);
	EXPECT_EQ(sim->fighterCount, 1);
	EXPECT_TRUE(sim->fighters[0].spawned);
	float closest = 1000.0f;
	// Ends early if the fighter dies, so that a reused slot is not read as its position. The
	// smallest distance is kept, so running past the player still counts as reaching it.
	for (int frame = 0; frame < 200 && closest >= 20.0f && sim->particles[fighter].type == PT_FIGH; ++frame)
	{
		sim->StepFrame();
		closest = std::min(closest, std::fabs(sim->particles[fighter].x - 200.0f));
	}
	EXPECT_LT(closest, 20.0f) << "it reaches the player";
	EXPECT_EQ(sim->particles[fighter].tmp2, 1) << "it has a target";
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

} // namespace
