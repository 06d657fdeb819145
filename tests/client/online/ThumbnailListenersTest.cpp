// Who gets a picture from the thumbnail broker: attached listeners only, never one that has
// gone, even when a new object takes its address; detaching drops what is still waiting, and
// past the bound a request is refused.

#include "client/online/ThumbnailFixture.h"

#include <set>

using standin::Reply;
using thumbnail_test::PlainQzi;
using thumbnail_test::RecordingListener;
using thumbnail_test::ThumbnailBrokerTest;
using thumbnail_test::ThumbnailPath;

namespace
{

// Holds the five downloads the broker runs at most, so that later downloads wait in its queue.
class ThumbnailBrokerBusyTest : public ThumbnailBrokerTest
{
protected:
	void SetUp() override
	{
		ThumbnailBrokerTest::SetUp();
		server.RoutePrefix("GET", "/", Reply().Body(PlainQzi(4, 4, 0x445566)).Hold("busy"));
		for (size_t i = 0; i < ThumbnailBroker::MAX_ACTIVE_DOWNLOADS; i++)
			ASSERT_TRUE(broker.RetrieveThumbnail(NewSaveID(), 0, 4, 4, &occupier));
		ASSERT_EQ(server.WaitForRequests(ThumbnailBroker::MAX_ACTIVE_DOWNLOADS).size(),
		          ThumbnailBroker::MAX_ACTIVE_DOWNLOADS);
	}
	void TearDown() override
	{
		server.Release("busy");
		ThumbnailBrokerTest::TearDown();
	}

	RecordingListener occupier;
};

} // namespace

TEST(ThumbnailListenerIds, EveryListenerHasAnIdOfItsOwn)
{
	std::set<int> ids;
	for (int i = 0; i < 100; i++)
	{
		// Made and destroyed one after the other: the same address, often, but never the same id.
		RecordingListener listener;
		EXPECT_TRUE(ids.insert(listener.ListenerID).second);
	}
}

TEST_F(ThumbnailBrokerTest, AListenerDestroyedBeforeItsPictureArrivesGetsNothing)
{
	const int id = NewSaveID();
	server.Route("GET", ThumbnailPath(id), Reply().Body(PlainQzi(16, 16, 0xFF0000)).Hold("late"));
	auto gone = std::make_unique<RecordingListener>();
	ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 16, 16, gone.get()));
	server.WaitForRequests(1);
	gone.reset();
	// Quite possibly at the address of the one destroyed, but with an id of its own.
	auto successor = std::make_unique<RecordingListener>();
	server.Release("late");
	ASSERT_TRUE(WorkerEnded());
	EXPECT_TRUE(successor->received.empty());
	// The picture was still cached for whoever asks next.
	ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 16, 16, successor.get()));
	ASSERT_TRUE(Received(*successor));
	EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(ThumbnailBrokerTest, APictureFinishedForADetachedListenerIsDroppedAtTheFlush)
{
	const int id = NewSaveID();
	server.Route("GET", ThumbnailPath(id), Reply().Body(PlainQzi(16, 16, 0xFF0000)));
	RecordingListener listener;
	ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 16, 16, &listener));
	// No flush while the worker works: the picture waits in the finished queue.
	auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (broker.WorkerRunning() && std::chrono::steady_clock::now() < end)
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	broker.DetachThumbnailListener(&listener);
	broker.FlushThumbQueue();
	EXPECT_TRUE(listener.received.empty());
	// A listener that attaches again gets what it asks for from then on.
	ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 16, 16, &listener));
	ASSERT_TRUE(Received(listener));
}

TEST_F(ThumbnailBrokerTest, AListenerMayAskAgainFromItsCallback)
{
	const int id = NewSaveID();
	server.Route("GET", ThumbnailPath(id), Reply().Body(PlainQzi(16, 16, 0x00FF00)));
	RecordingListener listener;
	listener.then = [&](RecordingListener& self)
	{
		if (self.received.size() < 3)
		{
			EXPECT_TRUE(broker.RetrieveThumbnail(id, 0, 8, 8, &self));
		}
	};
	ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 16, 16, &listener));
	ASSERT_TRUE(Received(listener, 3));
	EXPECT_EQ(listener.received[2]->width, 8);
}

