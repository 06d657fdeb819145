#pragma once
// The thumbnail broker: save pictures without holding up the interface. Tiles and dialogs ask
// it to draw a save or to download an online save's picture; one worker thread does the work,
// keeps the downloaded pictures in a cache, runs at most five downloads at once and merges
// identical ones, and queues the finished pictures, each shrunk to the size its requester
// asked for. The main thread hands them out in FlushThumbQueue, from the Client's tick, to
// the listeners still attached.
//
// The worker exists only while there is work: a request starts it, and it ends about two
// seconds after its last work. While it waits for replies it sleeps on their sockets, and a
// new request wakes it. Pictures are downloaded from the Client's static content address
// (Client::GetServiceAddresses), as it is when each download starts.
//
// Threads and locks: asking, detaching, flushing and Shutdown run on the main thread. The
// queue lock guards the three queues, the listener lock the
// attached listeners, the running lock the running flag. The only nesting is the listener
// lock inside the queue lock, in the flush; the running lock is never held with another. The
// cache and the active downloads belong to the worker (and to Shutdown once it has ended).

#include "client/online/ThumbnailCache.h"
#include "client/online/ThumbnailRequests.h"
#include "common/Singleton.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class GameSave;
class ThumbnailListener;
struct HttpWakeup;

class ThumbnailBroker : public Singleton<ThumbnailBroker>
{
public:
	static constexpr size_t MAX_ACTIVE_DOWNLOADS = 5;
	static constexpr size_t CACHE_ENTRIES = 256;
	static constexpr size_t CACHE_BYTES = 32u << 20;
	// Requests waiting and pictures not yet handed out, together; past this a request is
	// refused and its asker tries again later. A waiting render holds a whole save, so fewer
	// of those may wait.
	static constexpr size_t MAX_QUEUED = 256;
	static constexpr size_t MAX_QUEUED_RENDERS = 32;
	static constexpr std::chrono::milliseconds WORKER_IDLE_TIME{2000};

	// Draws a copy of the save (the caller keeps its own) and shrinks the picture to fit the
	// size. False, with nothing asked, for no save or listener or when too much is queued.
	bool RenderThumbnail(GameSave* save, bool decorations, bool fire, int width, int height,
	                     ThumbnailListener* listener);
	// With decorations and fire.
	bool RenderThumbnail(GameSave* save, int width, int height, ThumbnailListener* listener);
	// Downloads the picture of the save (date 0: its current version) unless the cache has it,
	// and shrinks a copy to fit the size. False, with nothing asked, for no listener or when
	// too much is queued. A download that fails (any status but 200 with a body) delivers
	// nothing; bytes that are no picture deliver the placeholder.
	bool RetrieveThumbnail(int saveID, int saveDate, int width, int height, ThumbnailListener* listener);
	// The listener receives nothing more, and what it asked for that has not started is
	// dropped. To be called before a listener is destroyed (its base destructor does).
	void DetachThumbnailListener(ThumbnailListener* listener);

	// Main thread, every Client tick: hands each finished picture to its listener when that is
	// still attached (deleting it otherwise). No lock is held while a listener is told, so a
	// listener may ask again or detach from OnThumbnailReady.
	void FlushThumbQueue();
	// Stops the worker, waiting for it to end, and abandons the downloads in progress. What
	// is still queued waits for the next request, which starts a worker again.
	void Shutdown();

	// The broker when one has been built and not yet destroyed; null otherwise. Lets a
	// listener's destructor detach without building a broker, also late in the program's exit.
	static ThumbnailBroker* Existing() { return existing.load(); }
	// Whether a worker is running (or has been started and not yet stopped).
	bool WorkerRunning();
	// How long the worker stays without work before it ends; tests shorten it.
	void SetWorkerIdleTime(std::chrono::milliseconds idleTime) { workerIdleMilliseconds = idleTime.count(); }

	~ThumbnailBroker() override;

private:
	friend class Singleton<ThumbnailBroker>;
	ThumbnailBroker();

	static void WorkerEntry(ThumbnailBroker* broker);
	void WorkerLoop();
	// The worker's steps, each true when it moved something on; each notes the time of its
	// work in lastWork.
	bool RenderStep(int64_t& lastWork);
	bool DownloadStep(int64_t& lastWork);
	bool PollStep(int64_t& lastWork);
	// Queues a copy of the picture for every requester, each shrunk to its size.
	void Deliver(const std::vector<ThumbnailSpec>& specs, const Thumbnail& picture);
	// Sleeps until a download moves, a request arrives, or it is time to look at the idle
	// time again.
	void WaitForWork(int64_t lastWork);
	// The worker's decision to end after its idle time: true when it ends. A request queued
	// meanwhile keeps it going, unless an asker already started the next worker.
	bool WorkerEnds();
	void StartWorkerUnlessRunning();

	void Attach(ThumbnailListener* listener);
	// Removes one attachment of the listener (that of a refused request).
	void DetachOnce(ThumbnailListener* listener);
	// Called with the queue lock held.
	size_t QueuedCount() const;
	static std::string DownloadAddress(int saveID, int saveDate);

	static std::atomic<ThumbnailBroker*> existing;

	std::mutex queueLock;
	std::mutex listenerLock;
	std::mutex runningLock;
	std::thread worker; // touched only by the main thread
	bool running = false;
	bool stopping = false; // Shutdown is stopping the worker: it must not carry on

	std::deque<ThumbnailRequest> downloadQueue;
	std::deque<ThumbnailRenderRequest> renderQueue;
	std::deque<FinishedThumbnail> finishedQueue;

	std::list<ThumbnailRequest> activeDownloads;
	ThumbnailCache cache{CACHE_ENTRIES, CACHE_BYTES};

	std::vector<std::pair<int, ThumbnailListener*>> attachedListeners;

	HttpWakeup* wakeup;
	std::atomic<int64_t> workerIdleMilliseconds{WORKER_IDLE_TIME.count()};
};
