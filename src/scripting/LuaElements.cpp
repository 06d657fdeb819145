// The elements table. A script edits a record through the element property list: each field
// crosses between Lua and the record by its PropertyType. After an edit the menus, the
// can-move table and the element's cached appearance are made anew, so that the change shows
// at once.
//
// Index:
// [SECTION] Fields by name
// [SECTION] Element numbers and the refresh
// [SECTION] Update and appearance functions
// [SECTION] The table's functions
// [SECTION] Constants and registration
#include "scripting/LuaElements.h"

#include "game/GameModel.h"
#include "graphics/renderer/Renderer.h"
#include "scripting/LuaArguments.h"
#include "scripting/LuaHostState.h"
#include "scripting/LuaPropertyAccess.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/LuaVirtualMachine.h"
#include "scripting/ScriptTexts.h"
#include "simulation/Element.h"
#include "simulation/ElementNumbers.h"
#include "simulation/ElementRegistry.h"
#include "simulation/MenuSections.h"
#include "simulation/Particle.h"
#include "simulation/Simulation.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// [SECTION] Fields by name

const std::vector<PropertyDescriptor>& ElementProperties()
{
	static const std::vector<PropertyDescriptor> properties = Element::GetProperties();
	return properties;
}

const PropertyDescriptor* FindProperty(const std::string& name)
{
	for (const PropertyDescriptor& property : ElementProperties())
		if (property.name == name)
			return &property;
	return nullptr;
}

// [SECTION] Element numbers and the refresh

// Argument idx, which must be a number, as the number of an enabled element; anything else is
// the script's error "Invalid element".
int CheckEnabledElement(lua_State* L, int idx)
{
	luaL_checktype(L, idx, LUA_TNUMBER);
	const int id = scripting::ToInt(L, idx);
	if (id < 0 || id >= PT_NUM || !CurrentHost().sim->elements[id].Enabled)
		luaL_error(L, "Invalid element");
	return id;
}

// Sets elements[identifier] in the table that the global `elements` now names (a script may
// have replaced it with another value: then there is nothing to keep up to date). A nil value
// (no number) removes the field.
void SetIdentifierField(lua_State* L, const char* identifier, const int* number)
{
	if (!identifier)
		return;
	lua_getglobal(L, "elements");
	if (lua_istable(L, -1))
	{
		if (number)
			lua_pushinteger(L, *number);
		else
			lua_pushnil(L);
		lua_setfield(L, -2, identifier);
	}
	lua_pop(L, 1);
}

void ClearGraphicsCacheOf(int id)
{
	if (Renderer* renderer = CurrentHost().renderer)
		renderer->graphicsCache[id].ready = 0;
}

// After an edit of element id: the menus show the new names, colours and sections, weights
// and state bits take effect, and the element's colours are worked out anew.
void RefreshAfterEdit(int id)
{
	LuaHostState& host = CurrentHost();
	host.model->BuildMenus();
	host.sim->InitCanMove();
	ClearGraphicsCacheOf(id);
}

// [SECTION] Update and appearance functions

void ReplaceReference(lua_State* L, int& slot, int reference)
{
	if (slot)
		luaL_unref(L, LUA_REGISTRYINDEX, slot);
	slot = reference;
}

int NewReference(lua_State* L, int idx)
{
	lua_pushvalue(L, idx);
	return luaL_ref(L, LUA_REGISTRYINDEX);
}

// The value at idx as the element's Lua update: a function runs after the element's own update
// (mode 1) or in its place (mode 2); false removes both the Lua update and the element's own.
// Any other value changes nothing.
void SetLuaUpdate(lua_State* L, int idx, int id, int mode)
{
	LuaHostState& host = CurrentHost();
	if (lua_isfunction(L, idx))
	{
		ReplaceReference(L, host.LuaElementUpdateFunctions[id], NewReference(L, idx));
		host.hooks.LuaElementUpdateModes[id] = mode;
	}
	else if (lua_isboolean(L, idx) && !lua_toboolean(L, idx))
	{
		ReplaceReference(L, host.LuaElementUpdateFunctions[id], 0);
		host.hooks.LuaElementUpdateModes[id] = SCRIPT_UPDATE_NONE;
		host.sim->elements[id].Update = nullptr;
	}
}

