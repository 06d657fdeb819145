#pragma once
// The record of one HTTP request, made by HttpRequestStart and advanced by the other request
// functions of Http.h. Callers read `state` and `status`; everything else belongs to those
// functions.

#include "client/http/HttpLimits.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct curl_slist;

// Where a request stands. "Resolved" and "build request" are passed within one step of the
// transport; a kept-alive request waits in "build request" for its next start.
enum HttpRequestState
{
	HttpStateResolve = 0,
	HttpStateResolved = 1,
	HttpStateConnecting = 2,
	HttpStateBuildRequest = 3,
	HttpStateSending = 4,
	HttpStateReceiving = 5,
	HttpStateFinished = 6,
};

// The client's own status codes, beside the server's HTTP status codes.
enum HttpClientStatus
{
	HttpInternalClientError = 600, // anything else that went wrong, also a reply cut short
	HttpUnsupportedProtocol = 601, // an address that cannot be requested
	HttpServerNotFound = 602,      // the host name could not be resolved
	HttpMalformedResponse = 603,   // the reply is no HTTP
	HttpNetworkNotAvailable = 604, // the layer is not started, or its proxy cannot be used
	HttpRequestTimedOut = 605,     // no progress for the idle limit, or the total limit passed
};

struct HttpRequest
{
	int state = HttpStateResolve;
	int64_t lastActivity = 0; // steady-clock milliseconds of the last progress
	bool keepAlive = false;
	int status = 0;

	// What the request asks for, held from the start until the request is finished.
	bool holdsAddress = false;
	std::string address;      // the full address handed to the transport
	std::string host;         // as in the address: with the colon and port when it has them
	std::string path;         // the request target: the path, or the whole address through a proxy
	std::string extraHeaders; // "Name: value\r\n" lines added by the caller
	bool post = false;
	std::string postData;

	// The reply. The body is a malloc'd buffer that HttpRequestFinish hands over.
	char* body = nullptr;
	size_t bodyCapacity = 0;
	size_t bodyLength = 0;
	int64_t contentLength = 0; // announced length of the body, 0 while none is known
	bool closeRequested = false;
	size_t headerBytes = 0;
	int abortStatus = 0; // set when the request's own checks stopped the transfer
	std::string connectedHost;

	// The settings of the layer when the request was started.
	std::string proxy;
	std::string userAgent;
	HttpLimits limits;
	std::string trustedCertificates;

	// The transport: one easy handle in its own multi handle, which also keeps the connection
	// of a kept-alive request between its starts.
	void* easy = nullptr;
	void* multi = nullptr;
	curl_slist* headerList = nullptr;
	bool transferring = false;
	int socket = -1;          // the connection's socket, -1 when none
	uint64_t socketBytes = 0; // bytes the socket received and had acknowledged, when last seen
	int64_t bytesSent = 0;    // of the body
};
