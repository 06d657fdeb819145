#pragma once
// How the client reads an address: "http://" or "https://" (or no scheme: http), then the
// host up to the first "/", then the path.

#include <optional>
#include <string>
#include <string_view>

struct HttpUrlParts
{
	std::string scheme; // "http" or "https"
	std::string host;   // with its colon and port when the address has them
	std::string path;   // from the first "/" on; "/" when the address has none
};

// Nothing when the host's name is empty or the host ends in ":", or when the address names
// another scheme.
std::optional<HttpUrlParts> HttpSplitUrl(std::string_view url);

// The name and the port of "name" or "name:port"; the port is "80" when none is given.
std::string HttpHostOf(std::string_view host);
std::string HttpPortOf(std::string_view host);
