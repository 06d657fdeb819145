#pragma once
// What the script host lends the simulation and the renderer: per-element script behaviours
// and appearances. The host (the Lua interface) owns one table, fills it, and points the game
// screen's Simulation at it; a Simulation without a table (the save renderer's, which runs on
// another thread and must never reach the script state) calls nothing.
//
// The two functions take no context argument of their own: a host finds its state through
// sim->scriptHooks->host (the update) or ren->sim->scriptHooks->host (the appearance).

#include "simulation/SimulationConstants.h"

class RendererBase;
class Simulation;
struct Particle;

// Values of LuaElementUpdateModes.
constexpr int SCRIPT_UPDATE_NONE = 0;    // no script behaviour for the element
constexpr int SCRIPT_UPDATE_AFTER = 1;   // runs after the element's own update
constexpr int SCRIPT_UPDATE_REPLACE = 2; // runs instead of it

struct ScriptHooks
{
	// Per element number: SCRIPT_UPDATE_NONE, _AFTER or _REPLACE. The per-particle step reads
	// the entry of the particle's element before calling any behaviour.
	int LuaElementUpdateModes[PT_NUM] = {};
	// Runs the script behaviour of particle i's current element with the arguments of an
	// element update; 1 when the script removed or changed the particle (the rest of its step
	// is skipped), else 0.
	int (*LuaRunElementUpdate)(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
		Particle* parts, int pmap[YRES][XRES]) = nullptr;

	// Per element number: the script's graphics function reference, 0 when none. The particle
	// drawing calls LuaRunElementGraphics instead of the element's callback when the entry is
	// non-zero and the element has a callback.
	int LuaElementGraphicsFunctions[PT_NUM] = {};
	// Results replace the outputs that the script returned as numbers; the result is the cache
	// flag (0 when the script gave none).
	int (*LuaRunElementGraphics)(RendererBase* ren, Particle* particle, int x, int y, int* pixelMode, int* colourA,
		int* colourR, int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB,
		int index) = nullptr;

	// The host's own state, for the two functions above; the simulation never reads it.
	void* host = nullptr;
};
