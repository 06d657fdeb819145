// The online save browser against the loopback stand-in of the service: the time from a page
// click until the page's 20 tiles all show their downloaded pictures, with the longest pass of
// the main loop meanwhile (no pass may wait on the network), and how many picture downloads
// pages flipped through fast still cause once their tiles are gone.

#include "client/http/Http.h"
#include "client/online/Client.h"
#include "client/online/ThumbnailBroker.h"
#include "common/Singleton.h"
#include "graphics/Graphics.h"
#include "interface/SaveButton.h"
#include "interface/WindowManager.h"
#include "screens/search/SearchController.h"
#include "screens/search/SearchModel.h"
#include "screens/search/SearchView.h"
#include "support/StandinServer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

constexpr int Pages = 64;

// Page n of the stand-in lists saves first + n * 20 to first + n * 20 + 19, and every loop
// starts at a new first id, so that no picture comes from the broker's cache.
std::vector<standin::Reply> PageReplies()
{
	static int firstID = 10000;
	int first = firstID;
	firstID += Pages * 20;
	std::vector<standin::Reply> replies;
	for (int page = 0; page < Pages; page++)
	{
		nlohmann::json saves = nlohmann::json::array();
		for (int n = 0; n < 20; n++)
			saves.push_back({{"ID", first + page * 20 + n}, {"Date", 1}, {"ScoreUp", 9}, {"ScoreDown", 2},
			                 {"Username", "bench"}, {"Name", "Save"}, {"Version", 3}, {"Published", true}});
		replies.push_back(standin::Reply().Body(nlohmann::json{{"Count", 100000}, {"Saves", saves}}.dump()));
	}
	return replies;
}

// The program's main loop, as far as the browser needs it: the window manager's pass and the
// Client's hand-out of finished pictures.
struct BrowserLoop
{
	BrowserLoop()
	{
		HttpInit(nullptr);
		Client& client = Singleton<Client>::Instance();
		before = client.GetServiceAddresses();
		client.SetServiceAddresses({server.Url(""), server.Url("")});
		server.Route("GET", "/Browse.json", PageReplies());
		server.Route("GET", "/Browse/Tags.json", standin::Reply().Body(R"({"TagTotal": 0, "Tags": []})"));
		server.RoutePattern("GET", "^/[0-9]+_3_small\\.qzi$", standin::Reply().Qzi({153, 96, 0, 0, 0, true}));
		manager.graphics = &graphics;
		manager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
		controller = std::make_unique<SearchController>();
		manager.ShowWindow(controller->GetWindow());
	}
	~BrowserLoop()
	{
		controller.reset();
		ThumbnailBroker::Instance().Shutdown();
		manager.graphics = nullptr;
		manager.Exit();
		Singleton<Client>::Instance().SetServiceAddresses(before);
		HttpDone();
	}

	// One pass; returns how long it took.
	double Pass()
	{
		Clock::time_point start = Clock::now();
		manager.Tick();
		ThumbnailBroker::Instance().FlushThumbQueue();
		double seconds = std::chrono::duration<double>(Clock::now() - start).count();
		longestPass = std::max(longestPass, seconds);
		return seconds;
	}

	bool PageShown() const
	{
		SearchModel* model = controller->GetModel();
		return !model->Busy() && model->GetSavesLoaded();
	}
	bool AllPictures() const
	{
		const std::vector<ui::SaveButton*>& tiles = controller->GetView()->GetSaveButtons();
		return tiles.size() == 20 && std::all_of(tiles.begin(), tiles.end(), [](ui::SaveButton* tile) {
			       return tile->GetThumbnail() != nullptr;
		       });
	}
	void RunUntil(bool (BrowserLoop::*done)() const)
	{
		for (int n = 0; n < 100000 && !(this->*done)(); n++)
		{
			Pass();
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
	}
	size_t PictureRequests()
	{
		size_t count = 0;
		for (const standin::Request& request : server.Requests())
			count += request.path.find("_small.qzi") != std::string::npos;
		return count;
	}

	standin::Server server;
	ServiceAddresses before;
	Graphics graphics;
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	std::unique_ptr<SearchController> controller;
	double longestPass = 0;
};

void BM_PageClickToTwentyPictures(benchmark::State& state)
{
	BrowserLoop loop;
	loop.RunUntil(&BrowserLoop::PageShown);
	// The next page is the first without the tag cloud: 20 tiles from here on.
	loop.controller->NextPage();
	loop.RunUntil(&BrowserLoop::AllPictures);
	loop.longestPass = 0;
	for (auto _ : state)
	{
		Clock::time_point start = Clock::now();
		loop.controller->NextPage();
		loop.RunUntil(&BrowserLoop::AllPictures);
		state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
	}
	state.counters["longest_pass_ms"] = loop.longestPass * 1000;
}
BENCHMARK(BM_PageClickToTwentyPictures)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Pages flipped as soon as each list arrives, before the pictures come: the tiles that go
// drop what they still wait for, so only the downloads already under way are fetched.
void BM_FlippingPagesFast(benchmark::State& state)
{
	BrowserLoop loop;
	loop.RunUntil(&BrowserLoop::PageShown);
	const int flips = 10;
	for (auto _ : state)
	{
		size_t before = loop.PictureRequests();
		for (int n = 0; n < flips; n++)
		{
			loop.controller->NextPage();
			loop.RunUntil(&BrowserLoop::PageShown);
			loop.Pass();
		}
		loop.RunUntil(&BrowserLoop::AllPictures);
		std::this_thread::sleep_for(std::chrono::milliseconds(300));
		state.counters["picture_requests"] = static_cast<double>(loop.PictureRequests() - before);
		state.counters["tiles_passed"] = flips * 20;
	}
	state.counters["longest_pass_ms"] = loop.longestPass * 1000;
}
BENCHMARK(BM_FlippingPagesFast)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
