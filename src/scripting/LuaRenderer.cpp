// The `renderer` table: the game screen's render and display mode lists, colour mode and
// decorations switch, and the mode constants. Modes cross into Lua as 32-bit integers, so that
// values with the top bit set are negative there, as the constants are.
#include "scripting/LuaRenderer.h"

#include "graphics/renderer/Renderer.h"
#include "scripting/LuaArguments.h"
#include "scripting/LuaHostState.h"
#include "scripting/LuaPropertyAccess.h"

#include <cstdint>
#include <vector>

using scripting::Guarded;

namespace
{

Renderer& Ren()
{
	return *CurrentHost().renderer;
}

void PushMode(lua_State* L, unsigned int mode)
{
	lua_pushinteger(L, static_cast<std::int32_t>(mode));
}

// A mode list: with an argument, the table's array part 1..n replaces the list; without, a
// new table of the list.
int AccessModeList(lua_State* L, void (Renderer::*set)(std::vector<unsigned int>),
	std::vector<unsigned int> (Renderer::*get)() const)
{
	if (lua_gettop(L) > 0)
	{
		luaL_checktype(L, 1, LUA_TTABLE);
		std::vector<unsigned int> modes;
		int count = int(lua_objlen(L, 1));
		for (int i = 1; i <= count; ++i)
		{
			lua_rawgeti(L, 1, i);
			modes.push_back(scripting::ToWord(L, -1));
			lua_pop(L, 1);
		}
		(Ren().*set)(std::move(modes));
		return 0;
	}
	std::vector<unsigned int> modes = (Ren().*get)();
	lua_createtable(L, int(modes.size()), 0);
	for (std::size_t i = 0; i < modes.size(); ++i)
	{
		PushMode(L, modes[i]);
		lua_rawseti(L, -2, int(i + 1));
	}
	return 1;
}

int RenderModes(lua_State* L)
{
	return AccessModeList(L, &Renderer::SetRenderModes, &Renderer::GetRenderModes);
}

int DisplayModes(lua_State* L)
{
	return AccessModeList(L, &Renderer::SetDisplayModes, &Renderer::GetDisplayModes);
}

int ColourMode(lua_State* L)
{
	if (lua_gettop(L) > 0)
	{
		luaL_checktype(L, 1, LUA_TNUMBER);
		Ren().SetColourMode(scripting::ToWord(L, 1));
		return 0;
	}
	PushMode(L, Ren().GetColourMode());
	return 1;
}

int Decorations(lua_State* L)
{
	if (lua_gettop(L) > 0)
	{
		Ren().decorations = lua_toboolean(L, 1);
		return 0;
	}
	lua_pushboolean(L, Ren().decorations != 0);
	return 1;
}

const luaL_Reg FUNCTIONS[] = {
    {"renderModes", Guarded<RenderModes>},
    {"displayModes", Guarded<DisplayModes>},
    {"colourMode", Guarded<ColourMode>},
    {"decorations", Guarded<Decorations>},
    {nullptr, nullptr},
};

struct ModeConstant
{
	const char* name;
	unsigned int value;
};

const ModeConstant CONSTANTS[] = {
    {"PMODE", PMODE},
    {"PMODE_NONE", PMODE_NONE},
    {"PMODE_FLAT", PMODE_FLAT},
    {"PMODE_BLOB", PMODE_BLOB},
    {"PMODE_BLUR", PMODE_BLUR},
    {"PMODE_GLOW", PMODE_GLOW},
    {"PMODE_SPARK", PMODE_SPARK},
    {"PMODE_FLARE", PMODE_FLARE},
    {"PMODE_LFLARE", PMODE_LFLARE},
    {"PMODE_ADD", PMODE_ADD},
    {"PMODE_BLEND", PMODE_BLEND},
    {"PSPEC_STICKMAN", PSPEC_STICKMAN},
    {"OPTIONS", OPTIONS},
    {"NO_DECO", NO_DECO},
    {"DECO_FIRE", DECO_FIRE},
    {"FIREMODE", FIREMODE},
    {"FIRE_ADD", FIRE_ADD},
    {"FIRE_BLEND", FIRE_BLEND},
    {"EFFECT", EFFECT},
    {"EFFECT_GRAVIN", EFFECT_GRAVIN},
    {"EFFECT_GRAVOUT", EFFECT_GRAVOUT},
    {"EFFECT_LINES", EFFECT_LINES},
    {"EFFECT_DBGLINES", EFFECT_DBGLINES},
    {"RENDER_EFFE", RENDER_EFFE},
    {"RENDER_FIRE", RENDER_FIRE},
    {"RENDER_GLOW", RENDER_GLOW},
    {"RENDER_BLUR", RENDER_BLUR},
    {"RENDER_BLOB", RENDER_BLOB},
    {"RENDER_BASC", RENDER_BASC},
    {"RENDER_NONE", RENDER_NONE},
    {"COLOUR_HEAT", COLOUR_HEAT},
    {"COLOUR_LIFE", COLOUR_LIFE},
    {"COLOUR_GRAD", COLOUR_GRAD},
    {"COLOUR_BASC", COLOUR_BASC},
    {"COLOUR_DEFAULT", COLOUR_DEFAULT},
    {"DISPLAY_AIRC", DISPLAY_AIRC},
    {"DISPLAY_AIRP", DISPLAY_AIRP},
    {"DISPLAY_AIRV", DISPLAY_AIRV},
    {"DISPLAY_AIRH", DISPLAY_AIRH},
    {"DISPLAY_AIR", DISPLAY_AIR},
    {"DISPLAY_WARP", DISPLAY_WARP},
    {"DISPLAY_PERS", DISPLAY_PERS},
    {"DISPLAY_EFFE", DISPLAY_EFFE},
};

} // namespace

void FillRendererTable(lua_State* L)
{
	luaL_register(L, nullptr, FUNCTIONS);
	// The other spelling is the very same function, so that the two compare equal.
	lua_getfield(L, -1, "colourMode");
	lua_setfield(L, -2, "colorMode");
	for (const ModeConstant& constant : CONSTANTS)
	{
		PushMode(L, constant.value);
		lua_setfield(L, -2, constant.name);
	}
}
