/*
 * Each click is resolved to an index by SignAt and passed on to the sign window's opener, with -1
 * standing for a new sign.
 */
#include "game/SignTool.h"

#include "game/ToolIcons.h"
#include "game/ToolWindows.h"
#include "simulation/Simulation.h"

#include <cstdint>

SignTool::SignTool(const ToolWindows* windows)
    : Tool(0, "SIGN", "Sign. Click a sign to edit or anywhere else to create a new one", 0, 0, 0, "DEFAULT_UI_SIGN",
           SignToolIcon),
      windows(windows)
{
}

int SignTool::SignAt(Simulation* sim, ui::Point position)
{
	for (std::size_t i = 0; i < sim->signs.size(); ++i)
	{
		const Sign& sign = sim->signs[i];
		int x, y, w, h;
		// The box is measured from the displayed text, so what the user sees is what can be hit.
		sign.GetTextBox(sign.GetDisplayText(*sim), x, y, w, h);
		// In 64 bits: a sign from a save may stand at the end of the int range.
		if (x < position.X && position.X < int64_t(x) + w && y < position.Y && position.Y < int64_t(y) + h)
			return int(i);
	}
	return -1;
}

void SignTool::Click(Simulation* sim, Brush*, ui::Point position)
{
	int signID = SignAt(sim, position);
	// The limit stops only new signs; a hit on an existing one passes.
	if (signID == -1 && sim->signs.size() >= SIGN_TOOL_MAX_SIGNS)
		return;
	if (windows && windows->openSignWindow)
		windows->openSignWindow(this, sim, signID, position);
}
