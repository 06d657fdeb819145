#pragma once
// The base of the wrappers behind the Lua widget classes (Button, Label, Textbox, Checkbox,
// Slider, ProgressBar): each owns one widget of the toolkit, which a window only borrows
// while the widget sits on it. The helpers below are shared by the widget and window
// wrappers: reading callback and text arguments and calling a script's callback.

#include "common/Point.h"

#include <lua.hpp>

#include <string>

class LuaScriptInterface;

namespace ui
{
class Component;
class Window;
} // namespace ui

class LuaComponent
{
public:
	explicit LuaComponent(lua_State* L);
	// Takes the widget off its window, if it is on one, and deletes it.
	virtual ~LuaComponent();
	LuaComponent(const LuaComponent&) = delete;
	LuaComponent& operator=(const LuaComponent&) = delete;

	ui::Component* GetComponent() const { return component; }

	// The methods every widget class has.
	int position(lua_State* L);
	int size(lua_State* L);
	int visible(lua_State* L);

	int selfReference = LUA_NOREF;

protected:
	// Makes the widget this wrapper's own; its windows only borrow it.
	void Adopt(ui::Component* widget);
	// A callback call in two halves: BeginCall pushes the callback of the reference and the
	// object itself (false, with nothing pushed, when the callback is unset); the caller pushes
	// the event's values and EndCall calls it with their count.
	bool BeginCall(int reference);
	void EndCall(int values);

	ui::Component* component = nullptr;  // owned
	lua_State* L;                        // the host's main state (see luaui::MainState)
	LuaScriptInterface* scriptInterface; // the host, from the registry
};

namespace luaui
{

// Positions and sizes a script gives are held to +-COORDINATE_LIMIT, far beyond any screen,
// so that the toolkit's sums of positions, sizes and margins never overflow an int.
constexpr int COORDINATE_LIMIT = 1 << 20;
int Coordinate(int value);
// Argument idx, which must be a number, as a coordinate.
int CoordinateArgument(lua_State* L, int idx);
// A position or size accessor: with no arguments the point's x and y (0, 0 without a point) as
// its two results; else arguments 1 and 2, which must be numbers, as coordinates into the point
// (kept nowhere without one) and no results.
int PointAccessor(lua_State* L, ui::Point* point);

// The position and size of a constructor's arguments 1 to 4: x, y, w, h with 0, 0, 10, 10,
// held as coordinates.
struct Placement
{
	int x, y, w, h;
};
Placement PlacementArguments(lua_State* L);

// The host that the Lua state's registry names.
LuaScriptInterface* ScriptInterfaceOf(lua_State* L);
// The host's own Lua state, in which callbacks run: an object may be made inside a coroutine,
// whose thread is gone once the coroutine is.
lua_State* MainState(lua_State* L);
// A callback setter: argument 1 a function becomes the callback (the old reference is
// released), nil clears it (0); anything else, or no argument, is the standard type error.
int SetCallback(lua_State* L, int& reference);
// Argument idx as text when it is a string or a number, else the empty text.
std::string TextArgument(lua_State* L, int idx);
// Argument idx, which must be a number, as an int.
int IntArgument(lua_State* L, int idx);
// Argument idx, which must be a boolean.
bool BooleanArgument(lua_State* L, int idx);
// Pushes the function of a callback reference; false, with nothing pushed, when unset.
bool PushCallback(lua_State* L, int reference);
// Calls the function below its arguments without results; an error goes to the host's log
// (type 0) and leaves the stack.
void CallCallback(lua_State* L, LuaScriptInterface* host, int arguments);

// Puts the widget on the window, taking it off any other window first.
void AttachComponent(ui::Window* window, ui::Component* widget);
// Takes the widget off the window when it is on that window.
void DetachComponent(ui::Window* window, ui::Component* widget);

} // namespace luaui
