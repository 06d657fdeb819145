/*
 * Turns the point under the mouse into a choice in the model. The colour selector is served first
 * and needs no position on the grid; otherwise the point leads through the maps to a particle, and
 * its type to a tool. An empty point or a type without a tool leaves the active tool as it was.
 */
#include "game/SampleTool.h"

#include "game/GameModel.h"
#include "game/Menu.h"
#include "game/ToolIcons.h"
#include "graphics/renderer/Renderer.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

SampleTool::SampleTool(GameModel* model)
    : Tool(0, "SMPL", "Sample an element on the screen", 0, 0, 0, "DEFAULT_UI_SAMPLE", SampleToolIcon), model(model)
{
}

void SampleTool::Draw(Simulation* sim, Brush*, ui::Point position)
{
	if (model->GetColourSelectorVisibility())
	{
		// The frame's pixel under the mouse, sampled every frame right after the simulation
		// was drawn.
		pixel colour = model->GetRenderer()->sampleColour;
		model->SetColourSelectorColour(ui::Colour(PixR(colour), PixG(colour), PixB(colour), 255));
		return;
	}
	if (position.X < 0 || position.X >= XRES || position.Y < 0 || position.Y >= YRES)
		return;
	// Photons have a map of their own, which is looked at first, so a photon wins over a particle
	// at the same point.
	int entry = sim->photonMap[position.Y][position.X];
	if (!entry)
		entry = sim->particleMap[position.Y][position.X];
	if (!entry)
		return;
	const Particle& particle = sim->particles[MapIndex(entry)];
	if (!particle.type)
		return;
	if (particle.type == PT_LIFE)
	{
		std::vector<Menu*> menus = model->GetMenuList();
		// The size check must come before the index below, as the list may be too short to hold
		// the life menu.
		if (menus.size() <= SC_LIFE)
			return;
		for (Tool* tool : menus[SC_LIFE]->GetToolList())
			if (tool->GetToolID() == particle.ctype)
				model->SetActiveTool(0, tool);
		return;
	}
	if (Tool* tool = model->GetElementTool(particle.type))
		model->SetActiveTool(0, tool);
}
