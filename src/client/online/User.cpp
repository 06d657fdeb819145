/*
 * Maps elevations to text and back; matching is case-sensitive, so "admin" gives ElevationNone.
 */
#include "client/online/User.h"

User::Elevation ElevationFromText(const std::string& text)
{
	if (text == "Admin")
		return User::ElevationAdmin;
	if (text == "Mod")
		return User::ElevationModerator;
	return User::ElevationNone;
}

const char* ElevationText(User::Elevation elevation)
{
	switch (elevation)
	{
	case User::ElevationAdmin:
		return "Admin";
	case User::ElevationModerator:
		return "Mod";
	default:
		return "None";
	}
}
