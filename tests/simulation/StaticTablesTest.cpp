/*
 * Checks the fixed tables for walls, menu sections, Game of Life kinds and latent heat, none of
 * which needs a Simulation. Rows are found by number, so a shifted or missing row would give every
 * later number the wrong data; the tests therefore check the size first, with an assertion that
 * stops before any indexing, and then sample known rows. The wall icon maker is the one piece of
 * state a test here changes.
 */
#include "simulation/GameOfLife.h"
#include "simulation/LatentHeat.h"
#include "simulation/MenuSections.h"
#include "simulation/Walls.h"

#include <gtest/gtest.h>
#include <string>

TEST(WallTable, RowsAreWallNumbers)
{
	auto walls = GetWallTypes();
	ASSERT_EQ(walls.size(), size_t(WALL_TYPE_COUNT));
	EXPECT_STREQ(walls[WL_ERASE].name, "ERASE");
	EXPECT_STREQ(walls[WL_FAN].description, "Fan. Accelerates air. Use line tool to set direction and strength.");
	EXPECT_STREQ(walls[WL_WALL].name, "WALL");
	EXPECT_EQ(walls[WL_WALL].drawStyle, 3);
	EXPECT_EQ(walls[WL_GRAV].colour, 0xFFEE00);
	EXPECT_EQ(walls[WL_GRAV].glowColour, 0xAA9900);
	EXPECT_EQ(walls[WL_ALLOWENERGY].drawStyle, 4);
	EXPECT_STREQ(walls[WL_ALLOWAIR].description, "Wall. Indestructible. Blocks particles, allows air");
	for (const WallType& wall : walls)
		EXPECT_TRUE(wall.iconGenerator == &WallIconGenerator);
}

TEST(WallTable, ProcessCopyHoldsTheSameRows)
{
	const std::vector<WallType>& shared = ProcessWallTypes();
	auto walls = GetWallTypes();
	ASSERT_EQ(shared.size(), walls.size());
	for (size_t i = 0; i < walls.size(); ++i)
	{
		EXPECT_STREQ(shared[i].name, walls[i].name);
		EXPECT_EQ(shared[i].colour, walls[i].colour);
		EXPECT_EQ(shared[i].drawStyle, walls[i].drawStyle);
	}
	// The same object comes back on each call, so a reference to it can be kept.
	EXPECT_EQ(&ProcessWallTypes(), &shared); // one copy, kept
}

TEST(WallTable, IconsComeFromTheInstalledMaker)
{
	// This holds only while no maker is installed.
	EXPECT_EQ(WallIconGenerator(3, 26, 14), nullptr);
	// Being static, the counter can be used by the lambda without a capture. It adds up wall
	// numbers, so 5 shows both that the maker ran and that it received the number.
	static int calls = 0;
	SetWallIconMaker([](int wall, int, int) -> PixelBuffer* {
		calls += wall;
		return nullptr;
	});
	WallIconGenerator(5, 26, 14);
	EXPECT_EQ(calls, 5);
	// The maker outlives the test, so it is removed for those that follow.
	SetWallIconMaker(nullptr);
}

TEST(MenuSectionTable, FifteenSectionsWithTheirGlyphs)
{
	auto sections = GetMenuSections();
	ASSERT_EQ(sections.size(), size_t(MENU_SECTION_COUNT));
	EXPECT_STREQ(sections[SC_WALL].name, "Walls");
	// Each icon is a single byte outside ASCII; std::string makes the comparison one of content,
	// not of pointers.
	EXPECT_EQ(std::string(sections[SC_WALL].icon), "\xC1");
	EXPECT_EQ(std::string(sections[SC_SENSOR].icon), "\x99");
	EXPECT_STREQ(sections[SC_DECO].name, "Decoration tools");
	EXPECT_EQ(std::string(sections[SC_DECO].icon), "\xE4");
	for (const MenuSection& section : sections)
	{
		EXPECT_EQ(section.itemCount, 0);
		EXPECT_EQ(section.visible, 1);
	}
}

// Every rule row must agree with the B/S digits of its kind's description.
TEST(GameOfLifeTables, RulesMatchTheDescriptions)
{
	auto kinds = GetGolTypes();
	auto rules = GetGolRules();
	ASSERT_EQ(kinds.size(), size_t(GOL_KIND_COUNT));
	ASSERT_EQ(rules.size(), size_t(GOL_RULE_ROWS));
	// Row 0 belongs to no kind: nothing is born or stays. Kind k therefore uses row k + 1.
	EXPECT_EQ(rules[0], (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
	for (int k = 0; k < GOL_KIND_COUNT; ++k)
	{
		EXPECT_EQ(kinds[k].golIndex, k);
		std::string description = kinds[k].description;
		if (k == 0)
			description = "B3/S23"; // "Begin 3/Stay 23"
		// The last B is taken, so a capital B earlier in the text does no harm. For "B2/S/3" the
		// born digits are "2", the stay digits are empty and the third part gives 3 states;
		// without a third part there are 2.
		size_t born = description.rfind('B');
		size_t stay = description.find("/S", born);
		ASSERT_NE(born, std::string::npos) << description;
		ASSERT_NE(stay, std::string::npos) << description;
		size_t end = description.find('/', stay + 1);
		std::string bornDigits = description.substr(born + 1, stay - born - 1);
		std::string stayDigits = description.substr(stay + 2, end == std::string::npos ? std::string::npos : end - stay - 2);
		int states = end == std::string::npos ? 2 : std::stoi(description.substr(end + 1));
		const std::vector<int>& rule = rules[k + 1];
		ASSERT_EQ(rule.size(), size_t(GOL_RULE_COLUMNS));
		for (int n = 0; n <= 8; ++n)
		{
			// Staying counts 1 and birth counts 2, so a number of neighbours that allows both
			// gives 3. For B3/S23 the entry is 1 at two neighbours, 3 at three and 0 elsewhere.
			int expected = (stayDigits.find(char('0' + n)) != std::string::npos ? 1 : 0) +
				(bornDigits.find(char('0' + n)) != std::string::npos ? 2 : 0);
			EXPECT_EQ(rule[n], expected) << kinds[k].name << " with " << n << " neighbours";
		}
		EXPECT_EQ(rule[GOL_STATES_COLUMN], states) << kinds[k].name;
	}
	EXPECT_STREQ(kinds[23].name, "BRAN");
	EXPECT_EQ(kinds[12].colour, 0xFBEC7D);
}

TEST(GameOfLifeTables, LegacyNumbersSkip141)
{
	auto ids = GetGolLegacyIds();
	ASSERT_EQ(ids.size(), size_t(GOL_KIND_COUNT));
	// The checks sit at the ends of three runs: 78 to 89, 134 to 140 and 142 to 146.
	EXPECT_EQ(ids[0], 78);
	EXPECT_EQ(ids[11], 89);
	EXPECT_EQ(ids[12], 134);
	EXPECT_EQ(ids[18], 140);
	EXPECT_EQ(ids[19], 142);
	EXPECT_EQ(ids[23], 146);
}

TEST(LatentHeatTable, OnlyWaterIceMetalAndSnowCarryHeat)
{
	auto heats = GetLatentHeats();
	ASSERT_EQ(heats.size(), 256u);
	int sum = 0;
	for (int heat : heats)
		sum += heat;
	// The total is 33109, so one extra positive entry anywhere in the 256 would show, even though
	// only two rows are read directly.
	EXPECT_EQ(sum, 7500 * 4 + 1095 * 2 + 919);
	EXPECT_EQ(heats[14], 919);
	EXPECT_EQ(heats[82], 7500);
}
