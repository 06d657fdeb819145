/*
 * Turns strokes, boxes and fills into wall changes by handing them to the simulation with toolID
 * as the wall type. Positions arrive in pixels and are divided by CELL where the wall map is read.
 * A straight line that starts on a fan takes another path: SetFanVelocity marks the connected fan,
 * then sweeps the grid to store the velocity and remove the mark.
 */
#include "game/WallTool.h"

#include "simulation/Simulation.h"

namespace
{

// The wall painters take a one-pixel radius; the brush decides the cells covered.
constexpr int WALL_RADIUS = 1;
// The temporary wall value that marks the fan being aimed.
constexpr int FAN_MARK = 255;
// Fan speed per pixel of the aiming line.
constexpr float FAN_SPEED = 0.005f;

// Must pass before a point indexes the wall map. Division truncates toward zero, so a slightly
// negative coordinate would otherwise count as cell 0.
bool InsideGrid(ui::Point point)
{
	return point.X >= 0 && point.X < XRES && point.Y >= 0 && point.Y < YRES;
}

} // namespace

WallTool::WallTool(int toolID, std::string name, std::string description, int red, int green, int blue,
                   std::string identifier, IconFunction texture)
    : Tool(toolID, std::move(name), std::move(description), red, green, blue, std::move(identifier), texture)
{
	resolution = CELL;
}

void WallTool::Draw(Simulation* sim, Brush* brush, ui::Point position)
{
	sim->CreateWalls(position.X, position.Y, WALL_RADIUS, WALL_RADIUS, toolID, 0, brush);
}

void WallTool::DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool dragging)
{
	// InsideGrid stands before the map lookup because && stops at the first failure. Freehand
	// pieces skip this branch and paint even over a fan.
	if (!dragging && toolID == WL_FAN && InsideGrid(start) && sim->wallMap[start.Y / CELL][start.X / CELL] == WL_FAN)
	{
		SetFanVelocity(sim, start, end);
		return;
	}
	sim->CreateWallLine(start.X, start.Y, end.X, end.Y, WALL_RADIUS, WALL_RADIUS, toolID, 0, brush);
}

void WallTool::SetFanVelocity(Simulation* sim, ui::Point start, ui::Point end)
{
	float velocityX = float(end.X - start.X) * FAN_SPEED * strength;
	float velocityY = float(end.Y - start.Y) * FAN_SPEED * strength;
	sim->FloodWalls(start.X, start.Y, FAN_MARK, -1, WL_FAN, 0);
	for (int y = 0; y < YCELLS; ++y)
	{
		for (int x = 0; x < XCELLS; ++x)
		{
			// The mark is what tells the aimed fan from other fans, which keep their velocities.
			if (sim->wallMap[y][x] != FAN_MARK)
				continue;
			sim->fanVelocityX[y][x] = velocityX;
			sim->fanVelocityY[y][x] = velocityY;
			sim->wallMap[y][x] = WL_FAN;
		}
	}
}

void WallTool::DrawRect(Simulation* sim, Brush*, ui::Point corner1, ui::Point corner2)
{
	sim->CreateWallBox(corner1.X, corner1.Y, corner2.X, corner2.Y, toolID, 0);
}

void WallTool::DrawFill(Simulation* sim, Brush*, ui::Point position)
{
	if (toolID == WL_STREAM)
		return;
	sim->FloodWalls(position.X, position.Y, toolID, -1, -1, 0);
}
