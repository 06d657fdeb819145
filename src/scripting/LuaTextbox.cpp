// The Lua Textbox class: an editable line of text, left-aligned; an edit calls
// onTextChanged(self).
#include "scripting/LuaWidgets.h"

#include "interface/Textbox.h"
#include "scripting/LuaArguments.h"

// Each Lua object wraps one ui::Textbox, created and adopted in the constructor. Its methods read
// the widget when called without arguments and write to it otherwise, while edits come back
// through the action object to the stored Lua function.
const char LuaTextbox::ClassName[] = "Textbox";

const LuaMethod<LuaTextbox> LuaTextbox::Methods[] = {
    {"text", &LuaTextbox::text},
    {"readonly", &LuaTextbox::readonly},
    {"onTextChanged", &LuaTextbox::onTextChanged},
    {"position", &LuaTextbox::position},
    {"size", &LuaTextbox::size},
    {"visible", &LuaTextbox::visible},
    {nullptr, nullptr},
};

LuaTextbox::LuaTextbox(lua_State* L) : LuaComponent(L)
{
	luaui::Placement at = luaui::PlacementArguments(L);
	// Both texts are optional, so a script can give only the placement and get an empty box
	// without a placeholder.
	std::string startText = scripting::OptString(L, 5, "");
	std::string placeholder = scripting::OptString(L, 6, "");
	textbox = new ui::Textbox(ui::Point(at.x, at.y), ui::Point(at.w, at.h), startText, placeholder);
	Adopt(textbox);
	textbox->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	textbox->actionCallback = new TextChangedAction(this);
}

int LuaTextbox::text(lua_State* L)
{
	if (lua_gettop(L) == 0)
	{
		std::string current = textbox->GetText();
		// Passing the length keeps text with embedded zero bytes whole, where a plain C string
		// would be cut at the first one.
		lua_pushlstring(L, current.data(), current.size());
		return 1;
	}
	textbox->SetText(luaui::TextArgument(L, 1));
	return 0;
}

int LuaTextbox::readonly(lua_State* L)
{
	if (lua_gettop(L) == 0)
	{
		lua_pushboolean(L, textbox->ReadOnly);
		return 1;
	}
	textbox->ReadOnly = luaui::BooleanArgument(L, 1);
	return 0;
}

int LuaTextbox::onTextChanged(lua_State* L)
{
	return luaui::SetCallback(L, onTextChangedFunction);
}

void LuaTextbox::TriggerOnTextChanged()
{
	// EndCall runs only after BeginCall has succeeded; the 0 says that no argument is added here,
	// so the handler has to ask the box for its new text.
	if (BeginCall(onTextChangedFunction))
		EndCall(0);
}
