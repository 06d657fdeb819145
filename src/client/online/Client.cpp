// The Client's construction, the signed-in user, the listeners, the service addresses and the
// first steps that every service request shares.

#include "client/online/Client.h"
#include "client/http/Http.h"
#include "client/online/FallbackCredentialStore.h"
#include "client/online/SecretServiceCredentialStore.h"
#include "client/online/ServiceRequest.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

Client::Client() : Client(std::make_unique<FallbackCredentialStore>(std::make_unique<SecretServiceCredentialStore>()))
{
}

Client::Client(std::unique_ptr<CredentialStore> credentials)
    : addresses(ServiceAddressesOfThisRun()), preferences(std::make_unique<nlohmann::json>(nlohmann::json::object())),
      stampClock([] { return static_cast<int64_t>(std::time(nullptr)); }), credentials(std::move(credentials))
{
	// This needs the document and the credential store in place: it fills the first, and may load
	// the stored user's session from the second.
	ReadPrefs();
}

Client::~Client()
{
	if (startupRequest)
		HttpRequestClose(startupRequest);
}

void Client::SetAuthUser(const User& user)
{
	{
		std::lock_guard<std::mutex> lock(userMutex);
		authUser = user;
	}
	// The lock is already released here, because a listener may call GetAuthUser, which locks the
	// same non-recursive mutex.
	ForEachListener([this](ClientListener& listener) { listener.NotifyAuthUserChanged(this); });
}

User Client::GetAuthUser() const
{
	std::lock_guard<std::mutex> lock(userMutex);
	return authUser;
}

std::string Client::GetLastError() const
{
	return LastServiceError();
}

ServiceAddresses Client::GetServiceAddresses() const
{
	std::lock_guard<std::mutex> lock(addressesMutex);
	return addresses;
}

void Client::SetServiceAddresses(ServiceAddresses newAddresses)
{
	std::lock_guard<std::mutex> lock(addressesMutex);
	addresses = std::move(newAddresses);
}

std::string Client::ServiceUrl(const std::string& pathAndQuery) const
{
	// The getter copies the addresses under their lock, so a concurrent SetServiceAddresses cannot
	// change the text while it is joined.
	return GetServiceAddresses().service + pathAndQuery;
}

std::string Client::StaticUrl(const std::string& path) const
{
	return GetServiceAddresses().staticContent + path;
}

std::optional<User> Client::BeginServiceRequest(ServiceSignIn signIn) const
{
	SetLastServiceError("");
	if (signIn == ServiceSignIn::None)
		return User();
	User user = GetAuthUser();
	// For a sign-in that is neither None nor Required, a user with ID 0 passes through, so the
	// caller must test the ID before taking the request as signed.
	if (signIn == ServiceSignIn::Required && user.ID == 0)
	{
		SetLastServiceError("Not authenticated");
		return std::nullopt;
	}
	return user;
}

void Client::AddListener(ClientListener* listener)
{
	listeners.push_back(listener);
}

void Client::RemoveListener(ClientListener* listener)
{
	auto found = std::find(listeners.begin(), listeners.end(), listener);
	if (found != listeners.end())
		listeners.erase(found);
}

void Client::ForEachListener(const std::function<void(ClientListener&)>& tell)
{
	// A listener may add or remove listeners (itself too) while it is told; walk a copy and
	// skip those no longer in the list, which may already be gone.
	const std::vector<ClientListener*> told = listeners;
	for (ClientListener* listener : told)
	{
		if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
			tell(*listener);
	}
}

void Client::StoreSession(const User& user)
{
	SessionCredentials session{user.SessionID, user.SessionKey};
	// One non-empty part is enough to make a session worth keeping.
	bool keep = user.ID != 0 && !(session.SessionID.empty() && session.SessionKey.empty());
	// The old entry goes first when the user signed out, changed or lost the session. With 7
	// stored and 9 signed in, 7 is erased here and 9 is stored below.
	if (storedSessionUser != 0 && (!keep || storedSessionUser != user.ID))
	{
		credentials->Erase(storedSessionUser);
		storedSessionUser = 0;
		storedSession = {};
	}
	// An unchanged session is not stored again, however often the preferences are written.
	if (keep && (storedSessionUser != user.ID || storedSession != session))
	{
		if (credentials->Store(user.ID, session) == CredentialStatus::Done)
		{
			// Noted after success alone, so a session that could not be stored still differs from
			// the noted one and is tried again at the next write.
			storedSessionUser = user.ID;
			storedSession = session;
		}
	}
}
