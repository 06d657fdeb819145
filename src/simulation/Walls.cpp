/*
 * Builds the wall table and forwards each row's icon request to a maker installed at run time. The
 * rows hold the forwarding function, not the maker itself, so copies of the table taken before
 * SetWallIconMaker runs still reach the maker afterwards.
 */
#include "simulation/Walls.h"

#include <atomic>

namespace {
// Null from constant initialisation, so an icon call made during another file's static
// initialisation already reads a valid value.
std::atomic<IconFunction> installedWallIconMaker{nullptr};
}

std::vector<WallType> GetWallTypes()
{
	// Position is the wall number: the sixth row has index 5, WL_FAN. The order must match
	// WallNumber and the row count WALL_TYPE_COUNT.
	return {
		{0x808080, 0x000000, 0, &WallIconGenerator, "ERASE", "Erases walls."},
		{0xC0C0C0, 0x101010, 0, &WallIconGenerator, "CONDUCTIVE WALL", "Wall. Indestructible. Blocks everything. Conductive."},
		{0x808080, 0x808080, 0, &WallIconGenerator, "EWALL", "E-Wall. Becomes transparent when electricity is connected."},
		{0xFF8080, 0xFF2008, 1, &WallIconGenerator, "DETECTOR", "Detector. Generates electricity when a particle is inside."},
		{0x808080, 0x000000, 0, &WallIconGenerator, "STREAMLINE", "Streamline. Set start point of a streamline."},
		{0x8080FF, 0x000000, 1, &WallIconGenerator, "FAN", "Fan. Accelerates air. Use line tool to set direction and strength."},
		{0xC0C0C0, 0x101010, 2, &WallIconGenerator, "LIQUID WALL", "Wall. Blocks most particles but lets liquids through. Conductive."},
		{0x808080, 0x000000, 1, &WallIconGenerator, "ABSORB WALL", "Wall. Absorbs particles but lets air currents through."},
		{0x808080, 0x000000, 3, &WallIconGenerator, "WALL", "Wall. Indestructible. Blocks everything."},
		{0x3C3C3C, 0x000000, 1, &WallIconGenerator, "AIRONLY WALL", "Wall. Indestructible. Blocks particles, allows air"},
		{0x575757, 0x000000, 1, &WallIconGenerator, "POWDER WALL", "Wall. Indestructible. Blocks liquids and gasses, allows powders"},
		{0xFFFF22, 0x101010, 2, &WallIconGenerator, "CONDUCTOR", "Conductor, allows particles, conducts electricity"},
		{0x242424, 0x101010, 0, &WallIconGenerator, "EHOLE", "E-Hole, absorbs particles, release them when powered"},
		{0x579777, 0x000000, 1, &WallIconGenerator, "GAS WALL", "Wall. Indestructible. Blocks liquids and solids, allows gasses"},
		{0xFFEE00, 0xAA9900, 4, &WallIconGenerator, "GRAVITY WALL", "Gravity wall"},
		{0xFFAA00, 0xAA5500, 4, &WallIconGenerator, "ENERGY WALL", "Energy wall, allows only energy type particles to pass"},
	};
}

const std::vector<WallType>& ProcessWallTypes()
{
	// Only the pointer is static, so no destructor frees the table at exit; the first call builds
	// it, even when threads race.
	static const std::vector<WallType>* table = new std::vector<WallType>(GetWallTypes());
	return *table;
}

namespace {
// Forces the build at start-up; the reference itself is not read.
[[maybe_unused]] const std::vector<WallType>& processWallTypesAtStart = ProcessWallTypes();
}

PixelBuffer* WallIconGenerator(int wallType, int width, int height)
{
	// Loaded once, so the null test and the call use the same pointer even if another thread
	// stores meanwhile.
	IconFunction maker = installedWallIconMaker.load();
	return maker ? maker(wallType, width, height) : nullptr;
}

void SetWallIconMaker(IconFunction maker)
{
	// Replaces any earlier maker; storing null turns icons off again.
	installedWallIconMaker.store(maker);
}
