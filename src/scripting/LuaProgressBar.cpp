// The Lua ProgressBar class: a bar with a percentage (or -1, a moving block) and a status.
#include "scripting/LuaWidgets.h"

#include "interface/ProgressBar.h"
#include "scripting/LuaArguments.h"

const char LuaProgressBar::ClassName[] = "ProgressBar";

const LuaMethod<LuaProgressBar> LuaProgressBar::Methods[] = {
    {"position", &LuaProgressBar::position}, {"size", &LuaProgressBar::size},     {"visible", &LuaProgressBar::visible},
    {"progress", &LuaProgressBar::progress}, {"status", &LuaProgressBar::status}, {nullptr, nullptr},
};

LuaProgressBar::LuaProgressBar(lua_State* L) : LuaComponent(L)
{
	luaui::Placement at = luaui::PlacementArguments(L);
	// Progress and status are both optional: with the placement alone, the bar starts at 0 with an
	// empty status.
	int startProgress = scripting::OptInt(L, 5, 0);
	std::string startStatus = scripting::OptString(L, 6, "");
	progressBar = new ui::ProgressBar(ui::Point(at.x, at.y), ui::Point(at.w, at.h), startProgress, startStatus);
	Adopt(progressBar);
}

int LuaProgressBar::progress(lua_State* L)
{
	// An empty stack means a read; anything passed, even nil, takes the writing path below.
	if (lua_gettop(L) == 0)
	{
		lua_pushinteger(L, progressBar->GetProgress());
		return 1;
	}
	// No range is applied here, so -1 reaches the widget and selects the moving block.
	progressBar->SetProgress(luaui::IntArgument(L, 1));
	return 0;
}

int LuaProgressBar::status(lua_State* L)
{
	// Reads or writes by argument count, as progress does; the return value tells Lua how many
	// results were pushed.
	if (lua_gettop(L) == 0)
	{
		std::string text = progressBar->GetStatus();
		lua_pushlstring(L, text.data(), text.size());
		return 1;
	}
	progressBar->SetStatus(luaui::TextArgument(L, 1));
	return 0;
}
