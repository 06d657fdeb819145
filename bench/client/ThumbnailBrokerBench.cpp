// The thumbnail broker: what its worker costs while downloads wait on a slow reply (the
// process's processor time over a second of waiting), the decode and shrink of one
// downloaded picture, and the time until twenty tiles of a save browser page have their
// pictures, served over loopback by the stand-in of the static content host.

#include "client/http/Http.h"
#include "client/online/Client.h"
#include "client/online/ThumbnailBroker.h"
#include "client/online/ThumbnailDecoding.h"
#include "client/online/ThumbnailListener.h"
#include "common/Singleton.h"
#include "graphics/QziImage.h"
#include "support/StandinServer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

// The size a tile of the online save browser asks for.
constexpr int TILE_WIDTH = 118, TILE_HEIGHT = 71;

class CountingListener : public ThumbnailListener
{
public:
	void OnThumbnailReady(Thumbnail* thumbnail) override
	{
		delete thumbnail;
		count++;
	}
	int count = 0;
};

// A 153 by 96 picture with some detail, as the service sends a save's small picture.
std::string ServicePicture()
{
	std::vector<uint32_t> pixels(153 * 96);
	for (int y = 0; y < 96; y++)
		for (int x = 0; x < 153; x++)
			pixels[y * 153 + x] = uint32_t((x * 5) & 0xFF) << 16 | uint32_t((y * 3) & 0xFF) << 8 | uint32_t(x ^ y);
	return QziImage(153, 96, QziPlanes(pixels));
}

int NextSaveID()
{
	static int next = 0;
	return ++next;
}

struct Stand
{
	Stand()
	{
		HttpInit(nullptr);
		Client& client = Singleton<Client>::Instance();
		client.SetServiceAddresses({client.GetServiceAddresses().service, server.Url("")});
	}
	~Stand()
	{
		ThumbnailBroker::Instance().Shutdown();
		ThumbnailBroker::Instance().FlushThumbQueue();
		HttpDone();
	}
	standin::Server server;
};

} // namespace

// Five downloads held by the server for the whole run: the worker should sleep on their
// sockets. The processor time is the whole process's over each second of waiting.
static void BM_WorkerWhileFiveDownloadsWait(benchmark::State& state)
{
	Stand stand;
	stand.server.RoutePrefix("GET", "/", standin::Reply().Body(ServicePicture()).Hold("slow"));
	CountingListener listener;
	ThumbnailBroker& broker = ThumbnailBroker::Instance();
	for (size_t i = 0; i < ThumbnailBroker::MAX_ACTIVE_DOWNLOADS; i++)
		broker.RetrieveThumbnail(NextSaveID(), 0, TILE_WIDTH, TILE_HEIGHT, &listener);
	stand.server.WaitForRequests(ThumbnailBroker::MAX_ACTIVE_DOWNLOADS);
	for (auto _ : state)
		std::this_thread::sleep_for(std::chrono::seconds(1));
	stand.server.Release("slow");
}
BENCHMARK(BM_WorkerWhileFiveDownloadsWait)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

static void BM_DecodeAndShrinkOneDownloadedPicture(benchmark::State& state)
{
	std::string picture = ServicePicture();
	for (auto _ : state)
	{
		std::unique_ptr<Thumbnail> thumbnail =
		    DecodeDownloadedThumbnail(1, 0, picture.data(), static_cast<int>(picture.size()));
		Thumbnail copy(*thumbnail);
		copy.Resize(TILE_WIDTH, TILE_HEIGHT);
		benchmark::DoNotOptimize(copy.pixels);
	}
}
BENCHMARK(BM_DecodeAndShrinkOneDownloadedPicture)->Unit(benchmark::kMicrosecond);

// From asking to the last of twenty pictures handed out, flushing as the Client's tick does
// (but every millisecond, so that the tick's own period does not hide the broker's time).
static void BM_TwentyTilesShowTheirPictures(benchmark::State& state)
{
	Stand stand;
	stand.server.RoutePrefix("GET", "/", standin::Reply().Body(ServicePicture()));
	ThumbnailBroker& broker = ThumbnailBroker::Instance();
	for (auto _ : state)
	{
		std::vector<std::unique_ptr<CountingListener>> tiles;
		for (int i = 0; i < 20; i++)
		{
			tiles.push_back(std::make_unique<CountingListener>());
			broker.RetrieveThumbnail(NextSaveID(), 0, TILE_WIDTH, TILE_HEIGHT, tiles.back().get());
		}
		auto shown = [&]
		{
			for (const auto& tile : tiles)
				if (tile->count == 0)
					return false;
			return true;
		};
		while (!shown())
		{
			broker.FlushThumbQueue();
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
	}
}
BENCHMARK(BM_TwentyTilesShowTheirPictures)->UseRealTime()->Unit(benchmark::kMillisecond);
