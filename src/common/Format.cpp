/*
 * Turns numbers, dates and raw bytes into text, and reads integers back from text. DateTextShort
 * picks a pattern and leaves the formatting to DateText; both reach the calendar through
 * LocalTime. Unusable input gives a plain result, such as 0, an empty string or '?', instead of an
 * error.
 */
#include "common/Format.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace format {

int ParseNumber(const std::string& text)
{
	errno = 0;
	char* end = nullptr;
	long long value = std::strtoll(text.c_str(), &end, 10);
	if (end == text.c_str())
		return 0;
	// strtoll itself stops at the long long limits, so these tests also catch longer numbers:
	// "99999999999999999999" still ends as INT_MAX.
	if (value > INT_MAX)
		return INT_MAX;
	if (value < INT_MIN)
		return INT_MIN;
	return static_cast<int>(value);
}

std::string CleanText(const std::string& text, int maxWidth, int maxLength)
{
	std::string result = text;
	if (maxLength != -1 && maxLength >= 0 && static_cast<size_t>(maxLength) < result.size())
		result.resize(maxLength);
	// A character counts as 10 units wide: with maxWidth 57, six characters need 60, so the text
	// is cut to 57 / 10 = 5.
	if (maxWidth != -1 && maxWidth >= 0 && static_cast<size_t>(maxWidth) < 10 * result.size())
		result.resize(maxWidth / 10);
	for (char& c : result)
	{
		// As a signed value a byte from 128 up is negative, so the test below 32 catches it as
		// well.
		signed char code = static_cast<signed char>(c);
		if (code < 32 || code > 126)
			c = '?';
	}
	return result;
}

std::string CleanText(const std::string& text, int maxLength)
{
	return CleanText(text, -1, maxLength);
}

std::string WithoutControlBytes(const std::string& text)
{
	std::string result;
	result.reserve(text.size());
	for (char c : text)
	{
		// Unsigned, so bytes from 128 up, as in UTF-8 text, stay.
		unsigned char code = static_cast<unsigned char>(c);
		if (code >= 32 || code == 0x08 || code == '\n')
			result += c;
	}
	return result;
}

namespace {

// False for a time the calendar cannot hold (a year beyond the range of an int, or a
// platform limit); the fields are then not to be used.
bool LocalTime(int64_t t, std::tm& local)
{
	std::time_t seconds = static_cast<std::time_t>(t);
	local = std::tm{};
	return localtime_r(&seconds, &local) != nullptr;
}

} // namespace

std::string DateText(int64_t t, const std::string& pattern)
{
	std::tm local;
	if (!LocalTime(t, local))
		return "";
	char buffer[128];
	// strftime returns 0 when the text and its terminator do not fit, leaving the buffer
	// unspecified; building from the length then gives an empty string.
	size_t length = std::strftime(buffer, sizeof(buffer), pattern.c_str(), &local);
	return std::string(buffer, length);
}

std::string DateTextShort(int64_t t, int64_t now)
{
	std::tm then, today;
	if (!LocalTime(t, then) || !LocalTime(now, today))
		return "";
	if (then.tm_year != today.tm_year)
		return DateText(t, "%b %Y");
	if (then.tm_mon == today.tm_mon && then.tm_mday == today.tm_mday)
		return DateText(t, "%H:%M:%S");
	return DateText(t, "%d %B");
}

std::string DateTextShort(int64_t t)
{
	return DateTextShort(t, static_cast<int64_t>(std::time(nullptr)));
}

std::string NumberToString(int number)
{
	return std::to_string(number);
}

std::string UrlEncode(const std::string& text)
{
	static const char hex[] = "0123456789ABCDEF";
	std::string result;
	result.reserve(text.size() * 3);
	for (unsigned char c : text)
	{
		bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
		if (plain)
		{
			result += static_cast<char>(c);
			continue;
		}
		result += '%';
		result += hex[c >> 4];
		result += hex[c & 15];
	}
	return result;
}

} // namespace format
