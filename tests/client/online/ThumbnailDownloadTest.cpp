// Downloads through the thumbnail broker: the address, merged requests, the cache, at most five
// at once, failed and broken replies, and the sizes each requester gets.

#include "client/online/ThumbnailDecoding.h"
#include "client/online/ThumbnailFixture.h"

using standin::Reply;
using thumbnail_test::PlainQzi;
using thumbnail_test::RecordingListener;
using thumbnail_test::ThumbnailBrokerTest;
using thumbnail_test::ThumbnailPath;

namespace
{

// Copies the pixels out so that two thumbnails can be compared by value. The rows lie one after
// another without padding, so width times height covers them; a thumbnail without pixels gives an
// empty vector.
std::vector<pixel> Pixels(const Thumbnail& thumbnail)
{
	if (!thumbnail.pixels)
		return {};
	return std::vector<pixel>(thumbnail.pixels, thumbnail.pixels + thumbnail.width * thumbnail.height);
}

} // namespace

TEST_F(ThumbnailBrokerTest, TwoTilesAskingForOneSaveShareOneDownloadAndGetTheirOwnSizes)
{
	// The reply is held until its release below, so the download is still unfinished when the
	// second tile asks. The picture is 5 to 4, like both boxes, so it fills 100 by 80 and 50 by 40
	// exactly.
	server.Route("GET", "/123_small.qzi", Reply().Body(PlainQzi(200, 160, 0x336699)).Hold("picture"));
	RecordingListener large, small;
	ASSERT_TRUE(broker.RetrieveThumbnail(123, 0, 100, 80, &large));
	ASSERT_TRUE(broker.RetrieveThumbnail(123, 0, 50, 40, &small));
	server.WaitForRequests(1);
	// The second asking has been merged into the download in progress by now, or waits
	// behind it and finds the picture in the cache: either way there is one request.
	std::this_thread::sleep_for(std::chrono::milliseconds(50));
	server.Release("picture");
	ASSERT_TRUE(Received(large));
	ASSERT_TRUE(Received(small));
	std::vector<standin::Request> requests = server.Requests();
	ASSERT_EQ(requests.size(), 1u);
	EXPECT_EQ(requests[0].method, "GET");
	EXPECT_EQ(requests[0].path, "/123_small.qzi");
	EXPECT_EQ(large.received[0]->width, 100);
	EXPECT_EQ(large.received[0]->height, 80);
	EXPECT_EQ(small.received[0]->width, 50);
	EXPECT_EQ(small.received[0]->height, 40);
	EXPECT_EQ(large.received[0]->id, 123);
	// A picture of one colour keeps that colour when shrunk, so the exact pixels can be expected
	// at the smaller size.
	EXPECT_EQ(Pixels(*small.received[0]), std::vector<pixel>(50 * 40, 0x336699));
	// Each listener takes ownership of what it is given and deletes it, so two listeners must
	// never get the same buffer.
	EXPECT_NE(large.received[0]->pixels, small.received[0]->pixels);
}

TEST_F(ThumbnailBrokerTest, TheAddressNamesTheVersionWhenThereIsADate)
{
	struct Case
	{
		int date;
		std::string path;
	};
	// Both cases use one id, so the second is downloaded only if the date counts as part of what
	// is cached.
	const int id = NewSaveID();
	// The dated path is spelled out here instead of being built by the helper, which is itself
	// checked after the loop.
	for (const Case& test : {Case{0, ThumbnailPath(id)}, Case{1234, "/" + std::to_string(id) + "_1234_small.qzi"}})
	{
		SCOPED_TRACE(test.path);
		server.Route("GET", test.path, Reply().Body(PlainQzi(4, 4, 0xFFFFFF)));
		RecordingListener listener;
		ASSERT_TRUE(broker.RetrieveThumbnail(id, test.date, 10, 10, &listener));
		ASSERT_TRUE(Received(listener));
		EXPECT_EQ(RequestsFor(test.path), 1u);
	}
	EXPECT_EQ(ThumbnailPath(123, 1234), "/123_1234_small.qzi");
}

