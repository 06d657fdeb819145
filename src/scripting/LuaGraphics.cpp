// The `graphics` table: drawing at once onto the window stack's surface, in screen pixels, and
// measuring text. These functions never fail: a missing number, or a value that is no number,
// counts as 0, missing text (or a value that is neither text nor a number) as empty, and a
// missing colour channel as 255; every channel is held to 0..255. Without a surface (a run
// without a window) drawing does nothing, while text is still measured.
#include "scripting/LuaGraphics.h"

#include "graphics/Graphics.h"
#include "scripting/LuaArguments.h"
#include "scripting/LuaHostState.h"

#include <algorithm>
#include <string>

using scripting::NumberToInt;

namespace
{

// Argument idx as an integer: fallback when it is absent, 0 when it is no number.
int OptInt(lua_State* L, int idx, int fallback)
{
	if (lua_isnoneornil(L, idx))
		return fallback;
	return NumberToInt(lua_tonumber(L, idx));
}

int OptColour(lua_State* L, int idx)
{
	return std::clamp(OptInt(L, idx, 255), 0, 255);
}

// Argument idx as text; a number is its text, anything else the empty text.
std::string OptString(lua_State* L, int idx)
{
	if (!lua_isstring(L, idx))
		return {};
	size_t length = 0;
	const char* text = lua_tolstring(L, idx, &length);
	return std::string(text, length);
}

struct Colour
{
	int r, g, b, a;
};

// The arguments of a line or a rectangle: four integers, then the colour.
struct Shape
{
	int values[4];
	Colour colour;
};

Shape ShapeArguments(lua_State* L)
{
	Shape shape;
	for (int i = 0; i < 4; i++)
		shape.values[i] = OptInt(L, i + 1, 0);
	shape.colour = {OptColour(L, 5), OptColour(L, 6), OptColour(L, 7), OptColour(L, 8)};
	return shape;
}

// Draws the shape of four integers with the surface's member function, when there is a surface.
template <void (Graphics::*draw)(int, int, int, int, int, int, int, int)> int DrawShape(lua_State* L)
{
	Shape shape = ShapeArguments(L);
	if (Graphics* graphics = CurrentHost().graphics)
		(graphics->*draw)(shape.values[0], shape.values[1], shape.values[2], shape.values[3], shape.colour.r,
		                  shape.colour.g, shape.colour.b, shape.colour.a);
	return 0;
}

int TextSize(lua_State* L)
{
	int width = 0;
	int height = 0;
	Graphics::TextSize(OptString(L, 1), &width, &height);
	lua_pushinteger(L, width);
	lua_pushinteger(L, height);
	return 2;
}

int DrawText(lua_State* L)
{
	int x = OptInt(L, 1, 0);
	int y = OptInt(L, 2, 0);
	std::string text = OptString(L, 3);
	Colour colour = {OptColour(L, 4), OptColour(L, 5), OptColour(L, 6), OptColour(L, 7)};
	if (Graphics* graphics = CurrentHost().graphics)
		graphics->DrawText(x, y, text, colour.r, colour.g, colour.b, colour.a);
	return 0;
}

const luaL_Reg FUNCTIONS[] = {
    {"textSize", TextSize},
    {"drawText", DrawText},
    {"drawLine", DrawShape<&Graphics::DrawLine>},
    {"drawRect", DrawShape<&Graphics::DrawRect>},
    {"fillRect", DrawShape<&Graphics::FillRect>},
    {nullptr, nullptr},
};

} // namespace

namespace scripting
{

void FillGraphicsTable(lua_State* L)
{
	luaL_register(L, nullptr, FUNCTIONS);
	lua_pushinteger(L, Graphics::WIDTH);
	lua_setfield(L, -2, "WIDTH");
	lua_pushinteger(L, Graphics::HEIGHT);
	lua_setfield(L, -2, "HEIGHT");
}

} // namespace scripting
