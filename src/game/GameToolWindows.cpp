// The openers the game screen hands its model: each tool window is made on the heap and owns
// itself from then on.
#include "game/GameToolWindows.h"

#include "game/PropertyWindow.h"
#include "game/SignWindow.h"

ToolWindows GameToolWindows()
{
	ToolWindows windows;
	windows.openPropertyWindow = [](PropertyTool* tool, Simulation* sim, ui::Point position)
	{ new PropertyWindow(tool, sim, position); };
	windows.openSignWindow = [](SignTool* tool, Simulation* sim, int signID, ui::Point position)
	{ new SignWindow(tool, sim, signID, position); };
	return windows;
}
