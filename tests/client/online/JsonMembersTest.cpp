// Reading JSON from outside: whole documents, and single members that never fail the read.

#include "client/online/JsonMembers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace
{

// The parser takes a begin and an end pointer, so the text's length sets the limit and not a
// terminating zero.
std::optional<json> Parse(const std::string& text)
{
	return ParseOutsideJson(text.data(), text.data() + text.size());
}

} // namespace

TEST(JsonMembers, NumbersBeyondADoubleReadAsZeroAndTextsStayAsTheyAre)
{
	// A double ends near 1.8e308. Member d is 1 with 400 zeros, the same overflow written without
	// an exponent. The escaped quote in b checks that the number after it is still seen as part of
	// the text.
	std::optional<json> document =
	    Parse(R"({"a": 1e400, "b": "1e400 \" -1e999", "c": [-1e999, 2, 1e-400], "d": 1)" + std::string(400, '0') + "}");
	ASSERT_TRUE(document);
	EXPECT_EQ((*document)["a"], 0);
	EXPECT_EQ((*document)["b"], "1e400 \" -1e999");
	EXPECT_EQ((*document)["c"], json::parse("[0, 2, 0.0]"));
	EXPECT_EQ((*document)["d"], 0);
}

TEST(JsonMembers, BrokenOrTooDeepDocumentsAreNone)
{
	// 1e400e5 begins with an overflowing number but is no JSON, so replacing such numbers must not
	// make it valid. Nesting of 100 levels is refused and 60 is accepted.
	for (const std::string& text : {std::string("{"), std::string("<html>"), std::string(""), std::string("1e400e5"),
	                                std::string(100, '[') + std::string(100, ']')})
		EXPECT_FALSE(Parse(text)) << text;
	EXPECT_TRUE(Parse(std::string(60, '[') + std::string(60, ']')));

	std::string message;
	// The text breaks off inside the key, where a parser message would normally quote what it read
	// last.
	std::string secret = R"({"SessionKey": "secret-key)";
	EXPECT_FALSE(ParseOutsideJson(secret.data(), secret.data() + secret.size(), &message));
	EXPECT_FALSE(message.empty());
	EXPECT_EQ(message.find("secret-key"), std::string::npos);
}

TEST(JsonMembers, MembersOfAnotherKindOrOutOfRangeReadAsTheirDefault)
{
	json object = json::parse(R"({"int": 7, "big": 2147483648, "small": -2147483649, "fraction": -3.9,
		"text": "5", "truth": true, "half": 0.5, "list": ["a", 3, "b"], "null": null})");
	// 2147483648 and -2147483649 are each one step outside a 32-bit int and read as 0, not as the
	// nearest limit. A fraction is cut towards zero: -3.9 gives -3.
	const std::pair<const char*, int> ints[] = {{"int", 7},  {"big", 0},   {"small", 0}, {"fraction", -3},
	                                            {"text", 0}, {"truth", 0}, {"null", 0},  {"missing", 0}};
	for (const auto& [name, value] : ints)
		EXPECT_EQ(ReadMemberInt(object, name), value) << name;
	EXPECT_EQ(ReadMemberInt(object, "missing", 9), 9);
	EXPECT_EQ(ReadMemberNumber(object, "half"), 0.5);
	EXPECT_EQ(ReadMemberNumber(object, "text"), 0);
	EXPECT_TRUE(ReadMemberBool(object, "truth"));
	EXPECT_FALSE(ReadMemberBool(object, "int"));
	EXPECT_EQ(ReadMemberText(object, "text"), "5");
	EXPECT_EQ(ReadMemberText(object, "int"), "");
	// An element of another kind becomes an empty text in its place, so the later ones keep their
	// positions.
	EXPECT_EQ(ReadMemberTexts(object, "list"), (std::vector<std::string>{"a", "", "b"}));
	EXPECT_TRUE(ReadMemberTexts(object, "text").empty());
	EXPECT_TRUE(ReadMemberArray(json::array(), "list").empty());
}