TEST_F(ThumbnailBrokerTest, ACallbackThatDestroysAnotherListenerKeepsItFromBeingTold)
{
	const int id = NewSaveID();
	server.Route("GET", ThumbnailPath(id), Reply().Body(PlainQzi(16, 16, 0x00FF00)).Hold("both"));
	RecordingListener first;
	auto second = std::make_unique<RecordingListener>();
	first.then = [&](RecordingListener&) { second.reset(); };
	ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 16, 16, &first));
	ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 16, 16, second.get()));
	server.WaitForRequests(1);
	std::this_thread::sleep_for(std::chrono::milliseconds(50));
	server.Release("both");
	ASSERT_TRUE(WorkerEnded());
	EXPECT_EQ(first.received.size(), 1u);
	EXPECT_EQ(second, nullptr);
}

TEST_F(ThumbnailBrokerBusyTest, DetachingDropsTheListenersWaitingRequests)
{
	const int dropped = NewSaveID(), kept = NewSaveID();
	RecordingListener leaving, staying;
	ASSERT_TRUE(broker.RetrieveThumbnail(dropped, 0, 4, 4, &leaving));
	ASSERT_TRUE(broker.RetrieveThumbnail(kept, 0, 4, 4, &staying));
	broker.DetachThumbnailListener(&leaving);
	server.Release("busy");
	ASSERT_TRUE(Received(staying));
	ASSERT_TRUE(WorkerEnded());
	EXPECT_EQ(RequestsFor(ThumbnailPath(dropped)), 0u);
	EXPECT_TRUE(leaving.received.empty());
}

TEST_F(ThumbnailBrokerBusyTest, PastTheBoundARequestIsRefusedUntilTheQueueEmpties)
{
	RecordingListener listener;
	std::vector<int> ids;
	for (size_t i = 0; i < ThumbnailBroker::MAX_QUEUED; i++)
	{
		ids.push_back(NewSaveID());
		ASSERT_TRUE(broker.RetrieveThumbnail(ids.back(), 0, 4, 4, &listener));
	}
	RecordingListener late;
	const int lateID = NewSaveID();
	EXPECT_FALSE(broker.RetrieveThumbnail(lateID, 0, 4, 4, &late));
	// A refused request leaves no attachment behind: a picture for that listener, should
	// one come, is not handed out.
	server.Release("busy");
	ASSERT_TRUE(Received(listener, ids.size()));
	ASSERT_TRUE(WorkerEnded());
	EXPECT_EQ(RequestsFor(ThumbnailPath(lateID)), 0u);
	EXPECT_TRUE(late.received.empty());
	// Asked again later, it is served.
	EXPECT_TRUE(broker.RetrieveThumbnail(lateID, 0, 4, 4, &late));
	ASSERT_TRUE(Received(late));
}

TEST_F(ThumbnailBrokerBusyTest, ShutdownAbandonsTheDownloadsAndTheNextRequestServesTheQueue)
{
	const int waiting = NewSaveID();
	RecordingListener listener;
	ASSERT_TRUE(broker.RetrieveThumbnail(waiting, 0, 4, 4, &listener));
	auto start = std::chrono::steady_clock::now();
	broker.Shutdown();
	EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
	EXPECT_FALSE(broker.WorkerRunning());
	broker.FlushThumbQueue();
	EXPECT_TRUE(listener.received.empty());
	server.Release("busy");
	const int next = NewSaveID();
	ASSERT_TRUE(broker.RetrieveThumbnail(next, 0, 4, 4, &listener));
	ASSERT_TRUE(Received(listener, 2));
	EXPECT_EQ(RequestsFor(ThumbnailPath(waiting)), 1u);
	// Only the waiting and the new request; the five abandoned ones were not made again.
	EXPECT_EQ(server.Requests().size(), ThumbnailBroker::MAX_ACTIVE_DOWNLOADS + 2);
}
