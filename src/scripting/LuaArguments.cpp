// Argument readers that never let an out-of-range number reach a cast.
#include "scripting/LuaArguments.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace scripting
{

int NumberToInt(double value)
{
	// NaN compares false with both limits below, so without this test it would reach the cast.
	if (std::isnan(value))
		return 0;
	if (value <= double(INT_MIN))
		return INT_MIN;
	// For example 1e10 gives INT_MAX, while 2.9 passes both limits and is truncated to 2.
	if (value >= double(INT_MAX))
		return INT_MAX;
	return int(value);
}

int AbsoluteInt(int value)
{
	// Negating INT_MIN would overflow, as its positive counterpart does not fit an int.
	if (value == INT_MIN)
		return INT_MAX;
	return value < 0 ? -value : value;
}

int OptInt(lua_State* L, int idx, int fallback)
{
	// Tested first because luaL_checknumber raises an error for nil.
	if (lua_isnoneornil(L, idx))
		return fallback;
	return NumberToInt(luaL_checknumber(L, idx));
}

double OptNumber(lua_State* L, int idx, double fallback)
{
	return luaL_optnumber(L, idx, fallback);
}

std::string OptString(lua_State* L, int idx, const char* fallback)
{
	size_t length = 0;
	// Taking the length along keeps zero bytes inside the text.
	const char* text = luaL_optlstring(L, idx, fallback, &length);
	return std::string(text, length);
}

int OptColour(lua_State* L, int idx)
{
	return std::clamp(OptInt(L, idx, 255), 0, 255);
}

int ToInt(lua_State* L, int idx)
{
	return NumberToInt(lua_tonumber(L, idx));
}

} // namespace scripting
