// Requests of several threads at once, and the layer stopping while one runs.

#include "client/http/HttpFixture.h"

#include <thread>

using http_test::Fetched;
using http_test::HttpTest;
using standin::Reply;

TEST_F(HttpTest, TwoThreadsRequestAtOnce)
{
	// Both replies are held until both requests have arrived: neither thread waits for the
	// other's request to end.
	server.Route("GET", "/first", Reply().Body("one").Hold("both"));
	server.Route("GET", "/second", Reply().Body("two").Hold("both"));
	Fetched first, second;
	std::thread a([&] { first = Get("/first"); });
	std::thread b([&] { second = Get("/second"); });
	EXPECT_EQ(server.WaitForRequests(2).size(), 2u);
	server.Release("both");
	a.join();
	b.join();
	EXPECT_EQ(first.body, "one");
	EXPECT_EQ(second.body, "two");
}

TEST_F(HttpTest, RequestsOfManyThreadsAndAPolledOneRunSideBySide)
{
	server.RoutePrefix("GET", "/n", Reply().Fill(20000));
	server.Route("GET", "/polled", Reply().Body("main"));
	HttpRequest* polled = HttpRequestStart(nullptr, server.Url("/polled").c_str(), nullptr, 0, false);
	std::vector<Fetched> replies(6);
	std::vector<std::thread> threads;
	for (size_t i = 0; i < replies.size(); i++)
		threads.emplace_back([&, i] { replies[i] = Get("/n" + std::to_string(i)); });
	Fetched main = PollToEnd(polled);
	for (std::thread& thread : threads)
		thread.join();
	EXPECT_EQ(main.body, "main");
	for (const Fetched& reply : replies)
		EXPECT_EQ(reply.body, standin::FillPattern(20000));
}

TEST_F(HttpTest, LayerStopsWhileAnotherThreadsRequestRuns)
{
	server.Route("GET", "/x", Reply().Body("finished").Hold("x"));
	Fetched running;
	std::thread worker([&] { running = Get("/x"); });
	EXPECT_EQ(server.WaitForRequests(1).size(), 1u);
	HttpDone();
	// New requests fail at once; the running one goes on to its end.
	EXPECT_EQ(Get("/x").status, 604);
	server.Release("x");
	worker.join();
	EXPECT_EQ(running.body, "finished");
	// And the layer starts again.
	HttpInit(nullptr);
	EXPECT_EQ(Get("/x").body, "finished");
}
