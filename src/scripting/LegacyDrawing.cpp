// The legacy table's drawing on the window's surface and its dialogs.
#include "scripting/LegacyFunctions.h"

#include "graphics/Graphics.h"
#include "interface/ErrorMessage.h"
#include "interface/InformationMessage.h"
#include "interface/TextPrompt.h"
#include "scripting/LuaArguments.h"
#include "scripting/LuaHostState.h"

#include <algorithm>
#include <climits>
#include <cstdint>

using scripting::OptColour;
using scripting::OptInt;
using scripting::OptString;

namespace
{

constexpr int SCREEN_WIDTH = 629;
constexpr int SCREEN_HEIGHT = 424;

struct Colour
{
	int r, g, b, a;
};

Colour ColourArguments(lua_State* L, int first)
{
	return {OptColour(L, first), OptColour(L, first + 1), OptColour(L, first + 2), OptColour(L, first + 3)};
}

bool OnScreen(std::int64_t x, std::int64_t y)
{
	return x >= 0 && y >= 0 && x < SCREEN_WIDTH && y < SCREEN_HEIGHT;
}

int ScreenRangeError(lua_State* L, std::int64_t x, std::int64_t y)
{
	return luaL_error(L, "Screen coordinates out of range (%d,%d)", int(std::clamp<std::int64_t>(x, INT_MIN, INT_MAX)),
		int(std::clamp<std::int64_t>(y, INT_MIN, INT_MAX)));
}

// One more than the size, cut at the screen's edge from the corner; in 64 bits, as a script may
// pass any int.
int SizeToEdge(std::int64_t corner, std::int64_t size, int edge)
{
	std::int64_t grown = size + 1;
	if (corner + grown > edge)
		grown = edge - corner;
	return int(std::clamp<std::int64_t>(grown, INT_MIN, INT_MAX));
}

Graphics* Surface()
{
	return CurrentHost().graphics;
}

// drawrect and fillrect: x, y, w, h and a colour; the corner moved in by `inset` must lie on the
// screen, and the size grows by one, cut at the screen's edge.
int Rectangle(lua_State* L, int inset, void (Graphics::*draw)(int, int, int, int, int, int, int, int))
{
	std::int64_t x = std::int64_t(OptInt(L, 1, 0)) + inset;
	std::int64_t y = std::int64_t(OptInt(L, 2, 0)) + inset;
	int w = OptInt(L, 3, 10);
	int h = OptInt(L, 4, 10);
	Colour colour = ColourArguments(L, 5);
	if (!OnScreen(x, y))
		return ScreenRangeError(L, x, y);
	if (Graphics* graphics = Surface())
		(graphics->*draw)(int(x), int(y), SizeToEdge(x, w, SCREEN_WIDTH), SizeToEdge(y, h, SCREEN_HEIGHT), colour.r,
			colour.g, colour.b, colour.a);
	return 0;
}

} // namespace

namespace legacy
{

int DrawText(lua_State* L)
{
	int x = OptInt(L, 1, 0);
	int y = OptInt(L, 2, 0);
	std::string text = OptString(L, 3, "");
	Colour colour = ColourArguments(L, 4);
	if (!OnScreen(x, y))
		return ScreenRangeError(L, x, y);
	Graphics* graphics = Surface();
	if (!graphics)
		return luaL_error(L, "Screen buffer does not exist");
	graphics->DrawText(x, y, text, colour.r, colour.g, colour.b, colour.a);
	return 0;
}

int DrawPixel(lua_State* L)
{
	int x = OptInt(L, 1, 0);
	int y = OptInt(L, 2, 0);
	Colour colour = ColourArguments(L, 3);
	if (!OnScreen(x, y))
		return ScreenRangeError(L, x, y);
	if (Graphics* graphics = Surface())
		graphics->BlendPixel(x, y, colour.r, colour.g, colour.b, colour.a);
	return 0;
}

int DrawRect(lua_State* L)
{
	return Rectangle(L, 0, &Graphics::DrawRect);
}

int FillRect(lua_State* L)
{
	// The filled rectangle starts one pixel further in, and its corner is what is checked.
	return Rectangle(L, 1, &Graphics::FillRect);
}

int DrawLine(lua_State* L)
{
	int x1 = OptInt(L, 1, 0);
	int y1 = OptInt(L, 2, 0);
	int x2 = OptInt(L, 3, 10);
	int y2 = OptInt(L, 4, 10);
	Colour colour = ColourArguments(L, 5);
	if (Graphics* graphics = Surface())
		graphics->DrawLine(x1, y1, x2, y2, colour.r, colour.g, colour.b, colour.a);
	return 0;
}

int TextWidth(lua_State* L)
{
	lua_pushinteger(L, Graphics::TextWidth(OptString(L, 1, "")));
	return 1;
}

int Input(lua_State* L)
{
	std::string title = OptString(L, 1, "Title");
	std::string message = OptString(L, 2, "Enter some text:");
	std::string text = OptString(L, 3, "");
	std::string placeholder = OptString(L, 4, "");
	std::string result = TextPrompt::Blocking(title, message, text, placeholder, false);
	lua_pushlstring(L, result.data(), result.size());
	return 1;
}

int MessageBox(lua_State* L)
{
	std::string title = OptString(L, 1, "Title");
	std::string message = OptString(L, 2, "Message");
	new InformationMessage(title, message);
	return 0;
}

int ThrowError(lua_State* L)
{
	ErrorMessage::Blocking("Error", OptString(L, 1, "Error text"));
	return 0;
}

} // namespace legacy
