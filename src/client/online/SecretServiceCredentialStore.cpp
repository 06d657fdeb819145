/*
 * Keeps each user's session in the desktop's secret service through libsecret's blocking calls.
 * The session is stored as JSON text with two members, and loading reads them back by the same
 * names. Load, Store and Erase must agree on the schema and the "user-id" attribute, as these are
 * what finds the item again. A reported error becomes Unavailable, which is what makes
 * FallbackCredentialStore switch to memory.
 */
#include "client/online/SecretServiceCredentialStore.h"
#include "client/online/JsonMembers.h"

#include <algorithm>
#include <libsecret/secret.h>
#include <nlohmann/json.hpp>
#include <string>

namespace
{

const SecretSchema* SessionSchema()
{
	// The entry with a null name ends the attribute list.
	static const SecretSchema schema = {
	    "org.quarzel.Session",
	    SECRET_SCHEMA_NONE,
	    {{"user-id", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
	    0,
	    nullptr,
	    nullptr,
	    nullptr,
	    nullptr,
	    nullptr,
	    nullptr,
	    nullptr,
	};
	return &schema;
}

// The error's text is the bus's or the service's and never holds the secret; it is not shown,
// since the fallback store reports the failure in its own words.
CredentialStatus Failed(GError* error)
{
	// Takes over the error and frees it, so callers must not use it afterwards.
	g_error_free(error);
	return CredentialStatus::Unavailable;
}

} // namespace

CredentialStatus SecretServiceCredentialStore::Load(int userID, SessionCredentials& session)
{
	std::string id = std::to_string(userID);
	GError* error = nullptr;
	gchar* secret = secret_password_lookup_sync(SessionSchema(), nullptr, &error, "user-id", id.c_str(), nullptr);
	if (error)
		return Failed(error);
	if (!secret)
		return CredentialStatus::Missing;
	// With exceptions off, malformed text gives a discarded value, which is no object and so reads
	// as Missing.
	nlohmann::json stored = nlohmann::json::parse(secret, nullptr, false);
	secret_password_free(secret);
	if (!stored.is_object())
		return CredentialStatus::Missing;
	session.SessionID = ReadMemberText(stored, "SessionID");
	session.SessionKey = ReadMemberText(stored, "SessionKey");
	return CredentialStatus::Done;
}

CredentialStatus SecretServiceCredentialStore::Store(int userID, const SessionCredentials& session)
{
	std::string id = std::to_string(userID);
	std::string label = "Quarzel session of user " + id;
	nlohmann::json stored = {{"SessionID", session.SessionID}, {"SessionKey", session.SessionKey}};
	// Bytes that are not UTF-8 are replaced; by default dump would throw on them.
	std::string secret = stored.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
	GError* error = nullptr;
	gboolean done = secret_password_store_sync(SessionSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
	                                           secret.c_str(), nullptr, &error, "user-id", id.c_str(), nullptr);
	// The copy of the secret in our memory is wiped before it is given back.
	std::fill(secret.begin(), secret.end(), '\0');
	if (error)
		return Failed(error);
	return done ? CredentialStatus::Done : CredentialStatus::Unavailable;
}

CredentialStatus SecretServiceCredentialStore::Erase(int userID)
{
	std::string id = std::to_string(userID);
	GError* error = nullptr;
	gboolean removed = secret_password_clear_sync(SessionSchema(), nullptr, &error, "user-id", id.c_str(), nullptr);
	if (error)
		return Failed(error);
	// False without an error means that no item matched.
	return removed ? CredentialStatus::Done : CredentialStatus::Missing;
}
