#pragma once
// The bounds every request keeps to, and where the client finds the certificates it trusts.
// Both are process-wide settings like the proxy: set them before requests start (a request
// takes the values of the moment it starts).

#include <cstddef>

struct HttpLimits
{
	// A request that makes no progress (connects, sends or receives nothing) for this long
	// ends with 605.
	int idleMilliseconds = 15000;
	// No request takes longer than this, however steadily a reply trickles in: 605.
	int totalMilliseconds = 15 * 60 * 1000;
	// A reply body or header section beyond these sizes ends the request with 600.
	size_t bodyBytes = size_t(64) << 20;
	size_t headerBytes = size_t(64) << 10;
};

void HttpSetLimits(const HttpLimits& limits);
HttpLimits HttpGetLimits();

// The PEM file of the certificates that https servers must be signed by; null or empty
// means the system's store.
void HttpSetTrustedCertificates(const char* pemFile);
