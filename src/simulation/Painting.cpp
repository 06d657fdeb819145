// Strokes of the game screen's tools turned into changes of the world: decoration colours,
// particles and walls, painted at a point with a brush or a radius, along a line, or over a
// box. Particles are made and removed only through the lifecycle operations.
//
// [SECTION] Line stepper
// [SECTION] Decoration
// [SECTION] Particles
// [SECTION] Walls

#include "simulation/Simulation.h"

#include "common/MathUtil.h"
#include "simulation/Brush.h"
#include "simulation/ElementNumbers.h"
#include "simulation/StrokeShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

bool InsideGrid(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

// Types whose one-pixel strokes must stay 4-connected whatever the brush, so that they form
// closed walls and wires: FRZW to ANAR, and INVIS.
bool PaintsConnectedLines(int type)
{
	return (type >= PT_FRZW && type <= PT_ANAR) || type == PT_INVIS;
}

int BrushRadiusSum(Brush* brush)
{
	ui::Point radius = brush->GetRadius();
	return radius.X + radius.Y;
}

// How far a brush stroke reaches from each of its points.
StrokeReach BrushReach(Brush* brush)
{
	ui::Point radius = brush->GetRadius();
	return StrokeReach::Around(radius.X, radius.Y);
}

// A box with ordered corners, cut to the grid.
struct GridBox
{
	int x1, y1, x2, y2;
};

GridBox OrderAndClip(int x1, int y1, int x2, int y2)
{
	if (x1 > x2)
		std::swap(x1, x2);
	if (y1 > y2)
		std::swap(y1, y2);
	return {std::max(x1, 0), std::max(y1, 0), std::min(x2, XRES - 1), std::min(y2, YRES - 1)};
}

} // namespace

// [SECTION] Decoration

void Simulation::ApplyDecoration(int x, int y, int red, int green, int blue, int alpha, int mode)
{
	if (!InsideGrid(x, y) || !particleMap[y][x])
		return;
	if (mode < DECO_DRAW || mode > DECO_CLEAR)
		return;
	Particle& part = particles[MapIndex(particleMap[y][x])];
	constexpr float toUnit = 0.003921569f; // 1/255
	auto unit = [&](unsigned colour, int shift) { return float((colour >> shift) & 0xFF) * toUnit; };

	float A = float(alpha) * toUnit, R = float(red) * toUnit, G = float(green) * toUnit, B = float(blue) * toUnit;
	float a = unit(part.dcolour, 24), r = unit(part.dcolour, 16), g = unit(part.dcolour, 8), b = unit(part.dcolour, 0);
	float kR = R * 0.01f * A, kG = G * 0.01f * A, kB = B * 0.01f * A;

	switch (mode)
	{
	case DECO_DRAW:
		a = A;
		r = R;
		g = G;
		b = B;
		break;
	case DECO_ADD:
		r += kR;
		g += kG;
		b += kB;
		break;
	case DECO_SUBTRACT:
		r -= kR;
		g -= kG;
		b -= kB;
		break;
	case DECO_MULTIPLY:
		r *= kR + 1;
		g *= kG + 1;
		b *= kB + 1;
		break;
	case DECO_DIVIDE:
		r /= kR + 1;
		g /= kG + 1;
		b /= kB + 1;
		break;
	case DECO_SMUDGE:
	{
		// The average of the decorated particles on the corners of the 5 x 5 square around
		// the pixel, outside its diamond.
		float sumA = 0, sumR = 0, sumG = 0, sumB = 0;
		int count = 0;
		for (int dx = -2; dx <= 2; ++dx)
		{
			for (int dy = -2; dy <= 2; ++dy)
			{
				if (std::abs(dx) + std::abs(dy) <= 2)
					continue;
				int nx = x + dx, ny = y + dy;
				if (!InsideGrid(nx, ny) || !particleMap[ny][nx])
					continue;
				unsigned colour = particles[MapIndex(particleMap[ny][nx])].dcolour;
				if (!colour)
					continue;
				sumA += unit(colour, 24);
				sumR += unit(colour, 16);
				sumG += unit(colour, 8);
				sumB += unit(colour, 0);
				count++;
			}
		}
		if (!count)
			return;
		a = sumA / float(count);
		r = sumR / float(count);
		g = sumG / float(count);
		b = sumB / float(count);
		if (!part.dcolour)
			a -= 0.011764706f; // 3/255
		break;
	}
	case DECO_CLEAR:
		a = r = g = b = 0;
		break;
	default:
		return;
	}

	// Saturating: a script may ask for any colour, and multiplying may run past every int.
	auto toByte = [](float value) { return unsigned(std::clamp(TruncateToInt(value * 255.0f + 0.5f), 0, 255)); };
	part.dcolour = toByte(a) << 24 | toByte(r) << 16 | toByte(g) << 8 | toByte(b);
}

