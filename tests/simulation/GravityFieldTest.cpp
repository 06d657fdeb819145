#include "simulation/GravityField.h"
#include "simulation/Walls.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <pthread.h>
#include <thread>
#include <vector>

namespace
{

using namespace std::chrono_literals;

// 306 x 192 x k: the field of a unit mass at distance d is this over d squared.
constexpr float FIELD_CONSTANT = 58752.0f * -1.1357911e-5f;

// Runs the work and waits for it; a hang fails the whole program, since a stuck worker can
// neither be joined nor destroyed.
void FinishesWithin(std::chrono::seconds limit, const char* what, std::function<void()> work)
{
	auto done = std::async(std::launch::async, std::move(work));
	if (done.wait_for(limit) != std::future_status::ready)
	{
		std::fprintf(stderr, "%s did not finish within %lld s\n", what, static_cast<long long>(limit.count()));
		std::fflush(stderr);
		std::abort();
	}
	done.get();
}

struct WallMap
{
	unsigned char cells[YCELLS][XCELLS] = {};
};

struct GravityFixture : public ::testing::Test
{
	std::unique_ptr<WallMap> walls = std::make_unique<WallMap>();
	std::unique_ptr<GravityField> gravity = std::make_unique<GravityField>(walls->cells);

	// As the Simulation does after building its field: no shield until walls are drawn.
	void SetUp() override { gravity->Clear(); }

	void Ring(int left, int top, int right, int bottom)
	{
		for (int x = left; x <= right; ++x)
			walls->cells[top][x] = walls->cells[bottom][x] = WL_GRAV;
		for (int y = top; y <= bottom; ++y)
			walls->cells[y][left] = walls->cells[y][right] = WL_GRAV;
	}

