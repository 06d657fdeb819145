/*
 * Runs ParseSaveLink over a table of links and compares both the kind and the id of each result. A
 * text that lacks the exact lower-case prefix with its colon counts as another scheme, one with
 * the prefix but no usable number as invalid, and both must leave the id at 0.
 */
#include "common/SaveLink.h"

#include <gtest/gtest.h>

TEST(ParseSaveLink, TakesOnlyOneToNineDigitsThatAreNotZero)
{
	struct Case
	{
		const char* link;
		SaveLink::Kind kind;
		int id;
	};
	// The number ends at the first #, so qzsave:7#12a#b gives 7. The limit is nine digits:
	// 1000000000 would still fit an int and is refused.
	const Case cases[] = {
	    {"qzsave:1234", SaveLink::Save, 1234},
	    {"qzsave:1234#x", SaveLink::Save, 1234},
	    {"qzsave:1234#", SaveLink::Save, 1234},
	    {"qzsave:7#12a#b", SaveLink::Save, 7},
	    {"qzsave:999999999", SaveLink::Save, 999999999},
	    {"qzsave:0042", SaveLink::Save, 42},
	    {"qzsave:", SaveLink::Invalid, 0},
	    {"qzsave:#", SaveLink::Invalid, 0},
	    {"qzsave:#1234", SaveLink::Invalid, 0},
	    {"qzsave:12a", SaveLink::Invalid, 0},
	    {"qzsave:abc", SaveLink::Invalid, 0},
	    {"qzsave:0", SaveLink::Invalid, 0},
	    {"qzsave:000000000", SaveLink::Invalid, 0},
	    {"qzsave:99999999999", SaveLink::Invalid, 0},
	    {"qzsave:1000000000", SaveLink::Invalid, 0},
	    {"qzsave:-5", SaveLink::Invalid, 0},
	    {"qzsave:+5", SaveLink::Invalid, 0},
	    {"qzsave: 5", SaveLink::Invalid, 0},
	    {"qzsave:5 ", SaveLink::Invalid, 0},
	    {"qzsave://1234", SaveLink::Invalid, 0},
	    {"qzsave:12\n34", SaveLink::Invalid, 0},
	    {"http://example.com/1234", SaveLink::OtherScheme, 0},
	    {"QZSAVE:1234", SaveLink::OtherScheme, 0},
	    {"qzsave", SaveLink::OtherScheme, 0},
	    {"", SaveLink::OtherScheme, 0},
	};
	for (const Case& c : cases)
	{
		SaveLink link = ParseSaveLink(c.link);
		EXPECT_EQ(link.kind, c.kind) << c.link;
		EXPECT_EQ(link.id, c.id) << c.link;
	}
}
