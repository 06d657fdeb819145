/*
 * Checks RegexMatch, which returns 0 for a match and 1 for a pattern that does not compile.
 */
#include "common/RegexMatch.h"

#include <gtest/gtest.h>

namespace {
// In basic syntax braces and bars outside brackets are plain characters, while [c|t] takes one of
// c, | or t.
const char* const SignLink = "^{[c|t]:[0-9]*|.*}$";
}

TEST(RegexMatch, SignLinkPatternInBasicSyntax)
{
	struct Case
	{
		const char* text;
		bool matches;
	};
	const Case cases[] = {
		{"{c:123|Open this save}", true},
		{"{t:45|Thread}", true},
		{"{c:|empty number}", true},
		{"{|:1|bar counts as a letter inside the brackets}", true},
		{"{x:1|wrong letter}", false},
		{"{c:12a|letters in the number}", false},
		{"text ending in a brace}", false}, // extended syntax would match this
		{"{c:1|no closing brace", false},
		{"plain text", false},
	};
	for (const Case& c : cases)
		EXPECT_EQ(RegexMatch(c.text, SignLink) == 0, c.matches) << c.text;
}

TEST(RegexMatch, BadPatternIsOne)
{
	EXPECT_EQ(RegexMatch("abc", "a[bc"), 1);
	EXPECT_NE(RegexMatch("abc", "^b"), 0);
	// Without an anchor the pattern may match anywhere in the text.
	EXPECT_EQ(RegexMatch("abc", "b"), 0);
}
