// The legacy table's particle functions: creating, deleting, reading and writing particles,
// the particle iterator and element names.
#include "scripting/LegacyFunctions.h"

#include "game/CommandInterface.h"
#include "scripting/LegacyProxies.h"
#include "scripting/LuaArguments.h"
#include "scripting/LuaHostState.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

using scripting::AbsoluteInt;
using scripting::OptInt;
using scripting::OptString;
using scripting::ToInt;

namespace
{

// Fetched from the current host at each call, so no pointer to the simulation is kept between
// calls.
Simulation& Sim()
{
	return *CurrentHost().sim;
}

// The check to make before indexing particleMap or photonMap, which are addressed as [y][x].
bool InsideGrid(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

bool ValidIndex(int i)
{
	return i >= 0 && i < PARTICLE_CAPACITY;
}

// The element named by the string argument, or the script's error.
int NamedElement(lua_State* L, int idx, const char* fallback)
{
	// The fallback stands in when the script gives no name, so create without a third argument
	// makes dust.
	std::string name = OptString(L, idx, fallback);
	int type = HostParticleType(name);
	if (type == -1)
		luaL_error(L, "Unrecognised element '%s'", name.c_str());
	return type;
}

// Argument idx as its absolute integer value when it is a number, else absent.
std::optional<int> Selector(lua_State* L, int idx)
{
	// Strings that read as numbers count as numbers here, as lua_isnumber has it.
	if (lua_gettop(L) < idx || !lua_isnumber(L, idx))
		return std::nullopt;
	return AbsoluteInt(ToInt(L, idx));
}

} // namespace

namespace legacy
{

int Create(lua_State* L)
{
	// Negative coordinates are mirrored, not refused: create(-5, 3) works at (5, 3). That is why
	// only the upper bounds are checked below.
	int x = AbsoluteInt(OptInt(L, 1, 0));
	int y = AbsoluteInt(OptInt(L, 2, 0));
	if (x >= XRES || y >= YRES)
		return luaL_error(L, "Coordinates out of range (%d,%d)", x, y);
	int type;
	// A number has to be in range before it may index the elements, and the element has to be
	// enabled; anything else is looked up as a name.
	if (lua_isnumber(L, 3))
	{
		type = ToInt(L, 3);
		if (type < 0 || type >= PT_NUM || !Sim().elements[type].Enabled)
			return luaL_error(L, "Unrecognised element number '%d'", type);
	}
	else
		type = NamedElement(L, 3, "dust");
	lua_pushinteger(L, Sim().CreateParticle(CREATE_WHERE_MOVABLE, x, y, type));
	return 1;
}

// With one argument this deletes by particle index, with two by position. The default of -1 for
// argument 2 is what marks the first form.
int Delete(lua_State* L)
{
	int a = OptInt(L, 1, 0);
	int b = OptInt(L, 2, -1);
	Simulation& sim = Sim();
	if (b == -1 && AbsoluteInt(a) < PARTICLE_CAPACITY)
	{
		int i = AbsoluteInt(a);
		// A free slot is already on the free list: removing it again would break the list.
		if (sim.particles[i].type)
			sim.KillParticle(i);
		return 0;
	}
	int x = AbsoluteInt(a);
	int y = AbsoluteInt(b);
	if (x >= XRES || y >= YRES)
		return luaL_error(L, "Invalid coordinates or particle ID");
	// Reached only with both coordinates below XRES and YRES, as AbsoluteInt has already removed
	// the sign.
	sim.DeleteParticleAt(x, y, 0);
	return 0;
}

int ResetSpark(lua_State*)
{
	Simulation& sim = Sim();
	for (int i = 0; i < PARTICLE_CAPACITY; ++i)
	{
		Particle& part = sim.particles[i];
		if (part.type != PT_SPRK)
			continue;
		// A spark without a conductor under it (ctype 0) or with an impossible one is removed:
		// a live particle of type 0 would be a free slot missing from the free list.
		if (part.ctype <= 0 || part.ctype >= PT_NUM)
			sim.KillParticle(i);
		else
		{
			// The spark turns back into its conductor: type takes the value of ctype, and life is
			// cleared so that the conductor starts without the spark's countdown.
			part.type = part.ctype;
			part.life = 0;
		}
	}
	return 0;
}

// The numbers after the value choose the targets: none means the whole grid, one a particle index,
// two a position, four a rectangle of x, y, width and height. A trailing element name limits the
// change to that element, so set_property("life", 5, "dust") touches only dust. Everything is
// checked before the first write, so an error leaves the particles unchanged.
int SetProperty(lua_State* L)
{
	Simulation& sim = Sim();
	int argumentCount = lua_gettop(L);
	std::string property = OptString(L, 1, "");
	int format = 0;
	// The command interface resolves the name, so the console and scripts share one set of
	// property names. Format 3 marks a float field.
	int offset = CommandInterface::GetPropertyOffset(property, format);
	if (offset == -1)
		return luaL_error(L, "Invalid property '%s'", property.c_str());
	const bool floatField = format == 3;

	int filter = 0;
	// Only the last argument can be the filter, and only behind the property and the value. A
	// string such as "12" is left to Selector as a number. A filter of 0 means that every element
	// matches.
	if (argumentCount > 2 && lua_type(L, argumentCount) == LUA_TSTRING && !lua_isnumber(L, argumentCount))
		filter = NamedElement(L, argumentCount, "none");

	// The value's bits as they go into the field.
	int intValue = 0;
	float floatValue = 0;
	bool fromName = false;
	if (!lua_isnumber(L, 2))
	{
		intValue = NamedElement(L, 2, "dust");
		fromName = true;
	}
	else if (floatField)
		floatValue = float(lua_tonumber(L, 2));
	else
		intValue = ToInt(L, 2);
	// Applies to numbers and names alike. The return value is not needed, because a bad number
	// raises the error and ends the call.
	if (offset == int(offsetof(Particle, type)))
		CheckedElementNumber(L, intValue);

	auto write = [&](Particle& part)
	{
		// The offset counts bytes, hence the char pointer; memcpy then stores the value without
		// assuming a type at that address.
		char* at = reinterpret_cast<char*>(&part) + offset;
		if (floatField && !fromName)
			std::memcpy(at, &floatValue, sizeof floatValue);
		else
			std::memcpy(at, &intValue, sizeof intValue);
	};

	std::optional<int> a3 = Selector(L, 3), a4 = Selector(L, 4), a5 = Selector(L, 5), a6 = Selector(L, 6);
	int x = 0, y = 0, w = XRES, h = YRES;
	// Three numbers after the value do not make a rectangle, so the third is ignored and the first
	// two are taken as a position.
	if (a3 && (!a5 || !a6))
	{
		int i = *a3;
		if (a4)
		{
			int px = *a3, py = *a4;
			if (px >= XRES || py >= YRES)
				return luaL_error(L, "Coordinates out of range (%d,%d)", px, py);
			int entry = sim.particleMap[py][px];
			// The photon map is asked when the cell has no ordinary particle or one the filter
			// rejects, so a photon lying over another element can still be reached by its name.
			if (!entry || (filter && MapType(entry) != filter))
				entry = sim.photonMap[py][px];
			if (!entry)
				return 0;
			i = MapIndex(entry);
		}
		if (!ValidIndex(i))
			return luaL_error(L, "Invalid particle ID '%d'", i);
		Particle& part = sim.particles[i];
		// A free slot or one of another element is passed over silently: set_property("life", 5,
		// 7) does nothing when slot 7 is free.
		if (part.type && (!filter || part.type == filter))
			write(part);
		return 0;
	}
	if (a3)
	{
		x = *a3;
		y = *a4;
		if (x >= XRES || y >= YRES)
			return luaL_error(L, "Coordinates out of range (%d,%d)", x, y);
		// Clips the rectangle to the grid: with x at XRES - 10 and a width of 50, w becomes 10.
		w = std::min(*a5, XRES - x);
		h = std::min(*a6, YRES - y);
	}
	// Scans the slots and not the maps, so particles sharing a cell are all reached.
	for (int i = 0; i < PARTICLE_CAPACITY; ++i)
	{
		Particle& part = sim.particles[i];
		if (!part.type)
			continue;
		// Positions are floats, so they are turned into pixels before they are compared with the
		// rectangle.
		int px = PixelOf(part.x);
		int py = PixelOf(part.y);
		if (px >= x && px < x + w && py >= y && py < y + h && (!filter || part.type == filter))
			write(part);
	}
	return 0;
}

// Argument 2 is a particle index when argument 3 is absent, and the x coordinate otherwise. Unlike
// in SetProperty, negative coordinates are refused here.
int GetProperty(lua_State* L)
{
	Simulation& sim = Sim();
	std::string name = OptString(L, 1, "");
	int i = OptInt(L, 2, 0);
	int y = OptInt(L, 3, -1);
	// Asking for the type of an empty cell or a free slot is how scripts test for a particle, so
	// it answers 0; any other property raises an error.
	auto missing = [&]
	{
		if (name == "type")
		{
			lua_pushinteger(L, 0);
			return 1;
		}
		return luaL_error(L, "Particle does not exist");
	};
	if (y != -1)
	{
		int x = i;
		if (!InsideGrid(x, y))
			return luaL_error(L, "Coordinates out of range (%d,%d)", x, y);
		// The ordinary particle wins over a photon in the same cell.
		int entry = sim.particleMap[y][x];
		if (!entry)
			entry = sim.photonMap[y][x];
		if (!entry)
			return missing();
		i = MapIndex(entry);
	}
	if (!ValidIndex(i))
		return luaL_error(L, "Invalid particle ID '%d'", i);
	const Particle& part = sim.particles[i];
	if (!part.type)
		return missing();

	// Both spellings of the colour lead to the same field, which is handed out as a signed
	// integer.
	const std::pair<const char*, int> integers[] = {{"type", part.type}, {"life", part.life}, {"ctype", part.ctype},
	    {"tmp", part.tmp}, {"tmp2", part.tmp2}, {"dcolour", int(part.dcolour)}, {"dcolor", int(part.dcolour)}};
	for (const auto& [key, value] : integers)
		if (name == key)
		{
			lua_pushinteger(L, value);
			return 1;
		}
	const std::pair<const char*, float> floats[] = {
	    {"temp", part.temp}, {"x", part.x}, {"y", part.y}, {"vx", part.vx}, {"vy", part.vy}};
	for (const auto& [key, value] : floats)
		if (name == key)
		{
			lua_pushnumber(L, value);
			return 1;
		}
	// The id is no field of the particle but its slot index, useful after a lookup by position.
	if (name == "id")
	{
		lua_pushinteger(L, i);
		return 1;
	}
	return luaL_error(L, "Particle does not exist");
}

// Hands out lastActiveParticle as it stands; no slots are counted here.
int GetNumOfParts(lua_State* L)
{
	lua_pushinteger(L, Sim().lastActiveParticle);
	return 1;
}

int StartGetPartIndex(lua_State*)
{
	// One before the first slot, because NextGetPartIndex advances before it looks.
	CurrentHost().LuaPartIterator = -1;
	return 0;
}

// Moves the shared iterator to the next occupied slot and reports whether there was one;
// GetPartIndex then gives its index. With slots 2 and 5 occupied, the calls after a start stop at
// 2, then at 5, then return false.
int NextGetPartIndex(lua_State* L)
{
	LuaHostState& host = CurrentHost();
	int& i = host.LuaPartIterator;
	++i;
	while (i < PARTICLE_CAPACITY && (i < 0 || !host.sim->particles[i].type))
		++i;
	bool found = i < PARTICLE_CAPACITY;
	// Keeps the iterator a valid index after the end. A new walk needs start_getPartIndex first,
	// since the next step from 0 would begin at slot 1.
	if (!found)
		i = 0;
	lua_pushboolean(L, found);
	return 1;
}

int GetPartIndex(lua_State* L)
{
	int i = CurrentHost().LuaPartIterator;
	// Between the start and the first step the iterator is -1, which scripts see as 0.
	lua_pushinteger(L, i < 0 ? 0 : i);
	return 1;
}

// Translates both ways: a number gives the element's name, a name gives its number.
int Element(lua_State* L)
{
	if (lua_isnumber(L, 1))
	{
		int n = ToInt(L, 1);
		if (n < 0 || n >= PT_NUM)
			return luaL_error(L, "Unrecognised element number '%d'", n);
		const char* name = Sim().elements[n].Name;
		// lua_pushstring turns a null pointer into nil, so an element without a name is given as
		// an empty text and scripts always get a string.
		lua_pushstring(L, name ? name : "");
		return 1;
	}
	lua_pushinteger(L, NamedElement(L, 1, "dust"));
	return 1;
}

} // namespace legacy
