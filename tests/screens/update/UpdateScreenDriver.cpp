// A test program for the end-to-end tests of the update screen: the program's own start-up,
// window and Client, with the update screen opened as soon as the service offers an update,
// as the game screen opens it once the user accepts the offer. It installs the update into
// its own file, as the program does.
#include "app/MainLoop.h"
#include "app/ProgramWindow.h"

#include "client/online/Client.h"
#include "client/online/ClientListener.h"
#include "common/Singleton.h"
#include "interface/WindowManager.h"
#include "screens/update/UpdateActivity.h"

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
	{
		ProgramWindow window(client, 1, false);
		if (!window.Open())
			return 1;
		RunMainLoop();
		Singleton<ui::WindowManager>::Instance().CloseWindow();
	}
	client.RemoveListener(&listener);
	client.Shutdown();
	return 0;
}
