// The program's entry: start-up in its fixed order, the main loop, and shut-down.
#include "app/CommandLine.h"
#include "app/MainLoop.h"
#include "app/SdlShell.h"
#include "app/SdlVideo.h"
#include "app/StartupSettings.h"

#include "graphics/Graphics.h"
#include "interface/WindowManager.h"

#include <memory>

int main(int argc, char* argv[])
{
	ArgumentMap arguments = ParseCommandLine(argc, argv);
	if (!arguments["ddir"].empty())
		ChangeWorkingFolder(arguments["ddir"]);

	// FIXME: these are the online client's preferences, read from and stored into its
	// preferences file; the client is built separately and does not exist yet, so until then
	// start-up keeps them for this run only, starting from the defaults.
	MemoryPreferences preferences;
	StartupSettings settings = ResolveStartupSettings(arguments, preferences);
	// FIXME: Client::Initialise(settings.proxy) starts the online client here, once it exists.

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
	windowManager.FastQuit = preferences.GetPrefBool("FastQuit", true);

	SdlShell shell(video);
	ui::InstallPlatform(&shell);
	MainLoop loop(windowManager, shell, settings.scale, settings.fullscreen);
	// FIXME: the loop's ClientTick calls Client::Tick once the online client exists.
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
	// FIXME: Client::Shutdown writes the preferences here, once the online client exists.
	return 0;
}
