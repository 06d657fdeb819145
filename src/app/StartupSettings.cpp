// Working out the start-up settings, and the change of working folder.
#include "app/StartupSettings.h"

#include "client/online/Client.h"
#include "common/Format.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

StartupSettings ResolveStartupSettings(const ArgumentMap& arguments, Client& client)
{
	StartupSettings settings;
	int scale = client.GetPrefInteger("Scale", 1);
	settings.fullscreen = client.GetPrefBool("Fullscreen", false);

	// at() throws for a name the map lacks, so "kiosk", "scale" and "proxy" must be present even
	// when not given. A value other than "true" leaves the stored choice alone.
	if (arguments.at("kiosk") == "true")
	{
		settings.fullscreen = true;
		client.SetPref("Fullscreen", true);
	}

	const std::string& scaleArgument = arguments.at("scale");
	if (!scaleArgument.empty())
	{
		// A scale that cannot be used must not overwrite a good stored one.
		int requested = format::ParseNumber(scaleArgument);
		if (requested == 1 || requested == 2)
		{
			scale = requested;
			client.SetPref("Scale", requested);
		}
		else
			std::fprintf(stderr, "Ignoring \"scale:%s\": the scale is 1 or 2\n", scaleArgument.c_str());
	}

	// No argument takes the stored proxy for this run. With "false" the stored one is cleared and
	// settings.proxy keeps its empty default.
	const std::string& proxyArgument = arguments.at("proxy");
	if (proxyArgument.empty())
		settings.proxy = client.GetPrefString("Proxy", "");
	else if (proxyArgument == "false")
		client.SetPref("Proxy", std::string());
	else
	{
		settings.proxy = proxyArgument;
		client.SetPref("Proxy", proxyArgument);
	}

	// The stored scale has not been checked until here: a stored 3 or 0 gives 1 for this run, and
	// the preference itself is left as it was.
	settings.scale = scale == 2 ? 2 : 1;
	return settings;
}

bool ChangeWorkingFolder(const std::string& folder)
{
	if (chdir(folder.c_str()) == 0)
		return true;
	std::fprintf(stderr, "Cannot work in the folder \"%s\" (%s); staying in the current folder\n", folder.c_str(),
	             std::strerror(errno));
	return false;
}
