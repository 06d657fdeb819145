// A test program for the end-to-end tests of the update screen: the program's own start-up,
// window and Client, with the update screen opened as soon as the service offers an update,
// as the game screen opens it once the user accepts the offer. It installs the update into
// its own file, as the program does.
#include "app/MainLoop.h"
#include "app/SdlShell.h"
#include "app/SdlVideo.h"

#include "client/online/Client.h"
#include "client/online/ClientListener.h"
#include "common/Singleton.h"
#include "graphics/Graphics.h"
#include "interface/WindowManager.h"
#include "screens/update/UpdateActivity.h"

#include <memory>

namespace
{

class AcceptsEveryOffer : public ClientListener
{
public:
	void NotifyUpdateAvailable(Client*) override { new UpdateActivity(); }
};

} // namespace

int main()
{
	Client& client = Singleton<Client>::Instance();
	AcceptsEveryOffer listener;
	client.AddListener(&listener);
	client.Initialise("");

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
	loop.ClientTick = [&client] { client.Tick(); };
	InstallMainLoop(&loop);

	RunMainLoop();

	windowManager.CloseWindow();
	InstallMainLoop(nullptr);
	ui::InstallPlatform(nullptr);
	windowManager.graphics = nullptr;
	graphics.reset();
	client.RemoveListener(&listener);
	client.Shutdown();
	return 0;
}
