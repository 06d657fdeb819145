// The program's entry: start-up in its fixed order, the main loop, and shut-down.
#include "app/CommandLine.h"
#include "app/MainLoop.h"
#include "app/OptionScreens.h"
#include "app/ProgramWindow.h"
#include "app/SaveScreens.h"
#include "app/StartupFile.h"
#include "app/StartupLink.h"
#include "app/StartupSettings.h"

#include "client/online/Client.h"
#include "common/Singleton.h"
#include "game/GameController.h"
#include "game/GameScreens.h"
#include "game/GameView.h"
#include "interface/WindowManager.h"
#include "screens/OnlineScreenOpeners.h"
#include "screens/search/SearchController.h"
#include "screens/update/UpdateActivity.h"
#include "scripting/ConsoleController.h"
#include "scripting/LuaScriptInterface.h"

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

	{
		// The window, the drawing surface, the shell and the main loop, until the loop ends.
		ProgramWindow window(client, settings.scale, settings.fullscreen);
		if (!window.Open())
			return 1;

		// The layers above the game screen (the script host, the other screens) fill this table
		// as they are built; an empty entry gives the game screen's own plain behaviour.
		GameScreens screens;
		screens.makeCommandInterface = [](GameController* controller, GameModel* model) -> CommandInterface*
		{ return new LuaScriptInterface(controller, model); };
		AddOptionScreens(screens);
		AddSaveScreens(screens);
		screens.makeLogin = MakeLoginScreen;
		screens.makeSavePreview = MakeSavePreview;
		screens.makeTags = MakeTagsScreen;
		screens.makeConsole = [](CommandInterface* commandInterface) -> ScreenController*
		{ return new ConsoleController(nullptr, commandInterface); };
		screens.makeSearch = [](ControllerCallback* callback) { return new SearchController(callback); };
		// The update screen deletes itself when it ends.
		screens.startUpdate = [] { new UpdateActivity(); };
		auto gameController = std::make_unique<GameController>(std::move(screens));
		Singleton<ui::WindowManager>::Instance().ShowWindow(gameController->GetView());
		if (!arguments["open"].empty())
			OpenStartupFile(arguments["open"], *gameController);
		if (!arguments["qzsave"].empty())
			OpenStartupLink(arguments["qzsave"], *gameController, [&window] { window.PresentSurface(); });

		RunMainLoop();

		// The controller closes the game view when it is on top, and the game model writes its
		// preferences into the Client's document. A dialogue still open above the view stays on
		// the stack, where the window manager deletes it at exit; taking it off would leave it to
		// no one.
		gameController.reset();
	}
	// Releases the HTTP layer and writes the preferences file.
	client.Shutdown();
	return 0;
}