// The value at idx as the element's Lua appearance: a function replaces the element's own
// graphics callback's outcome; false removes both. Any other value changes nothing.
void SetLuaGraphics(lua_State* L, int idx, int id)
{
	LuaHostState& host = CurrentHost();
	if (lua_isfunction(L, idx))
		ReplaceReference(L, host.hooks.LuaElementGraphicsFunctions[id], NewReference(L, idx));
	else if (lua_isboolean(L, idx) && !lua_toboolean(L, idx))
	{
		ReplaceReference(L, host.hooks.LuaElementGraphicsFunctions[id], 0);
		host.sim->elements[id].Graphics = nullptr;
	}
}

// [SECTION] The table's functions

std::string UpperCase(std::string text)
{
	for (char& c : text)
		c = char(std::toupper(static_cast<unsigned char>(c)));
	return text;
}

std::string StringArgument(lua_State* L, int idx)
{
	luaL_checktype(L, idx, LUA_TSTRING);
	std::size_t length = 0;
	const char* text = lua_tolstring(L, idx, &length);
	return std::string(text, length);
}

// elements.allocate(group, name): a new element "GROUP_PT_NAME" in the highest free slot.
int Allocate(lua_State* L)
{
	const std::string group = UpperCase(StringArgument(L, 1));
	const std::string name = UpperCase(StringArgument(L, 2));
	if (group == "DEFAULT")
		return luaL_error(L, "You cannot create elements in the 'default' group.");
	const std::string identifier = group + "_PT_" + name;

	Element* elements = CurrentHost().sim->elements;
	for (int id = 0; id < PT_NUM; ++id)
		if (elements[id].Enabled && elements[id].Identifier && identifier == elements[id].Identifier)
			return luaL_error(L, "Element identifier already in use");

	int slot = PT_NUM - 1;
	while (slot >= 0 && elements[slot].Enabled)
		--slot;
	if (slot < 0)
	{
		lua_pushinteger(L, -1);
		return 1;
	}
	elements[slot] = Element();
	elements[slot].Enabled = 1;
	elements[slot].Identifier = KeepScriptText(identifier);
	SetIdentifierField(L, elements[slot].Identifier, &slot);
	lua_pushinteger(L, slot);
	return 1;
}

// elements.element(id [, table]): the whole record as a table, or the table's fields written
// into the record.
int ElementFunction(lua_State* L)
{
	const int id = CheckEnabledElement(L, 1);
	Element& element = CurrentHost().sim->elements[id];
	if (lua_gettop(L) < 2)
	{
		lua_newtable(L);
		for (const PropertyDescriptor& property : ElementProperties())
		{
			scripting::PushProperty(L, &element, property);
			lua_setfield(L, -2, property.name.c_str());
		}
		return 1;
	}

	luaL_checktype(L, 2, LUA_TTABLE);
	for (const PropertyDescriptor& property : ElementProperties())
	{
		lua_getfield(L, 2, property.name.c_str());
		if (!lua_isnil(L, -1))
			scripting::WriteProperty(L, -1, &element, property);
		lua_pop(L, 1);
	}
	lua_getfield(L, 2, "Update");
	SetLuaUpdate(L, -1, id, SCRIPT_UPDATE_AFTER);
	lua_pop(L, 1);
	lua_getfield(L, 2, "Graphics");
	SetLuaGraphics(L, -1, id);
	lua_pop(L, 1);
	RefreshAfterEdit(id);
	return 0;
}

