#pragma once
// The link written on a sign under a point of the simulation: "{c:123|label}" leads to the
// save 123, "{t:45|label}" to the discussion thread 45.

#include "common/Point.h"

#include <optional>

class Simulation;

struct SignLink
{
	enum Kind
	{
		Save,
		Thread,
	};
	Kind kind;
	int number; // never 0
};

// The link of the first sign, in the Simulation's order, whose text box holds the point (both
// edges included) and whose text is a link; nothing when that sign links to number 0 or no
// sign counts.
std::optional<SignLink> SignLinkAt(const Simulation& sim, ui::Point point);
