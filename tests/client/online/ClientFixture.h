#pragma once
// A Client over a preferences file in a temporary working folder of its own, whose session
// goes to a credential store in memory that outlives the Client, as the desktop's store
// outlives a run of the program.

#include "client/online/Client.h"
#include "client/online/MemoryCredentialStore.h"
#include "common/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

// Hands every call on to a store that someone else keeps.
class BorrowedCredentialStore : public CredentialStore
{
public:
	explicit BorrowedCredentialStore(CredentialStore& target) : target(target) {}
	CredentialStatus Load(int userID, SessionCredentials& session) override { return target.Load(userID, session); }
	CredentialStatus Store(int userID, const SessionCredentials& session) override
	{
		return target.Store(userID, session);
	}
	CredentialStatus Erase(int userID) override { return target.Erase(userID); }

private:
	CredentialStore& target;
};

class ClientFolder : public ::testing::Test
{
protected:
	// A new Client, as at the start of a run: it reads the folder's preferences file now.
	std::unique_ptr<Client> StartClient()
	{
		return std::make_unique<Client>(std::make_unique<BorrowedCredentialStore>(store));
	}

	void WritePrefsFile(const std::string& text) { WriteText("quarzel.pref", text); }
	std::string PrefsFileText() const { return FileText("quarzel.pref"); }
	// The written preferences file as JSON; discarded (not an object) when it does not parse.
	nlohmann::json PrefsFile() const { return nlohmann::json::parse(PrefsFileText(), nullptr, false); }

	TemporaryWorkingFolder folder;
	MemoryCredentialStore store;
};