// The "Update" of elements.property: a Lua function, a loaded program, or false.
void SetUpdateProperty(lua_State* L, int id)
{
	LuaHostState& host = CurrentHost();
	if (lua_isfunction(L, 3))
	{
		int mode = SCRIPT_UPDATE_AFTER;
		if (!lua_isnoneornil(L, 4))
		{
			luaL_checktype(L, 4, LUA_TNUMBER);
			if (lua_tonumber(L, 4) == 1)
				mode = SCRIPT_UPDATE_REPLACE;
		}
		SetLuaUpdate(L, 3, id, mode);
	}
	else if (qim::VirtualMachine* machine = LoadedProgramAt(L, 3))
	{
		host.LuaElementPrograms[id] = machine;
		host.sim->elements[id].Update = LuaRunElementProgram;
	}
	else
		SetLuaUpdate(L, 3, id, SCRIPT_UPDATE_NONE);
}

// elements.property(id, name [, value [, mode]]): reads or writes one field, or sets the
// element's update or appearance.
int Property(lua_State* L)
{
	const int id = CheckEnabledElement(L, 1);
	const std::string name = StringArgument(L, 2);
	Element& element = CurrentHost().sim->elements[id];
	const PropertyDescriptor* property = FindProperty(name);
	if (lua_gettop(L) < 3)
	{
		if (!property)
			return luaL_error(L, "Invalid element property");
		scripting::PushProperty(L, &element, *property);
		return 1;
	}
	if (property)
	{
		if (!lua_isnil(L, 3))
			scripting::WriteProperty(L, 3, &element, *property);
		RefreshAfterEdit(id);
		return 0;
	}
	if (name == "Update")
	{
		SetUpdateProperty(L, id);
		return 0;
	}
	if (name == "Graphics")
	{
		SetLuaGraphics(L, 3, id);
		ClearGraphicsCacheOf(id);
		return 0;
	}
	return luaL_error(L, "Invalid element property");
}

// elements.free(id): an element that a script allocated is disabled.
int Free(lua_State* L)
{
	const int id = CheckEnabledElement(L, 1);
	Element& element = CurrentHost().sim->elements[id];
	const char* identifier = element.Identifier ? element.Identifier : "";
	if (std::strlen(identifier) > 7 && std::strncmp(identifier, "DEFAULT", 7) == 0)
		return luaL_error(L, "Cannot free default elements");
	element.Enabled = 0;
	SetIdentifierField(L, identifier, nullptr);
	return 0;
}

// The built-in record of slot id, or the default record where no element is built in.
Element DefaultElement(const std::vector<Element>& builtIn, int id)
{
	return id < int(builtIn.size()) ? builtIn[id] : Element();
}

void RefreshAll()
{
	LuaHostState& host = CurrentHost();
	host.model->BuildMenus();
	host.sim->InitCanMove();
	if (host.renderer)
		for (GraphicsCacheEntry& entry : host.renderer->graphicsCache)
			entry.ready = 0;
}

void RegisterElementsTable(lua_State* L);

// elements.loadDefault([id]): one slot, or every slot, back to its built-in record.
int LoadDefault(lua_State* L)
{
	Element* elements = CurrentHost().sim->elements;
	const std::vector<Element> builtIn = GetElements();
	if (!lua_isnoneornil(L, 1))
	{
		luaL_checktype(L, 1, LUA_TNUMBER);
		int id = scripting::ToInt(L, 1);
		if (id < 0 || id >= PT_NUM)
			return luaL_error(L, "Invalid element");
		SetIdentifierField(L, elements[id].Identifier, nullptr);
		elements[id] = DefaultElement(builtIn, id);
		SetIdentifierField(L, elements[id].Identifier, &id);
	}
	else
	{
		for (int id = 0; id < PT_NUM; ++id)
			elements[id] = DefaultElement(builtIn, id);
		// The table is made anew: its identifiers are those of the elements enabled now.
		lua_pushnil(L);
		lua_setglobal(L, "elements");
		lua_pushnil(L);
		lua_setglobal(L, "elem");
		lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
		if (lua_istable(L, -1))
		{
			lua_pushnil(L);
			lua_setfield(L, -2, "elements");
		}
		lua_pop(L, 1);
		RegisterElementsTable(L);
	}
	RefreshAll();
	return 0;
}

