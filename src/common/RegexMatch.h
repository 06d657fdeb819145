#pragma once
// The regular-expression test of sign links and rich text.

// 0 when the text matches the pattern as a POSIX basic regular expression (no flags), 1 when
// the pattern does not compile, otherwise the non-zero result of the match.
int RegexMatch(const char* text, const char* pattern);
