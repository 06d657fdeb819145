// The Lua Label class: a line of text.
#include "scripting/LuaWidgets.h"

#include "interface/Label.h"
#include "scripting/LuaArguments.h"

const char LuaLabel::ClassName[] = "Label";

const LuaMethod<LuaLabel> LuaLabel::Methods[] = {
    {"text", &LuaLabel::text}, {"position", &LuaLabel::position},
    {"size", &LuaLabel::size}, {"visible", &LuaLabel::visible},
    {nullptr, nullptr},
};

LuaLabel::LuaLabel(lua_State* L) : LuaComponent(L)
{
	luaui::Placement at = luaui::PlacementArguments(L);
	// The caption is optional and follows the placement; without it the label starts empty.
	std::string caption = scripting::OptString(L, 5, "");
	label = new ui::Label(ui::Point(at.x, at.y), ui::Point(at.w, at.h), caption);
	Adopt(label);
}

int LuaLabel::text(lua_State* L)
{
	// The argument count picks the direction: none reads the text, while an explicit nil still
	// counts as one and goes to TextArgument.
	if (lua_gettop(L) == 0)
	{
		std::string caption = label->GetText();
		// Passing the length keeps a caption with a zero byte whole.
		lua_pushlstring(L, caption.data(), caption.size());
		return 1;
	}
	label->SetText(luaui::TextArgument(L, 1));
	return 0;
}
