// The broker's worker thread: renders, downloads and their polls, the cache, and the decision
// to end once it has been without work for its idle time.

#include "client/http/Http.h"
#include "client/online/Client.h"
#include "client/online/ThumbnailBroker.h"
#include "client/online/ThumbnailDecoding.h"
#include "common/Singleton.h"
#include "graphics/renderer/SaveRenderer.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// The longest sleep while downloads are in progress; they wake the worker themselves as soon
// as they move, so this only bounds how long a stuck one goes unchecked.
constexpr int64_t DOWNLOAD_WAIT_MS = 1000;

int64_t NowMilliseconds()
{
	using namespace std::chrono;
	return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

void ThumbnailBroker::WorkerEntry(ThumbnailBroker* broker)
{
	broker->WorkerLoop();
}

void ThumbnailBroker::WorkerLoop()
{
	int64_t lastWork = NowMilliseconds();
	while (WorkerRunning())
	{
		bool progressed = RenderStep(lastWork);
		progressed = DownloadStep(lastWork) || progressed;
		progressed = PollStep(lastWork) || progressed;
		// A download in progress is work however long its polls take: the worker never ends
		// with one, which nobody would poll again.
		if (activeDownloads.empty() && NowMilliseconds() - lastWork > workerIdleMilliseconds.load())
		{
			if (WorkerEnds())
				return;
			lastWork = NowMilliseconds();
		}
		else if (!progressed)
			WaitForWork(lastWork);
	}
}

bool ThumbnailBroker::RenderStep(int64_t& lastWork)
{
	ThumbnailRenderRequest request;
	{
		std::lock_guard lock(queueLock);
		if (renderQueue.empty())
			return false;
		lastWork = NowMilliseconds();
		request = std::move(renderQueue.front());
		renderQueue.pop_front();
	}
	std::unique_ptr<Thumbnail> thumbnail =
	    SaveRenderer::Instance().Render(request.save.get(), request.decorations, request.fire);
	request.save.reset();
	if (thumbnail)
	{
		thumbnail->Resize(request.width, request.height);
		std::lock_guard lock(queueLock);
		finishedQueue.push_back({request.listenerID, request.listener, std::move(thumbnail)});
	}
	return true;
}

bool ThumbnailBroker::DownloadStep(int64_t& lastWork)
{
	ThumbnailRequest request;
	const Thumbnail* cached = nullptr;
	{
		std::lock_guard lock(queueLock);
		if (downloadQueue.empty())
			return false;
		lastWork = NowMilliseconds();
		ThumbnailRequest& front = downloadQueue.front();
		cached = cache.Find(front.saveID, front.saveDate);
		if (!cached)
		{
			bool merged = false;
			for (ThumbnailRequest& active : activeDownloads)
			{
				if (active.saveID == front.saveID && active.saveDate == front.saveDate)
				{
					active.specs.insert(active.specs.end(), front.specs.begin(), front.specs.end());
					merged = true;
				}
			}
			if (merged)
			{
				downloadQueue.pop_front();
				return true;
			}
			if (activeDownloads.size() >= MAX_ACTIVE_DOWNLOADS)
				return false;
		}
		request = std::move(front);
		downloadQueue.pop_front();
	}
	if (cached)
	{
		Deliver(request.specs, *cached);
		return true;
	}
	// The address is read outside the queue lock: the Client guards it with a lock of its own.
	std::string address = DownloadAddress(request.saveID, request.saveDate);
	request.request = HttpRequestStart(nullptr, address.c_str(), nullptr, 0, false);
	activeDownloads.push_back(std::move(request));
	return true;
}

bool ThumbnailBroker::PollStep(int64_t& lastWork)
{
	bool finished = false;
	for (auto download = activeDownloads.begin(); download != activeDownloads.end();)
	{
		lastWork = NowMilliseconds();
		if (!HttpRequestPoll(download->request))
		{
			++download;
			continue;
		}
		int status = 0, length = 0;
		char* body = HttpRequestFinish(download->request, &status, &length);
		download->request = nullptr;
		if (status == 200 && body)
		{
			std::unique_ptr<Thumbnail> thumbnail =
			    DecodeDownloadedThumbnail(download->saveID, download->saveDate, body, length);
			Deliver(download->specs, *thumbnail);
			cache.Add(download->saveID, download->saveDate, std::move(thumbnail));
		}
		std::free(body);
		download = activeDownloads.erase(download);
		finished = true;
	}
	return finished;
}

void ThumbnailBroker::Deliver(const std::vector<ThumbnailSpec>& specs, const Thumbnail& picture)
{
	for (const ThumbnailSpec& spec : specs)
	{
		auto copy = std::make_unique<Thumbnail>(picture);
		copy->Resize(spec.width, spec.height);
		std::lock_guard lock(queueLock);
		finishedQueue.push_back({spec.listenerID, spec.listener, std::move(copy)});
	}
}

void ThumbnailBroker::WaitForWork(int64_t lastWork)
{
	std::vector<HttpRequest*> downloads;
	for (const ThumbnailRequest& download : activeDownloads)
		downloads.push_back(download.request);
	// Without downloads, nothing but a request can end the idle time early; the wait ends
	// just past it, when the worker looks whether to stop.
	int64_t wait =
	    downloads.empty() ? lastWork + workerIdleMilliseconds.load() + 1 - NowMilliseconds() : DOWNLOAD_WAIT_MS;
	wait = std::clamp<int64_t>(wait, 1, DOWNLOAD_WAIT_MS * 60);
	HttpRequestsWait(downloads.data(), static_cast<int>(downloads.size()), static_cast<int>(wait), wakeup);
}

bool ThumbnailBroker::WorkerEnds()
{
	{
		std::lock_guard lock(runningLock);
		if (!running)
			return true;
		running = false;
	}
	// A request queued after the last look at the queues, whose asker saw the flag still set
	// and so started nobody: this worker carries on for it. The locks are taken one after the
	// other, never together.
	bool queued;
	{
		std::lock_guard lock(queueLock);
		queued = !renderQueue.empty() || !downloadQueue.empty();
	}
	if (!queued)
		return true;
	std::lock_guard lock(runningLock);
	if (running || stopping)
		return true; // an asker started the next worker already, or Shutdown is stopping us
	running = true;
	return false;
}

std::string ThumbnailBroker::DownloadAddress(int saveID, int saveDate)
{
	std::string address =
	    Singleton<Client>::Instance().GetServiceAddresses().staticContent + "/" + std::to_string(saveID);
	if (saveDate != 0)
		address += "_" + std::to_string(saveDate);
	return address + "_small.qzi";
}
