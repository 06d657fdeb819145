#include "client/http/HttpMultipart.h"

#include <gtest/gtest.h>

namespace
{

const std::string ALPHANUMERIC = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

bool OccursIn(const std::string& boundary, const std::vector<std::string_view>& parts)
{
	for (std::string_view part : parts)
	{
		if (part.find(boundary) != std::string_view::npos)
			return true;
	}
	return false;
}

} // namespace

TEST(HttpMultipartBoundary, PicksTheLeastCountedCharacterFirstInOrder)
{
	struct Case
	{
		std::vector<std::string_view> parts;
		const char* boundary;
	};
	const Case cases[] = {
	    // No part holds a digit: "0" is counted 0 times.
	    {{"hello", "world"}, "0"},
	    {{}, "0"},
	    {{"", ""}, "0"},
	    // Bytes that are no letters or digits are never counted.
	    {{"\xff\r\n--"}, "0"},
	    // "0" is taken: "1" is the first with no count.
	    {{"0"}, "1"},
	    {{"0123456789"}, "A"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(HttpMultipartBoundary(c.parts), c.boundary);
}

TEST(HttpMultipartBoundary, GrowsPastAPartHoldingEveryLetterAndDigit)
{
	// Every character occurs once; the first, "0", is followed by "1" only, so "00" is free.
	std::vector<std::string_view> parts = {ALPHANUMERIC};
	std::optional<std::string> boundary = HttpMultipartBoundary(parts);
	ASSERT_TRUE(boundary);
	EXPECT_EQ(*boundary, "00");
	EXPECT_FALSE(OccursIn(*boundary, parts));

	// Every pair of characters, each pair on its own: every character is counted alike and
	// "0" is followed by each of them once, so the boundary needs a third character.
	std::string pairs;
	for (char first : ALPHANUMERIC)
	{
		for (char second : ALPHANUMERIC)
			pairs += std::string{first, second, '!'};
	}
	parts = {"!", pairs};
	boundary = HttpMultipartBoundary(parts);
	ASSERT_TRUE(boundary);
	EXPECT_EQ(*boundary, "000");
	EXPECT_FALSE(OccursIn(*boundary, parts));
}

TEST(HttpMultipartBoundary, GivesUpBeyondTheLongestBoundary)
{
	std::vector<std::string_view> parts = {ALPHANUMERIC};
	EXPECT_FALSE(HttpMultipartBoundary(parts, 1));
	EXPECT_EQ(HttpMultipartBoundary(parts, 2), "00");
}

TEST(HttpMultipartBody, FramesEachPartWithTheBoundary)
{
	std::string binary("a\0\r\nb", 5);
	std::string body = HttpMultipartBody({"Name", "Data:save.qzc"}, {"hello", binary}, "0");
	EXPECT_EQ(body, "--0\r\n"
	                "Content-transfer-encoding: binary\r\n"
	                "content-disposition: form-data; name=\"Name\"\r\n"
	                "\r\n"
	                "hello\r\n"
	                "--0\r\n"
	                "Content-transfer-encoding: binary\r\n"
	                "content-disposition: form-data; name=\"Data\"; filename=\"save.qzc\"\r\n"
	                "\r\n" +
	                    binary +
	                    "\r\n"
	                    "--0--\r\n");
}
