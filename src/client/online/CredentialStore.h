#pragma once
// Where the signed-in user's session id and key are kept between runs: a store that the
// platform protects for the user (the desktop's credential store), never the preferences file.
// Implementations: SecretServiceCredentialStore (the desktop's), MemoryCredentialStore (this run
// only) and FallbackCredentialStore, which turns to memory when the desktop's store does not
// answer.

#include <string>

struct SessionCredentials
{
	std::string SessionID;
	std::string SessionKey;

	bool operator==(const SessionCredentials&) const = default;
};

enum class CredentialStatus
{
	Done,       // loaded, stored or erased
	Missing,    // the store answered but holds nothing for the user
	Unavailable // no store answered, or it refused
};

class CredentialStore
{
public:
	virtual ~CredentialStore() = default;
	// Fills session only when the result is Done.
	virtual CredentialStatus Load(int userID, SessionCredentials& session) = 0;
	// Replaces whatever the store held for the user.
	virtual CredentialStatus Store(int userID, const SessionCredentials& session) = 0;
	virtual CredentialStatus Erase(int userID) = 0;
};
