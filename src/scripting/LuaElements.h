#pragma once
// The elements table: allocating, editing, freeing and restoring the Simulation's element
// records, with the element constants and an identifier field for every enabled element.

#include <lua.hpp>

// Fills the elements table on top of the stack; the stack is left as it was.
void FillElementsTable(lua_State* L);