	// Frames of a running field: each adds its mass and exchanges, until the published field
	// satisfies `done`. False when that never happens within the limit.
	bool RunFramesUntil(const std::function<void(GravityField&)>& addMass,
	                    const std::function<bool(const GravityField&)>& done, std::chrono::seconds limit = 30s)
	{
		auto end = std::chrono::steady_clock::now() + limit;
		while (std::chrono::steady_clock::now() < end)
		{
			addMass(*gravity);
			gravity->Exchange();
			if (done(*gravity))
				return true;
			std::this_thread::sleep_for(1ms);
		}
		return false;
	}
};

auto MassAt(int x, int y, float amount)
{
	return [=](GravityField& field) { field.mass[y][x] += amount; };
}

bool AllMask(const GravityField& field, int value)
{
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
			if (field.mask[y][x] != value)
				return false;
	return true;
}

// [SECTION] The worker's pass, run on the test's thread

TEST_F(GravityFixture, OneMassPullsWithTheInverseSquareOfTheDistance)
{
	gravity->workerMass[40][50] = 100.0f;
	ASSERT_EQ(gravity->WorkerPass(), 1);
	const float m = 100.0f;
	struct Probe
	{
		int x, y;
		float fieldX, fieldY;
	};
	const Probe probes[] = {
	    {60, 40, m * FIELD_CONSTANT / 100.0f, 0.0f}, // ten cells to the right: pulled left
	    {40, 40, -m * FIELD_CONSTANT / 100.0f, 0.0f},
	    {70, 40, m * FIELD_CONSTANT / 400.0f, 0.0f},
	    {50, 50, 0.0f, m * FIELD_CONSTANT / 100.0f}, // ten cells below: pulled up
	    {50, 20, 0.0f, -m * FIELD_CONSTANT / 400.0f},
	    {53, 44, m * FIELD_CONSTANT * 3.0f / 125.0f, m * FIELD_CONSTANT * 4.0f / 125.0f},
	    {50, 40, 0.0f, 0.0f}, // no pull on the mass itself
	};
	for (const Probe& p : probes)
	{
		EXPECT_NEAR(gravity->workerX[p.y][p.x], p.fieldX, 1e-3f + std::fabs(p.fieldX) * 1e-3f) << p.x << "," << p.y;
		EXPECT_NEAR(gravity->workerY[p.y][p.x], p.fieldY, 1e-3f + std::fabs(p.fieldY) * 1e-3f) << p.x << "," << p.y;
		EXPECT_NEAR(gravity->workerMagnitude[p.y][p.x], std::hypot(p.fieldX, p.fieldY), 2e-3f) << p.x << "," << p.y;
	}
	EXPECT_NEAR(m * FIELD_CONSTANT / 100.0f, -0.6673f, 1e-4f);
}

// The padded grid keeps mass near one edge from acting across to the other.
TEST_F(GravityFixture, MassAtOneEdgeDoesNotWrapAround)
{
	gravity->workerMass[48][1] = 100.0f;
	gravity->WorkerPass();
	EXPECT_LT(gravity->workerX[48][151], 0.0f); // pulled left, toward the mass
	EXPECT_NEAR(gravity->workerX[48][151], 100.0f * FIELD_CONSTANT / (150.0f * 150.0f), 1e-4f);
}

TEST_F(GravityFixture, UnchangedMassIsNotRecomputed)
{
	gravity->workerMass[40][50] = 7.0f;
	EXPECT_EQ(gravity->WorkerPass(), 1);
	EXPECT_TRUE(gravity->fftReady);
	gravity->workerX[10][10] = 12345.0f;
	EXPECT_EQ(gravity->WorkerPass(), 0);
	EXPECT_EQ(gravity->changed, 0);
	EXPECT_EQ(gravity->workerX[10][10], 12345.0f);
	gravity->workerMass[40][50] = 7.0f + 1e-6f; // any change counts
	EXPECT_EQ(gravity->WorkerPass(), 1);
	EXPECT_NE(gravity->workerX[10][10], 12345.0f);
}

// [SECTION] The shield mask

TEST_F(GravityFixture, WithoutGravityWallNothingIsShielded)
{
	gravity->UpdateMask();
	EXPECT_TRUE(AllMask(*gravity, -1));
	gravity->mask[5][5] = 0;
	gravity->Clear();
	EXPECT_TRUE(AllMask(*gravity, -1));
}

TEST_F(GravityFixture, ClosedRingShieldsItsInsideAndItself)
{
	Ring(20, 20, 40, 40);
	gravity->UpdateMask();
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
		{
			bool insideOrRing = x >= 20 && x <= 40 && y >= 20 && y <= 40;
			ASSERT_EQ(gravity->mask[y][x], insideOrRing ? 0 : -1) << x << "," << y;
		}
}

// A pocket walled off on three sides is open to the grid through the fourth, whichever side of
// the grid that is.
TEST_F(GravityFixture, PocketOpenToAnyBorderIsNotShielded)
{
	struct Case
	{
		const char* side;
		int left, top, right, bottom; // the pocket's walls; the open side lies on the border
		int probeX, probeY;
	};
	const Case cases[] = {
	    {"left", 0, 30, 20, 60, 10, 45},
	    {"right", 132, 30, 152, 60, 142, 45},
	    {"top", 60, 0, 90, 20, 75, 10},
	    {"bottom", 60, 75, 90, 95, 75, 85},
	};
	for (const Case& c : cases)
	{
		*walls = WallMap();
		Ring(c.left, c.top, c.right, c.bottom);
		// Open the side that lies on the border.
		if (c.left == 0)
			for (int y = c.top + 1; y < c.bottom; ++y)
				walls->cells[y][0] = 0;
		if (c.right == XCELLS - 1)
			for (int y = c.top + 1; y < c.bottom; ++y)
				walls->cells[y][XCELLS - 1] = 0;
		if (c.top == 0)
			for (int x = c.left + 1; x < c.right; ++x)
				walls->cells[0][x] = 0;
		if (c.bottom == YCELLS - 1)
			for (int x = c.left + 1; x < c.right; ++x)
				walls->cells[YCELLS - 1][x] = 0;
		gravity->UpdateMask();
		EXPECT_EQ(gravity->mask[c.probeY][c.probeX], -1) << c.side;
		EXPECT_EQ(gravity->mask[c.top][c.left], 0) << c.side; // the walls themselves
	}
}

// One corridor winding through the whole grid: the fill must not need a call stack as deep as
// the corridor is long. It runs on a thread with a small stack to prove it.
TEST_F(GravityFixture, WindingCorridorNeedsNoDeepStack)
{
	auto buildCorridor = [&](bool closeTheBorder)
	{
		*walls = WallMap();
		for (int x = 1; x < XCELLS - 1; x += 2)
			for (int y = 0; y < YCELLS; ++y)
				walls->cells[y][x] = WL_GRAV;
		for (int x = 1; x < XCELLS - 1; x += 2)
			walls->cells[x % 4 == 1 ? 1 : YCELLS - 2][x] = 0; // alternate gaps, bottom and top
		if (closeTheBorder)
			for (int i = 0; i < XCELLS; ++i)
				for (int j = 0; j < YCELLS; ++j)
					if (i == 0 || j == 0 || i == XCELLS - 1 || j == YCELLS - 1)
						walls->cells[j][i] = WL_GRAV;
	};
	auto onSmallStack = [&]()
	{
		pthread_attr_t attributes;
		pthread_attr_init(&attributes);
		pthread_attr_setstacksize(&attributes, 128 * 1024);
		pthread_t thread;
		auto body = [](void* field) -> void*
		{
			static_cast<GravityField*>(field)->UpdateMask();
			return nullptr;
		};
		ASSERT_EQ(pthread_create(&thread, &attributes, body, gravity.get()), 0);
		pthread_join(thread, nullptr);
		pthread_attr_destroy(&attributes);
	};

	buildCorridor(false);
	onSmallStack();
	EXPECT_EQ(gravity->mask[50][0], -1);
	EXPECT_EQ(gravity->mask[50][76], -1); // deep inside the corridor, still reaches the border
	EXPECT_EQ(gravity->mask[50][77], 0);  // a wall

	buildCorridor(true);
	onSmallStack();
	EXPECT_TRUE(AllMask(*gravity, 0));
}

// [SECTION] The worker thread and the exchange

TEST_F(GravityFixture, RunningFieldPublishesTheFieldOfTheHandedOverMass)
{
	gravity->Start();
	ASSERT_TRUE(
	    RunFramesUntil(MassAt(50, 40, 100.0f), [](const GravityField& field) { return field.fieldX[40][60] != 0.0f; }));
	EXPECT_NEAR(gravity->fieldX[40][60], 100.0f * FIELD_CONSTANT / 100.0f, 1e-3f);
	EXPECT_NEAR(gravity->fieldY[40][60], 0.0f, 1e-3f);
	EXPECT_GT(gravity->magnitude[40][60], 0.66f);
	// The exchange leaves an empty mass map for the next frame.
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
			ASSERT_EQ(gravity->mass[y][x], 0.0f);
	gravity->Stop();
}

TEST_F(GravityFixture, ShieldedCellsFeelNoFieldButKeepTheirMagnitude)
{
	Ring(20, 20, 40, 40);
	gravity->UpdateMask();
	gravity->Start();
	ASSERT_TRUE(RunFramesUntil(MassAt(80, 60, 1000.0f),
	                           [](const GravityField& field) { return field.fieldX[60][100] != 0.0f; }));
	EXPECT_EQ(gravity->fieldX[30][30], 0.0f);
	EXPECT_EQ(gravity->fieldY[30][30], 0.0f);
	EXPECT_EQ(gravity->fieldX[30][20], 0.0f);
	EXPECT_EQ(gravity->fieldY[20][30], 0.0f);
	EXPECT_GT(gravity->magnitude[30][30], 0.0f);
	EXPECT_NEAR(gravity->fieldX[60][100], 1000.0f * FIELD_CONSTANT / 400.0f, 1e-2f);
	gravity->Stop();
}

TEST_F(GravityFixture, ExchangeDoesNothingWhileOff)
{
	gravity->mass[3][4] = 5.0f;
	gravity->Exchange();
	EXPECT_EQ(gravity->mass[3][4], 5.0f);
	gravity->fieldX[3][4] = 1.0f;
	gravity->Stop(); // while off it only zeroes the maps
	EXPECT_EQ(gravity->mass[3][4], 0.0f);
	EXPECT_EQ(gravity->fieldX[3][4], 0.0f);
	EXPECT_FALSE(gravity->enabled);
}

// A field switched on by hand has no worker to stop: stopping (and so destroying) it only
// switches it off.
TEST_F(GravityFixture, AFieldSwitchedOnWithoutItsWorkerStops)
{
	gravity->enabled = true;
	gravity->fieldX[3][4] = 1.0f;
	EXPECT_NO_THROW(gravity->Stop());
	EXPECT_FALSE(gravity->enabled);
	EXPECT_EQ(gravity->fieldX[3][4], 0.0f);
	gravity->enabled = true;
}

TEST_F(GravityFixture, StopReturnsWhileTheWorkerIsBusy)
{
	gravity->Start();
	// Hand over mass as soon as the worker is idle, then stop at once: the worker is busy with
	// its first transform (and the set-up before it).
	// A hand-over swaps the mass map with the worker's, so the main thread's map moves.
	float(*firstMassMap)[XCELLS] = gravity->mass;
	ASSERT_TRUE(RunFramesUntil(MassAt(50, 40, 100.0f),
	                           [firstMassMap](const GravityField& field) { return field.mass != firstMassMap; }));
	FinishesWithin(30s, "Stop with a busy worker", [&] { gravity->Stop(); });
	EXPECT_FALSE(gravity->enabled);
	EXPECT_EQ(gravity->fieldX[40][60], 0.0f);
}

// Hand-overs and stop requests arriving at any moment of the worker's cycle must all be seen:
// the field keeps updating and every stop returns.
TEST_F(GravityFixture, WorkerNeverMissesAHandOverOrAStop)
{
	for (int round = 0; round < 40; ++round)
	{
		gravity->Start();
		auto end = std::chrono::steady_clock::now() + 20ms;
		int frame = 0;
		while (std::chrono::steady_clock::now() < end)
		{
			gravity->mass[40][50] = static_cast<float>(1 + frame++ % 3);
			gravity->Exchange();
		}
		FinishesWithin(30s, "Stop after rapid exchanges", [&] { gravity->Stop(); });
	}

	gravity->Start();
	for (int frame = 0; frame < 3000; ++frame)
	{
		gravity->mass[40][50] = static_cast<float>(1 + frame % 2);
		gravity->Exchange();
	}
	// Still responsive: a new mass gets its field.
	ASSERT_TRUE(RunFramesUntil(MassAt(50, 40, 500.0f), [](const GravityField& field)
	                           { return std::fabs(field.fieldX[40][60] - 5.0f * FIELD_CONSTANT) < 1e-2f; }));
	FinishesWithin(30s, "Stop", [&] { gravity->Stop(); });
}

} // namespace

