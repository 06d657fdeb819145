// The Lua Checkbox class: a tick box whose toggle calls action(self, ticked).
#include "scripting/LuaWidgets.h"

#include "interface/Checkbox.h"
#include "scripting/LuaArguments.h"

const char LuaCheckbox::ClassName[] = "Checkbox";

// A method is reachable from scripts only through its entry here; the last entry ends the
// registration loop.
const LuaMethod<LuaCheckbox> LuaCheckbox::Methods[] = {
    {"action", &LuaCheckbox::action},
    {"text", &LuaCheckbox::text},
    {"position", &LuaCheckbox::position},
    {"size", &LuaCheckbox::size},
    {"visible", &LuaCheckbox::visible},
    {"checked", &LuaCheckbox::checked},
    {nullptr, nullptr},
};

LuaCheckbox::LuaCheckbox(lua_State* L) : LuaComponent(L)
{
	luaui::Placement at = luaui::PlacementArguments(L);
	// Argument 5 is the last one read; the tool tip is fixed as empty.
	std::string caption = scripting::OptString(L, 5, "");
	checkbox = new ui::Checkbox(ui::Point(at.x, at.y), ui::Point(at.w, at.h), caption, "");
	Adopt(checkbox);
	checkbox->SetActionCallback(new ClickAction(this));
}

int LuaCheckbox::action(lua_State* L)
{
	return luaui::SetCallback(L, actionFunction);
}

int LuaCheckbox::text(lua_State* L)
{
	if (lua_gettop(L) == 0)
	{
		std::string caption = checkbox->GetText();
		lua_pushlstring(L, caption.data(), caption.size());
		return 1;
	}
	// Looser than the button's setter: a number is taken as its text, and a value such as nil or a
	// table empties the caption instead of raising an error.
	checkbox->SetText(luaui::TextArgument(L, 1));
	return 0;
}

int LuaCheckbox::checked(lua_State* L)
{
	if (lua_gettop(L) == 0)
	{
		lua_pushboolean(L, checkbox->IsChecked());
		return 1;
	}
	// Follows Lua's truth rule without a type check: nil and false untick the box, anything else
	// ticks it, 0 included.
	checkbox->SetChecked(lua_toboolean(L, 1));
	return 0;
}

void LuaCheckbox::TriggerAction()
{
	if (!BeginCall(actionFunction))
		return;
	// Goes on top of the function and the object that BeginCall pushed. EndCall is told 1, this
	// value alone, and adds the object itself.
	lua_pushboolean(L, checkbox->IsChecked());
	EndCall(1);
}
