#pragma once
// The signed-in user of the online service, copied by value. ID 0 means nobody is signed in. The
// session id and key are the user's credentials: they travel with the requests but are never
// written to the preferences file (see CredentialStore.h).

#include <string>

class User
{
public:
	enum Elevation
	{
		ElevationAdmin = 0,
		ElevationModerator = 1,
		ElevationNone = 2
	};

	// Nobody: ID 0, no name.
	User() = default;
	// A user without a session and without elevation.
	User(int id, std::string username) : ID(id), Username(std::move(username)) {}

	int ID = 0;
	std::string Username;
	std::string SessionID;
	std::string SessionKey;
	Elevation UserElevation = ElevationNone;
};

// The service's and the preferences file's names of the elevations: exactly "Admin" and exactly
// "Mod" mean what they say, any other text is no elevation.
User::Elevation ElevationFromText(const std::string& text);
// "Admin", "Mod", or "None" for any other value.
const char* ElevationText(User::Elevation elevation);
