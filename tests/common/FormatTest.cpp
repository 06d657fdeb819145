#include "common/Format.h"

#include <climits>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>

using format::CleanText;
using format::NumberToString;
using format::ParseNumber;

TEST(ParseNumber, ReadsTheLeadingDecimalNumber)
{
	struct Case
	{
		const char* text;
		int value;
	};
	const Case cases[] = {
		{"12abc", 12}, {"abc", 0}, {"", 0}, {"-3", -3}, {"  42", 42}, {"7 8", 7},
		{"0x10", 0}, {"99999999999999", INT_MAX}, {"-99999999999999", INT_MIN}, {"-", 0},
	};
	for (const Case& c : cases)
		EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberToString, WritesDecimalWithItsSign)
{
	EXPECT_EQ(NumberToString(0), "0");
	EXPECT_EQ(NumberToString(1234), "1234");
	EXPECT_EQ(NumberToString(-7), "-7");
	EXPECT_EQ(NumberToString(INT_MIN), "-2147483648");
	EXPECT_EQ(NumberToString(INT_MAX), "2147483647");
}

TEST(CleanText, ReplacesControlAndHighBytes)
{
	EXPECT_EQ(CleanText("a\tb\xe9", 255), "a?b?");
	EXPECT_EQ(CleanText(std::string("x\0y", 3), -1), "x?y");
	EXPECT_EQ(CleanText("~ \x7f", -1), "~ ?");
}

TEST(CleanText, CutsToLengthThenWidth)
{
	EXPECT_EQ(CleanText("abcdef", 3), "abc");
	EXPECT_EQ(CleanText("abcdef", 6), "abcdef");
	EXPECT_EQ(CleanText("abcdef", -1), "abcdef");
	// Width counts ten pixels a character.
	EXPECT_EQ(CleanText("abcdef", 40, -1), "abcd");
	EXPECT_EQ(CleanText("abcdef", 45, 5), "abcd");
	EXPECT_EQ(CleanText("abc", 30, -1), "abc");
	// A negative limit other than "none" is no reason to fail.
	EXPECT_EQ(CleanText("abc", -7), "abc");
}

TEST(WithoutControlBytes, KeepsColourCodesAndLineBreaksOnly)
{
	// Every byte below 32 but 0x08 and the line break, NUL included, goes.
	std::string control;
	for (int code = 0; code < 32; code++)
		control += static_cast<char>(code);
	EXPECT_EQ(format::WithoutControlBytes("a" + control + "b"), "a\b\nb");
	EXPECT_EQ(format::WithoutControlBytes("\x0f" "abc\r\nd"), "abc\nd");
	EXPECT_EQ(format::WithoutControlBytes("\bgAuthor:\bw \xe9\x7f"), "\bgAuthor:\bw \xe9\x7f");
	EXPECT_EQ(format::WithoutControlBytes(""), "");
}

TEST(UrlEncode, KeepsOnlyLettersAndDigits)
{
	EXPECT_EQ(format::UrlEncode("a Z-9."), "a%20Z%2D9%2E");
	EXPECT_EQ(format::UrlEncode("\xff/"), "%FF%2F");
	EXPECT_EQ(format::UrlEncode(""), "");
}

TEST(DateText, FormatsLocalTime)
{
	std::time_t now = std::time(nullptr);
	std::tm local{};
	localtime_r(&now, &local);
	char expected[128];
	std::strftime(expected, sizeof(expected), "%Y-%m-%d", &local);
	EXPECT_EQ(format::DateText(now, "%Y-%m-%d"), expected);
	// The result never exceeds 127 characters.
	EXPECT_LE(format::DateText(now, std::string(200, 'x')).size(), 127u);
}

TEST(DateText, IsEmptyForTimesTheCalendarCannotHold)
{
	// Years past the range of an int: localtime_r refuses, and its unset fields must not be
	// formatted as if they were a date.
	const int64_t farOff[] = {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(),
		int64_t(1) << 60};
	const int64_t now = std::time(nullptr);
	for (int64_t t : farOff)
	{
		EXPECT_EQ(format::DateText(t, "%Y-%m-%d %H:%M:%S"), "") << t;
		EXPECT_EQ(format::DateTextShort(t, now), "") << t;
		EXPECT_EQ(format::DateTextShort(now, t), "") << t;
	}
}

TEST(DateTextShort, PicksTheFormByDistance)
{
	std::time_t now = std::time(nullptr);
	EXPECT_EQ(format::DateTextShort(now), format::DateText(now, "%H:%M:%S"));

	std::tm local{};
	localtime_r(&now, &local);
	std::tm lastYear = local;
	lastYear.tm_year -= 1;
	std::time_t then = std::mktime(&lastYear);
	EXPECT_EQ(format::DateTextShort(then, now), format::DateText(then, "%b %Y"));

	// Same year, another day: the middle of the year keeps both moments in it.
	std::tm midYear{};
	midYear.tm_year = local.tm_year;
	midYear.tm_mon = 5;
	midYear.tm_mday = 10;
	midYear.tm_hour = 12;
	midYear.tm_isdst = -1;
	std::tm otherDay = midYear;
	otherDay.tm_mday = 20;
	std::time_t reference = std::mktime(&midYear);
	std::time_t other = std::mktime(&otherDay);
	EXPECT_EQ(format::DateTextShort(other, reference), format::DateText(other, "%d %B"));
}
