// The Lua Button class: a push button whose click calls action(self).
#include "scripting/LuaWidgets.h"

#include "interface/Button.h"
#include "scripting/LuaArguments.h"

const char LuaButton::ClassName[] = "Button";

// Registration walks this array up to the entry without a name and keeps each entry's address in a
// Lua closure, so the array must outlive the Lua state.
const LuaMethod<LuaButton> LuaButton::Methods[] = {
    {"action", &LuaButton::action},
    {"text", &LuaButton::text},
    {"position", &LuaButton::position},
    {"size", &LuaButton::size},
    {"visible", &LuaButton::visible},
    {"enabled", &LuaButton::enabled},
    {nullptr, nullptr},
};

LuaButton::LuaButton(lua_State* L) : LuaComponent(L)
{
	luaui::Placement at = luaui::PlacementArguments(L);
	// The placement takes arguments 1 to 4, so the texts start at 5.
	std::string caption = scripting::OptString(L, 5, "");
	std::string toolTip = scripting::OptString(L, 6, "");
	button = new ui::Button(ui::Point(at.x, at.y), ui::Point(at.w, at.h), caption, toolTip);
	// From here the base destructor deletes the button; an error raised earlier finds no widget to
	// free.
	Adopt(button);
	button->SetActionCallback(new ClickAction(this));
}

int LuaButton::action(lua_State* L)
{
	return luaui::SetCallback(L, actionFunction);
}

int LuaButton::text(lua_State* L)
{
	// The binding has already removed the object, so an empty stack means a read.
	if (lua_gettop(L) == 0)
	{
		std::string caption = button->GetText();
		lua_pushlstring(L, caption.data(), caption.size());
		return 1;
	}
	// A number is no text here, though Lua would convert it.
	if (lua_type(L, 1) != LUA_TSTRING)
		luaL_typerror(L, 1, lua_typename(L, LUA_TSTRING));
	button->SetText(luaui::TextArgument(L, 1));
	return 0;
}

int LuaButton::enabled(lua_State* L)
{
	if (lua_gettop(L) == 0)
	{
		lua_pushboolean(L, button->Enabled);
		return 1;
	}
	// Only true or false is accepted; nil or a number raises a type error.
	button->Enabled = luaui::BooleanArgument(L, 1);
	return 0;
}

void LuaButton::TriggerAction()
{
	// When no callback is set nothing was pushed, so EndCall must be skipped: it would call
	// whatever lies on the stack. The 0 means no values beyond the object itself.
	if (BeginCall(actionFunction))
		EndCall(0);
}
