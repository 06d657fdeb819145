#pragma once
// The drawing surface the widgets draw on: the window manager's, or null before start-up has
// made one (headless tests that never draw), in which case drawing does nothing.

#include "interface/WindowManager.h"

class Graphics;

namespace ui
{

inline Graphics* DrawingSurface()
{
	return Singleton<WindowManager>::Instance().graphics;
}

} // namespace ui
