// The Lua host: building the state and its global environment, the console commands,
// "autorun.lua", and the game screen's events turned into handler calls.
#include "scripting/LuaScriptInterface.h"

#include "client/online/Client.h"
#include "game/GameModel.h"
#include "interface/Platform.h"
#include "interface/WindowManager.h"
#include "scripting/LegacyFunctions.h"
#include "scripting/LegacyProxies.h"
#include "scripting/LuaElements.h"
#include "scripting/LuaFileSystem.h"
#include "scripting/LuaGraphics.h"
#include "scripting/LuaRenderer.h"
#include "scripting/LuaSimulation.h"
#include "scripting/LuaVirtualMachine.h"
#include "scripting/QZLScriptInterface.h"
#include "simulation/Simulation.h"

// Building the host fills one shared record with the game's objects, publishes it as the current
// host, then creates a Lua state and adds the newer tables, print and the legacy table in that
// order. Button, wheel and key events go straight to the dispatch functions, while mouse moves and
// brush changes are only stored until OnTick hands them to the scripts. Console text runs as a
// chunk in that same state unless a leading "!" sends it to the wrapped interpreter.
extern "C" int luaopen_bit(lua_State* L);

namespace
{

// The newer API tables, each with its short second name. A table's module fills it through its
// `fill` function, called with the table on top of the stack; a table without one stays empty.
struct NewerTable
{
	const char* name;
	const char* alias;
	void (*fill)(lua_State* L);
};
const NewerTable NEWER_TABLES[] = {
    {"simulation", "sim", FillSimulationTable},
    {"interface", "ui", nullptr},
    {"renderer", "ren", FillRendererTable},
    {"elements", "elem", FillElementsTable},
    {"virtualMachine", "vm", FillVirtualMachineTable},
    {"graphics", "gfx", scripting::FillGraphicsTable},
    {"fileSystem", "fs", scripting::FillFileSystemTable},
};

// Lua calls the count hook after this many virtual machine instructions, so a lower number notices
// a stuck script sooner but slows every script down.
constexpr int HOOK_INSTRUCTION_COUNT = 200;

std::uint64_t Now()
{
	return ui::CurrentPlatform().ElapsedMilliseconds();
}

void StartWatchdog()
{
	Singleton<ui::WindowManager>::Instance().LuaHookStartClock = Now();
}

} // namespace

LuaScriptInterface::LuaScriptInterface(GameController* controller, GameModel* model)
    : CommandInterface(controller, model), console(std::make_unique<QZLScriptInterface>(controller, model))
{
	state.model = model;
	state.sim = model->GetSimulation();
	state.graphics = Singleton<ui::WindowManager>::Instance().graphics;
	state.renderer = model->GetRenderer();
	state.host = this;
	// The record must be current before any table is filled: FillSimulationTable already reads the
	// particle count through it.
	SetCurrentHost(&state);

	L = luaL_newstate();
	state.L = L;
	luaL_openlibs(L);
	lua_pushcfunction(L, luaopen_bit);
	lua_pushstring(L, "bit");
	lua_call(L, 1, 0);

	lua_pushstring(L, "Luacon_ci");
	lua_pushlightuserdata(L, this);
	lua_settable(L, LUA_REGISTRYINDEX);

	RegisterNewerTables();

	// This has to follow luaL_openlibs, which would otherwise put the stock print back.
	lua_pushcfunction(L, LegacyLogFunction());
	lua_setglobal(L, "print");

	BuildLegacyTable();

	state.hooks.LuaRunElementUpdate = LuaRunElementUpdate;
	state.hooks.LuaRunElementGraphics = LuaRunElementGraphics;
	state.hooks.host = &state;
	// The simulation receives the address of a member of this object, so the destructor has to
	// take it back.
	state.sim->scriptHooks = &state.hooks;
}

LuaScriptInterface::~LuaScriptInterface()
{
	// The hooks are removed only if they are still this host's, so hooks installed by another host
	// stay in place.
	if (state.sim && state.sim->scriptHooks == &state.hooks)
		state.sim->scriptHooks = nullptr;
	// Closing the state runs the remaining finalizers, so the current host is cleared only
	// afterwards.
	lua_close(L);
	SetCurrentHost(nullptr);
}

void LuaScriptInterface::RegisterNewerTables()
{
	static const luaL_Reg none[] = {{nullptr, nullptr}};
	for (const NewerTable& table : NEWER_TABLES)
	{
		// Registering an empty list under a name creates the global table and leaves it on the
		// stack. Setting the alias then pops that same table, so simulation and sim are one
		// object.
		luaL_register(L, table.name, none);
		if (table.fill)
			table.fill(L);
		lua_setglobal(L, table.alias);
	}
}

