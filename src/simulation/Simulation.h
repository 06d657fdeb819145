#pragma once
// The world of the sandbox: the element table, the particle array and its maps, the per-cell
// walls, electricity and fans, the stick figures, the portal store, the WIFI channels, the
// movement table, the frame counters and the settings. Every array is held inline, so the
// object is large (tens of megabytes) and always lives on the heap.
//
// The operations are spread over files by topic: construction and clearing, particle
// lifecycle, moves, the frame, painting, floods, tools and save exchange.

#include "common/Random.h"
#include "simulation/Element.h"
#include "simulation/GameOfLife.h"
#include "simulation/MenuSections.h"
#include "simulation/Particle.h"
#include "simulation/Sign.h"
#include "simulation/SimulationConstants.h"
#include "simulation/Stickman.h"
#include "simulation/Walls.h"

#include <vector>

class AirField;
class GravityField;
class SimTool;

constexpr int WIFI_CHANNELS = 101;
constexpr int PORTAL_CHANNELS = 101;
constexpr int PORTAL_DIRECTIONS = 8;
constexpr int PORTAL_SLOTS = 80;
constexpr int FIGHTER_SLOTS = 256;
constexpr int MAX_FIGHTERS = 100;

class Simulation
{
public:
	GravityField* gravity; // owned
	AirField* air;         // owned
	std::vector<Sign> signs;
	Element elements[PT_NUM];
	std::vector<SimTool*> tools; // owned; tool number = index
	int* latentHeat;             // owned, PT_NUM entries; nothing reads it
	WallType wallTypes[WALL_TYPE_COUNT];
	GolType golTypes[GOL_KIND_COUNT];
	int golLegacyIds[GOL_KIND_COUNT];
	int golRules[GOL_RULE_ROWS][GOL_RULE_COLUMNS];
	MenuSection menuSections[MENU_SECTION_COUNT];
	int frameCount;
	Stickman player;  // STKM
	Stickman player2; // STKM2
	Stickman fighters[FIGHTER_SLOTS]; // FIGH; a fighter particle's tmp is its slot
	unsigned char fighterCount;
	int lightningBudget;
	bool gravityWallChanged;
	Particle portalStore[PORTAL_CHANNELS][PORTAL_DIRECTIONS][PORTAL_SLOTS];
	// The eight neighbours clockwise from the upper left.
	int neighbourDx[8];
	int neighbourDy[8];
	int wireless[WIFI_CHANNELS][2]; // [channel][0] this frame, [channel][1] the next
	unsigned char canMove[PT_NUM][PT_NUM]; // by mover and occupant element
	int lastActiveParticle;
	int firstFreeParticle; // -1 when full
	int particleCount;
	bool recountElements;
	int elementCount[PT_NUM];
	int wirelessRefresh;
	int forcePileUpCheck;
	int empFlash;
	int golTimer;
	int golCount;
	int golInterval;
	unsigned char golGrid[YRES][XRES];
	unsigned char golNeighbours[YRES][XRES][GOL_RULE_ROWS]; // [0] all kinds, [1..24] per kind
	// The AirField's maps and the GravityField's published field, [YCELLS][XCELLS] each.
	float (*airVelocityX)[XCELLS];
	float (*airVelocityY)[XCELLS];
	float (*airPressure)[XCELLS];
	float (*airHeat)[XCELLS];
	float (*gravityX)[XCELLS];
	float (*gravityY)[XCELLS];
	float (*gravityMagnitude)[XCELLS];
	float (*gravityMass)[XCELLS];
	unsigned char wallMap[YCELLS][XCELLS];
	unsigned char electricityMap[YCELLS][XCELLS];
	float fanVelocityX[YCELLS][XCELLS];
	float fanVelocityY[YCELLS][XCELLS];
	Particle particles[PARTICLE_CAPACITY];
	int particleMap[YRES][XRES];
	int photonMap[YRES][XRES];
	int particleCountMap[YRES][XRES];
	int edgeMode;          // 0 void edges, 1 solid edges
	int gravityMode;       // 0 vertical, 1 off, 2 radial
	int legacyHeat;        // nonzero: heat simulation off
	int ambientHeat;       // nonzero: particles exchange heat with the air
	int vineMode;          // nonzero: every PLNT may grow VINE
	int waterEqualisation; // nonzero: liquids level out
	int paused;
	int framesToStep;
	int sandEffect;
	int sandColour;      // -20..20
	int sandColourPhase; // degrees, 1..360

	// Every random draw of the world, so that two simulations never share a sequence.
	RandomGenerator rng;
};
