#pragma once
// The request's transport: one libcurl easy handle in a multi handle of its own, set up from
// the request's fields and advanced without blocking. Only the request functions use it.

#include "client/http/HttpRequest.h"

#include <cstdint>

// Milliseconds of the steady clock, the time base of `lastActivity`.
int64_t HttpNowMilliseconds();

// Hands the request to the transport with its headers and body. False when the transport
// could not take it.
bool HttpTransferLaunch(HttpRequest* request);
// One step that never blocks. When the transfer has ended, the status is set and the state
// is finished.
void HttpTransferStep(HttpRequest* request);
// Waits up to the time given for the transport's sockets or timers.
void HttpTransferWait(HttpRequest* request, int milliseconds);
// Takes the transfer off the transport; no callback reaches the request after this.
void HttpTransferEnd(HttpRequest* request);
// Frees the transport's handles (after HttpTransferEnd).
void HttpTransferFree(HttpRequest* request);

// The client code or HTTP status for a libcurl result of a transfer that ended.
int HttpStatusOfTransportResult(int result, long responseCode);
