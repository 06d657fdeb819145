// The program's entry: start-up in its fixed order, the main loop, and shut-down.
#include "app/CommandLine.h"
#include "app/MainLoop.h"
#include "app/ProgramWindow.h"
#include "app/StartupSettings.h"

#include "client/online/Client.h"
#include "common/Singleton.h"
#include "interface/WindowManager.h"

int main(int argc, char* argv[])
{
	ArgumentMap arguments = ParseCommandLine(argc, argv);
	if (!arguments["ddir"].empty())
		ChangeWorkingFolder(arguments["ddir"]);

	// The first use makes the Client, which reads the preferences file of the working folder.
	Client& client = Singleton<Client>::Instance();
	StartupSettings settings = ResolveStartupSettings(arguments, client);
	// Starts the HTTP layer through the proxy, reads the stamp list and starts the start-up
	// request, which the loop's ticks poll.
	client.Initialise(settings.proxy);

	{
		// The window, the drawing surface, the shell and the main loop, until the loop ends.
		ProgramWindow window(client, settings.scale, settings.fullscreen);
		if (!window.Open())
			return 1;

		// FIXME: the game screen is created and shown here, and then the "open" file and the
		// "qzsave" link are handed to it; it is built separately and does not exist yet, so the
		// window stack stays empty and shows a black frame.

		RunMainLoop();

		Singleton<ui::WindowManager>::Instance().CloseWindow();
	}
	// Releases the HTTP layer and writes the preferences file.
	client.Shutdown();
	return 0;
}