void Simulation::ApplyDecorationBox(int x1, int y1, int x2, int y2, int red, int green, int blue, int alpha,
	int mode)
{
	GridBox box = OrderAndClip(x1, y1, x2, y2);
	for (int y = box.y1; y <= box.y2; ++y)
		for (int x = box.x1; x <= box.x2; ++x)
			ApplyDecoration(x, y, red, green, blue, alpha, mode);
}

void Simulation::ApplyDecorationBrush(int x, int y, int red, int green, int blue, int alpha, int mode, Brush* brush)
{
	if (!brush)
		return;
	ForEachBrushPixel(brush, x, y, [&](int px, int py) { ApplyDecoration(px, py, red, green, blue, alpha, mode); });
}

void Simulation::ApplyDecorationLine(int x1, int y1, int x2, int y2, int red, int green, int blue, int alpha,
	int mode, Brush* brush)
{
	if (!brush)
		return;
	StepLine(x1, y1, x2, y2, BrushRadiusSum(brush) == 0, false, BrushReach(brush),
		[&](int x, int y) { ApplyDecorationBrush(x, y, red, green, blue, alpha, mode, brush); });
}

// [SECTION] Particles

// One dispatch for the box painter (each pixel, radius 0) and the radius painter (the whole
// rectangle around the centre).
bool Simulation::PaintAt(int x, int y, int rx, int ry, int type)
{
	if (type == PT_TOOL_SKIPPED || type == PT_FIGH)
		return false;

	// Radii and their sum may be any ints (scripts pass them); they are worked with in 64 bits.
	const int64_t radiusSum = int64_t(rx) + ry;
	if (type == PT_LIGH)
	{
		// One bolt per stroke, whatever the radius; the budget paces strokes within a frame.
		if (lightningBudget > 0 && radiusSum > 0)
			return false;
		int i = CreateParticle(CREATE_BY_BRUSH, x, y, PT_LIGH);
		if (i < 0)
			return false;
		particles[i].life = SaturateToInt(std::min<int64_t>(radiusSum, 55));
		particles[i].temp = float(int64_t(particles[i].life) * 150);
		lightningBudget = SaturatingAdd(lightningBudget, particles[i].life / 2 + 1);
		return true;
	}

	// The rectangle's pixels in the grid, row by row; the rest of it paints nothing.
	bool radiusZero = rx == 0 && ry == 0;
	const int64_t left = int64_t(x) - rx, right = int64_t(x) + rx, top = int64_t(y) - ry, bottom = int64_t(y) + ry;
	auto forEachInRectangle = [&](auto&& paint) {
		const int64_t lastRow = std::min<int64_t>(bottom, YRES - 1), lastColumn = std::min<int64_t>(right, XRES - 1);
		for (int64_t py = std::max<int64_t>(top, 0); py <= lastRow; ++py)
			for (int64_t px = std::max<int64_t>(left, 0); px <= lastColumn; ++px)
				paint(int(px), int(py));
	};

	if (type == 0)
	{
		if (radiusZero)
			DeleteParticleAt(x, y, 0);
		else
			forEachInRectangle([&](int px, int py) { DeleteParticleAt(px, py, 0); });
		return true;
	}

	if (type == PT_TOOL_AIR || type == PT_TOOL_237 || type == PT_TOOL_238 || type == PT_TOOL_VAC ||
		type == PT_TOOL_PGRV || type == PT_TOOL_NGRV)
	{
		if (radiusZero)
			CreateParticle(CREATE_BY_BRUSH, x, y, type);
		else
			forEachInRectangle([&](int px, int py) { CreateParticle(CREATE_BY_BRUSH, px, py, type); });
		return true;
	}

	if (radiusZero)
		return CreateParticleWithRadius(CREATE_BY_BRUSH, x, y, type, 0, 0) >= 0;
	// A pixel of the rectangle outside the grid is one the lifecycle refuses.
	bool allCreated =
		rx < 0 || ry < 0 || (left >= 0 && right <= XRES - 1 && top >= 0 && bottom <= YRES - 1);
	forEachInRectangle([&](int px, int py) {
		if (CreateParticleWithRadius(CREATE_BY_BRUSH, px, py, type, rx, ry) == -1)
			allCreated = false;
	});
	return allCreated;
}

