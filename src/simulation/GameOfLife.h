#pragma once
// The Game-of-Life kinds painted as LIFE particles (ctype = kind number), their rules, and the
// element numbers under which the legacy save format stored them.

#include <vector>

constexpr int GOL_KIND_COUNT = 24;

struct GolType
{
	const char* name;
	int colour; // 0xRRGGBB
	int golIndex; // the row number
	const char* description;
};

// Row k + 1 is the rule of kind k; row 0 belongs to no kind. Columns 0..8 by live-neighbour
// count: 0 nothing, 1 a live cell survives, 2 an empty cell is born, 3 both. Column 9 is the
// number of states of the kind.
constexpr int GOL_RULE_ROWS = GOL_KIND_COUNT + 1;
constexpr int GOL_RULE_COLUMNS = 10;
constexpr int GOL_STATES_COLUMN = 9;

std::vector<GolType> GetGolTypes();
std::vector<std::vector<int>> GetGolRules();
std::vector<int> GetGolLegacyIds();