const luaL_Reg FUNCTIONS[] = {
    {"allocate", scripting::Guarded<Allocate>},       {"element", scripting::Guarded<ElementFunction>},
    {"property", scripting::Guarded<Property>},       {"free", scripting::Guarded<Free>},
    {"loadDefault", scripting::Guarded<LoadDefault>}, {nullptr, nullptr},
};

// [SECTION] Constants and registration

struct Constant
{
	const char* name;
	int value;
};

const Constant CONSTANTS[] = {
    {"TYPE_PART", TYPE_PART},
    {"TYPE_LIQUID", TYPE_LIQUID},
    {"TYPE_SOLID", TYPE_SOLID},
    {"TYPE_GAS", TYPE_GAS},
    {"TYPE_ENERGY", TYPE_ENERGY},
    {"PROP_CONDUCTS", PROP_CONDUCTS},
    {"PROP_BLACK", PROP_BLACK},
    {"PROP_NEUTPENETRATE", PROP_NEUTPENETRATE},
    {"PROP_NEUTABSORB", PROP_NEUTABSORB},
    {"PROP_NEUTPASS", PROP_NEUTPASS},
    {"PROP_DEADLY", PROP_DEADLY},
    {"PROP_HOT_GLOW", PROP_HOT_GLOW},
    {"PROP_LIFE", PROP_LIFE},
    {"PROP_RADIOACTIVE", PROP_RADIOACTIVE},
    {"PROP_LIFE_DEC", PROP_LIFE_DEC},
    {"PROP_LIFE_KILL", PROP_LIFE_KILL},
    {"PROP_LIFE_KILL_DEC", PROP_LIFE_KILL_DEC},
    {"PROP_SPARKSETTLE", PROP_SPARKSETTLE},
    {"PROP_NOAMBHEAT", PROP_NOAMBHEAT},
    {"FLAG_STAGNANT", int(FLAG_STAGNANT)},
    {"FLAG_SKIPMOVE", int(FLAG_SKIPMOVE)},
    {"FLAG_MOVABLE", int(FLAG_MOVABLE)},
    {"ST_NONE", ST_NONE},
    {"ST_SOLID", ST_SOLID},
    {"ST_LIQUID", ST_LIQUID},
    {"ST_GAS", ST_GAS},
    {"SC_WALL", SC_WALL},
    {"SC_ELEC", SC_ELEC},
    {"SC_POWERED", SC_POWERED},
    {"SC_SENSOR", SC_SENSOR},
    {"SC_FORCE", SC_FORCE},
    {"SC_EXPLOSIVE", SC_EXPLOSIVE},
    {"SC_GAS", SC_GAS},
    {"SC_LIQUID", SC_LIQUID},
    {"SC_POWDERS", SC_POWDERS},
    {"SC_SOLIDS", SC_SOLIDS},
    {"SC_NUCLEAR", SC_NUCLEAR},
    {"SC_SPECIAL", SC_SPECIAL},
    {"SC_LIFE", SC_LIFE},
    {"SC_TOOL", SC_TOOL},
    {"SC_DECO", SC_DECO},
};

// Makes the global `elements` (and `elem`) anew, as the host does when it is built.
void RegisterElementsTable(lua_State* L)
{
	static const luaL_Reg none[] = {{nullptr, nullptr}};
	luaL_register(L, "elements", none);
	FillElementsTable(L);
	lua_setglobal(L, "elem");
}

} // namespace

void FillElementsTable(lua_State* L)
{
	luaL_register(L, nullptr, FUNCTIONS);
	for (const Constant& constant : CONSTANTS)
	{
		lua_pushinteger(L, constant.value);
		lua_setfield(L, -2, constant.name);
	}
	const Element* elements = CurrentHost().sim->elements;
	for (int id = 0; id < PT_NUM; ++id)
		if (elements[id].Enabled && elements[id].Identifier)
		{
			lua_pushinteger(L, id);
			lua_setfield(L, -2, elements[id].Identifier);
		}
}
