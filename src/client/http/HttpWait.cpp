// Waiting on several requests at once, for a thread that drives many polled requests (the
// thumbnail worker): one poll() over the sockets of every request's transport and an event
// counter that another thread bumps to wake the waiter.

#include "client/http/Http.h"
#include "client/http/HttpTransfer.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <curl/curl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/select.h>
#include <unistd.h>
#include <vector>

struct HttpWakeup
{
	int descriptor = -1; // an eventfd; -1 when none could be made (waits then only time out)
};

namespace
{

// While curl has a request without a socket to wait on (its resolver is still at work, say),
// the waiter looks again this soon.
constexpr long NO_SOCKET_RECHECK_MS = 10;

// Adds the sockets the request's transport waits on, and lowers the timeout to its next
// timer and to the end of its idle limit. False when the request can move on right now.
bool AddRequest(HttpRequest* request, std::vector<pollfd>& descriptors, long& timeout)
{
	if (!request || request->state == HttpStateFinished || !request->holdsAddress || !request->transferring)
		return false;
	CURLM* multi = static_cast<CURLM*>(request->multi);
	long due = -1;
	if (curl_multi_timeout(multi, &due) != CURLM_OK || due == 0)
		return false;
	if (due > 0)
		timeout = std::min(timeout, due);
	int64_t idleLeft = request->limits.idleMilliseconds - (HttpNowMilliseconds() - request->lastActivity);
	if (idleLeft <= 0)
		return false;
	timeout = std::min<long>(timeout, static_cast<long>(idleLeft));

	fd_set readable, writable, failed;
	FD_ZERO(&readable);
	FD_ZERO(&writable);
	FD_ZERO(&failed);
	int highest = -1;
	if (curl_multi_fdset(multi, &readable, &writable, &failed, &highest) != CURLM_OK)
		return false;
	if (highest < 0)
		timeout = std::min(timeout, NO_SOCKET_RECHECK_MS);
	for (int descriptor = 0; descriptor <= highest; descriptor++)
	{
		short events = 0;
		if (FD_ISSET(descriptor, &readable))
			events |= POLLIN;
		if (FD_ISSET(descriptor, &writable))
			events |= POLLOUT;
		if (FD_ISSET(descriptor, &failed))
			events |= POLLPRI;
		if (events)
			descriptors.push_back({descriptor, events, 0});
	}
	return true;
}

} // namespace

HttpWakeup* HttpWakeupMake()
{
	auto* wakeup = new HttpWakeup;
	wakeup->descriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
	return wakeup;
}

void HttpWakeupSignal(HttpWakeup* wakeup)
{
	if (!wakeup || wakeup->descriptor < 0)
		return;
	uint64_t one = 1;
	// Only a counter at its maximum refuses, and then a wake-up is pending anyway.
	while (write(wakeup->descriptor, &one, sizeof(one)) < 0 && errno == EINTR)
	{
	}
}

void HttpWakeupFree(HttpWakeup* wakeup)
{
	if (!wakeup)
		return;
	if (wakeup->descriptor >= 0)
		close(wakeup->descriptor);
	delete wakeup;
}

void HttpRequestsWait(HttpRequest* const* requests, int count, int milliseconds, HttpWakeup* wakeup)
{
	std::vector<pollfd> descriptors;
	bool watchesWakeup = wakeup && wakeup->descriptor >= 0;
	if (watchesWakeup)
		descriptors.push_back({wakeup->descriptor, POLLIN, 0});
	long timeout = std::max(milliseconds, 0);
	for (int i = 0; i < count; i++)
	{
		if (!AddRequest(requests[i], descriptors, timeout))
			timeout = 0;
	}
	if (timeout > 0 || watchesWakeup)
		poll(descriptors.data(), descriptors.size(), static_cast<int>(timeout));
	if (watchesWakeup)
	{
		// Reading the counter sets it back to 0: every signal given so far is answered.
		uint64_t signals = 0;
		while (read(wakeup->descriptor, &signals, sizeof(signals)) < 0 && errno == EINTR)
		{
		}
	}
}
