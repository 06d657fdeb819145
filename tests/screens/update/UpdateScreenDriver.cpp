// A test program for the end-to-end tests of the update screen: the program's own start-up
// and window, with the update screen opened at once, as the game screen opens it when the user
// accepts an update. It installs the update into its own file, as the program does.
//   update_screen_driver PACKAGE_ADDRESS DOWNLOAD_PAGE
#include "app/MainLoop.h"
#include "app/SdlShell.h"
#include "app/SdlVideo.h"

#include "client/http/Http.h"
#include "client/online/Client.h"
#include "common/Singleton.h"
#include "graphics/Graphics.h"
#include "interface/WindowManager.h"
#include "screens/update/UpdateActivity.h"

#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
	if (argc != 3)
	{
		std::fprintf(stderr, "usage: %s PACKAGE_ADDRESS DOWNLOAD_PAGE\n", argv[0]);
		return 2;
	}
	Client& client = Singleton<Client>::Instance();
	HttpInit(nullptr);

	if (InitialiseVideo() != 0)
		return 1;
	SdlVideo video;
	if (!video.Open(1, false))
		return 1;
	auto graphics = std::make_unique<Graphics>();
	graphics->Clear();
	ui::WindowManager& windowManager = Singleton<ui::WindowManager>::Instance();
	windowManager.graphics = graphics.get();
	windowManager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
	SdlShell shell(video);
	ui::InstallPlatform(&shell);
	MainLoop loop(windowManager, shell, 1, false);
	InstallMainLoop(&loop);

	UpdateSetup setup = ProgramUpdateSetup();
	setup.packageAddress = argv[1];
	setup.downloadPage = argv[2];
	new UpdateActivity(setup);
	RunMainLoop();

	windowManager.CloseWindow();
	InstallMainLoop(nullptr);
	ui::InstallPlatform(nullptr);
	windowManager.graphics = nullptr;
	graphics.reset();
	HttpDone();
	client.WritePrefs();
	return 0;
}
