#pragma once
// A fixture for the screens that talk to the online service: the widget fixture's window
// manager, fake platform and host window, and the process-wide Client (whose preferences are
// read in a temporary working folder) pointed at a loopback stand-in of the service that answers
// every endpoint as tests/support/canned_service.json does, unless a test routes otherwise.
// Nobody is signed in at the start and at the end.

#include "CountingControllerCallback.h"
#include "interface/WidgetFixture.h"
#include "interface/WindowParts.h"

#include "client/http/Http.h"
#include "client/online/Client.h"
#include "common/Singleton.h"
#include "common/TemporaryFolder.h"
#include "interface/ErrorMessage.h"
#include "interface/InformationMessage.h"
#include "interface/KeyCodes.h"
#include "interface/TextPrompt.h"
#include "support/StandinServer.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>


// A signed-in user with a session.
inline User Member(int id, const std::string& name, User::Elevation elevation = User::ElevationNone)
{
	User user(id, name);
	user.SessionID = name + "-session";
	user.SessionKey = name + "-key";
	user.UserElevation = elevation;
	return user;
}

class OnlineScreenTest : public WidgetTest
{
protected:
	OnlineScreenTest()
	{
		HttpInit(nullptr);
		server.LoadRoutes(standin::CannedServiceRoutes());
		previousAddresses = TheClient().GetServiceAddresses();
		TheClient().SetServiceAddresses({server.Url(""), server.Url("")});
		TheClient().SetAuthUser(User());
	}
	~OnlineScreenTest() override
	{
		// The messages a test left open delete themselves once answered.
		for (ui::Window* top = manager.GetTopWindow();
		     dynamic_cast<ErrorMessage*>(top) || dynamic_cast<InformationMessage*>(top) ||
		     dynamic_cast<TextPrompt*>(top);
		     top = manager.GetTopWindow())
			Key(ui::KEY_ESCAPE);
		TheClient().SetAuthUser(User());
		TheClient().SetServiceAddresses(previousAddresses);
		HttpDone();
	}

	static Client& TheClient() { return Singleton<Client>::Instance(); }

	void SignIn(const User& user) { TheClient().SetAuthUser(user); }

	ControllerCallback* NewExitCounter(std::function<void()> onExit = {})
	{
		return new CountingControllerCallback(controllerExits, std::move(onExit));
	}

	// Types the characters one key each, as the shell sends printable keys.
	void Type(const std::string& text)
	{
		for (unsigned char c : text)
			Key(c, c);
	}
	// Presses the component's middle, as a person clicks it.
	void ClickOn(const ui::Component* component)
	{
		ui::Point at = component->GetScreenPos() + ui::Point(component->Size.X / 2, component->Size.Y / 2);
		Click(at.X, at.Y);
	}
	// Ticks the top window (as the main loop does) until the condition holds, at most for the
	// time given; whether it came to hold.
	bool TickUntil(const std::function<bool()>& condition, double seconds = 10)
	{
		auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
		while (!condition())
		{
			if (std::chrono::steady_clock::now() > end)
				return false;
			Tick();
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}
		return true;
	}
	// The requests of the method and path that the stand-in received.
	std::vector<standin::Request> RequestsTo(const std::string& method, const std::string& path)
	{
		std::vector<standin::Request> found;
		for (const standin::Request& request : server.Requests())
			if (request.method == method && request.path == path)
				found.push_back(request);
		return found;
	}
	static std::string FormField(const standin::Request& request, const std::string& name)
	{
		for (const standin::FormPart& part : request.parts)
			if (part.name == name)
				return part.body;
		return "<missing " + name + ">";
	}
	// The dialogue on top, when it is not one of the screen's own windows, with its texts.
	std::vector<std::string> TopTexts() { return LabelTexts(manager.GetTopWindow()); }

	TemporaryWorkingFolder folder;
	standin::Server server;
	ServiceAddresses previousAddresses;
	int controllerExits = 0;
};
