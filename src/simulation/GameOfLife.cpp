/*
 * Builds the fixed tables of the Game-of-Life kinds: names and colours, birth and survival rules,
 * and old element numbers. The three are tied together only by position, so a kind must be added
 * or moved in all of them at once, with GOL_KIND_COUNT kept in step. Each call returns a new
 * vector that the caller owns.
 */
#include "simulation/GameOfLife.h"

std::vector<GolType> GetGolTypes()
{
	// The third value repeats the row's own position. The rule in the description is only text;
	// the numbers that encode it are in GetGolRules.
	return {
		{"GOL", 0x0CAC00, 0, "Game Of Life: Begin 3/Stay 23"},
		{"HLIF", 0xFF0000, 1, "High Life: B36/S23"},
		{"ASIM", 0x0000FF, 2, "Assimilation: B345/S4567"},
		{"2x2", 0xFFFF00, 3, "2x2: B36/S125"},
		{"DANI", 0x00FFFF, 4, "Day and Night: B3678/S34678"},
		{"AMOE", 0xFF00FF, 5, "Amoeba: B357/S1358"},
		{"MOVE", 0xFFFFFF, 6, "'Move' particles. Does not move things.. it is a life type: B368/S245"},
		{"PGOL", 0xE05010, 7, "Pseudo Life: B357/S238"},
		{"DMOE", 0x500000, 8, "Diamoeba: B35678/S5678"},
		{"34", 0x500050, 9, "34: B34/S34"},
		{"LLIF", 0x505050, 10, "Long Life: B345/S5"},
		{"STAN", 0x5000FF, 11, "Stains: B3678/S235678"},
		{"SEED", 0xFBEC7D, 12, "Seeds: B2/S"},
		{"MAZE", 0xA8E4A0, 13, "Maze: B3/S12345"},
		{"COAG", 0x9ACD32, 14, "Coagulations: B378/S235678"},
		{"WALL", 0x0047AB, 15, "Walled cities: B45678/S2345"},
		{"GNAR", 0xE5B73B, 16, "Gnarl: B1/S1"},
		{"REPL", 0x259588, 17, "Replicator: B1357/S1357"},
		{"MYST", 0x0C3C00, 18, "Mystery: B3458/S05678"},
		{"LOTE", 0xFF0000, 19, "Living on the Edge: B37/S3458/4"},
		{"FRG2", 0x00FF00, 20, "Like Frogs rule: B3/S124/3"},
		{"STAR", 0x0000FF, 21, "Like Star Wars rule: B278/S3456/6"},
		{"FROG", 0x00AA00, 22, "Frogs: B34/S12/3"},
		{"BRAN", 0xCCCC00, 23, "Brian 6: B246/S6/3"},
	};
}

std::vector<std::vector<int>> GetGolRules()
{
	// In the HLIF row, column 2 holds 1 (survives), column 3 holds 3 (born and survives) and
	// column 6 holds 2 (born), which spells B36/S23. The last column is 2 for plain live-or-empty
	// kinds; LOTE has 4, matching the /4 that ends its description.
	return {
		{0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, // none
		{0, 0, 1, 3, 0, 0, 0, 0, 0, 2}, // GOL
		{0, 0, 1, 3, 0, 0, 2, 0, 0, 2}, // HLIF
		{0, 0, 0, 2, 3, 3, 1, 1, 0, 2}, // ASIM
		{0, 1, 1, 2, 0, 1, 2, 0, 0, 2}, // 2x2
		{0, 0, 0, 3, 1, 0, 3, 3, 3, 2}, // DANI
		{0, 1, 0, 3, 0, 3, 0, 2, 1, 2}, // AMOE
		{0, 0, 1, 2, 1, 1, 2, 0, 2, 2}, // MOVE
		{0, 0, 1, 3, 0, 2, 0, 2, 1, 2}, // PGOL
		{0, 0, 0, 2, 0, 3, 3, 3, 3, 2}, // DMOE
		{0, 0, 0, 3, 3, 0, 0, 0, 0, 2}, // 34
		{0, 0, 0, 2, 2, 3, 0, 0, 0, 2}, // LLIF
		{0, 0, 1, 3, 0, 1, 3, 3, 3, 2}, // STAN
		{0, 0, 2, 0, 0, 0, 0, 0, 0, 2}, // SEED
		{0, 1, 1, 3, 1, 1, 0, 0, 0, 2}, // MAZE
		{0, 0, 1, 3, 0, 1, 1, 3, 3, 2}, // COAG
		{0, 0, 1, 1, 3, 3, 2, 2, 2, 2}, // WALL
		{0, 3, 0, 0, 0, 0, 0, 0, 0, 2}, // GNAR
		{0, 3, 0, 3, 0, 3, 0, 3, 0, 2}, // REPL
		{1, 0, 0, 2, 2, 3, 1, 1, 3, 2}, // MYST
		{0, 0, 0, 3, 1, 1, 0, 2, 1, 4}, // LOTE
		{0, 1, 1, 2, 1, 0, 0, 0, 0, 3}, // FRG2
		{0, 0, 2, 1, 1, 1, 1, 2, 2, 6}, // STAR
		{0, 1, 1, 2, 2, 0, 0, 0, 0, 3}, // FROG
		{0, 0, 2, 0, 2, 0, 3, 0, 0, 3}, // BRAN
	};
}

// The index in the result is the kind number, so the ranges must be appended in this order. They
// give 12 + 7 + 5 = 24 entries; kind 12 maps to 134 and kind 19 to 142.
std::vector<int> GetGolLegacyIds()
{
	// Kinds 0..11 were 78..89, kinds 12..18 were 134..140 and kinds 19..23 were 142..146;
	// 141 was never used.
	std::vector<int> ids;
	for (int id = 78; id <= 89; ++id)
		ids.push_back(id);
	for (int id = 134; id <= 140; ++id)
		ids.push_back(id);
	for (int id = 142; id <= 146; ++id)
		ids.push_back(id);
	return ids;
}
