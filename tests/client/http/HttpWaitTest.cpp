// Waiting on several polled requests at once: the wait blocks on their sockets, ends when a
// reply moves or another thread signals, and never holds up a request that can go on.

#include "client/http/HttpFixture.h"

#include <chrono>
#include <thread>
#include <vector>

using http_test::HttpTest;
using standin::Reply;

namespace
{

using Clock = std::chrono::steady_clock;

// Whole milliseconds, cut off rather than rounded. The steady clock does not jump when the system
// time is set.
int64_t MillisecondsSince(Clock::time_point start)
{
	return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Keeps the requests a test starts and one wakeup for its waits. Whatever is still in the list is
// closed at the end, so a test that finishes a request itself has to take it out first.
class HttpWaitTest : public HttpTest
{
protected:
	void SetUp() override
	{
		HttpTest::SetUp();
		wakeup = HttpWakeupMake();
	}
	void TearDown() override
	{
		for (HttpRequest* request : requests)
			HttpRequestClose(request);
		HttpWakeupFree(wakeup);
		HttpTest::TearDown();
	}

	// Starts a request for the path and polls it until the stand-in has it.
	HttpRequest* Sent(const std::string& path)
	{
		HttpRequest* request = HttpRequestStart(nullptr, server.Url(path).c_str(), nullptr, 0, false);
		requests.push_back(request);
		// Counted before the first poll, since polling launches the transfer. The loop then ends
		// at the first request beyond those already recorded.
		size_t arrived = server.Requests().size();
		while (server.Requests().size() == arrived)
		{
			HttpRequestPoll(request);
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		return request;
	}

	std::vector<HttpRequest*> requests;
	HttpWakeup* wakeup = nullptr;
};

} // namespace

TEST_F(HttpWaitTest, HeldRepliesAreWaitedOnNotPolledInALoop)
{
	server.RoutePrefix("GET", "/held", Reply().Body("late").Hold("held"));
	Sent("/held/1");
	Sent("/held/2");
	// Each wait lasts until its time is up: nothing moves on either connection.
	int waits = 0;
	// At 200 ms a wait, 600 ms take about three rounds. The bound of 12 allows some early returns,
	// while waits that came back at once would run up far more.
	Clock::time_point start = Clock::now();
	while (MillisecondsSince(start) < 600)
	{
		HttpRequestsWait(requests.data(), static_cast<int>(requests.size()), 200, wakeup);
		for (HttpRequest* request : requests)
			EXPECT_FALSE(HttpRequestPoll(request));
		waits++;
	}
	EXPECT_LE(waits, 12);
}

TEST_F(HttpWaitTest, AReplyEndsTheWait)
{
	server.Route("GET", "/slow", Reply().Body("here").Delay(0.2));
	server.Route("GET", "/held", Reply().Body("never").Hold("held"));
	Sent("/held");
	HttpRequest* slow = Sent("/slow");
	Clock::time_point start = Clock::now();
	// Polling first means that a finished reply is not waited for. The reply is due after 0.2 s,
	// and a wait that missed it would last 10 s and break the 5 s bound.
	while (!HttpRequestPoll(slow))
		HttpRequestsWait(requests.data(), static_cast<int>(requests.size()), 10000, wakeup);
	EXPECT_LT(MillisecondsSince(start), 5000);
	int status = 0, length = 0;
	char* body = HttpRequestFinish(slow, &status, &length);
	// The slow request was added last, so this removes it. It is already finished, and TearDown
	// must not close it as well.
	requests.pop_back();
	EXPECT_EQ(http_test::Take(body, status, length).body, "here");
}

TEST_F(HttpWaitTest, ASignalFromAnotherThreadEndsTheWait)
{
	server.Route("GET", "/held", Reply().Body("never").Hold("held"));
	Sent("/held");
	Clock::time_point start = Clock::now();
	std::thread signaller(
	    [this]
	    {
		    std::this_thread::sleep_for(std::chrono::milliseconds(100));
		    HttpWakeupSignal(wakeup);
	    });
	// The held reply never moves, so the signal after 100 ms is what can end this wait early.
	HttpRequestsWait(requests.data(), 1, 10000, wakeup);
	signaller.join();
	EXPECT_LT(MillisecondsSince(start), 5000);
}

TEST_F(HttpWaitTest, ASignalGivenBeforeTheWaitIsNotLost)
{
	HttpWakeupSignal(wakeup);
	HttpWakeupSignal(wakeup);
	Clock::time_point start = Clock::now();
	// With no requests in the wait, the earlier signals alone can cut it short.
	HttpRequestsWait(nullptr, 0, 10000, wakeup);
	EXPECT_LT(MillisecondsSince(start), 5000);
	// Both signals were answered by that one wait.
	start = Clock::now();
	HttpRequestsWait(nullptr, 0, 150, wakeup);
	// The bound lies below the 150 ms asked for, to leave room for timer inaccuracy.
	EXPECT_GE(MillisecondsSince(start), 100);
}

TEST_F(HttpWaitTest, RequestsThatCanGoOnAreNotWaitedFor)
{
	server.Route("GET", "/held", Reply().Body("never").Hold("held"));
	server.Route("GET", "/done", Reply().Body("done"));
	Sent("/held");
	// Not polled yet: its transfer has not been launched.
	requests.push_back(HttpRequestStart(nullptr, server.Url("/done").c_str(), nullptr, 0, false));
	Clock::time_point start = Clock::now();
	// No wakeup is passed and the first reply is held, so the early return must come from the
	// second request.
	HttpRequestsWait(requests.data(), 2, 10000, nullptr);
	EXPECT_LT(MillisecondsSince(start), 5000);
	// Finished.
	while (!HttpRequestPoll(requests[1]))
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	start = Clock::now();
	HttpRequestsWait(requests.data(), 2, 10000, nullptr);
	EXPECT_LT(MillisecondsSince(start), 5000);
}

TEST_F(HttpWaitTest, TheWaitEndsWhenARequestsIdleLimitRunsOut)
{
	// The second limit, 60000, lies far beyond the 5 s bound, so the request has to end by the
	// idle limit of 300.
	SetIdleAndTotalLimits(300, 60000);
	server.Route("GET", "/held", Reply().Body("never").Hold("held"));
	HttpRequest* held = Sent("/held");
	Clock::time_point start = Clock::now();
	// The wait may last 10 s, so it has to shorten itself to what the idle limit leaves. The next
	// poll then ends the request as timed out.
	while (!HttpRequestPoll(held))
		HttpRequestsWait(&held, 1, 10000, nullptr);
	EXPECT_LT(MillisecondsSince(start), 5000);
	EXPECT_EQ(held->status, HttpRequestTimedOut);
}
