// The credential stores: the fallback to memory when the desktop's store does not answer, the
// desktop's store without a session bus and on a bus that has no secret service, and a run
// without any store that keeps the session off the disk.

#include "ClientFixture.h"
#include "client/online/FallbackCredentialStore.h"
#include "client/online/SecretServiceCredentialStore.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{

// Answers every call with one status and counts the calls.
class FixedStore : public CredentialStore
{
public:
	explicit FixedStore(CredentialStatus status, int& calls) : status(status), calls(calls) {}
	CredentialStatus Load(int, SessionCredentials& session) override
	{
		calls++;
		if (status == CredentialStatus::Done)
			session = {"from-primary", "key"};
		return status;
	}
	CredentialStatus Store(int, const SessionCredentials&) override { return ++calls, status; }
	CredentialStatus Erase(int) override { return ++calls, status; }

private:
	CredentialStatus status;
	int& calls;
};

TEST(FallbackCredentialStore, TurnsToMemoryForTheRunWhenTheStoreDoesNotAnswer)
{
	int calls = 0;
	FallbackCredentialStore store(std::make_unique<FixedStore>(CredentialStatus::Unavailable, calls));
	SessionCredentials session;
	testing::internal::CaptureStderr();
	EXPECT_EQ(store.Load(1, session), CredentialStatus::Missing);
	EXPECT_EQ(store.Store(1, {"id", "key"}), CredentialStatus::Done);
	EXPECT_EQ(store.Load(1, session), CredentialStatus::Done);
	EXPECT_EQ(session, (SessionCredentials{"id", "key"}));
	EXPECT_EQ(store.Erase(1), CredentialStatus::Done);
	EXPECT_EQ(store.Load(1, session), CredentialStatus::Missing);
	std::string diagnostics = testing::internal::GetCapturedStderr();
	EXPECT_EQ(calls, 1);
	EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), '\n'), 1) << diagnostics;
}

TEST(FallbackCredentialStore, PassesOnWhatAnAnsweringStoreSays)
{
	for (CredentialStatus status : {CredentialStatus::Done, CredentialStatus::Missing})
	{
		int calls = 0;
		FallbackCredentialStore store(std::make_unique<FixedStore>(status, calls));
		SessionCredentials session;
		testing::internal::CaptureStderr();
		EXPECT_EQ(store.Load(1, session), status);
		EXPECT_EQ(store.Store(1, {"id", "key"}), status);
		EXPECT_EQ(store.Erase(1), status);
		EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
		EXPECT_EQ(calls, 3);
	}
}

// Sets an environment variable for a scope, or clears it (null).
class ScopedVariable
{
public:
	ScopedVariable(const char* name, const char* value) : name(name)
	{
		if (const char* old = std::getenv(name))
			previous = old;
		if (value)
			setenv(name, value, 1);
		else
			unsetenv(name);
	}
	~ScopedVariable()
	{
		if (previous)
			setenv(name, previous->c_str(), 1);
		else
			unsetenv(name);
	}

private:
	const char* name;
	std::optional<std::string> previous;
};

// No session bus anywhere: no address, no display to start one on, no bus in the runtime folder.
class NoSessionBus
{
public:
	NoSessionBus()
	    : address("DBUS_SESSION_BUS_ADDRESS", nullptr), display("DISPLAY", nullptr),
	      runtime("XDG_RUNTIME_DIR", folder.Path().c_str())
	{
	}

private:
	TemporaryFolder folder;
	ScopedVariable address;
	ScopedVariable display;
	ScopedVariable runtime;
};

void ExpectUnavailable(CredentialStore& store)
{
	SessionCredentials session;
	EXPECT_EQ(store.Load(3, session), CredentialStatus::Unavailable);
	EXPECT_EQ(store.Store(3, {"id", "key"}), CredentialStatus::Unavailable);
	EXPECT_EQ(store.Erase(3), CredentialStatus::Unavailable);
}

TEST(SecretServiceCredentialStore, WithoutASessionBusNothingAnswers)
{
	NoSessionBus noBus;
	SecretServiceCredentialStore store;
	ExpectUnavailable(store);
}

// A session bus of the test's own with nothing on it: no service can be started, so no secret
// service can answer whatever the machine has installed.
class PrivateSessionBus
{
public:
	PrivateSessionBus()
	{
		const std::string config = folder / "bus.conf";
		WriteText(config, "<busconfig><type>session</type><listen>unix:dir=" + folder.Path() +
		                      "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
		                      "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
		                      "<allow own=\"*\"/></policy></busconfig>\n");
		int pipeEnds[2];
		if (pipe(pipeEnds) != 0)
			return;
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
		posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
		// The daemon's own complaints (it may not raise its file limit) are not the test's.
		posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
		std::string program = "dbus-daemon", configArgument = "--config-file=" + config;
		std::string noFork = "--nofork", print = "--print-address=1";
		char* arguments[] = {program.data(), configArgument.data(), noFork.data(), print.data(), nullptr};
		if (posix_spawnp(&daemon, program.c_str(), &actions, nullptr, arguments, environ) != 0)
			daemon = 0;
		posix_spawn_file_actions_destroy(&actions);
		close(pipeEnds[1]);
		char buffer[512];
		ssize_t got = daemon ? read(pipeEnds[0], buffer, sizeof(buffer) - 1) : -1;
		close(pipeEnds[0]);
		if (got > 0)
		{
			address.assign(buffer, static_cast<size_t>(got));
			while (!address.empty() && (address.back() == '\n' || address.back() == '\r'))
				address.pop_back();
		}
	}
	~PrivateSessionBus()
	{
		if (daemon > 0)
		{
			kill(daemon, SIGTERM);
			waitpid(daemon, nullptr, 0);
		}
	}
	const std::string& Address() const { return address; }

private:
	TemporaryFolder folder;
	pid_t daemon = 0;
	std::string address;
};

TEST(SecretServiceCredentialStore, ABusWithoutASecretServiceDoesNotAnswer)
{
	PrivateSessionBus bus;
	if (bus.Address().empty())
		GTEST_SKIP() << "dbus-daemon could not be started";
	ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str());
	SecretServiceCredentialStore store;
	ExpectUnavailable(store);
}

using UnansweredStoreTest = ClientFolder;

TEST_F(UnansweredStoreTest, TheSessionStaysOffTheDiskAndOneLineSaysSo)
{
	NoSessionBus noBus;
	testing::internal::CaptureStderr();
	{
		Client client(std::make_unique<FallbackCredentialStore>(std::make_unique<SecretServiceCredentialStore>()));
		User user(42, "alice");
		user.SessionID = "alice-session-id";
		user.SessionKey = "alice-session-key";
		client.SetAuthUser(user);
		client.WritePrefs();
		EXPECT_EQ(client.GetAuthUser().SessionKey, "alice-session-key");
	}
	std::string diagnostics = testing::internal::GetCapturedStderr();
	EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), '\n'), 1) << diagnostics;
	EXPECT_EQ(diagnostics.find("alice-session"), std::string::npos);
	for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
		EXPECT_EQ(FileText(entry.path()).find("alice-session"), std::string::npos) << entry.path();

	// The next run has the user, signed in without a session until it signs in again.
	User next = StartClient()->GetAuthUser();
	EXPECT_EQ(next.ID, 42);
	EXPECT_EQ(next.SessionKey, "");
}

} // namespace
