// What the server receives: the exact bytes of requests, the sign-in headers, the proxy form
// and the connection of a kept-alive request.

#include "client/http/HttpFixture.h"
#include "client/http/HttpLayer.h"
#include "client/http/HttpMultipart.h"
#include "client/http/Md5.h"

#include <cstdlib>

using http_test::Fetched;
using http_test::HttpTest;
using standin::Reply;

namespace
{

std::string HostLine(const standin::Server& server)
{
	return "Host: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n";
}

std::string UserAgentLine()
{
	// Asks the layer for its text, so the expected heads follow whatever it builds.
	return "User-Agent: " + HttpBuildUserAgent() + "\r\n";
}

} // namespace

TEST_F(HttpTest, GetSendsHostExtraHeadersCloseAndUserAgentInOrder)
{
	server.Route("GET", "/Browse.json", Reply().Body("{}"));
	HttpRequest* request =
	    HttpRequestStart(nullptr, server.Url("/Browse.json?Start=0&Count=20").c_str(), nullptr, 0, false);
	// Headers are added after the start and before the request is driven on by a poll or by
	// Finish.
	EXPECT_TRUE(HttpAddHeader(request, "X-Extra", "one two"));
	Fetched reply = Finish(request);
	EXPECT_EQ(reply.status, 200);
	EXPECT_EQ(reply.body, "{}");

	std::vector<standin::Request> requests = server.Requests();
	ASSERT_EQ(requests.size(), 1u);
	// The whole head is compared, so a header too many, a changed order or another spelling fails
	// as well. The query belongs to the target, while the route matches on the path alone.
	EXPECT_EQ(requests[0].head, "GET /Browse.json?Start=0&Count=20 HTTP/1.1\r\n" + HostLine(server) +
	                                "X-Extra: one two\r\n"
	                                "Connection: close\r\n" +
	                                UserAgentLine() + "\r\n");
}

TEST_F(HttpTest, AddressWithoutSchemeIsHttpWithItsPortInTheHostLine)
{
	server.Route("GET", "/x", Reply().Body("plain"));
	server.Route("GET", "/", Reply().Body("root"));
	std::string host = "127.0.0.1:" + std::to_string(server.Port());
	EXPECT_EQ(http_test::GetUrl(host + "/x").body, "plain");
	// An address without a path asks for "/".
	EXPECT_EQ(http_test::GetUrl("http://" + host).body, "root");
	std::vector<standin::Request> requests = server.Requests();
	ASSERT_EQ(requests.size(), 2u);
	EXPECT_EQ(requests[0].target, "/x");
	EXPECT_EQ(requests[0].Header("Host"), host);
	EXPECT_EQ(requests[1].target, "/");
}

TEST_F(HttpTest, PostSendsItsBytesWithTheirLength)
{
	server.Route("POST", "/Vote.api", Reply().Body("OK"));
	// The data holds a zero byte and a byte above 127. Measured as text it would end after 4
	// bytes, so the length of 6 must be passed.
	const std::string data("ID=1\0\xff", 6);
	HttpRequest* request = HttpRequestStart(nullptr, server.Url("/Vote.api").c_str(), data.data(), 6, false);
	EXPECT_EQ(Finish(request).body, "OK");
	// A length of 0 means the text length of the data.
	request = HttpRequestStart(nullptr, server.Url("/Vote.api").c_str(), "Action=Up", 0, false);
	EXPECT_EQ(Finish(request).body, "OK");

	std::vector<standin::Request> requests = server.Requests();
	ASSERT_EQ(requests.size(), 2u);
	EXPECT_EQ(requests[0].head, "POST /Vote.api HTTP/1.1\r\n" + HostLine(server) +
	                                "Connection: close\r\n"
	                                "Content-Length: 6\r\n" +
	                                UserAgentLine() + "\r\n");
	EXPECT_EQ(requests[0].body, data);
	EXPECT_EQ(requests[1].body, "Action=Up");
}

TEST_F(HttpTest, MultipartPostWithSessionSendsItsHeadersAndBodyExactly)
{
	server.Route("POST", "/Save.api", Reply().Body("OK 12"));
	// A null ends the names. The colon splits the second one into the field name "Data" and the
	// file name "save.qzc".
	const char* names[] = {"Name", "Data:save.qzc", nullptr};
	const char* parts[] = {"hello", "world"};
	int status = 0, length = 0;
	// Without lengths the parts are measured as text. The user comes with a session key and no
	// password, which selects the headers with the id and the key.
	char* body = HttpMultipartPost(server.Url("/Save.api").c_str(), names, parts, nullptr, "42", nullptr, "abc123",
	                               &status, &length);
	EXPECT_EQ(http_test::Take(body, status, length).body, "OK 12");

	std::vector<standin::Request> requests = server.Requests();
	ASSERT_EQ(requests.size(), 1u);
	// The body is the builder's, whose bytes its own test checks.
	const std::string expectedBody = HttpMultipartBody({"Name", "Data:save.qzc"}, {"hello", "world"}, "0");
	EXPECT_EQ(requests[0].head, "POST /Save.api HTTP/1.1\r\n" + HostLine(server) +
	                                "Connection: close\r\n"
	                                "X-Auth-User-Id: 42\r\n"
	                                "X-Auth-Session-Key: abc123\r\n"
	                                "Content-type: multipart/form-data, boundary=0\r\n"
	                                "Content-Length: " +
	                                std::to_string(expectedBody.size()) + "\r\n" + UserAgentLine() + "\r\n");
	EXPECT_EQ(requests[0].body, expectedBody);
	ASSERT_EQ(requests[0].parts.size(), 2u);
	EXPECT_EQ(requests[0].parts[1].name, "Data");
	EXPECT_EQ(requests[0].parts[1].filename, "save.qzc");
	EXPECT_EQ(requests[0].parts[1].body, "world");
}

