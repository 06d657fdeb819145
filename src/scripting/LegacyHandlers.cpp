// The legacy table's log and the registration of key, mouse and step handlers and of element
// behaviours and appearances.
#include "scripting/LegacyFunctions.h"

#include "graphics/renderer/Renderer.h"
#include "scripting/LuaArguments.h"
#include "scripting/LuaHostState.h"
#include "scripting/LuaScriptInterface.h"

#include <algorithm>
#include <string>
#include <vector>

using scripting::OptInt;

namespace
{

// The argument as print shows it: nil is the empty text, anything else what tostring makes.
std::string ArgumentText(lua_State* L, int idx)
{
	// Handled before tostring, which would give the word "nil".
	if (lua_isnil(L, idx))
		return "";
	// The global is looked up at every call, so a tostring replaced by a script takes effect here
	// as well.
	lua_getglobal(L, "tostring");
	lua_pushvalue(L, idx);
	lua_call(L, 1, 1);
	size_t length = 0;
	// The length is taken along so that zero bytes inside the text survive. A replaced tostring
	// may return something that is no string; the pointer is then null and the text empty.
	const char* text = lua_tolstring(L, -1, &length);
	std::string result = text ? std::string(text, length) : "";
	lua_pop(L, 1);
	return result;
}

// Whether the function at idx equals the one a registry reference holds.
bool SameFunction(lua_State* L, int idx, int reference)
{
	// This push moves the stack top, so idx has to be a positive index; a negative one would now
	// mean another value.
	lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
	// Lua compares functions by identity: two closures made from the same source text are
	// different handlers.
	bool same = lua_equal(L, idx, -1);
	lua_pop(L, 1);
	return same;
}

// Shared by the mouse and the key list. An argument that is no function is ignored, but a second
// registration of the same function is an error, so a list holds each function at most once.
int RegisterHandler(lua_State* L, std::vector<int>& handlers)
{
	if (!lua_isfunction(L, 1))
		return 0;
	for (int reference : handlers)
		if (SameFunction(L, 1, reference))
			return luaL_error(L, "Function already registered");
	// luaL_ref pops the value it stores, so it gets a copy and the argument stays in place.
	lua_pushvalue(L, 1);
	handlers.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
	return 0;
}

// Unlike UnregisterStep, this raises an error both for an unknown function and for an argument
// that is no function.
int UnregisterHandler(lua_State* L, std::vector<int>& handlers)
{
	if (lua_isfunction(L, 1))
		for (size_t i = 0; i < handlers.size(); ++i)
			if (SameFunction(L, 1, handlers[i]))
			{
				// The registry reference goes first, while handlers[i] still holds its number;
				// without this the function could never be collected.
				luaL_unref(L, LUA_REGISTRYINDEX, handlers[i]);
				handlers.erase(handlers.begin() + std::ptrdiff_t(i));
				// Erasing moves the later handlers down, so the loop must not go on with the old
				// index. One removal is enough, since RegisterHandler admits no duplicates.
				return 0;
			}
	return luaL_error(L, "Function not registered");
}

// Argument 1 of element_func and graphics_func as a new reference (0 for nil) and argument 2 as
// the element, or the script's error.
struct ElementFunction
{
	int reference;
	int element;
};

ElementFunction ElementFunctionArguments(lua_State* L)
{
	// A missing argument 1 is not nil to Lua, so removing a function needs an explicit nil.
	bool isFunction = lua_isfunction(L, 1);
	if (!isFunction && !lua_isnil(L, 1))
		luaL_error(L, "Not a function");
	int element = OptInt(L, 2, 0);
	// Element 0 is refused too, so the default used for a missing argument 2 also ends in this
	// error.
	if (element <= 0 || element >= PT_NUM)
		luaL_error(L, "Invalid element");
	int reference = 0;
	if (isFunction)
	{
		// The reference is made only after both checks, because luaL_error does not return and a
		// reference taken earlier would stay in the registry with no owner.
		lua_pushvalue(L, 1);
		reference = luaL_ref(L, LUA_REGISTRYINDEX);
	}
	return {reference, element};
}

// Puts a reference into a slot that owns it, where 0 means empty. The old function's reference is
// released first; passing 0 just clears the slot.
void Replace(lua_State* L, int& slot, int reference)
{
	if (slot)
		luaL_unref(L, LUA_REGISTRYINDEX, slot);
	slot = reference;
}

} // namespace

