#pragma once
// A screen takes its window off the stack only while that window is on top: beneath a dialogue
// it stays where it is, and the dialogue's closing brings it back.

#include "interface/WindowManager.h"

inline void CloseIfOnTop(ui::Window* window)
{
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	if (manager.GetTopWindow() == window)
		manager.CloseWindow();
}