TEST_F(ThumbnailBrokerTest, AskingAgainIsServedFromTheCache)
{
	const int id = NewSaveID();
	server.Route("GET", ThumbnailPath(id), Reply().Body(PlainQzi(60, 40, 0x102030)));
	RecordingListener first, second;
	ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 60, 40, &first));
	// The first picture has to arrive before the second asking; otherwise the two could be merged
	// into one download and the cache would not be tested.
	ASSERT_TRUE(Received(first));
	ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 30, 30, &second));
	ASSERT_TRUE(Received(second));
	EXPECT_EQ(server.Requests().size(), 1u);
	// Its own copy at its own size; the aspect ratio is kept.
	EXPECT_EQ(second.received[0]->width, 30);
	// 60 by 40 into a box of 30 by 30 is scaled by the smaller of 30/60 and 30/40, so by a half,
	// which gives 30 by 20.
	EXPECT_EQ(second.received[0]->height, 20);
	// Another version of the same save is another picture.
	server.Route("GET", ThumbnailPath(id, 7), Reply().Body(PlainQzi(6, 4, 0x102030)));
	RecordingListener other;
	ASSERT_TRUE(broker.RetrieveThumbnail(id, 7, 30, 30, &other));
	ASSERT_TRUE(Received(other));
	EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(ThumbnailBrokerTest, SixSavesStartFiveDownloadsAndTheSixthWhenOneEnds)
{
	std::vector<int> ids;
	std::vector<std::unique_ptr<RecordingListener>> listeners;
	for (int i = 0; i < 6; i++)
	{
		ids.push_back(NewSaveID());
		// Each reply is held under a name of its own, so that one download can be ended while the
		// other four stay open.
		server.Route("GET", ThumbnailPath(ids[i]),
		             Reply().Body(PlainQzi(8, 8, 0x808080)).Hold("r" + std::to_string(i)));
		listeners.push_back(std::make_unique<RecordingListener>());
		ASSERT_TRUE(broker.RetrieveThumbnail(ids[i], 0, 8, 8, listeners[i].get()));
	}
	ASSERT_EQ(server.WaitForRequests(5).size(), 5u);
	// That a sixth request does not come can only be seen by giving it time: without the limit it
	// would arrive during this pause.
	std::this_thread::sleep_for(std::chrono::milliseconds(300));
	EXPECT_EQ(server.Requests().size(), 5u);
	EXPECT_EQ(RequestsFor(ThumbnailPath(ids[5])), 0u);
	// One from the middle is ended, since the sixth must start whichever of the five finishes, not
	// just the first.
	server.Release("r2");
	ASSERT_TRUE(Received(*listeners[2]));
	ASSERT_EQ(server.WaitForRequests(6).size(), 6u);
	EXPECT_EQ(RequestsFor(ThumbnailPath(ids[5])), 1u);
	for (int i = 0; i < 6; i++)
		server.Release("r" + std::to_string(i));
	for (auto& listener : listeners)
		EXPECT_TRUE(Received(*listener));
}

TEST_F(ThumbnailBrokerTest, The257thDownloadedPictureEvictsTheOldest)
{
	server.RoutePrefix("GET", "/", Reply().Body(PlainQzi(2, 2, 0x00FF00)));
	std::vector<int> ids;
	RecordingListener listener;
	// One more picture than the cache has room for, so exactly one must go.
	for (size_t i = 0; i < ThumbnailBroker::CACHE_ENTRIES + 1; i++)
	{
		ids.push_back(NewSaveID());
		ASSERT_TRUE(broker.RetrieveThumbnail(ids.back(), 0, 2, 2, &listener));
		// Let the queue drain now and then, so that the asking never meets the bound.
		if (i % 64 == 63)
		{
			// The one listener collects every picture, so the counts add up: at i = 63 this waits
			// for 64 deliveries, at i = 127 for 128.
			ASSERT_TRUE(Received(listener, i + 1));
		}
	}
	ASSERT_TRUE(Received(listener, ids.size()));
	ASSERT_EQ(server.Requests().size(), ids.size());
	// The first is gone and comes again from the network; the second is still there.
	ASSERT_TRUE(broker.RetrieveThumbnail(ids[1], 0, 2, 2, &listener));
	ASSERT_TRUE(Received(listener, ids.size() + 1));
	// The count includes the download from the loop, so 1 means that the cache answered, and 2
	// below means a second download.
	EXPECT_EQ(RequestsFor(ThumbnailPath(ids[1])), 1u);
	// The evicted save is asked for last because its download adds an entry and pushes out another
	// old one. In the other order, ids[1] could be gone before it is checked.
	ASSERT_TRUE(broker.RetrieveThumbnail(ids[0], 0, 2, 2, &listener));
	ASSERT_TRUE(Received(listener, ids.size() + 2));
	EXPECT_EQ(RequestsFor(ThumbnailPath(ids[0])), 2u);
}

