#pragma once
// The layer's process-wide state as a request sees it. HttpInit, HttpDone and the limit
// setters write it under one lock; a request copies it when it starts, so that nothing it
// reads later can change under it. The layer counts the requests alive, because the
// transport's global state may only go once none is left.

#include "client/http/HttpLimits.h"

#include <string>

struct HttpLayerSettings
{
	bool initialised = false;
	std::string proxy; // the proxy's address for the transport; empty when none is in use
	std::string userAgent;
	HttpLimits limits;
	std::string trustedCertificates;
};

HttpLayerSettings HttpLayerCurrentSettings();
void HttpLayerRequestMade();
void HttpLayerRequestFreed();

// "Quarzel/86.1 (X11; SSE2; M0) QZLPP/86.1.262R.0" for this build.
std::string HttpBuildUserAgent();
