#include "game/WindTool.h"

#include "simulation/Brush.h"
#include "simulation/Simulation.h"
#include "simulation/StrokeShapes.h"

void WindTool::DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool dragging)
{
	if (!brush)
		return;
	// A freehand stroke arrives in many short pieces, a straight line in one long one.
	float factor = dragging ? 0.01f : 0.002f;
	float scale = strength * factor;
	float pushX = float(end.X - start.X) * scale;
	float pushY = float(end.Y - start.Y) * scale;
	// A cell under several brush pixels is pushed once per pixel.
	ForEachBrushPixel(brush, start.X, start.Y,
	                  [&](int x, int y)
	                  {
		                  sim->airVelocityX[y / CELL][x / CELL] += pushX;
		                  sim->airVelocityY[y / CELL][x / CELL] += pushY;
	                  });
}
