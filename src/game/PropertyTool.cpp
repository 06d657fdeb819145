/*
 * Passes a click on to the window opener with the tool, simulation and point; without an opener
 * the click does nothing.
 */
#include "game/PropertyTool.h"

#include "game/ToolWindows.h"

PropertyTool::PropertyTool(const ToolWindows* windows)
    : Tool(0, "PROP", "Property Edit. Click to alter the properties of elements in the field", 254, 169, 0,
           "DEFAULT_UI_PROPERTY"),
      windows(windows)
{
}

void PropertyTool::Click(Simulation* sim, Brush*, ui::Point position)
{
	if (windows && windows->openPropertyWindow)
		windows->openPropertyWindow(this, sim, position);
}
