#pragma once
// The `graphics` (`gfx`) table of the newer scripting API: text metrics and drawing straight
// onto the window stack's surface.

#include <lua.hpp>

namespace scripting
{

// Fills the table on top of the stack with the functions and the surface's size; the stack is
// left as it was.
void FillGraphicsTable(lua_State* L);

} // namespace scripting
