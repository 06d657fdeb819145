// The request functions: start, poll, finish, close, progress and the caller's headers.

#include "client/http/Http.h"
#include "client/http/HttpLayer.h"
#include "client/http/HttpTransfer.h"
#include "client/http/HttpUrl.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// The longest wait of HttpRequestFinish between two steps, so that the idle limit is seen
// in time.
constexpr int FINISH_WAIT_MS = 100;

// Detaches the transfer before marking the request finished. The body received so far stays, so
// HttpRequestFinish still hands it over, after a timeout for example.
void EndWith(HttpRequest* request, int status)
{
	HttpTransferEnd(request);
	request->status = status;
	request->state = HttpStateFinished;
}

// Clearing holdsAddress makes HttpRequestPoll report done at once. connectedHost is left alone
// because the next start compares it.
void ForgetAddress(HttpRequest* request)
{
	request->holdsAddress = false;
	request->address.clear();
	request->host.clear();
	request->path.clear();
	request->extraHeaders.clear();
	request->post = false;
	request->postData.clear();
}

void ForgetReply(HttpRequest* request)
{
	std::free(request->body);
	request->body = nullptr;
	request->bodyCapacity = 0;
	request->bodyLength = 0;
	request->contentLength = 0;
	request->closeRequested = false;
	request->headerBytes = 0;
	request->abortStatus = 0;
}

// The transport goes first: closing its connections calls back into the record, which must still
// exist.
void FreeRequest(HttpRequest* request)
{
	HttpTransferFree(request);
	std::free(request->body);
	delete request;
	HttpLayerRequestFreed();
}

bool HasLineBreak(const char* text)
{
	return std::strpbrk(text, "\r\n") != nullptr;
}

// Remaining idle time, kept within 1 to 100 ms: 5000 left gives 100, 30 gives 30. At exactly 0
// left the poll does not time out yet, and the minimum of 1 keeps the loop from spinning.
int IdleWait(const HttpRequest* request)
{
	int64_t left = request->limits.idleMilliseconds - (HttpNowMilliseconds() - request->lastActivity);
	return static_cast<int>(std::clamp<int64_t>(left, 1, FINISH_WAIT_MS));
}

} // namespace

// Only fills in the record; the first HttpRequestPoll launches the transfer. Failures also come
// back as a request, already finished, with the reason in its status.
HttpRequest* HttpRequestStart(HttpRequest* request, const char* url, const char* postData, int postLength,
                              bool keepAlive)
{
	bool reused = request != nullptr;
	if (!request)
	{
		request = new HttpRequest;
		HttpLayerRequestMade();
	}
	HttpLayerSettings settings = HttpLayerCurrentSettings();
	if (!settings.initialised)
	{
		EndWith(request, HttpNetworkNotAvailable);
		return request;
	}
	// Only a new request, or a kept-alive one after HttpRequestFinish, can start. Anything
	// else is the caller's mistake; the running request ends instead of the program.
	if (reused && request->state != HttpStateResolve && request->state != HttpStateBuildRequest)
	{
		std::fputs("HTTP: unclean request restart state.\n", stderr);
		EndWith(request, HttpInternalClientError);
		return request;
	}
	ForgetAddress(request);
	ForgetReply(request);
	request->keepAlive = keepAlive;
	// Until the outcome is known, a reused request must not show the status of its previous reply.
	request->status = HttpInternalClientError;

	std::optional<HttpUrlParts> parts = HttpSplitUrl(url ? url : "");
	if (!parts)
	{
		EndWith(request, HttpUnsupportedProtocol);
		return request;
	}
	request->proxy = settings.proxy;
	request->userAgent = settings.userAgent;
	request->limits = settings.limits;
	request->trustedCertificates = settings.trustedCertificates;
	request->host = parts->host;
	request->address = parts->scheme + "://" + parts->host + parts->path;
	// url cannot be null here: null was split as "" and rejected for its empty host.
	request->path = settings.proxy.empty() ? parts->path : std::string(url);
	// The port is part of the comparison, so going from "a.b" to "a.b:8080" counts as a new host
	// and starts again from resolving.
	if (!request->connectedHost.empty() && request->connectedHost != request->host)
	{
		request->connectedHost.clear();
		request->state = HttpStateResolve;
	}
	if (postData)
	{
		// A positive length allows zero bytes in the data; otherwise the data must be
		// zero-terminated. Empty data leaves post false, and the request goes out as a GET.
		size_t length = postLength > 0 ? static_cast<size_t>(postLength) : std::strlen(postData);
		request->postData.assign(postData, length);
		request->post = length > 0;
	}
	request->holdsAddress = true;
	request->lastActivity = HttpNowMilliseconds();
	return request;
}

