/*
 * Chooses the two base addresses for a run: each comes from its environment variable when that
 * passes the syntax check, otherwise from the build's setting. Only the environment's text is
 * checked; the build's is returned as it stands.
 */
#include "client/online/ServiceAddresses.h"

#include <cstdlib>
#include <iostream>

#ifndef QUARZEL_SERVICE_ADDRESS
#error "QUARZEL_SERVICE_ADDRESS is a setting of the build"
#endif
#ifndef QUARZEL_STATIC_ADDRESS
#error "QUARZEL_STATIC_ADDRESS is a setting of the build"
#endif

namespace
{

bool IsHostCharacter(char c)
{
	return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool IsPort(const std::string& text)
{
	if (text.empty() || text.size() > 5)
		return false;
	for (char c : text)
	{
		if (c < '0' || c > '9')
			return false;
	}
	// At most five digits reach atoi, so it cannot overflow: 99999 converts and the range then
	// refuses it, as it does 0.
	int port = std::atoi(text.c_str());
	return port >= 1 && port <= 65535;
}

std::string AddressFromEnvironment(const char* variable, const char* buildAddress)
{
	const char* value = std::getenv(variable);
	// An unset variable falls back silently; one set to nothing fails the check below and is
	// reported.
	if (!value)
		return buildAddress;
	std::string address = value;
	if (!IsServiceBaseAddress(address))
	{
		std::cerr << "Client: " << variable << " is no address of the form http://host[:port], so " << buildAddress
		          << " is used" << std::endl;
		return buildAddress;
	}
	return address;
}

} // namespace

bool IsServiceBaseAddress(const std::string& text)
{
	size_t hostStart;
	if (text.rfind("http://", 0) == 0)
		hostStart = 7;
	else if (text.rfind("https://", 0) == 0)
		hostStart = 8;
	else
		return false;
	size_t colon = text.find(':', hostStart);
	std::string host = text.substr(hostStart, colon == std::string::npos ? std::string::npos : colon - hostStart);
	if (host.empty())
		return false;
	for (char c : host)
	{
		if (!IsHostCharacter(c))
			return false;
	}
	// A trailing colon fails, since IsPort refuses empty text.
	return colon == std::string::npos || IsPort(text.substr(colon + 1));
}

ServiceAddresses ServiceAddressesOfThisRun()
{
	// A literal's size counts its terminating zero, so an empty setting has size 1 and stops the
	// build.
	static_assert(sizeof(QUARZEL_SERVICE_ADDRESS) > 1 && sizeof(QUARZEL_STATIC_ADDRESS) > 1);
	return {AddressFromEnvironment("QUARZEL_SERVICE_ADDRESS", QUARZEL_SERVICE_ADDRESS),
	        AddressFromEnvironment("QUARZEL_STATIC_ADDRESS", QUARZEL_STATIC_ADDRESS)};
}
