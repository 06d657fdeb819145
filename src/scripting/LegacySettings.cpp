// The legacy table's settings, switches and simple queries.
#include "scripting/LegacyFunctions.h"

#include "client/online/User.h"
#include "game/GameModel.h"
#include "graphics/renderer/Renderer.h"
#include "interface/WindowManager.h"
#include "scripting/LuaArguments.h"
#include "scripting/LuaHostState.h"
#include "simulation/GravityField.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

#include <cstdio>

using scripting::OptInt;

namespace
{

// Looked up anew on each call and dereferenced unchecked, as in Sim() below: a current host with
// its model and simulation set must exist before a script can call these functions.
GameModel& Model()
{
	return *CurrentHost().model;
}

Simulation& Sim()
{
	return *CurrentHost().sim;
}

ui::WindowManager& Manager()
{
	return Singleton<ui::WindowManager>::Instance();
}

} // namespace

namespace legacy
{

int Test(lua_State* L)
{
	std::printf("Test successful, got %d\n", OptInt(L, 1, 0));
	return 0;
}

int SetPause(lua_State* L)
{
	Model().SetPaused(OptInt(L, 1, 0) != 0);
	return 0;
}

int TogglePause(lua_State*)
{
	Model().SetPaused(!Model().GetPaused());
	return 0;
}

int Nothing(lua_State*)
{
	return 0;
}

int GetName(lua_State* L)
{
	User user = Model().GetUser();
	// With a user ID of 0 the script gets the empty text, not nil, whatever Username holds. Lua
	// copies the text, so the local user may go out of scope.
	lua_pushstring(L, user.ID ? user.Username.c_str() : "");
	return 1;
}

int SetShortcuts(lua_State* L)
{
	CurrentHost().LuaShortcutsEnabled = OptInt(L, 1, 0) != 0;
	return 0;
}

int NewtonianGravity(lua_State* L)
{
	if (OptInt(L, 1, 0))
		Sim().gravity->Start();
	else
		Sim().gravity->Stop();
	return 0;
}

int AmbientHeat(lua_State* L)
{
	Sim().ambientHeat = OptInt(L, 1, 0) != 0;
	return 0;
}

int ActiveMenu(lua_State* L)
{
	// The default of -1 makes a missing argument fail the range check below.
	int n = OptInt(L, 1, -1);
	std::vector<Menu*> menus = Model().GetMenuList();
	// Tested against the list's own length too, since n indexes it directly.
	if (n < 0 || n >= MENU_SECTION_COUNT || n >= int(menus.size()))
		return luaL_error(L, "Invalid menu");
	Model().SetActiveMenu(menus[n]);
	return 0;
}

int DecorationsEnable(lua_State* L)
{
	Model().SetDecoration(OptInt(L, 1, 0) != 0);
	return 0;
}

int DisplayMode(lua_State* L)
{
	// luaL_error does not return, so a script's call stops here whatever its arguments.
	return luaL_error(L, "cmode_set: Deprecated");
}

int Heat(lua_State* L)
{
	// The sense is inverted and only exactly 1 clears the flag: 0, 2 or no argument sets it.
	Sim().legacyHeat = OptInt(L, 1, 0) != 1;
	return 0;
}

int SetFire(lua_State* L)
{
	float intensity = float(scripting::OptNumber(L, 1, 1.0));
	int size = OptInt(L, 2, 4);
	// Without a renderer the call does nothing, though bad arguments have already raised their
	// errors.
	if (Renderer* renderer = CurrentHost().renderer)
		renderer->BuildFireKernel(size, intensity);
	return 0;
}

int SetDebug(lua_State* L)
{
	return luaL_error(L, "setdebug: Deprecated");
}

int SetFpsCap(lua_State* L)
{
	int fps = OptInt(L, 1, 0);
	// A missing argument reads as 0 and so raises this error as well; 2 is the lowest cap
	// accepted.
	if (fps < 2)
		return luaL_error(L, "fps cap too small");
	Manager().FpsLimit = float(fps);
	return 0;
}

int SetWindowSize(lua_State* L)
{
	int scale = OptInt(L, 1, 1);
	int fullscreen = OptInt(L, 2, 0);
	// A scale other than 2 becomes 1, so 3 gives 1. Both settings are written on each call: giving
	// only a scale also leaves fullscreen.
	Manager().Scale = scale == 2 ? 2 : 1;
	Manager().Fullscreen = fullscreen == 1;
	return 0;
}

int WaterTest(lua_State*)
{
	Sim().waterEqualisation = !Sim().waterEqualisation;
	return 0;
}

} // namespace legacy
