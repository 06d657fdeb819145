#pragma once
// The fixture of the request tests: a started layer with the default limits, a stand-in of
// the service on 127.0.0.1, and the reply of a request as plain values.

#include "client/http/Http.h"
#include "support/StandinServer.h"

#include <gtest/gtest.h>
#include <string>

namespace http_test
{

struct Fetched
{
	int status = 0;
	bool hasBody = false; // the request function handed out a body at all
	int length = 0;
	std::string body;
};

// Takes over (and frees) a body that a request function handed out.
Fetched Take(char* body, int status, int length);

// HttpGet of the address.
Fetched GetUrl(const std::string& url);

// A port on 127.0.0.1 on which nothing listens.
int ClosedPort();

class HttpTest : public ::testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	// HttpGet of the path on the stand-in.
	Fetched Get(const std::string& path);
	Fetched Finish(HttpRequest* request);
	// Polls without blocking until the request has finished.
	Fetched PollToEnd(HttpRequest* request);
	// The limits for requests started from now on: the defaults with these changes.
	void SetIdleAndTotalLimits(int idleMilliseconds, int totalMilliseconds);

	standin::Server server;
};

} // namespace http_test
