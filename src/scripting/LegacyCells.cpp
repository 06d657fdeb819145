// The legacy table's cell-map functions: pressure, gravity mass and field, air velocity, walls
// and electricity over rectangles of 4 by 4 pixel cells.
#include "scripting/LegacyFunctions.h"

#include "scripting/LuaArguments.h"
#include "scripting/LuaHostState.h"
#include "simulation/Simulation.h"

#include <algorithm>

using scripting::AbsoluteInt;
using scripting::OptInt;

namespace
{

struct CellArea
{
	int x, y, w, h;
};

// Arguments 1 to 4 as a rectangle of cells, made to fit the grid: absolute values, the corner
// held to at most (xLimit, yLimit), the size cut at the grid's edge.
CellArea AreaArguments(lua_State* L, int xLimit, int yLimit)
{
	CellArea area{AbsoluteInt(OptInt(L, 1, 0)), AbsoluteInt(OptInt(L, 2, 0)), AbsoluteInt(OptInt(L, 3, XCELLS)),
	    AbsoluteInt(OptInt(L, 4, YCELLS))};
	area.x = std::min(area.x, xLimit);
	area.y = std::min(area.y, yLimit);
	area.w = std::min(area.w, XCELLS - area.x);
	area.h = std::min(area.h, YCELLS - area.y);
	return area;
}

template <typename Apply>
void ForEachCell(const CellArea& area, Apply apply)
{
	for (int y = area.y; y < area.y + area.h; ++y)
		for (int x = area.x; x < area.x + area.w; ++x)
			apply(x, y);
}

// The area of the float maps' functions: a corner past the last cell is held to it.
CellArea MapArea(lua_State* L)
{
	return AreaArguments(L, XCELLS - 1, YCELLS - 1);
}

float MapValue(lua_State* L)
{
	return std::clamp(float(OptInt(L, 5, 0)), -256.0f, 256.0f);
}

// set_wallmap and set_elecmap: five arguments fill a rectangle (a corner past the grid makes
// it empty); any other count writes one cell. The value is always the last argument.
int SetByteMap(lua_State* L, unsigned char (*map)[XCELLS])
{
	int count = lua_gettop(L);
	unsigned char value = count ? static_cast<unsigned char>(OptInt(L, count, 0) & 0xFF) : 0;
	if (count == 5)
	{
		ForEachCell(AreaArguments(L, XCELLS, YCELLS), [&](int x, int y) { map[y][x] = value; });
		return 0;
	}
	int x = AbsoluteInt(OptInt(L, 1, 0));
	int y = AbsoluteInt(OptInt(L, 2, 0));
	if (x < XCELLS && y < YCELLS)
		map[y][x] = value;
	return 0;
}

int GetByteMap(lua_State* L, unsigned char (*map)[XCELLS])
{
	int x = AbsoluteInt(OptInt(L, 1, 0));
	int y = AbsoluteInt(OptInt(L, 2, 0));
	if (x >= XCELLS || y >= YCELLS)
		return luaL_error(L, "Out of range");
	lua_pushinteger(L, map[y][x]);
	return 1;
}

Simulation& Sim()
{
	return *CurrentHost().sim;
}

} // namespace

namespace legacy
{

int SetPressure(lua_State* L)
{
	float value = MapValue(L);
	Simulation& sim = Sim();
	ForEachCell(MapArea(L), [&](int x, int y) { sim.airPressure[y][x] = value; });
	return 0;
}

int SetGravity(lua_State* L)
{
	float value = MapValue(L);
	Simulation& sim = Sim();
	ForEachCell(MapArea(L), [&](int x, int y) { sim.gravityMass[y][x] = value; });
	return 0;
}

int ResetGravityField(lua_State* L)
{
	Simulation& sim = Sim();
	ForEachCell(MapArea(L),
		[&](int x, int y)
		{
			sim.gravityX[y][x] = 0;
			sim.gravityY[y][x] = 0;
			sim.gravityMagnitude[y][x] = 0;
		});
	return 0;
}

int ResetVelocity(lua_State* L)
{
	Simulation& sim = Sim();
	ForEachCell(MapArea(L),
		[&](int x, int y)
		{
			sim.airVelocityX[y][x] = 0;
			sim.airVelocityY[y][x] = 0;
		});
	return 0;
}

int SetWallmap(lua_State* L)
{
	return SetByteMap(L, Sim().wallMap);
}

int GetWallmap(lua_State* L)
{
	return GetByteMap(L, Sim().wallMap);
}

int SetElecmap(lua_State* L)
{
	return SetByteMap(L, Sim().electricityMap);
}

int GetElecmap(lua_State* L)
{
	return GetByteMap(L, Sim().electricityMap);
}

} // namespace legacy
