#pragma once
// A fixture for the online save browser: the widget fixture's window manager and fake clock,
// the HTTP layer, and the Client pointed at a loopback stand-in of the service whose search
// and tag replies the test scripts. Wait* pass ticks of the main loop until the browser has
// taken over what it fetched.

#include "interface/WidgetFixture.h"

#include "support/StandinServer.h"
#include "client/http/Http.h"
#include "client/online/Client.h"
#include "client/online/ThumbnailBroker.h"
#include "common/Singleton.h"
#include "interface/ControllerCallback.h"
#include "screens/search/SearchController.h"
#include "screens/search/SearchModel.h"
#include "screens/search/SearchView.h"

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

class SearchBrowserTest : public WidgetTest
{
protected:
	SearchBrowserTest()
	{
		HttpInit(nullptr);
		before = TheClient().GetServiceAddresses();
		TheClient().SetServiceAddresses({server.Url(""), server.Url("")});
		TheClient().SetAuthUser(User());
		RouteSaves(2, 2);
		RouteTags({{"sand", 10}, {"water", 5}});
		server.RoutePattern("GET", "^/[0-9]+(_[0-9]+)?_small\\.qzi$", standin::Reply().Qzi({}));
	}
	~SearchBrowserTest() override
	{
		controller.reset();
		ThumbnailBroker::Instance().Shutdown();
		TheClient().SetAuthUser(User());
		TheClient().SetServiceAddresses(before);
		HttpDone();
	}

	static Client& TheClient() { return Singleton<Client>::Instance(); }

	// A search reply of `shown` saves, numbered from `firstID`, that reports `count` results.
	static nlohmann::json SavesReply(int shown, long long count, int firstID = 100, const std::string& author = "bob")
	{
		nlohmann::json saves = nlohmann::json::array();
		for (int n = 0; n < shown; n++)
			saves.push_back({{"ID", firstID + n}, {"Date", 1700000000 + n}, {"ScoreUp", 3}, {"ScoreDown", 1},
			                 {"Username", author}, {"Name", "Save " + std::to_string(firstID + n)},
			                 {"Version", 7}, {"Published", true}});
		return {{"Count", count}, {"Saves", saves}};
	}
	void RouteSaves(int shown, long long count, standin::Reply reply = standin::Reply())
	{
		server.Route("GET", "/Browse.json", reply.Body(SavesReply(shown, count).dump()));
	}
	void RouteTags(const std::vector<std::pair<std::string, int>>& tags)
	{
		nlohmann::json list = nlohmann::json::array();
		for (const auto& [tag, count] : tags)
			list.push_back({{"Tag", tag}, {"Count", count}});
		server.Route("GET", "/Browse/Tags.json",
		             standin::Reply().Body(nlohmann::json{{"TagTotal", tags.size()}, {"Tags", list}}.dump()));
	}

	void SignIn(const std::string& name, User::Elevation elevation = User::ElevationNone)
	{
		User user(1001, name);
		user.SessionID = "session";
		user.SessionKey = "key";
		user.UserElevation = elevation;
		TheClient().SetAuthUser(user);
	}

	// Makes the browser, shows it and waits for its first page.
	void Open(ControllerCallback* callback = nullptr)
	{
		controller = std::make_unique<SearchController>(callback);
		manager.ShowWindow(controller->GetWindow());
		ASSERT_TRUE(WaitForList());
	}

	SearchModel* Model() const { return controller->GetModel(); }
	SearchView* View() const { return controller->GetView(); }

	// Ticks until no fetch runs and the list is loaded, or 10 seconds pass.
	bool WaitForList()
	{
		for (int n = 0; n < 2000; n++)
		{
			Tick();
			if (!Model()->Busy() && Model()->GetSavesLoaded())
				return true;
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
		return false;
	}

	// The requests of the search so far.
	std::vector<standin::Request> Searches()
	{
		std::vector<standin::Request> found;
		for (const standin::Request& request : server.Requests())
			if (request.path == "/Browse.json")
				found.push_back(request);
		return found;
	}

	standin::Server server;
	ServiceAddresses before;
	std::unique_ptr<SearchController> controller;
};
