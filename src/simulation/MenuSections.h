#pragma once
// The fifteen menu sections; an element's MenuSection is a row number of this table.

#include <vector>

enum MenuSectionNumber : int
{
	SC_WALL = 0,
	SC_ELEC = 1,
	SC_POWERED = 2,
	SC_SENSOR = 3,
	SC_FORCE = 4,
	SC_EXPLOSIVE = 5,
	SC_GAS = 6,
	SC_LIQUID = 7,
	SC_POWDERS = 8,
	SC_SOLIDS = 9,
	SC_NUCLEAR = 10,
	SC_SPECIAL = 11,
	SC_LIFE = 12,
	SC_TOOL = 13,
	SC_DECO = 14,
};
constexpr int MENU_SECTION_COUNT = 15;

struct MenuSection
{
	const char* icon; // one glyph code of the bitmap font
	const char* name;
	int itemCount;    // 0 in every row; nothing reads it
	int visible;      // 1 in every row; nothing reads it
};

std::vector<MenuSection> GetMenuSections();