void Simulation::CreateParticleBox(int x1, int y1, int x2, int y2, int type, int)
{
	if (type == PT_TOOL_NOTHING)
		return;
	GridBox box = OrderAndClip(x1, y1, x2, y2);
	for (int y = box.y1; y <= box.y2; ++y)
		for (int x = box.x1; x <= box.x2; ++x)
			PaintAt(x, y, 0, 0, type);
}

bool Simulation::CreateParticlesInRadius(int x, int y, int rx, int ry, int type)
{
	return PaintAt(x, y, rx, ry, type);
}

int Simulation::CreateParticlesWithBrush(int x, int y, int type, Brush* brush)
{
	if (!brush)
		return 0;
	ForEachBrushPixel(brush, x, y, [&](int px, int py) {
		if (type == 0)
			DeleteParticleAt(px, py, 0);
		else
			CreateParticle(CREATE_BY_BRUSH, px, py, type);
	});
	return 0;
}

void Simulation::CreateParticleLine(int x1, int y1, int x2, int y2, int type, Brush* brush)
{
	if (type == PT_TOOL_NOTHING || !brush)
		return;
	bool extraPoints = PaintsConnectedLines(type) || BrushRadiusSum(brush) == 0;
	StepLine(x1, y1, x2, y2, extraPoints, true, BrushReach(brush),
		[&](int x, int y) { CreateParticlesWithBrush(x, y, type, brush); });
}

void Simulation::CreateParticleLineRadius(int x1, int y1, int x2, int y2, int rx, int ry, int type, int)
{
	if (type == PT_TOOL_NOTHING)
		return;
	bool extraPoints = PaintsConnectedLines(type) || int64_t(rx) + ry == 0;
	// What each point's dispatch can reach: the centre alone for lightning and a zero radius,
	// the rectangle otherwise, nothing for the types that paint nothing or an empty rectangle.
	StrokeReach reach = StrokeReach::Rectangle(rx, ry);
	if (type == PT_TOOL_SKIPPED || type == PT_FIGH)
		reach = StrokeReach::Nothing();
	else if (type == PT_LIGH || (rx == 0 && ry == 0))
		reach = StrokeReach::Around(0, 0);
	else if (rx < 0 || ry < 0)
		reach = StrokeReach::Nothing();
	StepLine(x1, y1, x2, y2, extraPoints, true, reach,
		[&](int x, int y) { CreateParticlesInRadius(x, y, rx, ry, type); });
}

// [SECTION] Walls

