#pragma once
// The shape tools paint with: a byte mask centred on the pointer, 255 inside and 0 outside,
// with its outline. The painters only read it; the game screen changes the radius and draws the
// outline as the cursor.
//
// The cursor drawing needs the Renderer, which sits above this library: those members are
// declared here but defined in the game screen's library (src/game/BrushCursor.cpp), and
// nothing in this library calls them.

#include "common/Point.h"
#include "simulation/SimulationConstants.h"

#include <vector>

class Renderer;

class Brush
{
public:
	// The largest radius along each axis: from any pixel of the grid such a brush covers the
	// whole grid, so nothing larger paints anything more. A bitmap of this radius takes 1.5 MB.
	static constexpr int MAX_RADIUS = XRES;

	explicit Brush(ui::Point radius);
	virtual ~Brush() = default;

	// Stores the radius, each axis cut to 0..MAX_RADIUS (scripts and the console may ask for
	// any), resizes to 2 * radius + 1 and rebuilds the mask and the outline.
	void SetRadius(ui::Point radius);

	ui::Point GetRadius() const { return radius; }
	ui::Point GetSize() const { return size; }
	// Row by row, size.X * size.Y bytes; built on first use when missing.
	const unsigned char* GetBitmap();
	const unsigned char* GetOutline();

	// 255 where a set mask pixel touches the mask's border or an unset neighbour.
	void UpdateOutline();

	// The cursors, xor-drawn so that drawing one twice restores the frame; none of them
	// touches a pixel twice. Defined in src/game/BrushCursor.cpp.
	// The outline of the mask centred on the position.
	void RenderPoint(Renderer* renderer, ui::Point position);
	// The straight-line tool's preview.
	void RenderLine(Renderer* renderer, ui::Point start, ui::Point end);
	// The box tool's preview: the rectangle's outline, corners in any order.
	void RenderRect(Renderer* renderer, ui::Point corner1, ui::Point corner2);
	// The flood-fill tool's cross of four strokes around the position, which stays free.
	void RenderFill(Renderer* renderer, ui::Point position);

protected:
	// Fills the mask for the current size: the whole rectangle here, a shape in subclasses.
	virtual void GenerateBitmap();

	std::vector<unsigned char> outline;
	std::vector<unsigned char> bitmap;
	ui::Point size;
	ui::Point radius;
};

class EllipseBrush : public Brush
{
public:
	explicit EllipseBrush(ui::Point radius);

protected:
	void GenerateBitmap() override;
};

// Apex at the top centre, base on the bottom row.
class TriangleBrush : public Brush
{
public:
	explicit TriangleBrush(ui::Point radius);

protected:
	void GenerateBitmap() override;
};
