// The program's entry: start-up in its fixed order, the main loop, and shut-down.
#include "app/CommandLine.h"
#include "app/MainLoop.h"
#include "app/SdlShell.h"
#include "app/SdlVideo.h"
#include "app/StartupSettings.h"

#include "client/online/Client.h"
#include "common/Singleton.h"
#include "graphics/Graphics.h"
#include "interface/WindowManager.h"

#include <memory>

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

	if (InitialiseVideo() != 0)
		return 1;
	SdlVideo video;
	if (!video.Open(settings.scale, settings.fullscreen))
		return 1;

	auto graphics = std::make_unique<Graphics>();
	graphics->Clear();
	ui::WindowManager& windowManager = Singleton<ui::WindowManager>::Instance();
	windowManager.graphics = graphics.get();
	windowManager.Scale = settings.scale;
	windowManager.Fullscreen = settings.fullscreen;
	ui::Point desktop = DesktopSize();
	windowManager.SetMaxSize(desktop.X, desktop.Y);
	windowManager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
	windowManager.FastQuit = client.GetPrefBool("FastQuit", true);

	SdlShell shell(video);
	ui::InstallPlatform(&shell);
	MainLoop loop(windowManager, shell, settings.scale, settings.fullscreen);
	loop.ClientTick = [&client] { client.Tick(); };
	InstallMainLoop(&loop);

	// FIXME: the game screen is created and shown here, and then the "open" file and the
	// "qzsave" link are handed to it; it is built separately and does not exist yet, so the
	// window stack stays empty and shows a black frame.

	RunMainLoop();

	windowManager.CloseWindow();
	InstallMainLoop(nullptr);
	ui::InstallPlatform(nullptr);
	windowManager.graphics = nullptr;
	graphics.reset();
	// Releases the HTTP layer and writes the preferences file.
	client.Shutdown();
	return 0;
}
