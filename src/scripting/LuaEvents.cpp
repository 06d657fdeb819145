// The host's calls into Lua for events: chunks, the key and mouse handlers, the step functions
// and the watchdog that offers to stop a script that runs too long.
#include "scripting/LuaScriptInterface.h"

#include "interface/ConfirmPrompt.h"
#include "interface/Platform.h"
#include "interface/WindowManager.h"
#include "scripting/LegacyFunctions.h"

#include <cstring>
#include <exception>
#include <vector>

namespace
{

constexpr const char* NOT_RESPONDING = "Error: Script not responding";
constexpr std::uint64_t WATCHDOG_LIMIT_MS = 3000;

ui::WindowManager& Manager()
{
	return Singleton<ui::WindowManager>::Instance();
}

std::uint64_t Now()
{
	return ui::CurrentPlatform().ElapsedMilliseconds();
}

// The error message at the top of the stack, or the stand-in for a missing one.
std::string MessageOnTop(lua_State* L)
{
	const char* text = lua_gettop(L) > 0 ? lua_tostring(L, -1) : nullptr;
	if (!text || !*text)
		return "failed to execute";
	return text;
}

// Calls each handler of the list with the pushed arguments until one answers false; the list
// is read again before each call, as handlers may unregister themselves or others.
template <typename PushArguments>
bool DispatchToHandlers(lua_State* L, const std::vector<int>& handlers, int argumentCount, PushArguments push)
{
	bool result = true;
	for (size_t i = 0; i < handlers.size() && result; ++i)
	{
		lua_rawgeti(L, LUA_REGISTRYINDEX, handlers[i]);
		push();
		if (lua_pcall(L, argumentCount, 1, 0))
			HostLog(0, MessageOnTop(L));
		else if (lua_isboolean(L, -1))
			result = lua_toboolean(L, -1);
		lua_pop(L, 1);
	}
	return result;
}

} // namespace

int LuaEval(const char* command)
{
	lua_State* L = CurrentHost().L;
	Manager().LuaHookStartClock = Now();
	int status = luaL_loadstring(L, command);
	if (status == 0)
		status = lua_pcall(L, 0, 0, 0);
	return status ? 1 : 0;
}

std::string LuaErrorText()
{
	return MessageOnTop(CurrentHost().L);
}

void LogLuaError(lua_State* L)
{
	HostLog(0, MessageOnTop(L));
	lua_pop(L, 1);
}

bool LuaDispatchKeyEvent(int key, int modifiers, int event)
{
	LuaHostState& host = CurrentHost();
	lua_State* L = host.L;
	char character = char(key & 0xFF);
	bool result = DispatchToHandlers(L, host.LuaKeyHandlers, 4,
		[&]
		{
			lua_pushlstring(L, &character, character ? 1 : 0);
			lua_pushinteger(L, key);
			lua_pushinteger(L, modifiers);
			lua_pushinteger(L, event);
		});
	return result ? host.LuaShortcutsEnabled : false;
}

bool LuaDispatchMouseEvent(int x, int y, int button, int event, int wheel)
{
	LuaHostState& host = CurrentHost();
	lua_State* L = host.L;
	return DispatchToHandlers(L, host.LuaMouseHandlers, 5,
		[&]
		{
			for (int value : {x, y, button, event, wheel})
				lua_pushinteger(L, value);
		});
}

void LuaRunStepFunctions(int mouseX, int mouseY, int selectedLeft, int selectedRight, int brushX, int brushY)
{
	LuaHostState& host = CurrentHost();
	lua_State* L = host.L;
	lua_rawgeti(L, LUA_REGISTRYINDEX, host.qzlTable);
	const std::pair<const char*, int> fields[] = {{"mousex", mouseX}, {"mousey", mouseY},
	    {"selectedl", selectedLeft}, {"selectedr", selectedRight}, {"brushx", brushX}, {"brushy", brushY}};
	// Raw: a metatable that a script gave the table must not run here, outside any protected
	// call.
	for (const auto& [name, value] : fields)
	{
		lua_pushstring(L, name);
		lua_pushinteger(L, value);
		lua_rawset(L, -3);
	}
	lua_pop(L, 1);

	for (int slot = 0; slot < LUA_STEP_FUNCTION_SLOTS; ++slot)
	{
		if (!host.LuaStepFunctions[slot])
			continue;
		lua_rawgeti(L, LUA_REGISTRYINDEX, host.LuaStepFunctions[slot]);
		if (!lua_pcall(L, 0, 0, 0))
			continue;
		std::string message = MessageOnTop(L);
		if (message == NOT_RESPONDING)
		{
			Manager().LuaHookStartClock = Now();
			// A reference released in the meantime reads as nil, which unregisters nothing.
			lua_pushcfunction(L, LegacyUnregisterStepFunction());
			lua_rawgeti(L, LUA_REGISTRYINDEX, host.LuaStepFunctions[slot]);
			if (lua_pcall(L, 1, 0, 0))
				lua_pop(L, 1);
		}
		HostLog(0, message);
		lua_pop(L, 1);
	}
}

void LuaNotRespondingHook(lua_State* L, lua_Debug* ar)
{
	if (ar->event != LUA_HOOKCOUNT)
		return;
	ui::WindowManager& manager = Manager();
	std::uint64_t now = Now();
	if (now < manager.LuaHookStartClock || now - manager.LuaHookStartClock <= WATCHDOG_LIMIT_MS)
		return;
	bool stop = false;
	try
	{
		stop = ConfirmPrompt::Blocking("Script not responding",
			"The Lua script may have stopped responding. There might be an infinite loop. Press \"Stop\" to stop it",
			"Stop");
	}
	catch (const std::exception& e)
	{
		HostLog(0, e.what());
	}
	// A program on its way out runs no nested loop any more: the script ends as if stopped, so
	// that the program can.
	if (stop || !manager.Running())
		luaL_error(L, NOT_RESPONDING);
	manager.LuaHookStartClock = Now();
}
