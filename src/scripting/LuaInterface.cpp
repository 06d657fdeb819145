// The interface table's functions and the registration of the Lua UI classes.
#include "scripting/LuaInterface.h"

#include "interface/WindowManager.h"
#include "scripting/LuaComponent.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/LuaWidgets.h"
#include "scripting/LuaWindow.h"

namespace
{

// Gives the Check of every widget class one signature by converting its result to the base
// pointer, so that LuaCheckComponent can keep them in one array.
template <class T> LuaComponent* CheckAs(lua_State* L, int idx)
{
	return LuaClassBinding<T>::Check(L, idx);
}

ui::Window* WindowArgument(lua_State* L)
{
	// luaL_checkudata leaves with a Lua error unless argument 1 is a Window object. The userdata
	// holds a pointer to the wrapper, and a null one gives a null window, which ShowWindow and
	// CloseWindow skip.
	LuaWindow* wrapper = *static_cast<LuaWindow**>(luaL_checkudata(L, 1, LuaWindow::ClassName));
	return wrapper ? wrapper->GetWindow() : nullptr;
}

ui::Window* GameWindow(lua_State* L)
{
	LuaScriptInterface* host = luaui::ScriptInterfaceOf(L);
	return host ? host->GetWindow() : nullptr;
}

int ShowWindow(lua_State* L)
{
	ui::Window* window = WindowArgument(L);
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	if (window && manager.GetTopWindow() != window)
		manager.ShowWindow(window);
	return 0;
}

int CloseWindow(lua_State* L)
{
	ui::Window* window = WindowArgument(L);
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	// The manager's CloseWindow is told no window, hence the test that the script's own is on top;
	// one lower down is left open.
	if (window && manager.GetTopWindow() == window)
		manager.CloseWindow();
	return 0;
}

int AddComponent(lua_State* L)
{
	// The check comes first because a wrong argument leaves through a Lua error here, before
	// anything is attached.
	ui::Component* widget = LuaCheckComponent(L, 1);
	luaui::AttachComponent(GameWindow(L), widget);
	return 0;
}

int RemoveComponent(lua_State* L)
{
	ui::Component* widget = LuaCheckComponent(L, 1);
	luaui::DetachComponent(GameWindow(L), widget);
	return 0;
}

const luaL_Reg FUNCTIONS[] = {
    {"showWindow", ShowWindow},           {"closeWindow", CloseWindow}, {"addComponent", AddComponent},
    {"removeComponent", RemoveComponent}, {nullptr, nullptr},
};

} // namespace

ui::Component* LuaCheckComponent(lua_State* L, int idx)
{
	using Check = LuaComponent* (*)(lua_State*, int);
	static const Check CLASSES[] = {CheckAs<LuaButton>,   CheckAs<LuaLabel>,  CheckAs<LuaTextbox>,
	                                CheckAs<LuaCheckbox>, CheckAs<LuaSlider>, CheckAs<LuaProgressBar>};
	for (Check check : CLASSES)
	{
		// A null result means only that this class does not match; the type error is raised once
		// all six have refused.
		if (LuaComponent* wrapper = check(L, idx))
			return wrapper->GetComponent();
	}
	luaL_typerror(L, idx, "Component");
	// Not reached, as luaL_typerror does not return; it is here for the compiler.
	return nullptr;
}

void FillInterfaceTable(lua_State* L)
{
	// With a null name, luaL_register adds the functions to the table already on top of the stack.
	luaL_register(L, nullptr, FUNCTIONS);
	LuaClassBinding<LuaWindow>::Register(L);
	LuaClassBinding<LuaButton>::Register(L);
	LuaClassBinding<LuaLabel>::Register(L);
	LuaClassBinding<LuaTextbox>::Register(L);
	LuaClassBinding<LuaCheckbox>::Register(L);
	LuaClassBinding<LuaSlider>::Register(L);
	LuaClassBinding<LuaProgressBar>::Register(L);
}
