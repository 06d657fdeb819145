// The metamethods of qzl.el, qzl.eltransition and qzl.parts, and the building of the tables.
#include "scripting/LegacyProxies.h"

#include "game/CommandInterface.h"
#include "game/GameModel.h"
#include "graphics/renderer/Renderer.h"
#include "scripting/LuaArguments.h"
#include "scripting/LuaHostState.h"
#include "scripting/ScriptTexts.h"
#include "simulation/Simulation.h"

#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>

using scripting::Guarded;
using scripting::NumberToInt;

namespace
{

// Selects which member pointer of an ElementField is in use and how the value crosses between Lua
// and the record.
enum FieldKind
{
	KIND_INTEGER,
	KIND_FLOAT,
	KIND_BYTE,
	KIND_STRING,
};

// Bits naming what has to be rebuilt after a field changes. They can be combined: "properties"
// carries 2 | 4 = 6.
enum Refresh : unsigned
{
	REFRESH_NONE = 0,
	REFRESH_MENUS = 1,
	REFRESH_CAN_MOVE = 2,
	REFRESH_GRAPHICS = 4,
};

// One named field of the element record, reached through a member pointer of its kind.
struct ElementField
{
	// Points at a string literal and is not copied, so a key must have static lifetime.
	const char* key;
	FieldKind kind;
	unsigned refresh;
	// Exactly one of these pointers is set, the one that fits the kind. KIND_BYTE has two
	// candidates, and whichever is not null tells the signedness.
	int Element::*integer = nullptr;
	float Element::*number = nullptr;
	unsigned char Element::*byte = nullptr;
	signed char Element::*signedByte = nullptr;
	const char* Element::*text = nullptr;
};

// The overloads let the compiler derive the kind from the member's type, so a table row cannot
// pair a field with the wrong kind.
ElementField Field(const char* key, int Element::*member, unsigned refresh = REFRESH_NONE)
{
	ElementField field{key, KIND_INTEGER, refresh};
	field.integer = member;
	return field;
}
ElementField Field(const char* key, float Element::*member, unsigned refresh = REFRESH_NONE)
{
	ElementField field{key, KIND_FLOAT, refresh};
	field.number = member;
	return field;
}
ElementField Field(const char* key, unsigned char Element::*member, unsigned refresh = REFRESH_NONE)
{
	ElementField field{key, KIND_BYTE, refresh};
	field.byte = member;
	return field;
}
// The state is a signed byte that scripts see as 0..255 like any other byte.
ElementField Field(const char* key, signed char Element::*member, unsigned refresh = REFRESH_NONE)
{
	ElementField field{key, KIND_BYTE, refresh};
	field.signedByte = member;
	return field;
}
ElementField Field(const char* key, const char* Element::*member, unsigned refresh = REFRESH_NONE)
{
	ElementField field{key, KIND_STRING, refresh};
	field.text = member;
	return field;
}

// The keys scripts may use on an element's table. A new row needs the refresh bits of whatever is
// derived from its field, or scripts would change the record while menus, movement rules or cached
// graphics keep the old value.
const ElementField ELEMENT_FIELDS[] = {
    Field("name", &Element::Name, REFRESH_MENUS),
    Field("color", &Element::Colour, REFRESH_GRAPHICS),
    Field("colour", &Element::Colour, REFRESH_GRAPHICS),
    Field("advection", &Element::Advection),
    Field("airdrag", &Element::AirDrag),
    Field("airloss", &Element::AirLoss),
    Field("loss", &Element::Loss),
    Field("collision", &Element::Collision),
    Field("gravity", &Element::Gravity),
    Field("diffusion", &Element::Diffusion),
    Field("hotair", &Element::HotAir),
    Field("falldown", &Element::Falldown),
    Field("flammable", &Element::Flammable),
    Field("explosive", &Element::Explosive),
    Field("meltable", &Element::Meltable),
    Field("hardness", &Element::Hardness),
    Field("menu", &Element::MenuVisible, REFRESH_MENUS),
    Field("enabled", &Element::Enabled),
    Field("weight", &Element::Weight, REFRESH_CAN_MOVE),
    Field("menusection", &Element::MenuSection, REFRESH_MENUS),
    Field("heat", &Element::Temperature),
    Field("hconduct", &Element::HeatConduct),
    Field("state", &Element::State),
    Field("properties", &Element::Properties, REFRESH_CAN_MOVE | REFRESH_GRAPHICS),
    Field("description", &Element::Description, REFRESH_MENUS),
};

// These need no refresh bits: the rows leave the argument at REFRESH_NONE, so a write changes the
// record and nothing else.
const ElementField TRANSITION_FIELDS[] = {
    Field("presHighValue", &Element::HighPressure),
    Field("presHighType", &Element::HighPressureTransition),
    Field("presLowValue", &Element::LowPressure),
    Field("presLowType", &Element::LowPressureTransition),
    Field("tempHighValue", &Element::HighTemperature),
    Field("tempHighType", &Element::HighTemperatureTransition),
    Field("tempLowValue", &Element::LowTemperature),
    Field("tempLowType", &Element::LowTemperatureTransition),
};

// Matches exactly, including case. The result points into the static table and so outlives the
// call; null means an unknown key.
template <typename Field, std::size_t N>
const Field* FindField(const Field (&fields)[N], const std::string& key)
{
	for (const Field& field : fields)
		if (key == field.key)
			return &field;
	return nullptr;
}

// Lua passes a metamethod the table as argument 1, the key as 2 and, for an assignment, the value
// as 3.
std::string KeyArgument(lua_State* L)
{
	return scripting::OptString(L, 2, "");
}

// The element number held in the table's raw field; -1 when it is none of 0..255.
int ElementNumberOf(lua_State* L, const char* rawKey)
{
	lua_pushstring(L, rawKey);
	// A raw read, because an ordinary one would call the proxy's __index when the field is absent,
	// and that leads back here.
	lua_rawget(L, 1);
	int n = lua_isnumber(L, -1) ? scripting::ToInt(L, -1) : 0;
	lua_pop(L, 1);
	return n >= 0 && n < PT_NUM ? n : -1;
}

void PushElementField(lua_State* L, Element& element, const ElementField& field)
{
	switch (field.kind)
	{
	case KIND_INTEGER:
		lua_pushinteger(L, element.*field.integer);
		break;
	case KIND_FLOAT:
		lua_pushnumber(L, element.*field.number);
		break;
	case KIND_BYTE:
		// The cast undoes the sign: a state stored as -56 is read as 200.
		lua_pushinteger(L, field.byte ? element.*field.byte : static_cast<unsigned char>(element.*field.signedByte));
		break;
	case KIND_STRING:
	{
		const char* text = element.*field.text;
		// A null text is shown as an empty string, since lua_pushstring would otherwise give nil.
		lua_pushstring(L, text ? text : "");
		break;
	}
	}
}

// Marks all entries, as the refresh bits do not tell which element changed. Without a renderer
// there is nothing to do.
void ClearGraphicsCache(Renderer* renderer)
{
	if (!renderer)
		return;
	for (GraphicsCacheEntry& entry : renderer->graphicsCache)
		entry.ready = 0;
}

// Has to run after the new value is stored, so that what is rebuilt is based on it. Each bit is
// tested on its own, so one change can start several refreshes.
void RunRefreshes(unsigned refresh)
{
	LuaHostState& host = CurrentHost();
	if (refresh & REFRESH_MENUS)
		host.model->BuildMenus();
	if (refresh & REFRESH_CAN_MOVE)
		host.sim->InitCanMove();
	if (refresh & REFRESH_GRAPHICS)
		ClearGraphicsCache(host.renderer);
}

// The new text of a string field, checked; raises the script's error for a bad name.
std::string NewText(lua_State* L, const ElementField& field)
{
	std::string text = scripting::OptString(L, 3, "");
	// Only names have rules; a description passes unchanged.
	if (std::strcmp(field.key, "name") != 0)
		return text;
	// Raised to upper case before the checks, so that they see the text as it will be stored:
	// "abcd" becomes "ABCD" and passes the length check, "abcde" fails it.
	for (char& c : text)
		c = char(std::toupper(static_cast<unsigned char>(c)));
	if (text.size() > 4)
		luaL_error(L, "Name too long");
	// Any result but -1 means that the name already leads to an element, and two elements with one
	// name could not be told apart in a lookup.
	if (HostParticleType(text) != -1)
		luaL_error(L, "Name in use");
	return text;
}

void StoreElementField(lua_State* L, Element& element, const ElementField& field)
{
	switch (field.kind)
	{
	case KIND_INTEGER:
		element.*field.integer = scripting::OptInt(L, 3, 0);
		break;
	case KIND_FLOAT:
		element.*field.number = float(scripting::OptNumber(L, 3, 0));
		break;
	case KIND_BYTE:
	{
		// Only the low eight bits are kept: 300 is stored as 44 and -1 as 255.
		unsigned char low = static_cast<unsigned char>(scripting::OptInt(L, 3, 0) & 0xFF);
		if (field.byte)
			element.*field.byte = low;
		else
			element.*field.signedByte = static_cast<signed char>(low);
		break;
	}
	case KIND_STRING:
		// The record holds a bare pointer, while the string from NewText ends with this statement,
		// so the pointer comes from KeepScriptText. A bad name raises its error before the
		// assignment, and the old name stays.
		element.*field.text = KeepScriptText(NewText(L, field));
		break;
	}
}

// The common read path of both kinds of record table: the key selects the field, the number hidden
// in the proxy selects the element. rawKey must be the one PushRecordTables was given for that
// kind of table.
template <std::size_t N>
int IndexElementRecord(lua_State* L, const ElementField (&fields)[N], const char* rawKey)
{
	const ElementField* field = FindField(fields, KeyArgument(L));
	int n = ElementNumberOf(L, rawKey);
	if (!field || n < 0)
		return luaL_error(L, "Invalid property");
	PushElementField(L, CurrentHost().sim->elements[n], *field);
	return 1;
}

// The write counterpart of IndexElementRecord. An unknown key is an error and is not added to the
// table, so a misspelt property does not pass unnoticed.
template <std::size_t N>
int AssignElementRecord(lua_State* L, const ElementField (&fields)[N], const char* rawKey)
{
	const ElementField* field = FindField(fields, KeyArgument(L));
	int n = ElementNumberOf(L, rawKey);
	if (!field || n < 0)
		return luaL_error(L, "Invalid property");
	StoreElementField(L, CurrentHost().sim->elements[n], *field);
	RunRefreshes(field->refresh);
	return 0;
}

// Lua calls a metamethod with the state alone, so the field table and raw key are fixed in small
// functions like this one, which Guarded can take as template arguments.
int LuaElementIndex(lua_State* L)
{
	return IndexElementRecord(L, ELEMENT_FIELDS, "id");
}

int LuaElementNewIndex(lua_State* L)
{
	return AssignElementRecord(L, ELEMENT_FIELDS, "id");
}

int LuaTransitionIndex(lua_State* L)
{
	return IndexElementRecord(L, TRANSITION_FIELDS, "value");
}

int LuaTransitionNewIndex(lua_State* L)
{
	return AssignElementRecord(L, TRANSITION_FIELDS, "value");
}

bool ValidParticleIndex(int i)
{
	return i >= 0 && i < PARTICLE_CAPACITY;
}

// No table is made per particle: the index is remembered in the host state and the one shared
// proxy is returned. The proxy stands for the slot indexed last, so after a = parts[3] and b =
// parts[5] both a and b read particle 5.
int LuaPartsIndex(lua_State* L)
{
	int i = scripting::OptInt(L, 2, 0);
	if (!ValidParticleIndex(i))
		return luaL_error(L, "array index out of bounds");
	LuaHostState& host = CurrentHost();
	host.LuaPartsCurrentIndex = i;
	lua_rawgeti(L, LUA_REGISTRYINDEX, host.particleProxy);
	return 1;
}

// Refuses to replace a whole entry; single fields are written through the proxy that LuaPartsIndex
// returns.
int LuaPartsNewIndex(lua_State* L)
{
	return luaL_error(L, "table readonly");
}

// The particle field of a key, as the command interface names them; -1 for any other key.
int ParticleField(const std::string& key, bool& isFloat)
{
	int format = 0;
	int offset = CommandInterface::GetPropertyOffset(key, format);
	isFloat = format == 3;
	return offset;
}

// Reads from the slot that LuaPartsIndex chose last. The slot need not hold a live particle, so
// the fields of a free one can be read as well.
int LuaParticleIndex(lua_State* L)
{
	LuaHostState& host = CurrentHost();
	int i = host.LuaPartsCurrentIndex;
	// Checked again here because the index comes from the host state and not from this call's
	// arguments.
	if (!ValidParticleIndex(i))
		return luaL_error(L, "Out of range");
	std::string key = KeyArgument(L);
	bool isFloat = false;
	int offset = ParticleField(key, isFloat);
	if (offset < 0)
	{
		// The id has no place in the particle record, so it is answered from the index itself.
		if (key == "id")
		{
			lua_pushinteger(L, i);
			return 1;
		}
		return luaL_error(L, "Invalid property");
	}
	const char* at = reinterpret_cast<const char*>(&host.sim->particles[i]) + offset;
	if (isFloat)
	{
		float value;
		// Copied bytewise, since the address is computed from a byte offset and not from a typed
		// member.
		std::memcpy(&value, at, sizeof value);
		lua_pushnumber(L, value);
	}
	else
	{
		int value;
		std::memcpy(&value, at, sizeof value);
		lua_pushinteger(L, value);
	}
	return 1;
}

// Writes the bits straight into the slot, converting to float or int as the field demands.
int LuaParticleNewIndex(lua_State* L)
{
	LuaHostState& host = CurrentHost();
	int i = host.LuaPartsCurrentIndex;
	if (!ValidParticleIndex(i))
		return luaL_error(L, "array index out of bounds");
	bool isFloat = false;
	int offset = ParticleField(KeyArgument(L), isFloat);
	if (offset < 0)
		return luaL_error(L, "Invalid property");
	char* at = reinterpret_cast<char*>(&host.sim->particles[i]) + offset;
	if (isFloat)
	{
		float value = float(scripting::OptNumber(L, 3, 0));
		std::memcpy(at, &value, sizeof value);
		return 0;
	}
	int value = scripting::OptInt(L, 3, 0);
	// The type later serves as an index into the elements, so a bad number has to raise its error
	// before the copy below.
	if (offset == int(offsetof(Particle, type)))
		CheckedElementNumber(L, value);
	std::memcpy(at, &value, sizeof value);
	return 0;
}

// A table with the given metamethods as its metatable, left on the stack.
void PushProxy(lua_State* L, lua_CFunction index, lua_CFunction newIndex)
{
	// The proxy starts out empty on purpose: Lua consults __index and __newindex only for keys the
	// table does not hold, so each absent key reaches the metamethods.
	lua_newtable(L);
	lua_newtable(L);
	lua_pushcfunction(L, newIndex);
	lua_setfield(L, -2, "__newindex");
	lua_pushcfunction(L, index);
	lua_setfield(L, -2, "__index");
	// Takes the metatable off the stack, which leaves just the proxy on top.
	lua_setmetatable(L, -2);
}

// Scripts address the tables in lower case: the element named "DUST" is found under "dust".
std::string LowerCaseName(const Element& element)
{
	std::string name = element.Name ? element.Name : "";
	for (char& c : name)
		c = char(std::tolower(static_cast<unsigned char>(c)));
	return name;
}

// Leaves one table on the stack that maps each lower-case name to a proxy carrying its element
// number. The keys are fixed when the table is built, so a later change of an element's name does
// not move its entry.
void PushRecordTables(lua_State* L, const Simulation& sim, const char* rawKey, lua_CFunction index,
	lua_CFunction newIndex)
{
	lua_newtable(L);
	// Element 0 gets no table. If two elements share a name, the later number takes the key.
	for (int n = 1; n < PT_NUM; ++n)
	{
		std::string key = LowerCaseName(sim.elements[n]);
		lua_pushlstring(L, key.data(), key.size());
		PushProxy(L, index, newIndex);
		// Raw: the proxy's own __newindex would take the assignment.
		lua_pushstring(L, rawKey);
		lua_pushinteger(L, n);
		// The proxy lies below the key and the number, hence -3; both are popped.
		lua_rawset(L, -3);
		// Now the outer table is at -3, with the name and the finished proxy above it.
		lua_settable(L, -3);
	}
}

} // namespace

