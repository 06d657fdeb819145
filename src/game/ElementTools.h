#pragma once
// The tools that paint matter: an element, a stick figure or fighter placed by a click, the
// Tesla coil with its size taken from the brush, lightning with its pacing, and a
// Game-of-Life kind.

#include "game/Tool.h"

// Paints the element toolID with the Simulation's own painting rules; element 0 erases.
class ElementTool : public Tool
{
public:
	using Tool::Tool;

	void Draw(Simulation* sim, Brush* brush, ui::Point position) override;
	void DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool dragging) override;
	void DrawRect(Simulation* sim, Brush* brush, ui::Point corner1, ui::Point corner2) override;
	void DrawFill(Simulation* sim, Brush* brush, ui::Point position) override;

protected:
	// The particle value painted: the element, with data above the low 8 bits where needed.
	virtual int PaintValue(Brush* brush) const;
};

// The figures (STKM, STKM2, FIGH): only a click places one, in the first free slot.
class PlopTool : public ElementTool
{
public:
	using ElementTool::ElementTool;

	void Click(Simulation* sim, Brush* brush, ui::Point position) override;
	void Draw(Simulation*, Brush*, ui::Point) override {}
	void DrawLine(Simulation*, Brush*, ui::Point, ui::Point, bool) override {}
	void DrawRect(Simulation*, Brush*, ui::Point, ui::Point) override {}
	void DrawFill(Simulation*, Brush*, ui::Point) override {}
};

// TESC carries the coil size, made from the brush radius, above its element number.
class Element_TESC_Tool : public ElementTool
{
public:
	using ElementTool::ElementTool;

protected:
	int PaintValue(Brush* brush) const override;
};

// LIGH: one bolt per point, whose life grows with the brush (at most 55), and then none until
// a quarter of that life in frames has passed.
class Element_LIGH_Tool : public Tool
{
public:
	using Tool::Tool;

	void Draw(Simulation* sim, Brush* brush, ui::Point position) override;

private:
	int nextUse = 0; // the simulation frame before which the tool does nothing
};

// A Game-of-Life kind: element LIFE with the kind above the low 8 bits.
class GolTool : public Tool
{
public:
	using Tool::Tool;

	void Draw(Simulation* sim, Brush* brush, ui::Point position) override;
	void DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool dragging) override;
	void DrawRect(Simulation* sim, Brush* brush, ui::Point corner1, ui::Point corner2) override;
	void DrawFill(Simulation* sim, Brush* brush, ui::Point position) override;

private:
	int PaintValue() const;
};
