/*
 * Compares three small text helpers of the http client with fixed expected values: the text for a
 * status code, the user agent string and the copy of a C string. The tests call them directly,
 * without starting the http layer.
 */
#include "client/http/DuplicateString.h"
#include "client/http/Http.h"
#include "client/http/HttpLayer.h"

#include <cstdlib>
#include <gtest/gtest.h>

TEST(HttpStatusText, NamesServerAndClientCodes)
{
	const std::pair<int, const char*> cases[] = {
	    {100, "Continue"},
	    {200, "OK"},
	    {204, "No Content"},
	    {418, "I'm a teapot"},
	    {450, "Blocked by Windows Parental Controls"},
	    {509, "Bandwidth Limit Exceeded"},
	    {600, "Internal Client Error"},
	    {601, "Unsupported Protocol"},
	    {602, "Server Not Found"},
	    {603, "Malformed Response"},
	    {604, "Network Not Available"},
	    {605, "Request Timed Out"},
	    // Codes without a text of their own.
	    {0, "Unknown Status Code"},
	    {-1, "Unknown Status Code"},
	    {208, "Unknown Status Code"},
	    {508, "Unknown Status Code"},
	    {606, "Unknown Status Code"},
	};
	// The code goes into the failure message, since all cases share one check.
	for (const auto& [code, text] : cases)
		EXPECT_STREQ(HttpStatusText(code), text) << code;
}

TEST(HttpUserAgent, NamesTheProgramItsVersionAndThePlatform)
{
	EXPECT_EQ(HttpBuildUserAgent(), "Quarzel/86.1 (X11; SSE2; M0) QZLPP/86.1.262R.0");
}

TEST(DuplicateString, CopiesTextAndKeepsNull)
{
	EXPECT_EQ(DuplicateString(nullptr), nullptr);
	const char* text = "session";
	char* copy = DuplicateString(text);
	ASSERT_NE(copy, nullptr);
	// A different address shows that the text was copied, not handed back.
	EXPECT_NE(copy, text);
	EXPECT_STREQ(copy, text);
	// The caller owns the copy and releases it with free, so it has to come from malloc or a
	// relative.
	std::free(copy);
}
