#pragma once
// The links to online saves that the desktop hands the program ("qzsave" on the command line):
// "qzsave:" and the save's id, optionally followed by "#" and anything.

#include <string>

struct SaveLink
{
	enum Kind
	{
		OtherScheme, // not a qzsave link at all: opening it does nothing
		Invalid,     // a qzsave link without a usable save id
		Save,        // a link to the save `id`
	};
	Kind kind = OtherScheme;
	int id = 0;
};

// Strict: after "qzsave:" come 1 to 9 decimal digits, up to a "#" or the end, that are not
// all zeros. Anything else after "qzsave:" is an invalid link, so that no stray character,
// sign, blank or overflowing number ever becomes a save id.
SaveLink ParseSaveLink(const std::string& link);
