// The Lua element behaviours and appearances, called by the Simulation's particle step and the
// renderer's particle drawing through the host's ScriptHooks.
#include "scripting/LuaScriptInterface.h"

#include "graphics/renderer/Renderer.h"
#include "scripting/LuaArguments.h"
#include "simulation/Simulation.h"

namespace
{

LuaHostState& HostOf(const Simulation* sim)
{
	return *static_cast<LuaHostState*>(sim->scriptHooks->host);
}

} // namespace

int LuaRunElementUpdate(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
	int[YRES][XRES])
{
	LuaHostState& host = HostOf(sim);
	int type = parts[i].type;
	if (type < 0 || type >= PT_NUM || !host.LuaElementUpdateFunctions[type])
		return 0;
	lua_State* L = host.L;
	lua_rawgeti(L, LUA_REGISTRYINDEX, host.LuaElementUpdateFunctions[type]);
	for (int value : {i, x, y, emptyNeighbours, unlikeNeighbours})
		lua_pushinteger(L, value);
	if (lua_pcall(L, 5, 1, 0))
	{
		LogLuaError(L);
		return 0;
	}
	int result = lua_isboolean(L, -1) && lua_toboolean(L, -1) ? 1 : 0;
	lua_pop(L, 1);
	return result;
}

int LuaRunElementGraphics(RendererBase* ren, Particle* particle, int, int, int* pixelMode, int* colourA, int* colourR,
	int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB, int index)
{
	LuaHostState& host = HostOf(ren->sim);
	int type = particle->type;
	if (type < 0 || type >= PT_NUM || !host.hooks.LuaElementGraphicsFunctions[type])
		return 0;
	lua_State* L = host.L;
	lua_rawgeti(L, LUA_REGISTRYINDEX, host.hooks.LuaElementGraphicsFunctions[type]);
	for (int value : {index, *colourR, *colourG, *colourB})
		lua_pushinteger(L, value);
	if (lua_pcall(L, 4, 10, 0))
	{
		LogLuaError(L);
		return 0;
	}
	int* outputs[] = {pixelMode, colourA, colourR, colourG, colourB, glowA, glowR, glowG, glowB};
	// Results 1 to 10 sit at -10 to -1; a nil or missing one keeps what the renderer had.
	auto read = [L](int position, int fallback)
	{ return lua_isnoneornil(L, position) ? fallback : scripting::NumberToInt(luaL_checknumber(L, position)); };
	int cacheFlag = 0;
	int values[9];
	bool readable = true;
	// A result of the wrong kind is the script's error: the outputs stay untouched.
	for (int n = 0; n < 10 && readable; ++n)
		readable = lua_isnoneornil(L, n - 10) || lua_isnumber(L, n - 10);
	if (!readable)
	{
		lua_pop(L, 10);
		HostLog(0, "bad graphics function result: numbers expected");
		return 0;
	}
	cacheFlag = read(-10, 0);
	for (int n = 0; n < 9; ++n)
		values[n] = read(n - 9, *outputs[n]);
	for (int n = 0; n < 9; ++n)
		*outputs[n] = values[n];
	lua_pop(L, 10);
	return cacheFlag;
}
