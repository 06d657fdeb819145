#pragma once
// The fixture of the thumbnail broker's tests: the HTTP layer started, a stand-in of the
// static content host, the Client's static content address pointed at it, the broker with a
// short idle time, listeners that keep
// what they are given, and QZi pictures to serve. The broker is one per process and keeps its
// cache between tests, so every test takes save ids of its own.

#include "client/http/Http.h"
#include "client/online/Client.h"
#include "client/online/ThumbnailBroker.h"
#include "client/online/ThumbnailListener.h"
#include "common/Singleton.h"
#include "graphics/QziImage.h"
#include "graphics/Thumbnail.h"
#include "support/StandinServer.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace thumbnail_test
{

class RecordingListener : public ThumbnailListener
{
public:
	void OnThumbnailReady(Thumbnail* thumbnail) override
	{
		received.emplace_back(thumbnail);
		if (then)
			then(*this);
	}

	std::vector<std::unique_ptr<Thumbnail>> received;
	std::function<void(RecordingListener&)> then; // runs after each delivery
};

// A picture of one colour, as the service sends it.
inline std::string PlainQzi(int width, int height, uint32_t colour)
{
	return QziImage(width, height, QziPlanes(std::vector<uint32_t>(size_t(width) * height, colour)));
}

// The path the broker downloads the picture of a save from.
inline std::string ThumbnailPath(int saveID, int saveDate = 0)
{
	return "/" + std::to_string(saveID) + (saveDate ? "_" + std::to_string(saveDate) : "") + "_small.qzi";
}

class ThumbnailBrokerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		HttpInit(nullptr);
		ServiceAddresses addresses = client.GetServiceAddresses();
		addresses.staticContent = server.Url("");
		client.SetServiceAddresses(addresses);
		broker.SetWorkerIdleTime(std::chrono::milliseconds(200));
	}

	void TearDown() override
	{
		broker.Shutdown();
		broker.FlushThumbQueue();
		broker.SetWorkerIdleTime(ThumbnailBroker::WORKER_IDLE_TIME);
		client.SetServiceAddresses(buildAddresses);
		HttpDone();
	}

	// A save id that no other test of this run has used.
	static int NewSaveID()
	{
		static int next = 5000;
		return next += 10;
	}

	// Flushes, as the Client's tick does, until the condition holds; false after the time.
	bool FlushUntil(const std::function<bool()>& condition, double seconds = 10)
	{
		auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
		while (true)
		{
			broker.FlushThumbQueue();
			if (condition())
				return true;
			if (std::chrono::steady_clock::now() > end)
				return false;
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}
	}

	bool Received(const RecordingListener& listener, size_t count = 1, double seconds = 60)
	{
		return FlushUntil([&] { return listener.received.size() >= count; }, seconds);
	}

	// Waits for the worker to end and flushes what it left.
	bool WorkerEnded(double seconds = 60)
	{
		bool ended = FlushUntil([&] { return !broker.WorkerRunning(); }, seconds);
		broker.FlushThumbQueue();
		return ended;
	}

	size_t RequestsFor(const std::string& path)
	{
		size_t count = 0;
		for (const standin::Request& request : server.Requests())
			count += request.path == path;
		return count;
	}

	// The broker downloads from the static content address of the program's Client.
	Client& client = Singleton<Client>::Instance();
	const ServiceAddresses buildAddresses = client.GetServiceAddresses();
	ThumbnailBroker& broker = ThumbnailBroker::Instance();
	standin::Server server;
};

} // namespace thumbnail_test
