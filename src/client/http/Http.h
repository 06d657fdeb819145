#pragma once
// The program's HTTP/1.1 client, the only code that talks to the network. Every request of
// the program goes through these free functions: the service calls, the thumbnail and update
// downloads and the script downloads. A request is a heap record that a caller either
// advances step by step with HttpRequestPoll, which never blocks, or runs to its end with
// HttpRequestFinish. http:// and https:// addresses work; an address without a scheme is
// http. Redirects are not followed. The transport is libcurl.
//
// Texts are zero-terminated; every buffer a function returns is the caller's to free() .
// Statuses are the server's HTTP codes or the client codes 600 to 605 of HttpRequest.h.
//
// Threads: HttpInit and HttpDone may run while other threads have requests of their own; a
// request belongs to one thread at a time.

#include "client/http/HttpRequest.h"

// Starts the layer and builds the user agent. A proxy ("host" or "host:port", port 80 when
// none is given) carries every later request; a proxy text that names no usable proxy makes
// every request end with 604. May be called again to change the proxy.
void HttpInit(const char* proxy);
// Stops the layer: later requests end at once with 604. Requests still running finish
// first; the transport's global state goes once the last of them is freed.
void HttpDone();

// Prepares a request and never blocks. With a null request a new one is made; a finished
// kept-alive request may be given again. postLength 0 with post data means the text length
// of the data; without post data the request is a GET. Restarting a request that is still
// running ends it with 600 instead.
HttpRequest* HttpRequestStart(HttpRequest* request, const char* url, const char* postData, int postLength,
                              bool keepAlive);
// Performs one step without blocking; true once the request has finished, well or not.
bool HttpRequestPoll(HttpRequest* request);
// Runs the request to its end and hands over the body (zero-terminated, the length without
// the terminator; null when no byte arrived). The request is freed unless it is kept alive.
char* HttpRequestFinish(HttpRequest* request, int* status, int* length);
// Abandons a request at once and frees it.
void HttpRequestClose(HttpRequest* request);
// Something another thread can signal to end an HttpRequestsWait early: a signal given while
// nobody waits ends the next wait at once. Made and freed by its owner.
struct HttpWakeup;
HttpWakeup* HttpWakeupMake();
void HttpWakeupSignal(HttpWakeup* wakeup);
void HttpWakeupFree(HttpWakeup* wakeup);
// Blocks until one of the requests can make progress (a socket is ready or a timer of its
// transport is due), the wake-up (may be null) is signalled, or the time has passed. It
// returns at once while one of them has not been polled yet or has finished. It waits on
// the transport, so a thread that drives several requests need not spin between its polls.
void HttpRequestsWait(HttpRequest* const* requests, int count, int milliseconds, HttpWakeup* wakeup);
// total: the announced body length (0 until one is announced); done: body bytes received.
void HttpRequestProgress(HttpRequest* request, int* total, int* done);

// Adds the line "name: value" to the request's headers. A name or value holding a carriage
// return or line feed is refused: the request then ends with 600 without being sent.
bool HttpAddHeader(HttpRequest* request, const char* name, const char* value);
// The sign-in headers, nothing without a user: "X-Auth-Hash" (MD5 of user-password) with a
// password, then "X-Auth-User-Id" and "X-Auth-Session-Key" with a session id, or
// "X-Auth-User" without one.
bool HttpAddAuthHeaders(HttpRequest* request, const char* user, const char* password, const char* sessionId);

// Blocking requests: start, finish.
char* HttpGet(const char* url, int* status, int* length);
char* HttpAuthGet(const char* url, const char* user, const char* password, const char* sessionId, int* status,
                  int* length);
// A multipart/form-data POST of the null-terminated list of field names and their parts
// (byte buffers of the given lengths, or text lengths when partLengths is null). A name
// "field:file" makes that part a file part. With no names at all the request is a GET.
char* HttpMultipartPost(const char* url, const char* const* names, const char* const* parts, const int* partLengths,
                        const char* user, const char* password, const char* sessionId, int* status, int* length);

// The text of an HTTP status or client code; "Unknown Status Code" for any other number.
const char* HttpStatusText(int code);
