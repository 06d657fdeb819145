#pragma once
// Reading and writing a named field of a particle or element record from Lua, by the field's
// PropertyType, and the process-wide copy of the particle property list that the `simulation`
// table's FIELD_ constants index.

#include "simulation/PropertyDescriptor.h"

#include <lua.hpp>

#include <cstdint>
#include <vector>

namespace scripting
{

// The low 32 bits of the Lua value at idx taken as an integer, so that colours, flags and modes
// above 0x7FFFFFFF arrive whole: NaN and non-numbers give 0, numbers past the 64-bit range are
// held to it before the cast.
std::uint32_t ToWord(lua_State* L, int idx);

// A Lua number as a float: beyond the float range it is the infinity of its sign, as the
// processor rounds it, without the cast that would be undefined; NaN is 0, so that it cannot
// spread through the heat and air sums from one written field.
float NumberToFloat(double number);

// Pushes the field of the record that the descriptor names: the integer types as integers
// (the bytes sign- or zero-extended), floats as numbers, texts as strings (a missing text as
// the empty string); nil for a type outside the list.
void PushProperty(lua_State* L, const void* record, const PropertyDescriptor& property);

// Writes the Lua value at idx into the field. Integer fields take the low 32 bits (bytes the
// low 8) of the value as an integer, with NaN as 0 and numbers past the 64-bit range held to
// it; floats take the number (NaN as 0); a text field takes a kept copy of a string or number
// and the empty text for any other value. A type outside the list writes nothing.
void WriteProperty(lua_State* L, int idx, void* record, const PropertyDescriptor& property);

// The particle property list, copied once for the whole process.
const std::vector<PropertyDescriptor>& ParticleProperties();

} // namespace scripting