TEST_F(HttpTest, MultipartPostCarriesBinaryPartsAndSignsWithAPassword)
{
	server.Route("POST", "/Login.json", Reply().Body("{}"));
	// Nine bytes that start with a zero byte and contain "--0" on a line of its own, just what a
	// boundary line of "0" looks like. The part needs its explicit length, and the builder needs
	// another boundary.
	const std::string binary("\0\r\n--0\r\n\xff", 9);
	const char* names[] = {"Username", "Data:a.bin", nullptr};
	const char* parts[] = {"Someone", binary.data()};
	const int lengths[] = {7, 9};
	int status = 0, length = 0;
	char* body = HttpMultipartPost(server.Url("/Login.json").c_str(), names, parts, lengths, "Someone", "pw", nullptr,
	                               &status, &length);
	EXPECT_EQ(http_test::Take(body, status, length).status, 200);

	std::vector<standin::Request> requests = server.Requests();
	ASSERT_EQ(requests.size(), 1u);
	const standin::Request& received = requests[0];
	// An MD5 digest is 32 hexadecimal digits, and one more byte holds the terminator.
	char hash[33];
	// The expected hash covers the user and the password, joined by a dash. The password itself is
	// in none of the headers checked here.
	Md5HexDigest(hash, "Someone-pw", 0);
	// Lists the field names in order, without the file name after the colon.
	EXPECT_EQ(received.Header("X-Auth-Objects"), "Username Data");
	EXPECT_EQ(received.Header("X-Auth-Hash"), hash);
	EXPECT_EQ(received.Header("X-Auth-User"), "Someone");
	EXPECT_FALSE(received.HasHeader("X-Auth-User-Id"));
	// The boundary avoids "0", which the binary part holds after "--".
	std::string boundary = received.Header("Content-type").substr(std::string("multipart/form-data, boundary=").size());
	// Also fails if no boundary was sent, since an empty text is found at position 0.
	EXPECT_EQ(binary.find(boundary), std::string::npos);
	ASSERT_EQ(received.parts.size(), 2u);
	EXPECT_EQ(received.parts[0].body, "Someone");
	// The server splits the body at the boundary, so getting the same nine bytes back shows that
	// framing and lengths agree.
	EXPECT_EQ(received.parts[1].body, binary);
}

TEST_F(HttpTest, MultipartPostWithoutNamesIsAGetWithTheSignInHeaders)
{
	server.Route("GET", "/Browse/Favourite.json", Reply().Body("{}"));
	const char* names[] = {nullptr};
	int status = 0, length = 0;
	// With no names there is nothing to send, so the parts may be null and the request becomes a
	// GET, signed like a POST.
	char* body = HttpMultipartPost(server.Url("/Browse/Favourite.json").c_str(), names, nullptr, nullptr, "7", nullptr,
	                               "key", &status, &length);
	EXPECT_EQ(http_test::Take(body, status, length).status, 200);
	std::vector<standin::Request> requests = server.Requests();
	ASSERT_EQ(requests.size(), 1u);
	EXPECT_EQ(requests[0].method, "GET");
	EXPECT_FALSE(requests[0].HasHeader("Content-type"));
	EXPECT_EQ(requests[0].Header("X-Auth-User-Id"), "7");
}

TEST_F(HttpTest, AuthGetSendsTheSessionOrTheUserAlone)
{
	server.Route("GET", "/Startup.json", Reply().Body("{}"));
	int status = 0, length = 0;
	// Three sign-ins: a user with a session sends id and key, a user alone sends just the name,
	// and a password and session without a user send nothing. The calls run one after another, so
	// the requests are listed in this order.
	std::free(HttpAuthGet(server.Url("/Startup.json").c_str(), "42", nullptr, "session", &status, &length));
	std::free(HttpAuthGet(server.Url("/Startup.json").c_str(), "42", nullptr, nullptr, &status, &length));
	std::free(HttpAuthGet(server.Url("/Startup.json").c_str(), nullptr, "pw", "session", &status, &length));

	std::vector<standin::Request> requests = server.Requests();
	ASSERT_EQ(requests.size(), 3u);
	// Here the sign-in headers come before "Connection: close", whereas a multipart POST sends
	// them after it.
	EXPECT_EQ(requests[0].head, "GET /Startup.json HTTP/1.1\r\n" + HostLine(server) +
	                                "X-Auth-User-Id: 42\r\n"
	                                "X-Auth-Session-Key: session\r\n"
	                                "Connection: close\r\n" +
	                                UserAgentLine() + "\r\n");
	EXPECT_EQ(requests[1].Header("X-Auth-User"), "42");
	EXPECT_FALSE(requests[1].HasHeader("X-Auth-Session-Key"));
	// Without a user there are no sign-in headers at all.
	for (const char* name : {"X-Auth-User", "X-Auth-User-Id", "X-Auth-Session-Key", "X-Auth-Hash"})
		EXPECT_FALSE(requests[2].HasHeader(name)) << name;
}

