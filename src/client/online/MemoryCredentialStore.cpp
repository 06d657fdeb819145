/*
 * Keeps sessions in a map by user ID, where storing again replaces the earlier session; the
 * answers are Done or, for an unknown user, Missing, never Unavailable.
 */
#include "client/online/MemoryCredentialStore.h"

CredentialStatus MemoryCredentialStore::Load(int userID, SessionCredentials& session)
{
	auto found = sessions.find(userID);
	if (found == sessions.end())
		return CredentialStatus::Missing;
	session = found->second;
	return CredentialStatus::Done;
}

CredentialStatus MemoryCredentialStore::Store(int userID, const SessionCredentials& session)
{
	sessions[userID] = session;
	return CredentialStatus::Done;
}

CredentialStatus MemoryCredentialStore::Erase(int userID)
{
	return sessions.erase(userID) ? CredentialStatus::Done : CredentialStatus::Missing;
}
