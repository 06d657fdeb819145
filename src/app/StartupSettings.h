#pragma once
// The window settings start-up works out from the stored preferences and the command line,
// and the change into the "ddir" working folder that comes before them.

#include "app/CommandLine.h"

#include <string>

class Client;

struct StartupSettings
{
	int scale = 1; // 1 or 2
	bool fullscreen = false;
	std::string proxy; // empty for none
};

// The stored "Scale", "Fullscreen" and "Proxy" with the command line's overrides, which are
// stored too: "kiosk" forces full screen, "scale:" takes 1 or 2 (anything else is reported
// and the stored scale stays), "proxy:" sets the proxy or, as "proxy:false", clears it.
StartupSettings ResolveStartupSettings(const ArgumentMap& arguments, Client& client);

// Makes the folder the working folder. A folder that cannot be entered is reported on
// standard error and the program stays where it is; false then.
bool ChangeWorkingFolder(const std::string& folder);
