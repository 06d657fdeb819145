#pragma once
// The desktop's credential store, reached through libsecret over the session bus (GNOME Keyring,
// KWallet and others serve it). One item per user id holds the session id and key. Without a
// session bus or a service on it, every call reports Unavailable at once. This is the only file
// that uses libsecret.

#include "client/online/CredentialStore.h"

class SecretServiceCredentialStore : public CredentialStore
{
public:
	CredentialStatus Load(int userID, SessionCredentials& session) override;
	CredentialStatus Store(int userID, const SessionCredentials& session) override;
	CredentialStatus Erase(int userID) override;
};
