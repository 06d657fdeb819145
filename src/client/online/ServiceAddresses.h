#pragma once
// Where the online service lives: two base addresses, "http://" or "https://" and a host with
// an optional port. The service address takes the JSON and form requests, sign-in, the
// start-up message, update packages and the service's web pages; the static content address
// serves save data and thumbnails. Both are settings of the build (QUARZEL_SERVICE_ADDRESS and
// QUARZEL_STATIC_ADDRESS in CMake), and the environment variables of the same names replace
// them for a run, so that tests and end-to-end runs point a program at a stand-in.

#include <string>

struct ServiceAddresses
{
	std::string service;
	std::string staticContent;
};

// The build's addresses, each replaced by its environment variable when that is set. A
// variable that is no base address is reported on standard error and left out.
ServiceAddresses ServiceAddressesOfThisRun();

// Whether the text is a base address: http:// or https://, a host name or IPv4 address of
// letters, digits, dots and dashes, and optionally a colon and a port of 1 to 65535. Nothing
// else, so a setting can never add a path, a query or a user to the requests.
bool IsServiceBaseAddress(const std::string& text);
