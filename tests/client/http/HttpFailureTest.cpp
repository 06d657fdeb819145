// When and how requests fail: each client code 600 to 605, the bounds on replies, refused
// headers, restarts and closes of running requests, and writes to a closed connection.

#include "client/http/HttpFixture.h"

#include <chrono>
#include <thread>

using http_test::Fetched;
using http_test::HttpTest;
using standin::Reply;

namespace
{

// Read from the steady clock, so an adjustment of the wall clock cannot spoil the time bounds of
// the tests.
double SecondsSince(std::chrono::steady_clock::time_point start)
{
	return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A host name the resolver refuses without asking any server: a label longer than DNS allows.
std::string UnresolvableHost()
{
	// A DNS label holds at most 63 bytes, so 64 is the shortest one that is too long.
	return std::string(64, 'a') + ".invalid";
}

} // namespace

TEST_F(HttpTest, AddressesThatCannotBeRequestedEndWith601)
{
	const std::string local = "http://127.0.0.1:" + std::to_string(server.Port());
	// In order: no address, no host, an empty host, an empty port, two schemes other than HTTP, a
	// line break that would start a second header, a space that would split the request line, and
	// a port above 65535.
	const std::string urls[] = {"",
	                            "http://",
	                            "http://:80/x",
	                            "http://127.0.0.1:/x",
	                            "ftp://127.0.0.1/x",
	                            "file:///etc/passwd",
	                            local + "/a\r\nX-Evil: 1",
	                            local + "/a b",
	                            "http://127.0.0.1:99999/x"};
	for (const std::string& url : urls)
	{
		// The length starts at -1, so the 0 expected below must have been written by HttpGet.
		int status = 0, length = -1;
		char* body = HttpGet(url.c_str(), &status, &length);
		EXPECT_EQ(status, 601) << url;
		EXPECT_EQ(body, nullptr) << url;
		EXPECT_EQ(length, 0) << url;
	}
	EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpTest, UnknownHostEndsWith602)
{
	int status = 0, length = 0;
	EXPECT_EQ(HttpGet(("http://" + UnresolvableHost() + "/x").c_str(), &status, &length), nullptr);
	EXPECT_EQ(status, 602);
}

TEST_F(HttpTest, RepliesThatAreNoHttpEndWith603)
{
	const char* replies[] = {
	    "\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", // a blank first line
	    "HTTP/1.1 OK\r\nContent-Length: 2\r\n\r\nok",         // a status line without a number
	    "HTTP/1.1\r\n\r\n",                                   // without a space
	    "hello, this is no reply\r\n\r\n",
	    "{\"Status\":1}",
	};
	for (const char* raw : replies)
	{
		server.Clear();
		server.Route("GET", "/x", Reply().Raw(raw));
		EXPECT_EQ(Get("/x").status, 603) << raw;
	}
}

TEST_F(HttpTest, StoppedLayerEndsEveryRequestWith604)
{
	HttpDone();
	EXPECT_EQ(Get("/x").status, 604);
	// A start on a stopped layer still hands out a request, already finished. Callers can poll and
	// finish it as usual and get their code from there.
	HttpRequest* request = HttpRequestStart(nullptr, server.Url("/x").c_str(), nullptr, 0, false);
	EXPECT_EQ(request->state, HttpStateFinished);
	EXPECT_TRUE(HttpRequestPoll(request));
	EXPECT_EQ(Finish(request).status, 604);
	EXPECT_TRUE(server.Requests().empty());
	HttpInit(nullptr);
	server.Route("GET", "/x", Reply().Body("again"));
	EXPECT_EQ(Get("/x").body, "again");
}

TEST_F(HttpTest, UnusableProxyEndsEveryRequestWith604)
{
	server.Route("GET", "/x", Reply().Body("direct"));
	// In order: no host, a port that is no number, a port above 65535, a user part, a path, and a
	// host that cannot be resolved. That last one gives 604, where an origin host that cannot be
	// resolved gives 602.
	for (std::string proxy :
	     {std::string(":3128"), std::string("proxy:port"), std::string("proxy:70000"), std::string("user@proxy:3128"),
	      std::string("proxy/x:3128"), UnresolvableHost() + ":3128"})
	{
		// A further HttpInit replaces the proxy of the one before; no HttpDone is needed between
		// them.
		HttpInit(proxy.c_str());
		EXPECT_EQ(Get("/x").status, 604) << proxy;
	}
	// An unusable proxy must not fall back to a direct connection, which would have reached the
	// route above and returned "direct".
	EXPECT_TRUE(server.Requests().empty());
	HttpInit(nullptr);
	EXPECT_EQ(Get("/x").body, "direct");
}

TEST_F(HttpTest, SilentServerEndsWith605AfterTheIdleLimit)
{
	// The total limit of 60 s is far away, so only the idle limit of 0.3 s can end the request
	// within the 5 s checked below.
	SetIdleAndTotalLimits(300, 60000);
	server.Route("GET", "/x", Reply().Hold("never"));
	auto start = std::chrono::steady_clock::now();
	EXPECT_EQ(Get("/x").status, 605);
	EXPECT_GE(SecondsSince(start), 0.3);
	EXPECT_LT(SecondsSince(start), 5);
}

TEST_F(HttpTest, ReplyThatNeverEndsEndsWith605AtTheTotalLimit)
{
	// One byte a second is progress enough for the idle limit, but not for ever.
	SetIdleAndTotalLimits(1500, 2500);
	// The gaps of 1 s stay below the idle limit of 1.5 s, while 100 bytes would need more than a
	// minute. Only the total limit of 2.5 s can end this.
	server.Route("GET", "/x", Reply().Fill(100).ByteDelay(1));
	auto start = std::chrono::steady_clock::now();
	EXPECT_EQ(Get("/x").status, 605);
	// The lower bound lies above the idle limit, so a request ended by that limit would fail here.
	EXPECT_GE(SecondsSince(start), 2.4);
	EXPECT_LT(SecondsSince(start), 6);
}

TEST_F(HttpTest, RefusedConnectionEndsWith600)
{
	int status = 0, length = 0;
	std::string url = "http://127.0.0.1:" + std::to_string(http_test::ClosedPort()) + "/x";
	EXPECT_EQ(HttpGet(url.c_str(), &status, &length), nullptr);
	EXPECT_EQ(status, 600);
}

TEST_F(HttpTest, ConnectionClosedWithoutReplyEndsWith600)
{
	// The connection closes before any reply byte, so there is no server status to report and no
	// body to hand out.
	server.Route("GET", "/x", Reply().CloseAfter(0));
	Fetched reply = Get("/x");
	EXPECT_EQ(reply.status, 600);
	EXPECT_FALSE(reply.hasBody);
}

TEST_F(HttpTest, BodyCutShortEndsWith600AndKeepsWhatArrived)
{
	// Five of the ten announced bytes arrive. They are handed out together with code 600, so a
	// caller must judge success by the status and not by the presence of a body.
	server.Route("GET", "/x", Reply().Raw("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf!"));
	auto start = std::chrono::steady_clock::now();
	Fetched reply = Get("/x");
	EXPECT_EQ(reply.status, 600);
	EXPECT_EQ(reply.body, "half!");
	// The close ends the request; nobody waits for the idle limit.
	EXPECT_LT(SecondsSince(start), 5);
}

TEST_F(HttpTest, BodyBeyondTheBoundEndsWith600)
{
	HttpLimits limits;
	// The bound is inclusive: 1000 bytes pass and 1001 fail. Only a Content-Length can be judged
	// beforehand; chunked and close-delimited bodies have to be counted as they arrive.
	limits.bodyBytes = 1000;
	HttpSetLimits(limits);
	server.Route("GET", "/announced", Reply().Fill(1001));
	server.Route("GET", "/chunked", Reply().Fill(5000).Chunked(100));
	server.Route("GET", "/unannounced", Reply().Fill(5000).NoLength());
	server.Route("GET", "/fits", Reply().Fill(1000));
	for (const char* path : {"/announced", "/chunked", "/unannounced"})
	{
		Fetched reply = Get(path);
		EXPECT_EQ(reply.status, 600) << path;
		EXPECT_LE(reply.body.size(), 1000u) << path;
	}
	EXPECT_EQ(Get("/fits").length, 1000);

	// An announced length far beyond the default bound fails at once, before any body.
	HttpSetLimits(HttpLimits{});
	// This length does not fit into 32 bits either, so it must be compared with the bound before
	// it is narrowed to an int.
	server.Route("GET", "/huge", Reply().Raw("HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\nstart"));
	auto start = std::chrono::steady_clock::now();
	Fetched huge = Get("/huge");
	EXPECT_EQ(huge.status, 600);
	EXPECT_FALSE(huge.hasBody);
	EXPECT_LT(SecondsSince(start), 5);
}

TEST_F(HttpTest, HeaderSectionBeyondTheBoundEndsWith600)
{
	HttpLimits limits;
	// The bound applies to the whole section and not to a single line: each "X-Many: 0123456789"
	// line takes 20 bytes with its line end, so 200 of them make 4000, twice the bound.
	limits.headerBytes = 2000;
	HttpSetLimits(limits);
	server.Route("GET", "/long", Reply().Header("X-Long", std::string(3000, 'h')).Body("x"));
	server.Route("GET", "/many", Reply().Headers(standin::HeaderList(200, {"X-Many", "0123456789"})).Body("x"));
	server.Route("GET", "/fits", Reply().Header("X-Some", std::string(1000, 'h')).Body("x"));
	EXPECT_EQ(Get("/long").status, 600);
	EXPECT_EQ(Get("/many").status, 600);
	EXPECT_EQ(Get("/fits").status, 200);
	// The default bound is 64 KiB.
	HttpSetLimits(HttpLimits{});
	server.Route("GET", "/huge", Reply().Header("X-Huge", std::string(70000, 'h')).Body("x"));
	EXPECT_EQ(Get("/huge").status, 600);
}

TEST_F(HttpTest, HeaderWithALineBreakIsRefusedAndNothingIsSent)
{
	// The route takes any method, so a request that slipped out would be answered and listed.
	server.Route("*", "/", Reply().Body("sent"));
	HttpRequest* request = HttpRequestStart(nullptr, server.Url("/").c_str(), nullptr, 0, false);
	// Refusing the header also fails the request, so a caller that ignores the result cannot send
	// it without the header. The request must still be finished.
	EXPECT_FALSE(HttpAddHeader(request, "X-Auth-Session-Key", "abc\r\nX-Auth-User-Id: 1"));
	EXPECT_EQ(Finish(request).status, 600);

	request = HttpRequestStart(nullptr, server.Url("/").c_str(), nullptr, 0, false);
	EXPECT_FALSE(HttpAddHeader(request, "X-Name\n", "value"));
	EXPECT_EQ(Finish(request).status, 600);

	// The functions that build the sign-in headers themselves pass on the same refusal: a line
	// break in the key or in the user fails the whole call.
	int status = 0, length = 0;
	EXPECT_EQ(HttpAuthGet(server.Url("/").c_str(), "42", nullptr, "key\nX-Injected: 1", &status, &length), nullptr);
	EXPECT_EQ(status, 600);
	const char* names[] = {"Name", nullptr};
	const char* parts[] = {"value"};
	EXPECT_EQ(HttpMultipartPost(server.Url("/").c_str(), names, parts, nullptr, "user\r\n", nullptr, nullptr, &status,
	                            &length),
	          nullptr);
	EXPECT_EQ(status, 600);

	// Gives a request sent by mistake time to reach the server before the list is checked.
	std::this_thread::sleep_for(std::chrono::milliseconds(100));
	EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpTest, RestartOfARunningRequestEndsItWith600)
{
	server.Route("GET", "/x", Reply().Body("held").Hold("x"));
	HttpRequest* request = HttpRequestStart(nullptr, server.Url("/x").c_str(), nullptr, 0, false);
	// The held reply keeps the request running, and its arrival at the server shows that it is
	// really under way before the restart.
	while (server.Requests().empty())
	{
		HttpRequestPoll(request);
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	testing::internal::CaptureStderr();
	// The restart returns the same request, now finished, and starts nothing new. The caller still
	// has to finish it.
	EXPECT_EQ(HttpRequestStart(request, server.Url("/x").c_str(), nullptr, 0, false), request);
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "HTTP: unclean request restart state.\n");
	EXPECT_EQ(request->state, HttpStateFinished);
	EXPECT_EQ(Finish(request).status, 600);
}

TEST_F(HttpTest, CloseAbandonsARunningRequestAtOnce)
{
	// The server pauses for 30 s in the middle of the body, and the loop below stops at the first
	// body bytes. The close thus meets an unfinished reply, and the bound of 1 s shows that it
	// does not wait for the rest.
	server.Route("GET", "/x", Reply().Fill(100000).PauseAfter(50000, 30));
	HttpRequest* request = HttpRequestStart(nullptr, server.Url("/x").c_str(), nullptr, 0, false);
	int done = 0;
	while (done == 0)
	{
		HttpRequestPoll(request);
		HttpRequestProgress(request, nullptr, &done);
	}
	auto start = std::chrono::steady_clock::now();
	HttpRequestClose(request);
	EXPECT_LT(SecondsSince(start), 1);
	// A request never polled is closed as well.
	HttpRequestClose(HttpRequestStart(nullptr, server.Url("/x").c_str(), nullptr, 0, false));
	HttpRequestClose(nullptr);
}

TEST_F(HttpTest, WriteToAConnectionTheServerClosedRaisesNoSignal)
{
	// The server closes before reading an 8 MB body, once with an early reply and once
	// without a word; the client's writes then hit a closed connection. A SIGPIPE would end
	// this test program.
	server.Route("POST", "/early", Reply().Status(413).Body("too big").SkipBody());
	server.Route("POST", "/silent", Reply().CloseAfter(0).SkipBody());
	// 8 MB is more than the socket buffers usually take, so the client is still writing when the
	// server closes.
	const std::string data(8 << 20, 'd');
	for (const char* path : {"/early", "/silent", "/early", "/silent"})
	{
		HttpRequest* request =
		    HttpRequestStart(nullptr, server.Url(path).c_str(), data.data(), static_cast<int>(data.size()), false);
		int status = Finish(request).status;
		// Either result is right for the early reply: the client may read the 413 first, or its
		// failed write may come first and give 600.
		EXPECT_TRUE(status == 413 || status == 600) << path << " " << status;
	}
	// A body of any size goes out at once, without waiting for a "100 Continue".
	for (const standin::Request& received : server.Requests())
		EXPECT_FALSE(received.HasHeader("Expect"));
}
