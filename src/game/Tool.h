#pragma once
// One entry of a menu of the game screen. The controller turns every mouse stroke into one
// call of the active tool (a click, a point, a segment, a rectangle or a flood fill) with the
// current brush, and the tool turns it into Simulation operations. The base class is the
// simulation tools' (heat, cool, vacuum, air, gravity, negative gravity): toolID is the tool's
// number in the Simulation's list.

#include "common/Point.h"
#include "graphics/PixelBuffer.h"
#include "simulation/Element.h"

#include <memory>
#include <string>

class Brush;
class Simulation;

class Tool
{
public:
	// red, green and blue are the button's colour; texture draws the button's icon, or null.
	Tool(int toolID, std::string name, std::string description, int red, int green, int blue, std::string identifier,
	     IconFunction texture = nullptr);
	virtual ~Tool() = default;
	Tool(const Tool&) = delete;
	Tool& operator=(const Tool&) = delete;

	// A single click, when a click ends without a stroke.
	virtual void Click(Simulation* sim, Brush* brush, ui::Point position);
	virtual void Draw(Simulation* sim, Brush* brush, ui::Point position);
	// dragging is true for the pieces of a freehand stroke, false for a drawn straight line.
	virtual void DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool dragging);
	virtual void DrawRect(Simulation* sim, Brush* brush, ui::Point corner1, ui::Point corner2);
	virtual void DrawFill(Simulation* sim, Brush* brush, ui::Point position);

	int GetToolID() const { return toolID; }
	std::string GetName() const { return toolName; }
	std::string GetDescription() const { return toolDescription; }
	std::string GetIdentifier() const { return identifier; }
	// 1 for pixel tools, 4 for wall tools, whose strokes snap to cells.
	int GetResolution() const { return resolution; }
	int GetRed() const { return colRed; }
	int GetGreen() const { return colGreen; }
	int GetBlue() const { return colBlue; }
	void SetStrength(float value) { strength = value; }
	float GetStrength() const { return strength; }
	// The icon for a button of this size, or null for a tool without one.
	std::unique_ptr<PixelBuffer> GetTexture(int width, int height) const;

protected:
	IconFunction textureGenerator;
	int toolID;
	std::string toolName;
	std::string toolDescription;
	float strength = 1.0f;
	int resolution = 1;
	std::string identifier;
	int colRed, colBlue, colGreen;
};
