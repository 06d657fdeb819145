#pragma once
// The `fileSystem` (`fs`) table of the newer scripting API: listing, testing, making, removing,
// moving and copying files and folders.

#include <lua.hpp>

namespace scripting
{

// Fills the table on top of the stack with the functions; the stack is left as it was.
void FillFileSystemTable(lua_State* L);

} // namespace scripting