// Checks the range alone, not whether the element is enabled. On a bad number luaL_error leaves
// the caller too, so callers may ignore the result.
int CheckedElementNumber(lua_State* L, int value)
{
	if (value < 0 || value >= PT_NUM)
		luaL_error(L, "Unrecognised element number '%d'", value);
	return value;
}

void PushPartsTable(lua_State* L)
{
	PushProxy(L, Guarded<LuaPartsIndex>, Guarded<LuaPartsNewIndex>);
}

// The registry reference keeps the proxy alive while no script holds it. LuaPartsIndex pushes it
// by such a reference at every access.
int MakeParticleProxy(lua_State* L)
{
	PushProxy(L, Guarded<LuaParticleIndex>, Guarded<LuaParticleNewIndex>);
	return luaL_ref(L, LUA_REGISTRYINDEX);
}

// The raw key "id" is also a real entry of each proxy, so scripts can read the element number from
// it without a metamethod.
void PushElementTables(lua_State* L, const Simulation& sim)
{
	PushRecordTables(L, sim, "id", Guarded<LuaElementIndex>, Guarded<LuaElementNewIndex>);
}

// The raw key has to stay the "value" that the transition metamethods look for.
void PushTransitionTables(lua_State* L, const Simulation& sim)
{
	PushRecordTables(L, sim, "value", Guarded<LuaTransitionIndex>, Guarded<LuaTransitionNewIndex>);
}
