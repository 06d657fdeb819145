/*
 * Sends load, store and erase through one helper, which asks the primary store first and repeats
 * the same operation on the memory store when the primary answers Unavailable.
 */
#include "client/online/FallbackCredentialStore.h"

#include <cstdio>

FallbackCredentialStore::FallbackCredentialStore(std::unique_ptr<CredentialStore> primary) : primary(std::move(primary))
{
}

template <typename Operation> CredentialStatus FallbackCredentialStore::Ask(Operation operation)
{
	if (primary)
	{
		CredentialStatus status = operation(*primary);
		// Missing is an answer too and goes back to the caller; only Unavailable switches stores.
		if (status != CredentialStatus::Unavailable)
			return status;
		// From here the null pointer marks the switch, so later calls skip the primary.
		primary.reset();
		std::fputs("Client: no credential store answers; the session is kept for this run only\n", stderr);
	}
	return operation(memory);
}

CredentialStatus FallbackCredentialStore::Load(int userID, SessionCredentials& session)
{
	return Ask([&](CredentialStore& store) { return store.Load(userID, session); });
}

CredentialStatus FallbackCredentialStore::Store(int userID, const SessionCredentials& session)
{
	return Ask([&](CredentialStore& store) { return store.Store(userID, session); });
}

CredentialStatus FallbackCredentialStore::Erase(int userID)
{
	return Ask([&](CredentialStore& store) { return store.Erase(userID); });
}
