/*
 * Cuts an address into scheme, host and path at fixed markers, and a host into name and port at
 * its first colon, without checking the characters in between.
 */
#include "client/http/HttpUrl.h"

#include <strings.h>

namespace
{

bool SkipScheme(std::string_view& url, std::string_view scheme)
{
	if (url.size() < scheme.size() || strncasecmp(url.data(), scheme.data(), scheme.size()) != 0)
		return false;
	url.remove_prefix(scheme.size());
	return true;
}

} // namespace

std::optional<HttpUrlParts> HttpSplitUrl(std::string_view url)
{
	HttpUrlParts parts;
	if (SkipScheme(url, "https://"))
		parts.scheme = "https";
	else
	{
		SkipScheme(url, "http://");
		parts.scheme = "http";
	}
	size_t slash = url.find('/');
	std::string_view host = url.substr(0, slash);
	// Another scheme ("ftp://", "file:///") leaves a host that ends in a colon.
	if (host.empty() || host.front() == ':' || host.back() == ':')
		return std::nullopt;
	parts.host = host;
	parts.path = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
	return parts;
}

std::string HttpHostOf(std::string_view host)
{
	return std::string(host.substr(0, host.find(':')));
}

std::string HttpPortOf(std::string_view host)
{
	size_t colon = host.find(':');
	if (colon == std::string_view::npos)
		return "80";
	return std::string(host.substr(colon + 1));
}