// Returns true when a STREAMLINE could not be placed, which ends a brush stroke at once.
bool Simulation::ApplyWallRule(int cellX, int cellY, int wall, int centreX, int centreY)
{
	if (cellX < 0 || cellX >= XCELLS || cellY < 0 || cellY >= YCELLS)
		return false;
	if (wall == WL_FAN)
	{
		fanVelocityX[cellY][cellX] = 0;
		fanVelocityY[cellY][cellX] = 0;
	}
	if (wall == WL_GRAV || wallMap[cellY][cellX] == WL_GRAV)
		gravityWallChanged = true;
	if (wall == WL_STREAM)
	{
		// Streamlines are never placed next to one another.
		for (int dy = -1; dy <= 1; ++dy)
		{
			for (int dx = -1; dx <= 1; ++dx)
			{
				int nx = centreX + dx, ny = centreY + dy;
				if (nx >= 0 && nx < XCELLS && ny >= 0 && ny < YCELLS && wallMap[ny][nx] == WL_STREAM)
					return true;
			}
		}
		if (centreX >= 0 && centreX < XCELLS && centreY >= 0 && centreY < YCELLS)
			wallMap[centreY][centreX] = WL_STREAM;
		return false;
	}
	wallMap[cellY][cellX] = static_cast<unsigned char>(wall);
	return false;
}

int Simulation::CreateWalls(int x, int y, int rx, int ry, int wall, int, Brush* brush)
{
	if (brush)
	{
		rx = brush->GetRadius().X;
		ry = brush->GetRadius().Y;
	}
	// Only the cells of the rectangle inside the grid, column by column; the rule skips the
	// others anyway.
	const int cellRadiusX = rx / CELL, cellRadiusY = ry / CELL;
	const int centreX = x / CELL, centreY = y / CELL;
	const int64_t firstX = std::max<int64_t>(int64_t(centreX) - cellRadiusX, 0);
	const int64_t lastX = std::min<int64_t>(int64_t(centreX) + cellRadiusX, XCELLS - 1);
	const int64_t firstY = std::max<int64_t>(int64_t(centreY) - cellRadiusY, 0);
	const int64_t lastY = std::min<int64_t>(int64_t(centreY) + cellRadiusY, YCELLS - 1);
	for (int64_t cx = firstX; cx <= lastX; ++cx)
		for (int64_t cy = firstY; cy <= lastY; ++cy)
			if (ApplyWallRule(int(cx), int(cy), wall, centreX, centreY))
				return 1;
	return 1;
}

void Simulation::CreateWallBox(int x1, int y1, int x2, int y2, int wall, int)
{
	GridBox box = OrderAndClip(x1, y1, x2, y2);
	for (int y = box.y1; y <= box.y2; ++y)
		for (int x = box.x1; x <= box.x2; ++x)
			ApplyWallRule(x / CELL, y / CELL, wall, x / CELL, y / CELL);
}

void Simulation::CreateWallLine(int x1, int y1, int x2, int y2, int rx, int ry, int wall, int flags, Brush* brush)
{
	// The cells each point's rectangle covers. A STREAMLINE is only ever set at a point's centre
	// cell, and only looks at the cells around it, so its points reach no farther; the rest of
	// its rectangle can only mark a gravity wall for a rebuild that changes nothing.
	ui::Point radius = brush ? brush->GetRadius() : ui::Point(rx, ry);
	const int cellsX = radius.X / CELL, cellsY = radius.Y / CELL;
	StrokeReach reach = StrokeReach::Cells(cellsX, cellsY);
	if (cellsX < 0 || cellsY < 0)
		reach = StrokeReach::Nothing();
	else if (wall == WL_STREAM)
		reach = StrokeReach::Around(std::min(cellsX, 1) * CELL + CELL - 1, std::min(cellsY, 1) * CELL + CELL - 1);
	StepLine(x1, y1, x2, y2, int64_t(rx) + ry == 0, true, reach,
		[&](int x, int y) { CreateWalls(x, y, rx, ry, wall, flags, brush); });
}