// True means nothing is left to do, which includes a null request and a kept-alive one between
// starts.
bool HttpRequestPoll(HttpRequest* request)
{
	if (!request || request->state == HttpStateFinished || !request->holdsAddress)
		return true;
	if (!request->transferring && !HttpTransferLaunch(request))
	{
		EndWith(request, HttpInternalClientError);
		return true;
	}
	HttpTransferStep(request);
	// Checked after the step, so progress made in it counts and a result it produced is not
	// replaced by a timeout.
	if (request->state != HttpStateFinished &&
	    HttpNowMilliseconds() - request->lastActivity > request->limits.idleMilliseconds)
		EndWith(request, HttpRequestTimedOut);
	return request->state == HttpStateFinished;
}

// Blocks until the request is done. The caller must release the returned body with free(); it is
// null when no body bytes arrived. Without keepAlive the request itself is deleted here and must
// not be used again.
char* HttpRequestFinish(HttpRequest* request, int* status, int* length)
{
	if (!request)
	{
		if (status)
			*status = HttpInternalClientError;
		if (length)
			*length = 0;
		return nullptr;
	}
	while (!HttpRequestPoll(request))
		HttpTransferWait(request, IdleWait(request));
	ForgetAddress(request);
	if (status)
		*status = request->status;
	if (length)
		*length = static_cast<int>(request->bodyLength);
	char* body = request->body;
	if (body)
		body[request->bodyLength] = '\0';
	// Detached before ForgetReply, which would otherwise free the buffer being returned.
	request->body = nullptr;
	// A server error such as 404 still keeps the connection; the client's own codes, from 600 up,
	// do not.
	bool connectionKept =
	    !request->closeRequested && request->status < HttpInternalClientError && !request->connectedHost.empty();
	ForgetReply(request);
	if (!request->keepAlive)
	{
		FreeRequest(request);
		return body;
	}
	if (!connectionKept)
		request->connectedHost.clear();
	request->state = connectionKept ? HttpStateBuildRequest : HttpStateResolve;
	return body;
}

// Does not wait: a transfer still running is dropped along with its reply.
void HttpRequestClose(HttpRequest* request)
{
	if (request)
		FreeRequest(request);
}

// Both numbers are capped at INT_MAX. A total of 0 means that no length is known.
void HttpRequestProgress(HttpRequest* request, int* total, int* done)
{
	int64_t announced = request ? request->contentLength : 0;
	size_t received = request ? request->bodyLength : 0;
	if (total)
		*total = static_cast<int>(std::min<int64_t>(announced, INT_MAX));
	if (done)
		*done = static_cast<int>(std::min<size_t>(received, INT_MAX));
}

// Call this after HttpRequestStart, which clears earlier headers, and before the first
// HttpRequestPoll, which hands them to the transport.
bool HttpAddHeader(HttpRequest* request, const char* name, const char* value)
{
	if (!request)
		return false;
	// A line break would end the header and start another that the caller never meant,
	// whatever a session string or user name from outside holds.
	if (!name || !value || HasLineBreak(name) || HasLineBreak(value))
	{
		std::fputs("HTTP: refused a header with a line break; the request is not sent.\n", stderr);
		// A request that has already finished keeps its status.
		if (request->state != HttpStateFinished)
			EndWith(request, HttpInternalClientError);
		return false;
	}
	request->extraHeaders.append(name).append(": ").append(value).append("\r\n");
	return true;
}
