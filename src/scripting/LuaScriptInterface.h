#pragma once
// The game screen's script interpreter: one Lua 5.1 state holding the scripting API (the
// legacy table qzl with its proxies, and the newer tables), which runs console text as Lua
// chunks (text that begins with "!" goes to the console interpreter), runs "autorun.lua" once,
// offers every key, mouse and tick event to the Lua handlers, and lends the game screen's
// Simulation the Lua element behaviours and appearances. A script that runs longer than three
// seconds without the window manager ticking is offered to the user to stop.
//
// A script error never leaves the host: every call into Lua is protected, and its failure is
// logged (a console command keeps it as its result).

#include "game/CommandInterface.h"
#include "scripting/LuaHostState.h"

#include <lua.hpp>

#include <memory>
#include <string>

namespace ui
{
class Window;
}

class LuaScriptInterface : public CommandInterface
{
public:
	LuaScriptInterface(GameController* controller, GameModel* model);
	~LuaScriptInterface() override;

	bool OnBrushChanged(int toolSelection, int rx, int ry) override;
	bool OnMouseMove(int x, int y, int dx, int dy) override;
	bool OnMouseDown(int x, int y, unsigned button) override;
	bool OnMouseUp(int x, int y, unsigned button) override;
	bool OnMouseWheel(int x, int y, int d) override;
	bool OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;
	bool OnKeyRelease(int key, std::uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnTick() override;
	int Command(std::string command) override;
	std::string FormatCommand(std::string command) override;
	// Runs "autorun.lua" of the working folder, when there is one.
	void Init() override;
	// The window that script-made components are added to (not owned).
	void SetWindow(ui::Window* window) override;
	ui::Window* GetWindow() const { return window; }

	// While a console command's chunk runs, print adds to its result instead of the log.
	bool ConsoleCommandRunning() const { return consoleCommandRunning; }
	void AppendToResult(const std::string& text);

	lua_State* GetLuaState() const { return L; }
	LuaHostState& State() { return state; }

private:
	void BuildLegacyTable();
	void RegisterNewerTables();

	int mouseX = 0;
	int mouseY = 0;
	int selectedLeft = 0;
	int selectedRight = 0;
	int heldButton = 0;
	int brushX = 0;
	int brushY = 0;
	bool mouseHeld = false;
	bool consoleCommandRunning = false;
	std::unique_ptr<CommandInterface> console; // the console interpreter of "!" commands
	ui::Window* window = nullptr;
	lua_State* L = nullptr;
	LuaHostState state;
};

// The host's calls into Lua; each uses the current host's state.
// Runs a chunk of text (the watchdog measures from now): 0, or 1 with the message on the stack.
int LuaEval(const char* command);
// The message on top of the stack, or "failed to execute" when there is none or it is empty.
std::string LuaErrorText();
// Offers a key to the key handlers (event 1 press, 2 release); false when a script took it.
bool LuaDispatchKeyEvent(int key, int modifiers, int event);
// Offers a mouse event to the mouse handlers (event 1 down, 2 up, 3 held, 0 wheel).
bool LuaDispatchMouseEvent(int x, int y, int button, int event, int wheel);
void LuaRunStepFunctions(int mouseX, int mouseY, int selectedLeft, int selectedRight, int brushX, int brushY);
// The count hook: after three seconds of one script run, asks whether to stop it.
void LuaNotRespondingHook(lua_State* L, lua_Debug* ar);
int LuaRunElementUpdate(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
	Particle* parts, int pmap[YRES][XRES]);
int LuaRunElementGraphics(RendererBase* ren, Particle* particle, int x, int y, int* pixelMode, int* colourA,
	int* colourR, int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB, int index);
// Logs a failed protected call's message (type 0) and removes it from the stack.
void LogLuaError(lua_State* L);
