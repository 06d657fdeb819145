/*
 * Numbers listeners from a shared counter and detaches each from an existing broker on
 * destruction.
 */
#include "client/online/ThumbnailListener.h"
#include "client/online/ThumbnailBroker.h"

#include <atomic>

namespace
{

std::atomic<int> nextListenerID{1};

} // namespace

// Relaxed order is enough, as only the number's uniqueness matters.
ThumbnailListener::ThumbnailListener() : ListenerID(nextListenerID.fetch_add(1, std::memory_order_relaxed)) {}

ThumbnailListener::~ThumbnailListener()
{
	if (ThumbnailBroker* broker = ThumbnailBroker::Existing())
		broker->DetachThumbnailListener(this);
}
