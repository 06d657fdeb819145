#pragma once
// Where an update comes from and what installing it touches. The program's setup takes the
// package's path from the Client's update information and the service's address, checks
// against the build's publisher key, keeps "version.update" in the Client's preferences and
// swaps the running program; tests give their own.

#include "client/online/UpdateSignature.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class Client;

struct UpdateSetup
{
	// Empty when the update information names no package the program may fetch.
	std::string packageAddress;
	// The page to get a new version from by hand, opened when the user asks after a failure.
	std::string downloadPage;
	std::optional<UpdatePublicKey> publisherKey;
	// Keeps "version.update"; not owned.
	Client* client = nullptr;
	std::function<int(const unsigned char*, size_t)> replaceExecutable;
	std::function<int()> endUpdate;
	std::function<bool(const std::string&)> openPage;
};

// The running program's setup.
UpdateSetup ProgramUpdateSetup();
