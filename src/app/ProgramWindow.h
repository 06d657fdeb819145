#pragma once
// The program's window and everything that draws and runs in it, set up in start-up's order
// and taken down in the reverse: the SDL window, the drawing surface handed to the window
// manager with the scale, full-screen and fast-quit settings, the shell as the toolkit's
// platform, and the main loop, which ticks the Client every 250 ms.

#include "app/MainLoop.h"
#include "app/SdlShell.h"
#include "app/SdlVideo.h"

#include <memory>

class Client;
class Graphics;

class ProgramWindow
{
public:
	ProgramWindow(Client& client, int scale, bool fullscreen);
	// Takes down what Open set up; the windows on the stack are their owners' to close first.
	~ProgramWindow();
	ProgramWindow(const ProgramWindow&) = delete;
	ProgramWindow& operator=(const ProgramWindow&) = delete;

	// False, with the reason printed, when SDL's video or the window cannot be had.
	bool Open();
	// Shows the drawing surface at once, for what start-up draws before the main loop runs.
	void PresentSurface();

private:
	Client& client;
	int scale;
	bool fullscreen;
	SdlVideo video;
	std::unique_ptr<Graphics> graphics;
	std::unique_ptr<SdlShell> shell;
	std::unique_ptr<MainLoop> loop;
};