// The worker's side of the hand-shake, driven from the test without a worker thread.
class GravityFieldProbe
{
public:
	static void ReportPass(GravityField& field) { field.ReportPass(); }
	static bool WaitForHandOver(GravityField& field) { return field.WaitForHandOver(); }
	static void RequestStop(GravityField& field)
	{
		{
			std::lock_guard<std::mutex> lock(field.mutex);
			field.stop = 1;
		}
		field.condition.notify_all();
	}
	static void WakeWithoutHandOver(GravityField& field) { field.condition.notify_all(); }
};

namespace
{

// Requests that arrive after the worker reported its pass and before it waits: their signal
// finds nobody waiting, and the wait must still see them instead of sleeping for good.
TEST_F(GravityFixture, StopBetweenReportAndWaitIsSeen)
{
	GravityFieldProbe::ReportPass(*gravity);
	GravityFieldProbe::RequestStop(*gravity);
	bool handedOver = true;
	FinishesWithin(30s, "the worker's wait after a stop request",
	               [&] { handedOver = GravityFieldProbe::WaitForHandOver(*gravity); });
	EXPECT_FALSE(handedOver);
}

TEST_F(GravityFixture, HandOverBetweenReportAndWaitIsSeen)
{
	gravity->enabled = true; // as if started, with this test as the worker
	GravityFieldProbe::ReportPass(*gravity);
	gravity->mass[40][50] = 3.0f;
	gravity->Exchange();
	bool handedOver = false;
	FinishesWithin(30s, "the worker's wait after a hand-over",
	               [&] { handedOver = GravityFieldProbe::WaitForHandOver(*gravity); });
	EXPECT_TRUE(handedOver);
	EXPECT_EQ(gravity->workerMass[40][50], 3.0f); // the frame's mass went to the worker
	gravity->enabled = false;                     // no thread to join
}

// Wake-ups that bring no hand-over leave the worker waiting; the hand-over then ends the wait.
TEST_F(GravityFixture, WorkerWaitsThroughWakeUpsUntilTheHandOver)
{
	gravity->enabled = true;
	GravityFieldProbe::ReportPass(*gravity);
	auto waiting = std::async(std::launch::async, [&] { return GravityFieldProbe::WaitForHandOver(*gravity); });
	for (int i = 0; i < 5; ++i)
	{
		std::this_thread::sleep_for(10ms);
		GravityFieldProbe::WakeWithoutHandOver(*gravity);
	}
	EXPECT_EQ(waiting.wait_for(20ms), std::future_status::timeout);
	gravity->Exchange();
	FinishesWithin(30s, "the worker's wait after a hand-over", [&] { EXPECT_TRUE(waiting.get()); });
	gravity->enabled = false;
}

TEST_F(GravityFixture, StartStopStartComputesAgain)
{
	for (int round = 0; round < 2; ++round)
	{
		gravity->Start();
		EXPECT_TRUE(gravity->enabled);
		EXPECT_EQ(gravity->fieldX[40][60], 0.0f);
		ASSERT_TRUE(RunFramesUntil(MassAt(50, 40, 100.0f),
		                           [](const GravityField& field) { return field.fieldX[40][60] != 0.0f; }))
		    << "round " << round;
		gravity->Stop();
		EXPECT_FALSE(gravity->enabled);
		EXPECT_EQ(gravity->fieldX[40][60], 0.0f);
		EXPECT_TRUE(gravity->fftReady); // the transforms outlive the worker
	}
}

TEST_F(GravityFixture, StartWhileRunningRestartsWithAnEmptyField)
{
	gravity->Start();
	ASSERT_TRUE(
	    RunFramesUntil(MassAt(50, 40, 100.0f), [](const GravityField& field) { return field.fieldX[40][60] != 0.0f; }));
	gravity->Start();
	EXPECT_TRUE(gravity->enabled);
	EXPECT_EQ(gravity->fieldX[40][60], 0.0f);
	EXPECT_EQ(gravity->magnitude[40][60], 0.0f);
	ASSERT_TRUE(
	    RunFramesUntil(MassAt(50, 40, 100.0f), [](const GravityField& field) { return field.fieldX[40][60] != 0.0f; }));
	gravity->Stop();
}

TEST_F(GravityFixture, DestroyedWhileRunning)
{
	gravity->Start();
	for (int frame = 0; frame < 50; ++frame)
	{
		gravity->mass[40][50 + frame % 5] = 10.0f;
		gravity->Exchange();
		std::this_thread::sleep_for(1ms);
	}
	FinishesWithin(30s, "destruction of a running field", [&] { gravity.reset(); });
}

// Two simulations on two threads plan their transforms at the same time.
TEST(GravityFields, SeveralFieldsComputeAtOnce)
{
	constexpr int count = 4;
	auto walls = std::make_unique<WallMap>();
	std::vector<std::unique_ptr<GravityField>> fields;
	for (int i = 0; i < count; ++i)
		fields.push_back(std::make_unique<GravityField>(walls->cells));
	std::vector<std::thread> threads;
	for (int i = 0; i < count; ++i)
		threads.emplace_back(
		    [&field = *fields[i], i]
		    {
			    field.workerMass[40][50] = 100.0f * (i + 1);
			    field.WorkerPass();
		    });
	for (std::thread& thread : threads)
		thread.join();
	for (int i = 0; i < count; ++i)
		EXPECT_NEAR(fields[i]->workerX[40][60], 100.0f * (i + 1) * FIELD_CONSTANT / 100.0f, 1e-2f) << i;
}

} // namespace
