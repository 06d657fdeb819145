// Fields of particle and element records crossing into and out of Lua by their PropertyType.
#include "scripting/LuaPropertyAccess.h"

#include "scripting/ScriptTexts.h"
#include "simulation/Particle.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace scripting
{

namespace
{

// The field's bytes are copied, not cast to, so that any record layout reads without aliasing
// trouble.
template <typename T> T Load(const void* record, std::ptrdiff_t offset)
{
	T value;
	std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
	return value;
}

// T is deduced from the argument, so the caller's type decides how many bytes are overwritten:
// four for a word or a float, one for an unsigned char.
template <typename T> void Store(void* record, std::ptrdiff_t offset, T value)
{
	std::memcpy(static_cast<char*>(record) + offset, &value, sizeof value);
}

} // namespace

std::uint32_t ToWord(lua_State* L, int idx)
{
	double number = lua_tonumber(L, idx);
	// NaN fails both comparisons below and would reach the cast, which is undefined for it.
	if (std::isnan(number))
		return 0;
	constexpr double LIMIT = 9223372036854775807.0; // 2^63, the first double past the range
	std::int64_t whole;
	// Equality belongs here because 2^63 itself does not fit: INT64_MAX is one less.
	if (number >= LIMIT)
		whole = INT64_MAX;
	else if (number <= -LIMIT)
		whole = INT64_MIN;
	else
		whole = static_cast<std::int64_t>(number);
	// Unsigned conversion wraps modulo 2^32: -1 and 4294967295 both give 0xFFFFFFFF, as does a
	// number held to INT64_MAX, while INT64_MIN gives 0.
	return static_cast<std::uint32_t>(whole);
}

float NumberToFloat(double number)
{
	if (std::isnan(number))
		return 0.0f;
	if (number > double(FLT_MAX))
		return INFINITY;
	if (number < -double(FLT_MAX))
		return -INFINITY;
	return static_cast<float>(number);
}

void PushProperty(lua_State* L, const void* record, const PropertyDescriptor& property)
{
	switch (property.type)
	{
	case PropertyType::ParticleType:
	case PropertyType::Colour:
	case PropertyType::Integer:
	case PropertyType::UInteger:
		// All four types are read as signed, so a colour written as 0xFF000000 comes back as
		// -16777216; writing that number again stores the same bits.
		lua_pushinteger(L, Load<std::int32_t>(record, property.offset));
		return;
	case PropertyType::Float:
		lua_pushnumber(L, Load<float>(record, property.offset));
		return;
	case PropertyType::String:
	{
		const char* text = Load<const char*>(record, property.offset);
		lua_pushstring(L, text ? text : "");
		return;
	}
	case PropertyType::Char:
		lua_pushinteger(L, Load<signed char>(record, property.offset));
		return;
	case PropertyType::UChar:
		lua_pushinteger(L, Load<unsigned char>(record, property.offset));
		return;
	}
	lua_pushnil(L);
}

void WriteProperty(lua_State* L, int idx, void* record, const PropertyDescriptor& property)
{
	switch (property.type)
	{
	case PropertyType::ParticleType:
	case PropertyType::Colour:
	case PropertyType::Integer:
	case PropertyType::UInteger:
		Store(record, property.offset, ToWord(L, idx));
		return;
	case PropertyType::Float:
		Store(record, property.offset, NumberToFloat(lua_tonumber(L, idx)));
		return;
	case PropertyType::String:
	{
		// lua_isstring is true for numbers too, which lua_tostring turns into text.
		const char* text = lua_isstring(L, idx) ? lua_tostring(L, idx) : "";
		// The record holds only a pointer, and Lua may free its own string once nothing refers to
		// it, so the kept copy is stored instead.
		Store(record, property.offset, KeepScriptText(text));
		return;
	}
	case PropertyType::Char:
	case PropertyType::UChar:
		// One store serves both byte types, as only reading tells them apart: 200 is stored as
		// 0xC8 and reads back as 200 from UChar but as -56 from Char.
		Store(record, property.offset, static_cast<unsigned char>(ToWord(L, idx) & 0xFF));
		return;
	}
}

const std::vector<PropertyDescriptor>& ParticleProperties()
{
	// Built on the first call and never changed, so references to the list and indexes into it
	// stay valid.
	static const std::vector<PropertyDescriptor> properties = Particle::GetProperties();
	return properties;
}

} // namespace scripting
