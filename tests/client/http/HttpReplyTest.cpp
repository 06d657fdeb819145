// How replies are read: chunked and close-delimited bodies, replies without a body, interim
// replies, header names in any case, redirects, progress and the request's states.

#include "client/http/HttpFixture.h"

#include <chrono>
#include <thread>

using http_test::Fetched;
using http_test::HttpTest;
using standin::Reply;

namespace
{

// Chunk sizes are hexadecimal, and what follows the semicolon is an extension to be skipped. The
// chunks of 4 and 5 bytes join to "Wikipedia", 9 bytes, and the chunk of size 0 ends the body.
const std::string WIKIPEDIA_CHUNKS = "HTTP/1.1 200 OK\r\n"
                                     "Transfer-Encoding: chunked\r\n"
                                     "\r\n"
                                     "4;ext=1\r\nWiki\r\n"
                                     "5\r\npedia\r\n"
                                     "0\r\n"
                                     "\r\n";

} // namespace

TEST_F(HttpTest, ChunkedBodyIsJoinedWholeOrSplitAtEveryByte)
{
	server.Route("GET", "/whole", Reply().Raw(WIKIPEDIA_CHUNKS));
	// Sent a byte at a time, the reply can break off inside a size line, a line end or the data,
	// so the reader has to keep its place between reads.
	server.Route("GET", "/split", Reply().Raw(WIKIPEDIA_CHUNKS).ByteDelay(0.001));
	server.Route("GET", "/built", Reply().Body("Wikipedia").Chunked(2).ByteDelay(0.001));
	for (const char* path : {"/whole", "/split", "/built"})
	{
		Fetched reply = Get(path);
		EXPECT_EQ(reply.status, 200) << path;
		EXPECT_EQ(reply.length, 9) << path;
		EXPECT_EQ(reply.body, "Wikipedia") << path;
	}
}

TEST_F(HttpTest, NoContentFinishesWithoutBody)
{
	// A 204 has no body by definition, so the request finishes without a Content-Length.
	server.Route("GET", "/none", Reply().Raw("HTTP/1.1 204 No Content\r\n\r\n"));
	Fetched reply = Get("/none");
	EXPECT_EQ(reply.status, 204);
	EXPECT_FALSE(reply.hasBody);
	EXPECT_EQ(reply.length, 0);
}

TEST_F(HttpTest, InterimContinueIsFollowedByTheRealReply)
{
	// Both replies come in one piece: after skipping the 100, the reader must go on with the bytes
	// it already holds.
	server.Route("GET", "/x",
	             Reply().Raw("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 4\r\n\r\nmade"));
	Fetched reply = Get("/x");
	EXPECT_EQ(reply.status, 201);
	EXPECT_EQ(reply.body, "made");
}

TEST_F(HttpTest, HeaderNamesMatchWithoutRegardToCase)
{
	server.Route("GET", "/length", Reply().Raw("HTTP/1.1 200 OK\r\ncontent-length: 5\r\n\r\nhello"));
	server.Route("GET", "/chunked",
	             Reply().Raw("HTTP/1.1 200 OK\r\nTRANSFER-ENCODING: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n"));
	EXPECT_EQ(Get("/length").body, "hello");
	EXPECT_EQ(Get("/chunked").body, "abc");

	server.Route("GET", "/close", Reply().Raw("HTTP/1.1 200 OK\r\nconnection: CLOSE\r\ncontent-length: 2\r\n\r\nok"));
	// The request asks to keep its connection, but the server's "CLOSE" must win, in whatever case
	// it is written. The state after Finish shows it: HttpStateResolve means that the next start
	// connects anew.
	HttpRequest* request = HttpRequestStart(nullptr, server.Url("/close").c_str(), nullptr, 0, true);
	EXPECT_EQ(Finish(request).body, "ok");
	EXPECT_EQ(request->state, HttpStateResolve);
	HttpRequestClose(request);
}

TEST_F(HttpTest, BodyEndedByTheServerClosingIsKept)
{
	// With neither a length nor chunks, the close is the only mark of the end, so here it means
	// success. After an announced length it would mean a body cut short.
	server.Route("GET", "/x", Reply().Body("until the end").NoLength());
	Fetched reply = Get("/x");
	EXPECT_EQ(reply.status, 200);
	EXPECT_EQ(reply.body, "until the end");
}

TEST_F(HttpTest, ErrorStatusKeepsItsBody)
{
	server.Route("GET", "/x", Reply().Status(404).Body("missing"));
	Fetched reply = Get("/x");
	EXPECT_EQ(reply.status, 404);
	EXPECT_EQ(reply.body, "missing");
}

