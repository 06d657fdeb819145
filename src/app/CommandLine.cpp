// Reading the command line. The tests are byte comparisons of leading characters, tried in a
// fixed order; "nohud", "kiosk" and "sound" also match longer words that begin with them.
#include "app/CommandLine.h"

#include <cstring>

namespace
{

bool StartsWith(const char* argument, const char* prefix)
{
	return std::strncmp(argument, prefix, std::strlen(prefix)) == 0;
}

bool Is(const char* argument, const char* word)
{
	return std::strcmp(argument, word) == 0;
}

} // namespace

ArgumentMap ParseCommandLine(int argc, char* argv[])
{
	ArgumentMap arguments = {
	    {"scale", ""},        {"proxy", ""}, {"nohud", "false"}, {"sound", "false"}, {"kiosk", "false"},
	    {"scripts", "false"}, {"open", ""},  {"ddir", ""},       {"qzsave", ""},
	};
	for (int i = 1; i < argc; ++i)
	{
		const char* argument = argv[i];
		if (!argument)
			continue;
		bool hasNext = i + 1 < argc && argv[i + 1];
		if (StartsWith(argument, "scale:"))
			arguments["scale"] = argument + 6;
		else if (StartsWith(argument, "proxy:"))
			arguments["proxy"] = argument + 6;
		else if (StartsWith(argument, "nohud"))
			arguments["nohud"] = "true";
		else if (StartsWith(argument, "kiosk"))
			arguments["kiosk"] = "true";
		else if (StartsWith(argument, "sound"))
			arguments["sound"] = "true";
		else if (Is(argument, "scripts"))
			arguments["scripts"] = "true";
		else if (Is(argument, "open") && hasNext)
			arguments["open"] = argv[++i];
		else if (Is(argument, "ddir") && hasNext)
			arguments["ddir"] = argv[++i];
		else if (Is(argument, "qzsave") && hasNext)
		{
			arguments["qzsave"] = argv[++i];
			break;
		}
	}
	return arguments;
}