TEST_F(HttpTest, ProxyGetsTheWholeAddressAndTheOriginHost)
{
	HttpInit(("127.0.0.1:" + std::to_string(server.Port())).c_str());
	server.Route("GET", "/Browse.json", Reply().Body("proxied"));
	// Nothing listens on the origin's port: only the proxy can answer.
	std::string origin = "127.0.0.1:" + std::to_string(http_test::ClosedPort());
	Fetched reply = http_test::GetUrl("http://" + origin + "/Browse.json?Q=a");
	EXPECT_EQ(reply.status, 200);
	EXPECT_EQ(reply.body, "proxied");

	std::vector<standin::Request> requests = server.Requests();
	ASSERT_EQ(requests.size(), 1u);
	EXPECT_EQ(requests[0].target, "http://" + origin + "/Browse.json?Q=a");
	// The request line carries the whole address so that the proxy knows where to forward it, and
	// the Host line names the origin, not the proxy.
	EXPECT_EQ(requests[0].head, "GET http://" + origin + "/Browse.json?Q=a HTTP/1.1\r\nHost: " + origin +
	                                "\r\n"
	                                "Connection: close\r\n" +
	                                UserAgentLine() + "\r\n");
}

TEST_F(HttpTest, ProxyOfTheEnvironmentIsNeverUsed)
{
	// A second server serves as bait: it answers any path, so a request sent through the
	// environment's proxy would return "environment".
	standin::Server other;
	other.RoutePrefix("*", "/", Reply().Body("environment"));
	server.Route("GET", "/x", Reply().Body("direct"));
	for (const char* variable : {"http_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
		setenv(variable, other.Url("").c_str(), 1);
	setenv("NO_PROXY", "", 1);
	// The request runs while the variables are set. They are removed right after it, since the
	// environment is shared with later tests.
	Fetched reply = Get("/x");
	for (const char* variable : {"http_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy", "NO_PROXY"})
		unsetenv(variable);
	EXPECT_EQ(reply.body, "direct");
	EXPECT_TRUE(other.Requests().empty());

	// A proxy of the layer stays in use whatever the environment exempts.
	HttpInit(("127.0.0.1:" + std::to_string(other.Port())).c_str());
	// This exempts the very host being asked for. The answer still comes from the other server, so
	// the layer's own proxy was used.
	setenv("no_proxy", "127.0.0.1,localhost", 1);
	reply = Get("/x");
	unsetenv("no_proxy");
	EXPECT_EQ(reply.body, "environment");
}

TEST_F(HttpTest, KeptAliveRequestReusesItsConnection)
{
	server.Route("GET", "/a", Reply().Body("first"));
	server.Route("GET", "/b", Reply().Body("second"));
	server.Route("GET", "/c", Reply().Header("Connection", "close").Body("third").Close());
	// The last argument keeps the connection after Finish. The request then stands at
	// HttpStateBuildRequest, past resolving and connecting, ready for the next start.
	HttpRequest* request = HttpRequestStart(nullptr, server.Url("/a").c_str(), nullptr, 0, true);
	EXPECT_EQ(Finish(request).body, "first");
	EXPECT_EQ(request->state, HttpStateBuildRequest);
	// A restart takes the old request and returns the same pointer. It has to be finished first,
	// as restarting a running one ends it with 600.
	ASSERT_EQ(HttpRequestStart(request, server.Url("/b").c_str(), nullptr, 0, true), request);
	EXPECT_EQ(Finish(request).body, "second");
	ASSERT_EQ(HttpRequestStart(request, server.Url("/c").c_str(), nullptr, 0, true), request);
	EXPECT_EQ(Finish(request).body, "third");
	// The server said it closes: the next start connects anew.
	EXPECT_EQ(request->state, HttpStateResolve);
	ASSERT_EQ(HttpRequestStart(request, server.Url("/a").c_str(), nullptr, 0, true), request);
	EXPECT_EQ(Finish(request).body, "first");
	// A kept request outlives Finish, so the caller has to close it.
	HttpRequestClose(request);

	std::vector<standin::Request> requests = server.Requests();
	ASSERT_EQ(requests.size(), 4u);
	// The first three requests share one connection, and the fourth has its own because the server
	// closed after "/c".
	EXPECT_EQ(requests[0].connection, requests[1].connection);
	EXPECT_EQ(requests[1].connection, requests[2].connection);
	EXPECT_NE(requests[2].connection, requests[3].connection);
	// HTTP/1.1 keeps connections open by default, so no header is needed to ask for it.
	EXPECT_FALSE(requests[0].HasHeader("Connection"));
}
