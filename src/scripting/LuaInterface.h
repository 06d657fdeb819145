#pragma once
// The Lua `interface` table (also `ui`): showing and closing the script's windows, putting its
// widgets on the game screen, and the seven Lua UI classes it registers.

#include <lua.hpp>

namespace ui
{
class Component;
}

// Fills the interface table on top of the stack and registers the classes Window, Button,
// Label, Textbox, Checkbox, Slider and ProgressBar; leaves the stack as it found it.
void FillInterfaceTable(lua_State* L);

// The widget of argument idx when it is an object of a widget class (tried in the order
// Button, Label, Textbox, Checkbox, Slider, ProgressBar); else the standard type error naming
// "Component".
ui::Component* LuaCheckComponent(lua_State* L, int idx);
