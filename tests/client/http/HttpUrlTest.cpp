/*
 * Checks how a URL is taken apart: HttpSplitUrl gives scheme, host with its port, and path, or an
 * empty optional for what it refuses. HttpHostOf and HttpPortOf divide the host part further.
 */
#include "client/http/HttpUrl.h"

#include <gtest/gtest.h>

TEST(HttpSplitUrl, SplitsSchemeHostAndPath)
{
	struct Case
	{
		const char* url;
		const char* scheme;
		const char* host;
		const char* path;
	};
	// Without a scheme http is assumed, and a missing path becomes "/". The scheme is lowered but
	// the host keeps its case, and query and fragment stay in the path.
	const Case cases[] = {
	    {"localhost:8080/x", "http", "localhost:8080", "/x"},
	    {"http://localhost", "http", "localhost", "/"},
	    {"http://localhost/a/b?c=d#e", "http", "localhost", "/a/b?c=d#e"},
	    {"HTTP://LocalHost/x", "http", "LocalHost", "/x"},
	    {"https://localhost:8443/x", "https", "localhost:8443", "/x"},
	    {"http://localhost/", "http", "localhost", "/"},
	    {"127.0.0.1:1234/Browse.json", "http", "127.0.0.1:1234", "/Browse.json"},
	};
	for (const Case& c : cases)
	{
		std::optional<HttpUrlParts> parts = HttpSplitUrl(c.url);
		// Stops the test on an empty optional, which the checks below would dereference.
		ASSERT_TRUE(parts) << c.url;
		EXPECT_EQ(parts->scheme, c.scheme) << c.url;
		EXPECT_EQ(parts->host, c.host) << c.url;
		EXPECT_EQ(parts->path, c.path) << c.url;
	}
}

TEST(HttpSplitUrl, RefusesEmptyHostsHostsEndingInAColonAndOtherSchemes)
{
	for (const char* url : {"", "http://", "http://:80/x", "http://localhost:/x", "/x", "https:///x",
	                        "ftp://localhost/x", "file:///etc/passwd", "gopher://localhost/"})
		EXPECT_FALSE(HttpSplitUrl(url)) << url;
}

TEST(HttpHostOf, SplitsNameAndPortWithPort80ByDefault)
{
	EXPECT_EQ(HttpHostOf("proxy:3128"), "proxy");
	EXPECT_EQ(HttpPortOf("proxy:3128"), "3128");
	EXPECT_EQ(HttpHostOf("proxy"), "proxy");
	EXPECT_EQ(HttpPortOf("proxy"), "80");
}
