// The layer's start and stop, its proxy and limits, and the user agent.

#include "client/http/HttpLayer.h"
#include "client/http/Http.h"
#include "client/http/HttpUrl.h"

#include "common/Version.h"

#include <curl/curl.h>
#include <mutex>

namespace
{

struct Layer
{
	std::mutex mutex;
	bool transportStarted = false; // curl_global_init ran and its cleanup is still due
	int requestsAlive = 0;
	HttpLayerSettings settings;
};

// Never destroyed, so that a request freed late in the program's exit still finds it.
Layer& TheLayer()
{
	static Layer* layer = new Layer;
	return *layer;
}

// Called with the lock held: the transport's global state goes once the layer is done and
// no request is left that might still use it.
void StopTransportWhenUnused(Layer& layer)
{
	if (layer.transportStarted && !layer.settings.initialised && layer.requestsAlive == 0)
	{
		curl_global_cleanup();
		layer.transportStarted = false;
	}
}

bool IsHostNameCharacter(char c)
{
	return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
	       c == '_';
}

// The transport's form of "host" or "host:port" ("http://host:port"), or empty when the text
// names no host and port: such a proxy can never be reached.
std::string ProxyAddress(const std::string& text)
{
	std::string name = HttpHostOf(text), port = HttpPortOf(text);
	if (name.empty() || port.empty() || port.size() > 5)
		return "";
	for (char c : name)
	{
		if (!IsHostNameCharacter(c))
			return "";
	}
	for (char c : port)
	{
		if (c < '0' || c > '9')
			return "";
	}
	int number = std::stoi(port);
	if (number < 1 || number > 65535)
		return "";
	return "http://" + name + ":" + port;
}

} // namespace

std::string HttpBuildUserAgent()
{
#if defined(__SSE2__)
	const char* instructionSet = "SSE2";
#else
	const char* instructionSet = "NOSSE";
#endif
	std::string major = std::to_string(version::Major), minor = std::to_string(version::Minor);
	return std::string(version::ProductName) + "/" + major + "." + minor + " (X11; " + instructionSet + "; M0) QZLPP/" +
	       major + "." + minor + "." + std::to_string(version::Build) + "R.0";
}

void HttpInit(const char* proxy)
{
	Layer& layer = TheLayer();
	std::lock_guard lock(layer.mutex);
	layer.settings.initialised = false;
	layer.settings.proxy.clear();
	if (!layer.transportStarted)
	{
		if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
			return;
		layer.transportStarted = true;
	}
	layer.settings.initialised = true;
	if (proxy && *proxy)
	{
		layer.settings.proxy = ProxyAddress(proxy);
		if (layer.settings.proxy.empty())
			layer.settings.initialised = false;
	}
	layer.settings.userAgent = HttpBuildUserAgent();
	StopTransportWhenUnused(layer);
}

void HttpDone()
{
	Layer& layer = TheLayer();
	std::lock_guard lock(layer.mutex);
	layer.settings.initialised = false;
	StopTransportWhenUnused(layer);
}

void HttpSetLimits(const HttpLimits& limits)
{
	Layer& layer = TheLayer();
	std::lock_guard lock(layer.mutex);
	layer.settings.limits = limits;
}

HttpLimits HttpGetLimits()
{
	Layer& layer = TheLayer();
	std::lock_guard lock(layer.mutex);
	return layer.settings.limits;
}

void HttpSetTrustedCertificates(const char* pemFile)
{
	Layer& layer = TheLayer();
	std::lock_guard lock(layer.mutex);
	layer.settings.trustedCertificates = pemFile ? pemFile : "";
}

HttpLayerSettings HttpLayerCurrentSettings()
{
	Layer& layer = TheLayer();
	std::lock_guard lock(layer.mutex);
	return layer.settings;
}

void HttpLayerRequestMade()
{
	Layer& layer = TheLayer();
	std::lock_guard lock(layer.mutex);
	layer.requestsAlive++;
}

void HttpLayerRequestFreed()
{
	Layer& layer = TheLayer();
	std::lock_guard lock(layer.mutex);
	layer.requestsAlive--;
	StopTransportWhenUnused(layer);
}
