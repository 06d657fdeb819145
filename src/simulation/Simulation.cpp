// Building, tearing down and clearing the world.

#include "simulation/Simulation.h"

#include "simulation/AirField.h"
#include "simulation/ElementRegistry.h"
#include "simulation/GravityField.h"
#include "simulation/LatentHeat.h"
#include "simulation/SimTools.h"

#include <algorithm>
#include <cstring>

// Builds the world, empties it and frees it again. Construction sets the plain counters and
// settings, creates the gravity and air fields and borrows pointers to their arrays, fills the
// fixed tables, and ends with Clear, which needs both fields and the edge mode in place. Clear
// also serves as the later reset: it leaves settings and tables alone and rebuilds the free list
// of particle slots. ClearArea instead works pixel by pixel and removes particles through
// KillParticle.
Simulation::Simulation() : gravity(nullptr), air(nullptr), latentHeat(nullptr)
{
	// Entries k and k + 4 point in opposite directions, for example (-1, -1) at 0 and (1, 1) at 4.
	static const int dx[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
	static const int dy[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
	std::copy(dx, dx + 8, neighbourDx);
	std::copy(dy, dy + 8, neighbourDy);

	lightningBudget = 0;
	wirelessRefresh = 0;
	forcePileUpCheck = 0;
	empFlash = 0;
	edgeMode = 0;
	gravityMode = 0;
	legacyHeat = 0;
	ambientHeat = 0;
	vineMode = 0;
	waterEqualisation = 0;
	paused = 0;
	framesToStep = 0;
	sandEffect = 0;
	sandColourPhase = 0;
	frameCount = 0;
	std::fill(std::begin(elementCount), std::end(elementCount), 0);
	recountElements = true;
	golTimer = 0;
	golCount = 0;
	golInterval = 0;
	sandColour = 0;
	// Not set by the steps of construction but read before the first frame writes them.
	particleCount = 0;
	gravityWallChanged = false;
	fighterCount = 0;
	ppipChanged = 0;
	std::memset(&player, 0, sizeof player);
	std::memset(&player2, 0, sizeof player2);
	std::memset(golGrid, 0, sizeof golGrid);
	std::memset(particleCountMap, 0, sizeof particleCountMap);

	gravity = new GravityField(wallMap);
	// These pointers alias arrays belonging to the GravityField, so they are valid only while it
	// lives and are not freed separately.
	gravityX = gravity->fieldX;
	gravityY = gravity->fieldY;
	gravityMagnitude = gravity->magnitude;
	gravityMass = gravity->mass;

	// The air field gets the addresses of the wall, electricity and fan maps now, though their
	// contents are first set by Clear below.
	air = new AirField(this, wallMap, electricityMap, fanVelocityX, fanVelocityY);
	airVelocityX = air->velocityX;
	airVelocityY = air->velocityY;
	airPressure = air->pressure;
	airHeat = air->heat;

	std::vector<MenuSection> sections = GetMenuSections();
	// Each copy stops at the shorter of list and table, so a longer list cannot write past the
	// array.
	std::copy_n(sections.begin(), std::min<size_t>(sections.size(), MENU_SECTION_COUNT), menuSections);
	std::vector<WallType> walls = GetWallTypes();
	std::copy_n(walls.begin(), std::min<size_t>(walls.size(), WALL_TYPE_COUNT), wallTypes);
	std::vector<int> heats = GetLatentHeats();
	// The parentheses zero the array, so elements beyond the end of the list have latent heat 0.
	latentHeat = new int[PT_NUM]();
	std::copy_n(heats.begin(), std::min<size_t>(heats.size(), PT_NUM), latentHeat);

	std::vector<Element> builtIn = GetElements();
	for (int i = 0; i < PT_NUM; ++i)
		elements[i] = i < int(builtIn.size()) ? builtIn[i] : Element();

	tools = GetTools();

	std::vector<std::vector<int>> rules = GetGolRules();
	// Rows may differ in length; a missing row or column reads as 0.
	for (int row = 0; row < GOL_RULE_ROWS; ++row)
		for (int column = 0; column < GOL_RULE_COLUMNS; ++column)
			golRules[row][column] = row < int(rules.size()) && column < int(rules[row].size()) ? rules[row][column] : 0;
	std::vector<int> legacyIds = GetGolLegacyIds();
	std::vector<GolType> kinds = GetGolTypes();
	for (int k = 0; k < GOL_KIND_COUNT; ++k)
	{
		golLegacyIds[k] = k < int(legacyIds.size()) ? legacyIds[k] : 0;
		golTypes[k] = k < int(kinds.size()) ? kinds[k] : GolType{"", 0, k, ""};
	}

	InitCanMove();
	Clear();
	// Runs after Clear because the gravity field was given wallMap, which has no defined contents
	// until Clear has zeroed it and applied the edge mode.
	gravity->UpdateMask();
}

Simulation::~Simulation()
{
	delete[] latentHeat;
	delete gravity; // stops its worker
	delete air;
	for (SimTool* tool : tools)
		delete tool;
}

void Simulation::Clear()
{
	empFlash = 0;
	signs.clear();

	std::memset(wallMap, 0, sizeof wallMap);
	std::memset(electricityMap, 0, sizeof electricityMap);
	std::memset(particles, 0, sizeof particles);
	// Every slot free, threaded upward so that creation hands out 0, 1, 2, ...
	for (int i = 0; i < PARTICLE_CAPACITY - 1; ++i)
		particles[i].life = i + 1;
	// A free slot's life holds the index of the next free slot: 0 leads to 1, 1 to 2, and -1 ends
	// the chain.
	particles[PARTICLE_CAPACITY - 1].life = -1;
	firstFreeParticle = 0;
	lastActiveParticle = 0;

	// Map entries refer to particle slots, so they must be emptied together with the array.
	std::memset(particleMap, 0, sizeof particleMap);
	std::memset(fanVelocityX, 0, sizeof fanVelocityX);
	std::memset(fanVelocityY, 0, sizeof fanVelocityY);
	std::memset(photonMap, 0, sizeof photonMap);
	std::memset(wireless, 0, sizeof wireless);
	std::memset(golNeighbours, 0, sizeof golNeighbours);
	std::memset(portalStore, 0, sizeof portalStore);
	std::memset(fighters, 0, sizeof fighters);

	std::fill(std::begin(elementCount), std::end(elementCount), 0);
	recountElements = true;
	fighterCount = 0;
	player.spawned = 0;
	player2.spawned = 0;

	gravity->Clear();
	air->Clear();
	air->ResetHeat();

	// Zeroing wallMap also wiped any border walls, so the current mode is applied again.
	SetEdgeMode(edgeMode);
}

void Simulation::ClearArea(int x, int y, int w, int h)
{
	int x1 = std::max(x, 0), y1 = std::max(y, 0);
	// Both bounds are included: x = 10 with w = 3 covers columns 10 to 13.
	int x2 = std::min(x + w, XRES - 1), y2 = std::min(y + h, YRES - 1);
	for (int py = y1; py <= y2; ++py)
	{
		for (int px = x1; px <= x2; ++px)
		{
			// Walls belong to cells, so touching one pixel of a cell clears the wall of the whole
			// cell.
			unsigned char& wall = wallMap[py / CELL][px / CELL];
			// Noted before the wall is overwritten, since later pixels of the same cell already
			// find 0.
			if (wall == WL_GRAV)
				gravityWallChanged = true;
			wall = 0;
			electricityMap[py / CELL][px / CELL] = 0;
			if (photonMap[py][px])
				KillParticle(MapIndex(photonMap[py][px]));
			else if (particleMap[py][px])
				KillParticle(MapIndex(particleMap[py][px]));
		}
	}
	// Signs are tested against the uncut box, so those standing outside the grid can be removed
	// too; signs with empty text stay.
	std::erase_if(signs, [&](const Sign& sign) {
		return !sign.text.empty() && sign.x >= x && sign.x <= x + w && sign.y >= y && sign.y <= y + h;
	});
}
