#pragma once
// The newer API's `simulation` table (also `sim`): particles, the cell maps and the grid's
// constants of the game screen's Simulation.

#include <lua.hpp>

// Fills the table on top of the stack and leaves the stack as it found it.
void FillSimulationTable(lua_State* L);
