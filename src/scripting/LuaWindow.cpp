// The Lua Window class: the window's methods and the events it passes to the script.
#include "scripting/LuaWindow.h"

#include "graphics/Graphics.h"
#include "interface/WindowManager.h"
#include "scripting/LuaArguments.h"
#include "scripting/LuaComponent.h"
#include "scripting/LuaInterface.h"

// Joins two objects that outlive each other in either order: the wrapper that the script holds and
// the DrawnWindow that the interface drives. Script calls come in through the Methods table and
// act on the window's fields or store a callback; window events go the other way, from DrawnWindow
// through owner to a Trigger method, which pushes the callback and its arguments and runs it on
// the stored Lua state. Each side holds a plain pointer to the other, and whichever is destroyed
// first clears the link, so both pointers must be tested before use.
const char LuaWindow::ClassName[] = "Window";

const LuaMethod<LuaWindow> LuaWindow::Methods[] = {
    {"position", &LuaWindow::position},
    {"size", &LuaWindow::size},
    {"addComponent", &LuaWindow::addComponent},
    {"removeComponent", &LuaWindow::removeComponent},
    {"onInitialized", &LuaWindow::SetCallback<LuaWindow::OnInitialized>},
    {"onExit", &LuaWindow::SetCallback<LuaWindow::OnExit>},
    {"onTick", &LuaWindow::SetCallback<LuaWindow::OnTick>},
    {"onDraw", &LuaWindow::SetCallback<LuaWindow::OnDraw>},
    {"onFocus", &LuaWindow::SetCallback<LuaWindow::OnFocus>},
    {"onBlur", &LuaWindow::SetCallback<LuaWindow::OnBlur>},
    {"onTryExit", &LuaWindow::SetCallback<LuaWindow::OnTryExit>},
    {"onTryOkay", &LuaWindow::SetCallback<LuaWindow::OnTryOkay>},
    {"onMouseMove", &LuaWindow::SetCallback<LuaWindow::OnMouseMove>},
    {"onMouseDown", &LuaWindow::SetCallback<LuaWindow::OnMouseDown>},
    {"onMouseUp", &LuaWindow::SetCallback<LuaWindow::OnMouseUp>},
    {"onMouseWheel", &LuaWindow::SetCallback<LuaWindow::OnMouseWheel>},
    {"onKeyPress", &LuaWindow::SetCallback<LuaWindow::OnKeyPress>},
    {"onKeyRelease", &LuaWindow::SetCallback<LuaWindow::OnKeyRelease>},
    {nullptr, nullptr},
};

// Events arrive later, when the state that ran the constructor may be a finished coroutine, so the
// main state is stored for the callbacks while the arguments are still read from the caller's L.
LuaWindow::LuaWindow(lua_State* L) : L(luaui::MainState(L)), scriptInterface(luaui::ScriptInterfaceOf(L))
{
	luaui::Placement at = luaui::PlacementArguments(L);
	window = new DrawnWindow(ui::Point(at.x, at.y), ui::Point(at.w, at.h), this);
}

LuaWindow::~LuaWindow()
{
	// Null here means that the window was deleted first and ~DrawnWindow cleared the pointer; a
	// second delete would be a double free.
	if (!window)
		return;
	// Cutting the link first keeps ~DrawnWindow from writing back into a wrapper that is itself
	// being destroyed.
	window->owner = nullptr;
	delete window;
}

LuaWindow::DrawnWindow::~DrawnWindow()
{
	// Tells a living wrapper that its window is gone: position and size then pass a null pointer
	// on, and ~LuaWindow skips its delete.
	if (owner)
		owner->window = nullptr;
}

int LuaWindow::position(lua_State* L)
{
	// The field's address is taken anew on each call, because the window may have been deleted
	// since the last one.
	return luaui::PointAccessor(L, window ? &window->Position : nullptr);
}

int LuaWindow::size(lua_State* L)
{
	return luaui::PointAccessor(L, window ? &window->Size : nullptr);
}

int LuaWindow::addComponent(lua_State* L)
{
	// The component is argument 1, and the 0 returned below tells Lua that the method leaves no
	// results.
	luaui::AttachComponent(window, LuaCheckComponent(L, 1));
	return 0;
}

int LuaWindow::removeComponent(lua_State* L)
{
	luaui::DetachComponent(window, LuaCheckComponent(L, 1));
	return 0;
}

// The event is a template argument, so each row of Methods gets its own function with the
// signature the table needs. A new event takes an entry in Event before EventCount, which sizes
// callbacks, and a row in the table.
template <LuaWindow::Event event> int LuaWindow::SetCallback(lua_State* L)
{
	return luaui::SetCallback(L, callbacks[event]);
}

