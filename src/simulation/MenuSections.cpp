#include "simulation/MenuSections.h"

std::vector<MenuSection> GetMenuSections()
{
	return {
		{"\xC1", "Walls", 0, 1}, // SC_WALL
		{"\xC2", "Electronics", 0, 1}, // SC_ELEC
		{"\xD6", "Powered Materials", 0, 1}, // SC_POWERED
		{"\x99", "Sensors", 0, 1}, // SC_SENSOR
		{"\xE2", "Force", 0, 1}, // SC_FORCE
		{"\xC3", "Explosives", 0, 1}, // SC_EXPLOSIVE
		{"\xC5", "Gasses", 0, 1}, // SC_GAS
		{"\xC4", "Liquids", 0, 1}, // SC_LIQUID
		{"\xD0", "Powders", 0, 1}, // SC_POWDERS
		{"\xD1", "Solids", 0, 1}, // SC_SOLIDS
		{"\xC6", "Radioactive", 0, 1}, // SC_NUCLEAR
		{"\xCC", "Special", 0, 1}, // SC_SPECIAL
		{"\xD2", "Game Of Life", 0, 1}, // SC_LIFE
		{"\xD7", "Tools", 0, 1}, // SC_TOOL
		{"\xE4", "Decoration tools", 0, 1}, // SC_DECO
	};
}
