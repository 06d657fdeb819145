// The widget wrappers' shared part: ownership of the widget, the position, size and
// visibility methods, and the calls of a script's callbacks.
#include "scripting/LuaComponent.h"

#include "interface/Component.h"
#include "interface/Window.h"
#include "scripting/LuaArguments.h"
#include "scripting/LuaHostState.h"
#include "scripting/LuaScriptInterface.h"

#include <algorithm>

// Both initialisers read the parameter L, the calling state, not the member of the same name,
// which may end up as a different state.
LuaComponent::LuaComponent(lua_State* L) : L(luaui::MainState(L)), scriptInterface(luaui::ScriptInterfaceOf(L)) {}

LuaComponent::~LuaComponent()
{
	// Still null when a derived constructor failed before Adopt, for example on a bad argument.
	if (!component)
		return;
	// Must precede the delete, or the window would keep a pointer to a dead widget.
	luaui::DetachComponent(component->parentWindow, component);
	delete component;
}

void LuaComponent::Adopt(ui::Component* widget)
{
	component = widget;
	// The destructor above deletes the widget, so a window must not count it as its own.
	component->ownedByWindow = false;
}

bool LuaComponent::BeginCall(int reference)
{
	if (!luaui::PushCallback(L, reference))
		return false;
	// The binding sets selfReference only after the constructor returns. The registry entry also
	// keeps the object from being collected while it stands.
	lua_rawgeti(L, LUA_REGISTRYINDEX, selfReference);
	return true;
}

void LuaComponent::EndCall(int values)
{
	luaui::CallCallback(L, scriptInterface, 1 + values);
}

int LuaComponent::position(lua_State* L)
{
	return luaui::PointAccessor(L, &component->Position);
}

int LuaComponent::size(lua_State* L)
{
	// A read returns 2 results and a write 0, so only a write reaches the reset below.
	int results = luaui::PointAccessor(L, &component->Size);
	if (results == 0)
	{
		// The text is laid out for the size on the next draw.
		component->wasDrawn = false;
	}
	return results;
}

int LuaComponent::visible(lua_State* L)
{
	if (lua_gettop(L) == 0)
	{
		lua_pushboolean(L, component->Visible);
		return 1;
	}
	component->Visible = luaui::BooleanArgument(L, 1);
	return 0;
}

namespace luaui
{

int Coordinate(int value)
{
	// For example 5000000 becomes 1048576.
	return std::clamp(value, -COORDINATE_LIMIT, COORDINATE_LIMIT);
}

int CoordinateArgument(lua_State* L, int idx)
{
	return Coordinate(IntArgument(L, idx));
}

int PointAccessor(lua_State* L, ui::Point* point)
{
	if (lua_gettop(L) == 0)
	{
		lua_pushinteger(L, point ? point->X : 0);
		lua_pushinteger(L, point ? point->Y : 0);
		return 2;
	}
	// Both arguments are read before the point changes, so a bad second one leaves it as it was.
	ui::Point given(CoordinateArgument(L, 1), CoordinateArgument(L, 2));
	if (point)
		*point = given;
	return 0;
}

Placement PlacementArguments(lua_State* L)
{
	// Defaults stand in for missing or nil arguments only. Numeric strings pass here, unlike in
	// CoordinateArgument.
	return Placement{Coordinate(scripting::OptInt(L, 1, 0)), Coordinate(scripting::OptInt(L, 2, 0)),
	                 Coordinate(scripting::OptInt(L, 3, 10)), Coordinate(scripting::OptInt(L, 4, 10))};
}

LuaScriptInterface* ScriptInterfaceOf(lua_State* L)
{
	lua_getfield(L, LUA_REGISTRYINDEX, "Luacon_ci");
	// Gives null when the registry entry is no userdata; MainState then falls back to the state it
	// was given.
	auto* host = static_cast<LuaScriptInterface*>(lua_touserdata(L, -1));
	lua_pop(L, 1);
	return host;
}

lua_State* MainState(lua_State* L)
{
	LuaScriptInterface* host = ScriptInterfaceOf(L);
	return host ? host->GetLuaState() : L;
}

int SetCallback(lua_State* L, int& reference)
{
	int replaced = reference;
	// A missing argument has type LUA_TNONE, not nil, so it goes on to the type check and raises.
	if (lua_type(L, 1) == LUA_TNIL)
		reference = 0;
	else
	{
		// Raises before the reference is touched, so the previous callback stays in force.
		luaL_checktype(L, 1, LUA_TFUNCTION);
		lua_pushvalue(L, 1);
		reference = luaL_ref(L, LUA_REGISTRYINDEX);
	}
	// Released only once the new reference is stored; 0 stands for no callback and has nothing to
	// release.
	if (replaced > 0)
		luaL_unref(L, LUA_REGISTRYINDEX, replaced);
	return 0;
}

std::string TextArgument(lua_State* L, int idx)
{
	int type = lua_type(L, idx);
	if (type != LUA_TSTRING && type != LUA_TNUMBER)
		return std::string();
	size_t length = 0;
	// Turns a number on the stack into a string in place.
	const char* text = lua_tolstring(L, idx, &length);
	return std::string(text, length);
}

int IntArgument(lua_State* L, int idx)
{
	// Checks the type itself, so a numeric string such as "5" is refused.
	luaL_checktype(L, idx, LUA_TNUMBER);
	return scripting::ToInt(L, idx);
}

bool BooleanArgument(lua_State* L, int idx)
{
	luaL_checktype(L, idx, LUA_TBOOLEAN);
	return lua_toboolean(L, idx);
}

bool PushCallback(lua_State* L, int reference)
{
	// Once the host is closing, events no longer start script functions.
	if (reference == 0 || CurrentHost().closing)
		return false;
	lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
	return true;
}

void CallCallback(lua_State* L, LuaScriptInterface* host, int arguments)
{
	// Removes the function and its arguments whether or not the call succeeds; a failure leaves
	// one error value.
	if (lua_pcall(L, arguments, 0, 0) == 0)
		return;
	// Read before the pop, while the error value is still on the stack.
	std::string message = LuaErrorText();
	lua_pop(L, 1);
	if (host)
		host->Log(0, message);
}

void AttachComponent(ui::Window* window, ui::Component* widget)
{
	// Returning when the widget is already on this window keeps it from being added twice.
	if (!window || !widget || widget->parentWindow == window)
		return;
	DetachComponent(widget->parentWindow, widget);
	window->AddComponent(widget);
}

void DetachComponent(ui::Window* window, ui::Component* widget)
{
	if (!window || !widget || widget->parentWindow != window)
		return;
	window->RemoveComponent(widget);
	// Off its window the widget belongs to none, so that it can be added again.
	widget->parentWindow = nullptr;
}

} // namespace luaui
