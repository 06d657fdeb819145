// The local save-file browser over a folder of 1,000 saves, each a part of the world with a few
// thousand particles: the time from opening it until the grid shows, the longest pass of the
// main loop (tick and draw) until then and afterwards while the tiles' pictures arrive, and
// the process's peak memory. The loop runs as the program's does, paced to 60 passes a second.

#include "client/GameSave.h"
#include "client/online/ThumbnailBroker.h"
#include "common/Singleton.h"
#include "graphics/Graphics.h"
#include "interface/ProgressBar.h"
#include "interface/SaveButton.h"
#include "interface/WindowManager.h"
#include "screens/filebrowser/FileBrowserActivity.h"
#include "simulation/ElementNumbers.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace
{

constexpr int SAVE_COUNT = 1000;
constexpr auto PASS_TIME = std::chrono::microseconds(16667);

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration)
{
	return std::chrono::duration<double, std::milli>(duration).count();
}

// A folder of its own under the temporary folder, with the saves in "Saves", made the working
// folder for the run.
struct SavesFolder
{
	SavesFolder()
	{
		const char* base = std::getenv("TMPDIR");
		std::string pattern = std::string(base && *base ? base : "/tmp") + "/quarzel-bench-XXXXXX";
		path = mkdtemp(pattern.data()) ? pattern : "";
		previous = std::filesystem::current_path();
		std::filesystem::current_path(path);
		std::filesystem::create_directory("Saves");
		for (int i = 0; i < SAVE_COUNT; i++)
		{
			// Sand over water in a box whose place and size differ from save to save.
			auto save = std::make_unique<GameSave>(60, 40);
			for (int y = 20; y < 150; y++)
				for (int x = 10 + i % 30; x < 200; x += 3)
				{
					Particle part{};
					part.type = y < 60 ? PT_SAND : PT_WATR;
					part.x = float(x);
					part.y = float(y);
					part.temp = 295.15f + float(i % 50);
					*save << part;
				}
			std::vector<unsigned char> bytes = save->Serialise();
			std::ofstream("Saves/save" + std::to_string(i) + ".qzc", std::ios::binary)
			    .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
		}
	}
	~SavesFolder()
	{
		std::filesystem::current_path(previous);
		std::error_code ignored;
		std::filesystem::remove_all(path, ignored);
	}
	std::string path;
	std::filesystem::path previous;
};

long PeakMemoryKiB()
{
	rusage usage{};
	getrusage(RUSAGE_SELF, &usage);
	return usage.ru_maxrss;
}

} // namespace

static void BM_LocalBrowserOverAThousandSaves(benchmark::State& state)
{
	SavesFolder folder;
	Graphics graphics;
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	manager.graphics = &graphics;
	manager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
	// The broker exists long before the browser opens in the program; making it is not the
	// browser's cost.
	ThumbnailBroker::Instance().FlushThumbQueue();
	long memoryBefore = PeakMemoryKiB();

	double untilShown = 0, longestPassLoading = 0, longestPassAfter = 0, untilPictures = 0;
	int passesUntilShown = 0;
	for (auto _ : state)
	{
		auto opened = Clock::now();
		auto* browser = new FileBrowserActivity("Saves/", nullptr);
		// One pass of the main loop: the top window's tick and draw, the broker's hand-out.
		auto pass = [&]
		{
			auto start = Clock::now();
			manager.Tick();
			manager.Draw();
			ThumbnailBroker::Instance().FlushThumbQueue();
			auto took = Clock::now() - start;
			std::this_thread::sleep_until(start + PASS_TIME);
			return Milliseconds(took);
		};
		while (browser->Loading() || browser->GetProgressBar()->Visible)
		{
			longestPassLoading = std::max(longestPassLoading, pass());
			passesUntilShown++;
		}
		untilShown = Milliseconds(Clock::now() - opened);
		benchmark::DoNotOptimize(browser->ShownTiles().size());

		// The pictures of the tiles in view come in over the next passes; ten seconds at most.
		auto shown = Clock::now();
		auto inView = [&]
		{
			int count = 0;
			for (ui::Component* tile : browser->ShownTiles())
				count += static_cast<ui::SaveButton*>(tile)->GetThumbnail() != nullptr;
			return count;
		};
		while (inView() < 12 && Clock::now() - shown < std::chrono::seconds(10))
			longestPassAfter = std::max(longestPassAfter, pass());
		untilPictures = Milliseconds(Clock::now() - shown);
		for (int i = 0; i < 60; i++)
			longestPassAfter = std::max(longestPassAfter, pass());

		browser->Hide();
		delete browser;
		ThumbnailBroker::Instance().Shutdown();
		ThumbnailBroker::Instance().FlushThumbQueue();
	}
	state.counters["until_grid_ms"] = untilShown;
	state.counters["passes_until_grid"] = passesUntilShown;
	state.counters["longest_pass_loading_ms"] = longestPassLoading;
	state.counters["first_12_pictures_ms"] = untilPictures;
	state.counters["longest_pass_after_ms"] = longestPassAfter;
	state.counters["peak_memory_MiB"] = double(PeakMemoryKiB()) / 1024;
	state.counters["peak_memory_growth_MiB"] = double(PeakMemoryKiB() - memoryBefore) / 1024;
	manager.graphics = nullptr;
}
BENCHMARK(BM_LocalBrowserOverAThousandSaves)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