void LuaWindow::Trigger(Event event, std::initializer_list<int> values)
{
	if (!luaui::PushCallback(L, callbacks[event]))
		return;
	for (int value : values)
		lua_pushinteger(L, value);
	// The count must match the values pushed above: a mouse press sends x, y and button, so 3.
	luaui::CallCallback(L, scriptInterface, int(values.size()));
}

// Trigger carries only ints, which would lose the fraction of dt, so the tick pushes its one
// argument as a Lua number.
void LuaWindow::TriggerTick(float dt)
{
	if (!luaui::PushCallback(L, callbacks[OnTick]))
		return;
	lua_pushnumber(L, dt);
	luaui::CallCallback(L, scriptInterface, 1);
}

void LuaWindow::TriggerKey(Event event, int key, std::uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (!luaui::PushCallback(L, callbacks[event]))
		return;
	lua_pushinteger(L, key);
	lua_pushinteger(L, character);
	// Pushed as booleans because Lua treats the number 0 as true: a script's "if shift" would
	// otherwise hold with the key up.
	lua_pushboolean(L, shift);
	lua_pushboolean(L, ctrl);
	lua_pushboolean(L, alt);
	luaui::CallCallback(L, scriptInterface, 5);
}

void LuaWindow::DrawnWindow::OnInitialized()
{
	// The qualified name picks the enum value; inside DrawnWindow a bare OnInitialized would name
	// this method. The same holds for the handlers below.
	if (owner)
		owner->Trigger(LuaWindow::OnInitialized);
}

void LuaWindow::DrawnWindow::OnExit()
{
	if (owner)
		owner->Trigger(LuaWindow::OnExit);
}

void LuaWindow::DrawnWindow::OnTick(float dt)
{
	if (owner)
		owner->TriggerTick(dt);
}

void LuaWindow::DrawnWindow::OnDraw()
{
	if (Graphics* g = Singleton<ui::WindowManager>::Instance().graphics)
	{
		// Clears two pixels beyond the window on each side: at (10, 20) with size 100 by 50 it
		// clears from (8, 18), 104 by 54. The script's callback comes last, so that what it draws
		// lands on top of the background and frame.
		g->ClearRect(Position.X - 2, Position.Y - 2, Size.X + 4, Size.Y + 4);
		g->DrawRect(Position.X, Position.Y, Size.X, Size.Y, 255, 255, 255, 255);
	}
	if (owner)
		owner->Trigger(LuaWindow::OnDraw);
}

void LuaWindow::DrawnWindow::OnFocus()
{
	if (owner)
		owner->Trigger(LuaWindow::OnFocus);
}

void LuaWindow::DrawnWindow::OnBlur()
{
	if (owner)
		owner->Trigger(LuaWindow::OnBlur);
}

// The window does not close here, and the exit method is not passed on, so the callback cannot
// tell how the exit was asked for.
void LuaWindow::DrawnWindow::OnTryExit(ExitMethod)
{
	if (owner)
		owner->Trigger(LuaWindow::OnTryExit);
}

void LuaWindow::DrawnWindow::OnTryOkay(OkayMethod)
{
	if (owner)
		owner->Trigger(LuaWindow::OnTryOkay);
}

void LuaWindow::DrawnWindow::OnMouseMove(int x, int y, int dx, int dy)
{
	if (owner)
		owner->Trigger(LuaWindow::OnMouseMove, {x, y, dx, dy});
}

void LuaWindow::DrawnWindow::OnMouseDown(int x, int y, unsigned button)
{
	// The cast is needed because a braced list of ints does not accept an unsigned variable.
	if (owner)
		owner->Trigger(LuaWindow::OnMouseDown, {x, y, int(button)});
}

void LuaWindow::DrawnWindow::OnMouseUp(int x, int y, unsigned button)
{
	if (owner)
		owner->Trigger(LuaWindow::OnMouseUp, {x, y, int(button)});
}

void LuaWindow::DrawnWindow::OnMouseWheel(int x, int y, int delta)
{
	if (owner)
		owner->Trigger(LuaWindow::OnMouseWheel, {x, y, delta});
}

void LuaWindow::DrawnWindow::OnKeyPress(int key, std::uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (owner)
		owner->TriggerKey(LuaWindow::OnKeyPress, key, character, shift, ctrl, alt);
}

void LuaWindow::DrawnWindow::OnKeyRelease(int key, std::uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (owner)
		owner->TriggerKey(LuaWindow::OnKeyRelease, key, character, shift, ctrl, alt);
}
