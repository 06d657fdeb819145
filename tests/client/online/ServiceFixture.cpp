#include "ServiceFixture.h"

#include "client/http/Http.h"

void ServiceTest::SetUp()
{
	HttpInit(nullptr);
	client = StartClient();
	client->SetServiceAddresses({server.Url(""), server.Url("")});
}

void ServiceTest::TearDown()
{
	client.reset();
	HttpDone();
}

User ServiceTest::Alice()
{
	User user(42, "alice");
	user.SessionID = "alice-session-id";
	user.SessionKey = "key 42&x";
	user.UserElevation = User::ElevationModerator;
	return user;
}

// A wrong count is reported without ending the test; with no request at all, the caller gets an
// empty one.
standin::Request ServiceTest::OnlyRequest()
{
	std::vector<standin::Request> requests = server.Requests();
	EXPECT_EQ(requests.size(), 1u);
	return requests.empty() ? standin::Request() : requests.front();
}

standin::FormPart ServiceTest::Part(const standin::Request& request, const std::string& name)
{
	for (const standin::FormPart& part : request.parts)
	{
		if (part.name == name)
			return part;
	}
	ADD_FAILURE() << "no form part " << name;
	return {};
}
