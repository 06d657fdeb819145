#pragma once
// Picks what lies under the pointer: while the decoration menu is active the rendered colour
// becomes the decoration colour; otherwise the element (or Game-of-Life kind) of the particle
// there becomes the left button's tool.

#include "game/Tool.h"

class GameModel;

class SampleTool : public Tool
{
public:
	explicit SampleTool(GameModel* model);

	void Draw(Simulation* sim, Brush* brush, ui::Point position) override;

private:
	GameModel* model; // not owned
};
