#pragma once
// The virtualMachine table (compiling particle programs into machines for the game's
// Simulation) and the element update that runs such a machine for a particle.

#include "simulation/SimulationConstants.h"

#include <lua.hpp>

class Simulation;
struct Particle;

namespace qim
{
class VirtualMachine;
}

// Fills the virtualMachine table on top of the stack; the stack is left as it was.
void FillVirtualMachineTable(lua_State* L);

// The machine behind a light userdata that loadProgram returned, or null for any other value
// (a light userdata of any other origin is never taken for a machine).
qim::VirtualMachine* LoadedProgramAt(lua_State* L, int idx);

// The update callback of an element with a loaded program: runs the program of particle i's
// element for i at (x, y). Always 0, so the particle's step goes on; a fault of the program is
// logged the first time that machine faults.
int LuaRunElementProgram(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
                         Particle* parts, int pmap[YRES][XRES]);
