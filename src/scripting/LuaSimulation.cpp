// The `simulation` table: particles by index and by pixel, the four air maps and the gravity
// mass map by cell, and the constants of the grid and of the particle fields.
#include "scripting/LuaSimulation.h"

#include "scripting/LuaArguments.h"
#include "scripting/LuaHostState.h"
#include "scripting/LuaPropertyAccess.h"
#include "simulation/Simulation.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cmath>
#include <string>
#include <vector>

using scripting::Guarded;
using scripting::ToInt;

namespace
{

Simulation& Sim()
{
	return *CurrentHost().sim;
}

bool InsideGrid(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

// The particle of a live slot, or null for a free slot or an index outside the array.
Particle* LiveParticle(int i)
{
	if (i < 0 || i >= PARTICLE_CAPACITY)
		return nullptr;
	Particle& particle = Sim().particles[i];
	return particle.type ? &particle : nullptr;
}

// The functions that take only integers read any value as one: a missing or non-numeric
// argument counts as 0.
int IntArgument(lua_State* L, int idx)
{
	return ToInt(L, idx);
}

// [SECTION] Particles

int PartNeighbours(lua_State* L)
{
	int x = IntArgument(L, 1), y = IntArgument(L, 2), r = IntArgument(L, 3);
	bool typed = lua_gettop(L) == 4;
	int type = typed ? IntArgument(L, 4) : 0;
	if (r < 0)
		return 0;
	// Only the part of the square inside the grid is visited; the sums are done in 64 bits so
	// that a huge centre or radius cannot wrap.
	const long long left = std::max(0LL, (long long)x - r), right = std::min(XRES - 1LL, (long long)x + r);
	const long long top = std::max(0LL, (long long)y - r), bottom = std::min(YRES - 1LL, (long long)y + r);
	Simulation& sim = Sim();
	int count = 0;
	for (long long px = left; px <= right; ++px)
		for (long long py = top; py <= bottom; ++py)
		{
			if (px == x && py == y)
				continue;
			int entry = sim.particleMap[py][px];
			if (!entry || (typed && MapType(entry) != type))
				continue;
			luaL_checkstack(L, 1, "too many neighbours to return");
			lua_pushinteger(L, MapIndex(entry));
			++count;
		}
	return count;
}

int PartChangeType(lua_State* L)
{
	int i = IntArgument(L, 1);
	Particle* particle = LiveParticle(i);
	if (particle)
		Sim().ChangeParticleType(i, PixelOf(particle->x), PixelOf(particle->y), IntArgument(L, 2));
	return 0;
}

int PartCreate(lua_State* L)
{
	int i = IntArgument(L, 1);
	if (i < CREATE_ANYWHERE || i >= PARTICLE_CAPACITY)
	{
		lua_pushinteger(L, -1);
		return 1;
	}
	lua_pushinteger(L, Sim().CreateParticle(i, IntArgument(L, 2), IntArgument(L, 3), IntArgument(L, 4)));
	return 1;
}

// The entry of the particle property list that argument 2 names, by index or by name.
const PropertyDescriptor& FieldArgument(lua_State* L)
{
	const std::vector<PropertyDescriptor>& properties = scripting::ParticleProperties();
	if (lua_type(L, 2) == LUA_TNUMBER)
	{
		int field = ToInt(L, 2);
		if (field < 0 || field >= int(properties.size()))
			luaL_error(L, "Invalid field ID (%d)", field);
		return properties[field];
	}
	if (lua_type(L, 2) == LUA_TSTRING)
	{
		const char* name = lua_tostring(L, 2);
		for (const PropertyDescriptor& property : properties)
			if (property.name == name)
				return property;
		luaL_error(L, "Unknown field (%s)", name);
	}
	luaL_error(L, "Field ID must be an name (string) or identifier (integer)");
	return properties.front(); // not reached: luaL_error does not return
}

int PartProperty(lua_State* L)
{
	int count = lua_gettop(L);
	Particle* particle = LiveParticle(IntArgument(L, 1));
	if (!particle)
	{
		if (count == 3)
			return 0;
		lua_pushnil(L);
		return 1;
	}
	const PropertyDescriptor& property = FieldArgument(L);
	if (count != 3)
	{
		scripting::PushProperty(L, particle, property);
		return 1;
	}
	// The type indexes the element table wherever the particle is processed, so only an
	// element number is stored there.
	if (property.offset == offsetof(Particle, type))
	{
		int type = ToInt(L, 3);
		if (type < 0 || type >= PT_NUM)
			return luaL_error(L, "Invalid element");
	}
	scripting::WriteProperty(L, 3, particle, property);
	return 0;
}

int PartPosition(lua_State* L)
{
	int count = lua_gettop(L);
	Particle* particle = LiveParticle(IntArgument(L, 1));
	if (count == 3)
	{
		if (particle)
		{
			particle->x = scripting::NumberToFloat(lua_tonumber(L, 2));
			particle->y = scripting::NumberToFloat(lua_tonumber(L, 3));
		}
		return 0;
	}
	if (!particle)
	{
		if (count > 1)
			return 0;
		lua_pushnil(L);
		lua_pushnil(L);
		return 2;
	}
	lua_pushnumber(L, particle->x);
	lua_pushnumber(L, particle->y);
	return 2;
}

int PartID(lua_State* L)
{
	int x = IntArgument(L, 1), y = IntArgument(L, 2);
	if (!InsideGrid(x, y))
	{
		lua_pushnil(L);
		return 1;
	}
	Simulation& sim = Sim();
	int entry = sim.particleMap[y][x] ? sim.particleMap[y][x] : sim.photonMap[y][x];
	lua_pushinteger(L, MapIndex(entry));
	return 1;
}

int PartKill(lua_State* L)
{
	if (lua_gettop(L) == 2)
	{
		Sim().DeleteParticleAt(IntArgument(L, 1), IntArgument(L, 2), 0);
		return 0;
	}
	int i = IntArgument(L, 1);
	if (LiveParticle(i))
		Sim().KillParticle(i);
	return 0;
}

// [SECTION] Cell maps

struct CellMap
{
	float (*Simulation::*map)[XCELLS];
	bool readable;
	float low, high; // the limits of a written value; gravity's mass map has none
};

const CellMap PRESSURE{&Simulation::airPressure, true, -256.0f, 256.0f};
const CellMap AMBIENT_HEAT{&Simulation::airHeat, true, MIN_TEMP, MAX_TEMP};
const CellMap VELOCITY_X{&Simulation::airVelocityX, true, -256.0f, 256.0f};
const CellMap VELOCITY_Y{&Simulation::airVelocityY, true, -256.0f, 256.0f};
const CellMap GRAVITY_MASS{&Simulation::gravityMass, false, -INFINITY, INFINITY};

// A written value within the map's limits. NaN would spread through the air and gravity
// solvers to every cell, so it is written as 0.
float LimitedValue(const CellMap& cells, lua_Number value)
{
	if (std::isnan(value))
		return 0.0f;
	return scripting::NumberToFloat(std::clamp(value, lua_Number(cells.low), lua_Number(cells.high)));
}

// Reads one cell with two arguments (where the map can be read), else writes the value of
// (x, y, value) into one cell or of (x, y, w, h, value) into the part of the rectangle inside
// the grid.
int AccessCells(lua_State* L, const CellMap& cells)
{
	luaL_checktype(L, 1, LUA_TNUMBER);
	luaL_checktype(L, 2, LUA_TNUMBER);
	int x = ToInt(L, 1), y = ToInt(L, 2);
	// The cell itself is compared, not x * 4, which could wrap for a huge x.
	if (x < 0 || x >= XCELLS || y < 0 || y >= YCELLS)
		return luaL_error(L, "coordinates out of range (%d,%d)", x, y);
	float (*map)[XCELLS] = Sim().*cells.map;
	int count = lua_gettop(L);
	if (count == 2 && cells.readable)
	{
		lua_pushnumber(L, map[y][x]);
		return 1;
	}
	luaL_checktype(L, 3, LUA_TNUMBER);
	int w = 1, h = 1;
	int valueIndex = 3;
	if (count != 3)
	{
		luaL_checktype(L, 4, LUA_TNUMBER);
		luaL_checktype(L, 5, LUA_TNUMBER);
		w = std::min(ToInt(L, 3), XCELLS - x);
		h = std::min(ToInt(L, 4), YCELLS - y);
		valueIndex = 5;
	}
	float value = LimitedValue(cells, lua_tonumber(L, valueIndex));
	for (int j = 0; j < h; ++j)
		for (int i = 0; i < w; ++i)
			map[y + j][x + i] = value;
	return 0;
}

int Pressure(lua_State* L)
{
	return AccessCells(L, PRESSURE);
}

int AmbientHeat(lua_State* L)
{
	return AccessCells(L, AMBIENT_HEAT);
}

int VelocityX(lua_State* L)
{
	return AccessCells(L, VELOCITY_X);
}

int VelocityY(lua_State* L)
{
	return AccessCells(L, VELOCITY_Y);
}

int GravMap(lua_State* L)
{
	return AccessCells(L, GRAVITY_MASS);
}

const luaL_Reg FUNCTIONS[] = {
    {"partNeighbours", Guarded<PartNeighbours>},
    {"partChangeType", Guarded<PartChangeType>},
    {"partCreate", Guarded<PartCreate>},
    {"partProperty", Guarded<PartProperty>},
    {"partPosition", Guarded<PartPosition>},
    {"partID", Guarded<PartID>},
    {"partKill", Guarded<PartKill>},
    {"pressure", Guarded<Pressure>},
    {"ambientHeat", Guarded<AmbientHeat>},
    {"velocityX", Guarded<VelocityX>},
    {"velocityY", Guarded<VelocityY>},
    {"gravMap", Guarded<GravMap>},
    {nullptr, nullptr},
};

void SetInteger(lua_State* L, const char* name, int value)
{
	lua_pushinteger(L, value);
	lua_setfield(L, -2, name);
}

} // namespace

void FillSimulationTable(lua_State* L)
{
	luaL_register(L, nullptr, FUNCTIONS);
	SetInteger(L, "XRES", XRES);
	SetInteger(L, "YRES", YRES);
	SetInteger(L, "PT_NUM", PT_NUM);
	SetInteger(L, "NUM_PARTS", Sim().particleCount);
	SetInteger(L, "R_TEMP", 22);
	SetInteger(L, "MAX_TEMP", int(MAX_TEMP));
	SetInteger(L, "MIN_TEMP", int(MIN_TEMP));
	const std::vector<PropertyDescriptor>& properties = scripting::ParticleProperties();
	for (std::size_t i = 0; i < properties.size(); ++i)
	{
		std::string name = "FIELD_";
		for (char c : properties[i].name)
			name += char(std::toupper(static_cast<unsigned char>(c)));
		SetInteger(L, name.c_str(), int(i));
	}
}
