#pragma once
// One background fetch of the save preview: a thread that makes one blocking request of the
// Client and leaves its result here. Only the thread writes the result and the error, and it
// sets `finished` as its last step; the main thread reads them only after it has seen
// `finished` and joined the thread. `working` belongs to the main thread: it is set when the
// thread starts and cleared when it is joined, so that no second fetch of the kind starts
// while one runs.

#include <atomic>
#include <string>
#include <thread>
#include <utility>

template <typename Result> class SaveFetch
{
public:
	SaveFetch() = default;
	// Waits for a thread still running: nothing it writes is freed under it.
	~SaveFetch() { Wait(); }
	SaveFetch(const SaveFetch&) = delete;
	SaveFetch& operator=(const SaveFetch&) = delete;

	// Runs `request` (which returns a Result and may set the error text) on a new thread. Only
	// when no fetch of this kind is working.
	template <typename Request> void Start(Request request)
	{
		Wait();
		working = true;
		finished = false;
		thread = std::thread(
		    [this, request = std::move(request)]() mutable
		    {
			    result = request(error);
			    finished.store(true, std::memory_order_release);
		    });
	}

	bool Working() const { return working; }
	bool Finished() const { return finished.load(std::memory_order_acquire); }
	// Whether a started fetch was joined, so that its result may be read.
	bool Done() const { return !working && Finished(); }

	// When the thread has set its result: joins it and gives true; the result may then be
	// taken.
	bool JoinWhenFinished()
	{
		if (!working || !Finished())
			return false;
		working = false;
		thread.join();
		return true;
	}
	Result TakeResult() { return std::exchange(result, Result()); }
	const std::string& Error() const { return error; }

private:
	void Wait()
	{
		if (thread.joinable())
			thread.join();
	}

	std::thread thread;
	std::atomic<bool> working = false;
	std::atomic<bool> finished = false;
	Result result{};
	std::string error;
};