TEST_F(ThumbnailBrokerTest, BytesThatAreNoPictureGiveThePlaceholderAndAreCached)
{
	const int id = NewSaveID();
	server.Route("GET", ThumbnailPath(id), Reply().Body("<html>Not found, but said with a 200</html>"));
	RecordingListener listener, again;
	// The box is larger than the placeholder, which is expected at its own 128 by 128: it is not
	// enlarged. The asking for 64 by 64 below shows that it is shrunk like a picture.
	ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 200, 200, &listener));
	ASSERT_TRUE(Received(listener));
	const Thumbnail& placeholder = *listener.received[0];
	EXPECT_EQ(placeholder.width, 128);
	EXPECT_EQ(placeholder.height, 128);
	EXPECT_EQ(Pixels(placeholder), Pixels(*PlaceholderThumbnail(id, 0)));
	ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 64, 64, &again));
	ASSERT_TRUE(Received(again));
	EXPECT_EQ(again.received[0]->width, 64);
	EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(ThumbnailBrokerTest, AFailedDownloadDeliversNothingAndIsNotCached)
{
	struct Case
	{
		const char* name;
		Reply reply;
	};
	// The 500 carries a valid picture, so the status alone must rule it out. A 200 with no body
	// counts as a failure, unlike a 200 with bytes that are no picture, which gives the
	// placeholder.
	for (const Case& test :
	     {Case{"404", Reply().Status(404).Body("missing")},
	      Case{"500 with a picture", Reply().Status(500).Body(PlainQzi(4, 4, 0))}, Case{"200 without a body", Reply()},
	      Case{"cut short", Reply().Body(PlainQzi(40, 40, 0x123456)).CloseAfter(60)}})
	{
		SCOPED_TRACE(test.name);
		const int id = NewSaveID();
		server.Route("GET", ThumbnailPath(id), test.reply);
		RecordingListener listener;
		ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 10, 10, &listener));
		// No delivery can be waited for here, so the end of the worker is the sign that the
		// download is over.
		ASSERT_TRUE(WorkerEnded());
		EXPECT_TRUE(listener.received.empty());
		// Asking again downloads again.
		ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 10, 10, &listener));
		ASSERT_TRUE(WorkerEnded());
		EXPECT_TRUE(listener.received.empty());
		// Had the failure been cached, the second asking would have made no request and the count
		// would be 1.
		EXPECT_EQ(RequestsFor(ThumbnailPath(id)), 2u);
	}
}

TEST_F(ThumbnailBrokerTest, PicturesClaimingAHugeSizeGiveThePlaceholder)
{
	struct Case
	{
		const char* name;
		std::string body;
	};
	// Thirty bytes stand behind headers that claim far more: 65535 by 65535 is 4294836225 pixels,
	// about 16 GiB at four bytes each.
	const std::string planes(30, '\x7F');
	for (const Case& test :
	     {Case{"65535 by 65535", QziImage(65535, 65535, planes)},
	      Case{"wider than any save picture", QziImage(MAX_DOWNLOADED_THUMBNAIL_SIDE + 1, 1, planes)},
	      Case{"header only", QziHeader(100, 100)}, Case{"stream cut short", PlainQzi(50, 50, 0xABCDEF).substr(0, 30)}})
	{
		SCOPED_TRACE(test.name);
		const int id = NewSaveID();
		server.Route("GET", ThumbnailPath(id), Reply().Body(test.body));
		RecordingListener listener;
		// The box exceeds each size involved, so nothing is shrunk to 128 by chance: a decoded 100
		// by 100 or 50 by 50 picture would show its own size.
		ASSERT_TRUE(broker.RetrieveThumbnail(id, 0, 300, 300, &listener));
		ASSERT_TRUE(Received(listener));
		EXPECT_EQ(listener.received[0]->width, PLACEHOLDER_THUMBNAIL_SIZE);
		EXPECT_EQ(listener.received[0]->height, PLACEHOLDER_THUMBNAIL_SIZE);
	}
}