TEST_F(HttpTest, BinaryBodyArrivesWholeAndZeroTerminated)
{
	server.Route("GET", "/x", Reply().Fill(70000));
	Fetched reply = Get("/x");
	EXPECT_EQ(reply.status, 200);
	// Comparing the whole pattern shows a piece lost, doubled or out of order, which the length
	// alone might not.
	EXPECT_EQ(reply.body, standin::FillPattern(70000));
}

TEST_F(HttpTest, RedirectIsNeverFollowed)
{
	// Following the first redirect would read a local file. The second leads to a route that
	// exists, so following it would show up as a third request.
	server.Route("GET", "/file", Reply().Status(302).Header("Location", "file:///etc/passwd").Body("moved"));
	server.Route("GET", "/web", Reply().Status(301).Header("Location", server.Url("/elsewhere")));
	server.Route("GET", "/elsewhere", Reply().Body("followed"));
	Fetched file = Get("/file");
	EXPECT_EQ(file.status, 302);
	EXPECT_EQ(file.body, "moved");
	EXPECT_EQ(Get("/web").status, 301);
	EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(HttpTest, SlowHeadersAndBodyArriveWithinTheIdleLimit)
{
	SetIdleAndTotalLimits(1000, 10000);
	// The gaps of 10 ms between bytes stay far below the idle limit of 1 s, in the headers as well
	// as in the body.
	server.Route("GET", "/x", Reply().Header("X-Padding", "slow").Body("drip").ByteDelay(0.01));
	Fetched reply = Get("/x");
	EXPECT_EQ(reply.status, 200);
	EXPECT_EQ(reply.body, "drip");
}

TEST_F(HttpTest, ProgressCountsAMegabyteAsItArrives)
{
	const int size = 1000000;
	// The pause after 400000 bytes gives the polling loop time to see a partial count.
	server.Route("GET", "/update", Reply().Fill(size).PauseAfter(400000, 0.3));
	HttpRequest* request = HttpRequestStart(nullptr, server.Url("/update").c_str(), nullptr, 0, false);
	int total = -1, done = -1;
	HttpRequestProgress(request, &total, &done);
	EXPECT_EQ(total, 0);
	EXPECT_EQ(done, 0);
	bool sawPart = false;
	int lastDone = 0;
	while (!HttpRequestPoll(request))
	{
		HttpRequestProgress(request, &total, &done);
		EXPECT_GE(done, lastDone);
		// The total is 0 until the Content-Length has been read, so 0 stands for unknown.
		EXPECT_TRUE(total == 0 || total == size) << total;
		sawPart = sawPart || (total == size && done > 0 && done < size);
		lastDone = done;
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	// Progress can still be read once the request has finished, but it has to be read before
	// Finish below.
	HttpRequestProgress(request, &total, &done);
	EXPECT_EQ(total, size);
	EXPECT_EQ(done, size);
	EXPECT_TRUE(sawPart);
	EXPECT_EQ(Finish(request).length, size);
}

TEST_F(HttpTest, ProgressOfAChunkedDownloadHasNoTotal)
{
	server.Route("GET", "/x", Reply().Fill(5000).Chunked(1000));
	HttpRequest* request = HttpRequestStart(nullptr, server.Url("/x").c_str(), nullptr, 0, false);
	while (!HttpRequestPoll(request))
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	int total = -1, done = -1;
	HttpRequestProgress(request, &total, &done);
	EXPECT_EQ(total, 0);
	// Only body bytes count, not the size lines and line ends of the chunks.
	EXPECT_EQ(done, 5000);
	// A finished request may be closed without Finish when its body is not wanted.
	HttpRequestClose(request);
}

TEST_F(HttpTest, StatesAdvanceInOrderUntilFinished)
{
	server.Route("GET", "/x", Reply().Body("late").Hold("reply"));
	HttpRequest* request = HttpRequestStart(nullptr, server.Url("/x").c_str(), nullptr, 0, false);
	EXPECT_EQ(request->state, HttpStateResolve);
	std::vector<int> states = {request->state};
	// Polls until the condition holds or the time is up, and notes each change of state. A state
	// entered and left within one poll is not seen, so the test checks the order of the states and
	// not a full list.
	auto pollFor = [&](double seconds, auto done)
	{
		auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
		while (!done() && std::chrono::steady_clock::now() < deadline)
		{
			HttpRequestPoll(request);
			if (states.back() != request->state)
				states.push_back(request->state);
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
	};
	// The request is out and waits for the held reply.
	pollFor(5, [&] { return request->state == HttpStateReceiving; });
	EXPECT_EQ(request->state, HttpStateReceiving);
	// With the reply still held, a poll returns false instead of waiting for it.
	EXPECT_FALSE(HttpRequestPoll(request));
	server.Release("reply");
	pollFor(5, [&] { return request->state == HttpStateFinished; });
	EXPECT_TRUE(std::is_sorted(states.begin(), states.end()));
	EXPECT_EQ(states.back(), HttpStateFinished);
	EXPECT_EQ(Finish(request).body, "late");
}