namespace legacy
{

// Each argument becomes a text of its own: log("a", "b") gives two entries. While a console
// command runs they are appended to its result, otherwise they go to the host's log.
int Log(lua_State* L)
{
	LuaScriptInterface* host = CurrentHost().host;
	int count = lua_gettop(L);
	for (int idx = 1; idx <= count; ++idx)
	{
		std::string text = ArgumentText(L, idx);
		if (host->ConsoleCommandRunning())
			host->AppendToResult(text);
		else
			host->Log(2, text);
	}
	return 0;
}

int RegisterStep(lua_State* L)
{
	if (!lua_isfunction(L, 1))
		return 0;
	int* slots = CurrentHost().LuaStepFunctions;
	// The whole array is searched before a slot is taken, since removals leave gaps: with slots
	// {0, 7}, taking the first gap at once would register the function behind 7 twice.
	for (int i = 0; i < LUA_STEP_FUNCTION_SLOTS; ++i)
		if (slots[i] && SameFunction(L, 1, slots[i]))
			return luaL_error(L, "Function already registered");
	for (int i = 0; i < LUA_STEP_FUNCTION_SLOTS; ++i)
		if (!slots[i])
		{
			lua_pushvalue(L, 1);
			slots[i] = luaL_ref(L, LUA_REGISTRYINDEX);
			return 0;
		}
	return luaL_error(L, "Step function limit reached");
}

// Being asked to remove an unknown function is no error here. The slot is set to 0 instead of
// moving the others, so the remaining step functions keep their places and RegisterStep can fill
// the gap.
int UnregisterStep(lua_State* L)
{
	if (!lua_isfunction(L, 1))
		return 0;
	int* slots = CurrentHost().LuaStepFunctions;
	for (int i = 0; i < LUA_STEP_FUNCTION_SLOTS; ++i)
		if (slots[i] && SameFunction(L, 1, slots[i]))
		{
			luaL_unref(L, LUA_REGISTRYINDEX, slots[i]);
			slots[i] = 0;
		}
	return 0;
}

int RegisterMouseClick(lua_State* L)
{
	return RegisterHandler(L, CurrentHost().LuaMouseHandlers);
}

int UnregisterMouseClick(lua_State* L)
{
	return UnregisterHandler(L, CurrentHost().LuaMouseHandlers);
}

int RegisterKeyPress(lua_State* L)
{
	return RegisterHandler(L, CurrentHost().LuaKeyHandlers);
}

int UnregisterKeyPress(lua_State* L)
{
	return UnregisterHandler(L, CurrentHost().LuaKeyHandlers);
}

// Argument 3 chooses how the function joins the built-in update: element_func(f, 5) gives
// SCRIPT_UPDATE_AFTER for element 5, element_func(f, 5, 1) gives SCRIPT_UPDATE_REPLACE, and
// element_func(nil, 5) releases the function and returns to SCRIPT_UPDATE_NONE.
int ElementFunc(lua_State* L)
{
	LuaHostState& host = CurrentHost();
	int replace = OptInt(L, 3, 0);
	ElementFunction function = ElementFunctionArguments(L);
	Replace(L, host.LuaElementUpdateFunctions[function.element], function.reference);
	int mode = SCRIPT_UPDATE_NONE;
	if (function.reference)
		mode = replace ? SCRIPT_UPDATE_REPLACE : SCRIPT_UPDATE_AFTER;
	// Function and mode have to change together: a mode other than none with an empty slot would
	// announce a function that is not there.
	host.hooks.LuaElementUpdateModes[function.element] = mode;
	return 0;
}

int GraphicsFunc(lua_State* L)
{
	LuaHostState& host = CurrentHost();
	ElementFunction function = ElementFunctionArguments(L);
	Replace(L, host.hooks.LuaElementGraphicsFunctions[function.element], function.reference);
	// The cached appearance may stem from the previous function, so the element's entry is marked
	// as not ready. There may be no renderer, and then there is no cache to mark.
	if (host.renderer)
		host.renderer->graphicsCache[function.element].ready = 0;
	return 0;
}

} // namespace legacy
