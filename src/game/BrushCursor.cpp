// The brush cursors of the game screen, drawn over the frame with the renderer's xor
// primitives. Declared with the Brush in the simulation library, which cannot reach the
// renderer; defined here because only the game screen draws them.

#include "graphics/renderer/Renderer.h"
#include "simulation/Brush.h"

#include <algorithm>
#include <cstdlib>

void Brush::RenderPoint(Renderer* renderer, ui::Point position)
{
	const unsigned char* mask = GetOutline();
	if (!mask)
		return;
	renderer->XorBitmap(mask, position.X - radius.X, position.Y - radius.Y, size.X, size.Y);
}

void Brush::RenderLine(Renderer* renderer, ui::Point start, ui::Point end)
{
	renderer->XorLine(start.X, start.Y, end.X, end.Y);
}

void Brush::RenderRect(Renderer* renderer, ui::Point corner1, ui::Point corner2)
{
	int x = std::min(corner1.X, corner2.X), y = std::min(corner1.Y, corner2.Y);
	int w = std::abs(corner2.X - corner1.X), h = std::abs(corner2.Y - corner1.Y);
	// The top and bottom rows span the width; the sides fill only the rows between them, and a
	// zero-width box has one side only, so that no pixel is xored twice (which would undo it).
	renderer->XorLine(x, y, x + w, y);
	if (h > 0)
		renderer->XorLine(x, y + h, x + w, y + h);
	if (h > 1)
	{
		renderer->XorLine(x + w, y + 1, x + w, y + h - 1);
		if (w > 0)
			renderer->XorLine(x, y + 1, x, y + h - 1);
	}
}

void Brush::RenderFill(Renderer* renderer, ui::Point position)
{
	int x = position.X, y = position.Y;
	renderer->XorLine(x - 5, y, x - 1, y);
	renderer->XorLine(x + 5, y, x + 1, y);
	renderer->XorLine(x, y - 5, x, y - 1);
	renderer->XorLine(x, y + 5, x, y + 1);
}
