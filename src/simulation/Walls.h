#pragma once
// The wall table: sixteen wall types, numbered by row. A wall number is the byte the wall map
// stores per cell, so the rows are part of the save format.

#include "simulation/Element.h"

#include <vector>

enum WallNumber : int
{
	WL_ERASE = 0,
	WL_WALLELEC = 1,   // CONDUCTIVE WALL
	WL_EWALL = 2,
	WL_DETECT = 3,
	WL_STREAM = 4,
	WL_FAN = 5,
	WL_ALLOWLIQUID = 6,
	WL_DESTROYALL = 7, // ABSORB WALL
	WL_WALL = 8,
	WL_ALLOWAIR = 9,
	WL_ALLOWPOWDER = 10,
	WL_ALLOWALLELEC = 11, // CONDUCTOR
	WL_EHOLE = 12,
	WL_ALLOWGAS = 13,
	WL_GRAV = 14,
	WL_ALLOWENERGY = 15,
};
constexpr int WALL_TYPE_COUNT = 16;

struct WallType
{
	int colour;     // 0xRRGGBB
	int glowColour; // 0xRRGGBB, 0 = none
	int drawStyle;  // 0 none of its own, 1 and 2 four-pixel patterns, 3 solid, 4 diagonal stripes
	IconFunction iconGenerator;
	const char* name;
	const char* description;
};

// The rows in wall-number order. The texts are constant strings shared by every copy.
std::vector<WallType> GetWallTypes();

// One copy of the table for the whole process, built during static initialisation and never
// released, so that code drawing wall icons on any thread, even late at exit, can rely on it.
// Only the renderer's wall icon maker reads it; its size is the row count the maker checks.
const std::vector<WallType>& ProcessWallTypes();

// Every row's icon maker. The menu icons are drawn by the renderer, which sits above the
// simulation and installs its maker with SetWallIconMaker; until then no icon is made.
PixelBuffer* WallIconGenerator(int wallType, int width, int height);
void SetWallIconMaker(IconFunction maker);
