/*
 * Point, line and box strokes go to the Simulation with the tool's number and strength, while
 * clicks and fills do nothing unless a derived tool overrides them.
 */
#include "game/Tool.h"

#include "simulation/Simulation.h"

Tool::Tool(int toolID, std::string name, std::string description, int red, int green, int blue, std::string identifier,
           IconFunction texture)
    : textureGenerator(texture), toolID(toolID), toolName(std::move(name)), toolDescription(std::move(description)),
      identifier(std::move(identifier)), colRed(red), colBlue(blue), colGreen(green)
{
}

void Tool::Click(Simulation*, Brush*, ui::Point) {}

void Tool::Draw(Simulation* sim, Brush* brush, ui::Point position)
{
	sim->ApplyToolBrush(position.X, position.Y, toolID, brush, strength);
}

// The dragging flag is ignored: freehand pieces and straight lines are applied alike.
void Tool::DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool)
{
	sim->ApplyToolLine(start.X, start.Y, end.X, end.Y, toolID, brush, strength);
}

void Tool::DrawRect(Simulation* sim, Brush* brush, ui::Point corner1, ui::Point corner2)
{
	sim->ApplyToolBox(corner1.X, corner1.Y, corner2.X, corner2.Y, toolID, brush, strength);
}

void Tool::DrawFill(Simulation*, Brush*, ui::Point) {}

std::unique_ptr<PixelBuffer> Tool::GetTexture(int width, int height) const
{
	if (!textureGenerator)
		return nullptr;
	// The generator returns a raw pointer; wrapping it makes the caller the owner of the icon.
	return std::unique_ptr<PixelBuffer>(textureGenerator(toolID, width, height));
}
