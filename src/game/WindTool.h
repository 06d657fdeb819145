#pragma once
// Pushes the air along a stroke: every pixel of the brush at the stroke's start adds the
// stroke's direction, scaled, to the air velocity of its cell.

#include "game/Tool.h"

class WindTool : public Tool
{
public:
	using Tool::Tool;

	void DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool dragging) override;
};
