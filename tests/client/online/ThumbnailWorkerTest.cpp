// The thumbnail broker's worker: started by a request, ended after its idle time, started
// again by the next; a request that comes as it decides to stop is still served; renders;
// and the Client's tick and shutdown, which hand out its pictures and stop it.

#include "client/online/MemoryCredentialStore.h"
#include "client/online/ThumbnailFixture.h"
#include "common/TemporaryFolder.h"
#include "simulation/ElementNumbers.h"

#include <random>

using standin::Reply;
using thumbnail_test::PlainQzi;
using thumbnail_test::RecordingListener;
using thumbnail_test::ThumbnailBrokerTest;
using thumbnail_test::ThumbnailPath;

namespace
{

// A 20 by 10 cell save with a row of diamond.
std::unique_ptr<GameSave> DiamondSave()
{
	auto save = std::make_unique<GameSave>(20, 10);
	for (int x = 0; x < 80; x++)
	{
		Particle part{};
		part.type = PT_DMND;
		part.x = float(x);
		part.y = 20;
		part.temp = 295.15f;
		*save << part;
	}
	return save;
}

} // namespace

TEST_F(ThumbnailBrokerTest, TheWorkerEndsAfterItsIdleTimeAndTheNextRequestStartsAnother)
{
	const int id = NewSaveID();
	server.Route("GET", ThumbnailPath(id), Reply().Body(PlainQzi(8, 8, 0x0000FF)));
	RecordingListener listener;
	EXPECT_FALSE(broker.WorkerRunning());
	ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 8, 8, &listener));
	EXPECT_TRUE(broker.WorkerRunning());
	ASSERT_TRUE(Received(listener));
	ASSERT_TRUE(WorkerEnded(5));
	ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 8, 8, &listener));
	EXPECT_TRUE(broker.WorkerRunning());
	ASSERT_TRUE(Received(listener, 2));
}

TEST_F(ThumbnailBrokerTest, TheWorkerLivesWhileADownloadTakesLongerThanTheIdleTime)
{
	// No idle time at all: a download in progress alone keeps the worker, however long its
	// polls take.
	broker.SetWorkerIdleTime(std::chrono::milliseconds(0));
	const int id = NewSaveID();
	server.Route("GET", ThumbnailPath(id), Reply().Body(PlainQzi(8, 8, 0x0000FF)).Delay(0.6));
	RecordingListener listener;
	ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 8, 8, &listener));
	ASSERT_TRUE(Received(listener));
}

TEST_F(ThumbnailBrokerTest, ARequestQueuedAsTheWorkerDecidesToStopIsServed)
{
	// An idle time of a millisecond makes the worker decide to stop all the time; every request
	// must still be served, whenever it comes.
	broker.SetWorkerIdleTime(std::chrono::milliseconds(1));
	const int id = NewSaveID();
	server.Route("GET", ThumbnailPath(id), Reply().Body(PlainQzi(8, 8, 0x00FFFF)));
	RecordingListener listener;
	ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 8, 8, &listener));
	ASSERT_TRUE(Received(listener));
	std::minstd_rand random(7);
	for (size_t round = 2; round <= 300; round++)
	{
		std::this_thread::sleep_for(std::chrono::microseconds(random() % 2500));
		ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 8, 8, &listener));
		ASSERT_TRUE(Received(listener, round, 5)) << "round " << round;
	}
	EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(ThumbnailBrokerTest, ARenderedSaveIsShrunkToTheAskedSize)
{
	std::unique_ptr<GameSave> save = DiamondSave();
	RecordingListener full, small;
	ASSERT_TRUE(broker.RenderThumbnail(save.get(), 80, 40, &full));
	ASSERT_TRUE(broker.RenderThumbnail(save.get(), false, false, 20, 20, &small));
	// The broker drew its own copy: the caller's save may go at once.
	save.reset();
	ASSERT_TRUE(Received(full));
	ASSERT_TRUE(Received(small));
	EXPECT_EQ(full.received[0]->width, 80);
	EXPECT_EQ(full.received[0]->height, 40);
	EXPECT_EQ(small.received[0]->width, 20);
	EXPECT_EQ(small.received[0]->height, 10);
	EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ThumbnailBrokerTest, RendersAreBoundedAndNeedASaveAndAListener)
{
	std::unique_ptr<GameSave> save = DiamondSave();
	RecordingListener listener;
	EXPECT_FALSE(broker.RenderThumbnail(nullptr, 10, 10, &listener));
	EXPECT_FALSE(broker.RenderThumbnail(save.get(), 10, 10, nullptr));
	EXPECT_FALSE(broker.RetrieveThumbnail(NewSaveID(), 0, 10, 10, nullptr));
	size_t accepted = 0;
	for (size_t i = 0; i < ThumbnailBroker::MAX_QUEUED_RENDERS + 40; i++)
		accepted += broker.RenderThumbnail(save.get(), 10, 10, &listener);
	// The worker takes renders out as they come, so a few more than the bound get in.
	EXPECT_GE(accepted, ThumbnailBroker::MAX_QUEUED_RENDERS);
	EXPECT_LT(accepted, ThumbnailBroker::MAX_QUEUED_RENDERS + 40);
	// Detaching drops the renders still waiting (each holding a copy of the save), and the
	// pictures finished but not handed out: the worker soon has nothing left to do.
	broker.DetachThumbnailListener(&listener);
	ASSERT_TRUE(WorkerEnded());
	EXPECT_TRUE(listener.received.empty());
}

TEST_F(ThumbnailBrokerTest, AListenerDestroyedWhileItsSaveIsDrawnGetsNothing)
{
	std::unique_ptr<GameSave> save = DiamondSave();
	std::vector<std::unique_ptr<RecordingListener>> listeners;
	for (int i = 0; i < 10; i++)
	{
		listeners.push_back(std::make_unique<RecordingListener>());
		ASSERT_TRUE(broker.RenderThumbnail(save.get(), 40, 40, listeners.back().get()));
	}
	// Gone while the worker is at work, some before their turn and some during it.
	std::this_thread::sleep_for(std::chrono::milliseconds(5));
	for (size_t i = 0; i < listeners.size(); i += 2)
		listeners[i].reset();
	ASSERT_TRUE(WorkerEnded());
	for (size_t i = 1; i < listeners.size(); i += 2)
		EXPECT_EQ(listeners[i]->received.size(), 1u);
}

TEST_F(ThumbnailBrokerTest, TheClientsTickHandsOutThumbnailsAndItsShutdownStopsTheWorker)
{
	TemporaryWorkingFolder folder; // the Client writes its preferences there at shutdown
	Client program(std::make_unique<MemoryCredentialStore>());
	const int id = NewSaveID();
	server.Route("GET", ThumbnailPath(id), Reply().Body(PlainQzi(8, 8, 0x0000FF)).Hold("late"));
	std::unique_ptr<GameSave> save = DiamondSave();
	RecordingListener rendered, downloaded;
	ASSERT_TRUE(broker.RenderThumbnail(save.get(), 40, 40, &rendered));
	ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 8, 8, &downloaded));
	auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (rendered.received.empty() && std::chrono::steady_clock::now() < end)
	{
		program.Tick();
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	EXPECT_EQ(rendered.received.size(), 1u);
	server.WaitForRequests(1);
	program.Shutdown();
	EXPECT_FALSE(broker.WorkerRunning());
	// The download was abandoned: nothing comes of it.
	server.Release("late");
	program.Tick();
	EXPECT_TRUE(downloaded.received.empty());
}
