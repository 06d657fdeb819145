#pragma once
// Reading the arguments of the scripting API's functions. Lua numbers are doubles; a NaN, an
// infinity or a value beyond the int range must never reach a cast (that is undefined), so
// every integer argument goes through NumberToInt first: NaN gives 0, everything else is
// truncated toward zero and held to the int range. The checks of each function then see a
// defined int.
//
// The C functions that Lua calls are wrapped in Guarded, which turns an exception of ours
// (std::exception) into a Lua error with its message. Lua's own errors are C++ exceptions of
// the Lua library that are not std::exception, so they pass through untouched.

#include <lua.hpp>

#include <exception>
#include <string>

namespace scripting
{

int NumberToInt(double value);
// The absolute value; that of the most negative int is the largest int.
int AbsoluteInt(int value);

// Argument idx as an int: the default when missing or nil, Lua's argument error when it is no
// number.
int OptInt(lua_State* L, int idx, int fallback);
double OptNumber(lua_State* L, int idx, double fallback);
std::string OptString(lua_State* L, int idx, const char* fallback);
// A colour channel: default 255, held to 0..255.
int OptColour(lua_State* L, int idx);

// The value at idx, already known to be a number, as an int.
int ToInt(lua_State* L, int idx);

// Calls function inside a try block: an exception of ours becomes a Lua error raised after the
// exception is gone.
template <lua_CFunction function>
int Guarded(lua_State* L)
{
	std::string message;
	try
	{
		return function(L);
	}
	catch (const std::exception& e)
	{
		message = e.what();
	}
	return luaL_error(L, "%s", message.c_str());
}

} // namespace scripting
