#pragma once
// The newer API's `renderer` table (also `ren`): the game screen's render, display and colour
// modes, its decorations switch, and the names of the mode bits.

#include <lua.hpp>

// Fills the table on top of the stack and leaves the stack as it found it.
void FillRendererTable(lua_State* L);
