#pragma once
// The fixture of the tests that talk to the service: a Client in a folder of its own (see
// ClientFixture.h) whose service addresses both point at a loopback stand-in of the service,
// with the HTTP layer started, and a signed-in user whose session key needs encoding.

#include "ClientFixture.h"
#include "support/StandinServer.h"

#include <memory>
#include <string>
#include <vector>

class ServiceTest : public ClientFolder
{
protected:
	void SetUp() override;
	void TearDown() override;

	// User 42, "alice", a moderator, with a session key that holds a blank and an ampersand.
	static User Alice();
	void SignIn() { client->SetAuthUser(Alice()); }

	// The one request the stand-in received (failing the test when it got another number).
	standin::Request OnlyRequest();
	// The first form part of the name, or a part without a name when there is none.
	static standin::FormPart Part(const standin::Request& request, const std::string& name);

	standin::Server server;
	std::unique_ptr<Client> client;
};
