#pragma once
// A credential store that lives only as long as the object: the session survives nothing, so
// nothing of it reaches the disk. The fallback of a run without a desktop store, and the store
// the tests use.

#include "client/online/CredentialStore.h"

#include <map>

class MemoryCredentialStore : public CredentialStore
{
public:
	CredentialStatus Load(int userID, SessionCredentials& session) override;
	CredentialStatus Store(int userID, const SessionCredentials& session) override;
	CredentialStatus Erase(int userID) override;

	// What the store holds, for checks.
	const std::map<int, SessionCredentials>& Sessions() const { return sessions; }

private:
	std::map<int, SessionCredentials> sessions;
};