void LuaScriptInterface::BuildLegacyTable()
{
	luaL_register(L, "qzl", LegacyFunctionTable());
	// luaL_ref pops what it stores, so a copy is referenced and the original stays on the stack
	// for the fields below.
	lua_pushvalue(L, -1);
	state.qzlTable = luaL_ref(L, LUA_REGISTRYINDEX);

	for (const char* field : {"mousex", "mousey", "selectedl", "selectedr"})
	{
		lua_pushinteger(L, 0);
		lua_setfield(L, -2, field);
	}

	lua_newtable(L);
	lua_pushinteger(L, 86);
	lua_setfield(L, -2, "major");
	lua_pushinteger(L, 1);
	lua_setfield(L, -2, "minor");
	lua_pushinteger(L, 262);
	lua_setfield(L, -2, "build");
	lua_setfield(L, -2, "version");

	lua_sethook(L, LuaNotRespondingHook, LUA_MASKCOUNT, HOOK_INSTRUCTION_COUNT);

	PushPartsTable(L);
	lua_setfield(L, -2, "parts");
	state.particleProxy = MakeParticleProxy(L);

	PushElementTables(L, *state.sim);
	lua_setfield(L, -2, "el");
	PushTransitionTables(L, *state.sim);
	lua_setfield(L, -2, "eltransition");
	lua_pop(L, 1);
}

bool LuaScriptInterface::OnBrushChanged(int, int rx, int ry)
{
	brushX = rx;
	brushY = ry;
	return true;
}

bool LuaScriptInterface::OnMouseMove(int x, int y, int, int)
{
	mouseX = x;
	mouseY = y;
	return true;
}

bool LuaScriptInterface::OnMouseDown(int x, int y, unsigned button)
{
	mouseHeld = true;
	heldButton = int(button);
	return LuaDispatchMouseEvent(x, y, int(button), 1, 0);
}

bool LuaScriptInterface::OnMouseUp(int x, int y, unsigned button)
{
	mouseHeld = false;
	return LuaDispatchMouseEvent(x, y, int(button), 2, 0);
}

bool LuaScriptInterface::OnMouseWheel(int x, int y, int d)
{
	// The wheel reports the button being held, or 0 when none is down.
	return LuaDispatchMouseEvent(x, y, mouseHeld ? heldButton : 0, 0, d);
}

bool LuaScriptInterface::OnKeyPress(int key, std::uint16_t, bool, bool, bool)
{
	return LuaDispatchKeyEvent(key, ui::CurrentPlatform().ModifierState(), 1);
}

bool LuaScriptInterface::OnKeyRelease(int key, std::uint16_t, bool shift, bool ctrl, bool alt)
{
	// The mask is built from the flags passed in, so shift with alt gives 0x0101; a key press asks
	// the platform instead.
	int modifiers = (shift ? 0x0001 : 0) | (ctrl ? 0x0040 : 0) | (alt ? 0x0100 : 0);
	return LuaDispatchKeyEvent(key, modifiers, 2);
}

void LuaScriptInterface::OnTick()
{
	// The clock restarts before any handler runs, so idle time between ticks is not charged to the
	// scripts.
	StartWatchdog();
	if (mouseHeld)
		LuaDispatchMouseEvent(mouseX, mouseY, heldButton, 3, 0);
	LuaRunStepFunctions(mouseX, mouseY, selectedLeft, selectedRight, brushX, brushY);
}

int LuaScriptInterface::Command(std::string command)
{
	lastError.clear();
	if (!command.empty() && command[0] == '!')
	{
		int status = console->Command(command.substr(1));
		lastError = console->GetLastError();
		return status;
	}
	consoleCommandRunning = true;
	StartWatchdog();
	int status = luaL_loadstring(L, command.c_str());
	// A failed load and a failed run both leave one message on the stack, so one branch below
	// handles either. That branch turns Lua's various error codes into 1, and its text replaces
	// whatever print had gathered.
	if (status == 0)
		status = lua_pcall(L, 0, 0, 0);
	if (status != 0)
	{
		lastError = LuaErrorText();
		lua_pop(L, 1);
		status = 1;
	}
	consoleCommandRunning = false;
	return status;
}

std::string LuaScriptInterface::FormatCommand(std::string command)
{
	if (command.empty() || command[0] != '!')
		return command;
	std::string formatted = "!";
	formatted += console->FormatCommand(command.substr(1));
	return formatted;
}

void LuaScriptInterface::Init()
{
	if (!Client::FileExists("autorun.lua"))
		return;
	// A nonzero result leaves the message on the stack, and LogLuaError removes it.
	if (LuaEval("dofile(\"autorun.lua\")"))
		LogLuaError(L);
}

void LuaScriptInterface::SetWindow(ui::Window* newWindow)
{
	window = newWindow;
}

void LuaScriptInterface::AppendToResult(const std::string& text)
{
	if (!lastError.empty())
		lastError += ", ";
	lastError += text;
}
