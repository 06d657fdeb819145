#pragma once
// The Lua host's state that every function of the scripting API works through: the game
// screen's model with its Simulation and Renderer, the drawing surface, the host itself, the
// per-element script behaviours and appearances (lent to the Simulation through its
// ScriptHooks), the handler lists and the legacy table's counters. There is one host in the
// program; it fills this state when it is built and CurrentHost finds it from then on.

#include "simulation/ScriptHooks.h"
#include "simulation/SimulationConstants.h"

#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

class GameModel;
class Graphics;
class LuaScriptInterface;
class Renderer;
class Simulation;

namespace qim
{
class VirtualMachine;
}

constexpr int LUA_STEP_FUNCTION_SLOTS = 6;

struct LuaHostState
{
	GameModel* model = nullptr;
	Simulation* sim = nullptr;
	Graphics* graphics = nullptr; // the window manager's surface; null in headless runs
	Renderer* renderer = nullptr;
	LuaScriptInterface* host = nullptr;
	lua_State* L = nullptr;

	// The update modes and graphics function references the Simulation reads, with the host
	// as their context.
	ScriptHooks hooks;
	// Registry references of the Lua update functions by element number; 0 none.
	int LuaElementUpdateFunctions[PT_NUM] = {};
	// Particle programs by element number (not owned).
	qim::VirtualMachine* LuaElementPrograms[PT_NUM] = {};
	// Registry references, 0 an empty slot.
	int LuaStepFunctions[LUA_STEP_FUNCTION_SLOTS] = {};
	std::vector<int> LuaKeyHandlers;
	std::vector<int> LuaMouseHandlers;
	bool LuaShortcutsEnabled = true;

	int qzlTable = LUA_NOREF;     // registry reference of the table the host writes every tick
	int particleProxy = LUA_NOREF; // registry reference of the one particle proxy
	int LuaPartsCurrentIndex = 0;
	int LuaPartIterator = 0;

	// The particle programs that virtualMachine.loadProgram made, owned here until the host
	// goes; only these are ever installed as an element's update.
	std::vector<std::shared_ptr<qim::VirtualMachine>> LoadedPrograms;
};

// The state of the host that exists now; only the scripting API's functions call this, and they
// run only while the host exists.
LuaHostState& CurrentHost();
void SetCurrentHost(LuaHostState* state);

// Writes a line of the host's log (0 script errors, 2 ordinary output).
void HostLog(int type, const std::string& message);
// The element number of a name as the host's command interface finds it, or -1.
int HostParticleType(const std::string& name);
