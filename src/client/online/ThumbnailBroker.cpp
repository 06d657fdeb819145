// The broker's main-thread side: asking, detaching, handing out finished pictures, starting
// the worker and stopping it. The worker's own loop is in ThumbnailWorker.cpp.

#include "client/online/ThumbnailBroker.h"
#include "client/http/Http.h"
#include "client/online/Client.h"
#include "client/online/ThumbnailListener.h"
#include "common/Singleton.h"
#include "graphics/renderer/SaveRenderer.h"

#include <algorithm>

std::atomic<ThumbnailBroker*> ThumbnailBroker::existing{nullptr};

namespace
{

bool IsListener(int id, const ThumbnailListener* address, int listenerID, const ThumbnailListener* listener)
{
	return id == listenerID && address == listener;
}

} // namespace

ThumbnailBroker::ThumbnailBroker() : wakeup(HttpWakeupMake())
{
	// The worker draws through the save renderer and takes the download address from the
	// Client. Built first, they are destroyed after the broker at exit, so a worker still
	// running then never finds them gone.
	Singleton<Client>::Instance();
	SaveRenderer::Instance();
	existing.store(this);
}

ThumbnailBroker::~ThumbnailBroker()
{
	Shutdown();
	existing.store(nullptr);
	HttpWakeupFree(wakeup);
}

bool ThumbnailBroker::RenderThumbnail(GameSave* save, bool decorations, bool fire, int width, int height,
                                      ThumbnailListener* listener)
{
	if (!save || !listener)
		return false;
	auto copy = std::make_unique<GameSave>(*save);
	Attach(listener);
	bool accepted = false;
	{
		std::lock_guard lock(queueLock);
		if (QueuedCount() < MAX_QUEUED && renderQueue.size() < MAX_QUEUED_RENDERS)
		{
			renderQueue.push_back({width, height, decorations, fire, std::move(copy), listener->ListenerID, listener});
			accepted = true;
		}
	}
	if (!accepted)
	{
		DetachOnce(listener);
		return false;
	}
	StartWorkerUnlessRunning();
	return true;
}

bool ThumbnailBroker::RenderThumbnail(GameSave* save, int width, int height, ThumbnailListener* listener)
{
	return RenderThumbnail(save, true, true, width, height, listener);
}

bool ThumbnailBroker::RetrieveThumbnail(int saveID, int saveDate, int width, int height, ThumbnailListener* listener)
{
	if (!listener)
		return false;
	Attach(listener);
	bool accepted = false;
	{
		std::lock_guard lock(queueLock);
		if (QueuedCount() < MAX_QUEUED)
		{
			ThumbnailRequest request;
			request.saveID = saveID;
			request.saveDate = saveDate;
			request.specs.push_back({width, height, listener->ListenerID, listener});
			downloadQueue.push_back(std::move(request));
			accepted = true;
		}
	}
	if (!accepted)
	{
		DetachOnce(listener);
		return false;
	}
	StartWorkerUnlessRunning();
	return true;
}

void ThumbnailBroker::DetachThumbnailListener(ThumbnailListener* listener)
{
	if (!listener)
		return;
	const int id = listener->ListenerID;
	auto matches = [&](int listenerID, const ThumbnailListener* address)
	{ return IsListener(id, listener, listenerID, address); };
	{
		std::lock_guard lock(listenerLock);
		std::erase_if(attachedListeners, [&](const auto& entry) { return matches(entry.first, entry.second); });
	}
	// What is still waiting would only be thrown away at a flush; it goes now, so a screen that
	// comes and goes cannot fill the queues. Downloads in progress belong to the worker: their
	// pictures for this listener are dropped at the flush.
	std::lock_guard lock(queueLock);
	std::erase_if(renderQueue, [&](const auto& request) { return matches(request.listenerID, request.listener); });
	for (ThumbnailRequest& request : downloadQueue)
		std::erase_if(request.specs, [&](const auto& spec) { return matches(spec.listenerID, spec.listener); });
	std::erase_if(downloadQueue, [](const ThumbnailRequest& request) { return request.specs.empty(); });
	std::erase_if(finishedQueue, [&](const auto& entry) { return matches(entry.listenerID, entry.listener); });
}

void ThumbnailBroker::FlushThumbQueue()
{
	// Only the pictures queued when the flush began: a listener that asks again from its
	// callback gets its answer at the next flush, never within this one.
	size_t pending;
	{
		std::lock_guard lock(queueLock);
		pending = finishedQueue.size();
	}
	for (; pending > 0; pending--)
	{
		FinishedThumbnail entry;
		bool attached = false;
		{
			std::lock_guard queue(queueLock);
			if (finishedQueue.empty())
				break;
			entry = std::move(finishedQueue.front());
			finishedQueue.pop_front();
			std::lock_guard listeners(listenerLock);
			attached = std::any_of(
			    attachedListeners.begin(), attachedListeners.end(),
			    [&](const auto& attachment)
			    { return IsListener(attachment.first, attachment.second, entry.listenerID, entry.listener); });
		}
		// Told without a lock: the listener cannot go away meanwhile, since listeners are
		// destroyed on this thread only.
		if (attached)
			entry.listener->OnThumbnailReady(entry.thumbnail.release());
	}
}

void ThumbnailBroker::Shutdown()
{
	{
		std::lock_guard lock(runningLock);
		stopping = true;
		running = false;
	}
	HttpWakeupSignal(wakeup);
	if (worker.joinable())
		worker.join();
	for (ThumbnailRequest& download : activeDownloads)
		HttpRequestClose(download.request);
	activeDownloads.clear();
	std::lock_guard lock(runningLock);
	stopping = false;
}

bool ThumbnailBroker::WorkerRunning()
{
	std::lock_guard lock(runningLock);
	return running;
}

void ThumbnailBroker::StartWorkerUnlessRunning()
{
	bool start = false;
	{
		std::lock_guard lock(runningLock);
		if (!running && !stopping)
		{
			running = true;
			start = true;
		}
	}
	HttpWakeupSignal(wakeup);
	if (!start)
		return;
	// A worker that has just decided to end may still be on its way out; it sees the running
	// flag set again and leaves the queue to the new one.
	if (worker.joinable())
		worker.join();
	worker = std::thread(WorkerEntry, this);
}

void ThumbnailBroker::Attach(ThumbnailListener* listener)
{
	std::lock_guard lock(listenerLock);
	attachedListeners.emplace_back(listener->ListenerID, listener);
}

void ThumbnailBroker::DetachOnce(ThumbnailListener* listener)
{
	std::lock_guard lock(listenerLock);
	auto found = std::find(attachedListeners.rbegin(), attachedListeners.rend(),
	                       std::pair<int, ThumbnailListener*>(listener->ListenerID, listener));
	if (found != attachedListeners.rend())
		attachedListeners.erase(std::next(found).base());
}

size_t ThumbnailBroker::QueuedCount() const
{
	size_t count = renderQueue.size() + finishedQueue.size();
	for (const ThumbnailRequest& request : downloadQueue)
		count += request.specs.size();
	return count;
}
