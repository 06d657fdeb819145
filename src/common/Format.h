#pragma once
// Text formats shared by the whole program: number parsing and printing, text cleaning, dates
// and URL encoding.

#include <cstdint>
#include <string>

namespace format {

// A decimal integer read from the start of the text (leading white space skipped, anything
// after the digits ignored); 0 when no number can be read. Out-of-range numbers saturate.
int ParseNumber(const std::string& text);

// A copy of the text cut to maxLength characters (unless maxLength is -1), then to
// maxWidth / 10 characters (unless maxWidth is -1), with every byte outside 32..126 turned
// into '?'.
std::string CleanText(const std::string& text, int maxWidth, int maxLength);
std::string CleanText(const std::string& text, int maxLength);

// Text from outside (a save's name, a comment) made fit to draw: every byte below 32 goes,
// except the colour code 0x08 and the line break. Nothing else changes.
std::string WithoutControlBytes(const std::string& text);

// The local time of t formatted by strftime with the pattern, at most 127 characters; empty
// for a time the calendar cannot hold.
std::string DateText(int64_t t, const std::string& pattern);

// "%b %Y" for another year than now, "%H:%M:%S" for today, "%d %B" otherwise; empty when
// either moment cannot be held by the calendar.
std::string DateTextShort(int64_t t);
// The same, measured against the given moment instead of the clock.
std::string DateTextShort(int64_t t, int64_t now);

// The number in decimal, with a minus sign when negative.
std::string NumberToString(int number);

// Letters and digits stay; every other byte becomes "%" and two upper-case hex digits.
std::string UrlEncode(const std::string& text);

} // namespace format
