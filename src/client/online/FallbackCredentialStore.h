#pragma once
// The desktop's credential store while it answers; from the first time it does not (no session
// bus, no keyring running, as on a build machine) a store in memory for the rest of the run, so
// the session is kept for this run only and never written to disk in the clear. The switch is
// reported once, in one line on standard error.

#include "client/online/CredentialStore.h"
#include "client/online/MemoryCredentialStore.h"

#include <memory>

class FallbackCredentialStore : public CredentialStore
{
public:
	explicit FallbackCredentialStore(std::unique_ptr<CredentialStore> primary);

	CredentialStatus Load(int userID, SessionCredentials& session) override;
	CredentialStatus Store(int userID, const SessionCredentials& session) override;
	CredentialStatus Erase(int userID) override;

private:
	// The store that answers: the primary one until it has failed once, then the memory.
	template <typename Operation> CredentialStatus Ask(Operation operation);

	std::unique_ptr<CredentialStore> primary;
	MemoryCredentialStore memory;
};
