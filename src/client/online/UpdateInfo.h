#pragma once
// A new version of the program that the service offers: where its package lies on the
// service and which version it is. The Client holds one, empty until the start-up reply
// offers an update (its member "Update").

#include <string>

struct UpdateInfo
{
	std::string File; // the package's path on the service host
	int Major = 0;
	int Minor = 0;
	int Build = 0;
	int Time = 0;
	int Type = 0; // 0 release, 1 beta, 2 snapshot
};
