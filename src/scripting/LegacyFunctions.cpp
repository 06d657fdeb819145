// The legacy table's registration list, in its fixed order. Several names share a function.
#include "scripting/LegacyFunctions.h"

#include "scripting/LuaArguments.h"

using scripting::Guarded;

namespace
{

// Pairs a script-visible name with the Guarded wrapper of a function from namespace legacy, so the
// table never holds a bare function: ENTRY("log", Log) becomes {"log", Guarded<legacy::Log>}.
#define ENTRY(name, function) {name, Guarded<legacy::function>}
// Scripts call these functions by the quoted names, so changing a name breaks scripts, while the
// C++ function behind it can be renamed freely. Two names for one function also share its state: a
// handler added with register_mouseclick can be removed with unregister_mouseevent. The null pair
// has to stay last, because code that walks a luaL_Reg array stops at the null name.
const luaL_Reg LEGACY_FUNCTIONS[] = {
    ENTRY("test", Test),
    ENTRY("drawtext", DrawText),
    ENTRY("create", Create),
    ENTRY("set_pause", SetPause),
    ENTRY("toggle_pause", TogglePause),
    ENTRY("set_console", Nothing),
    ENTRY("log", Log),
    ENTRY("set_pressure", SetPressure),
    ENTRY("set_gravity", SetGravity),
    ENTRY("reset_gravity_field", ResetGravityField),
    ENTRY("reset_velocity", ResetVelocity),
    ENTRY("reset_spark", ResetSpark),
    ENTRY("set_property", SetProperty),
    ENTRY("get_property", GetProperty),
    ENTRY("set_wallmap", SetWallmap),
    ENTRY("get_wallmap", GetWallmap),
    ENTRY("set_elecmap", SetElecmap),
    ENTRY("get_elecmap", GetElecmap),
    ENTRY("drawpixel", DrawPixel),
    ENTRY("drawrect", DrawRect),
    ENTRY("fillrect", FillRect),
    ENTRY("drawline", DrawLine),
    ENTRY("textwidth", TextWidth),
    ENTRY("get_name", GetName),
    ENTRY("set_shortcuts", SetShortcuts),
    ENTRY("delete", Delete),
    ENTRY("register_step", RegisterStep),
    ENTRY("unregister_step", UnregisterStep),
    ENTRY("register_mouseclick", RegisterMouseClick),
    ENTRY("unregister_mouseclick", UnregisterMouseClick),
    ENTRY("register_keypress", RegisterKeyPress),
    ENTRY("unregister_keypress", UnregisterKeyPress),
    ENTRY("register_mouseevent", RegisterMouseClick),
    ENTRY("unregister_mouseevent", UnregisterMouseClick),
    ENTRY("register_keyevent", RegisterKeyPress),
    ENTRY("unregister_keyevent", UnregisterKeyPress),
    ENTRY("input", Input),
    ENTRY("message_box", MessageBox),
    ENTRY("get_numOfParts", GetNumOfParts),
    ENTRY("start_getPartIndex", StartGetPartIndex),
    ENTRY("next_getPartIndex", NextGetPartIndex),
    ENTRY("getPartIndex", GetPartIndex),
    ENTRY("hud", Nothing),
    ENTRY("newtonian_gravity", NewtonianGravity),
    ENTRY("ambient_heat", AmbientHeat),
    ENTRY("active_menu", ActiveMenu),
    ENTRY("decorations_enable", DecorationsEnable),
    ENTRY("display_mode", DisplayMode),
    ENTRY("throw_error", ThrowError),
    ENTRY("heat", Heat),
    ENTRY("setfire", SetFire),
    ENTRY("setdebug", SetDebug),
    ENTRY("setfpscap", SetFpsCap),
    ENTRY("getscript", GetScript),
    ENTRY("setwindowsize", SetWindowSize),
    ENTRY("watertest", WaterTest),
    ENTRY("screenshot", Screenshot),
    ENTRY("element", Element),
    ENTRY("element_func", ElementFunc),
    ENTRY("graphics_func", GraphicsFunc),
    {nullptr, nullptr},
};
#undef ENTRY

// The null pair counts too: 60 named entries and the end make 61. Adding or removing an entry
// stops the build until this number follows.
static_assert(sizeof(LEGACY_FUNCTIONS) / sizeof(LEGACY_FUNCTIONS[0]) == 61, "60 functions and the end");

} // namespace

// The array has static storage, so the pointer stays valid for the whole run and nobody frees it.
const luaL_Reg* LegacyFunctionTable()
{
	return LEGACY_FUNCTIONS;
}

// Gives the same wrapped function as the "log" entry, so the caller need not search the table by
// name.
lua_CFunction LegacyLogFunction()
{
	return Guarded<legacy::Log>;
}

// The function to remove is expected as argument 1, just as in a script's own call; one that is
// not registered is ignored.
lua_CFunction LegacyUnregisterStepFunction()
{
	return Guarded<legacy::UnregisterStep>;
}
