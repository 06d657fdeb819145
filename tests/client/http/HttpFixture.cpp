/*
 * Wraps the request functions of the layer so that tests compare plain values and free no bodies
 * themselves. Every fetching helper ends in Take, which checks the terminator, copies the body and
 * frees it. The limits, the proxy and the certificates belong to the layer and not to a request,
 * so they are reset before each test, and the limits again after it.
 */
#include "client/http/HttpFixture.h"

#include <chrono>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace http_test
{

Fetched Take(char* body, int status, int length)
{
	Fetched reply;
	reply.status = status;
	reply.length = length;
	reply.hasBody = body != nullptr;
	if (body)
	{
		// The body is zero-terminated beyond its length.
		EXPECT_EQ(body[length], '\0');
		// Copied by length, since a binary body may hold zero bytes.
		reply.body.assign(body, static_cast<size_t>(length));
		std::free(body);
	}
	return reply;
}

int ClosedPort()
{
	// Bound and closed again: the kernel hands the port to nobody else at once.
	int fd = socket(AF_INET, SOCK_STREAM, 0);
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	socklen_t size = sizeof(address);
	// The zeroed address asks for port 0, so the kernel picks a free one, which getsockname then
	// reads back.
	bind(fd, reinterpret_cast<sockaddr*>(&address), size);
	getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
	close(fd);
	return ntohs(address.sin_port);
}

void HttpTest::SetUp()
{
	HttpSetLimits(HttpLimits{});
	HttpSetTrustedCertificates(nullptr);
	HttpInit(nullptr);
}

void HttpTest::TearDown()
{
	HttpDone();
	HttpSetLimits(HttpLimits{});
}

Fetched GetUrl(const std::string& url)
{
	int status = 0, length = -1;
	char* body = HttpGet(url.c_str(), &status, &length);
	return Take(body, status, length);
}

Fetched HttpTest::Get(const std::string& path)
{
	return GetUrl(server.Url(path));
}

Fetched HttpTest::Finish(HttpRequest* request)
{
	int status = 0, length = -1;
	char* body = HttpRequestFinish(request, &status, &length);
	return Take(body, status, length);
}

Fetched HttpTest::PollToEnd(HttpRequest* request)
{
	while (!HttpRequestPoll(request))
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	return Finish(request);
}

void HttpTest::SetIdleAndTotalLimits(int idleMilliseconds, int totalMilliseconds)
{
	HttpLimits limits;
	limits.idleMilliseconds = idleMilliseconds;
	limits.totalMilliseconds = totalMilliseconds;
	HttpSetLimits(limits);
}

} // namespace http_test
