// https: a server whose certificate the client trusts, and one it does not.

#include "client/http/HttpFixture.h"

using http_test::Fetched;
using standin::Reply;

namespace
{

class HttpsTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Puts back the default limits, so that those set by an earlier test do not carry over.
		HttpSetLimits(HttpLimits{});
		HttpInit(nullptr);
		server.Route("GET", "/Static/1_small.qzi", Reply().Body("picture"));
	}
	void TearDown() override
	{
		HttpDone();
		// Drops the certificate file a test has set. Otherwise the untrusted case could inherit
		// the trust of the test before it.
		HttpSetTrustedCertificates(nullptr);
	}

	Fetched Get() { return http_test::GetUrl(server.Url("/Static/1_small.qzi")); }

	standin::Server server{{.tls = true}};
};

} // namespace

TEST_F(HttpsTest, TrustedServerAnswers)
{
	HttpSetTrustedCertificates(server.CertificateFile().c_str());
	Fetched reply = Get();
	EXPECT_EQ(reply.status, 200);
	EXPECT_EQ(reply.body, "picture");
	std::vector<standin::Request> requests = server.Requests();
	ASSERT_EQ(requests.size(), 1u);
	EXPECT_EQ(requests[0].version, "HTTP/1.1");
}

TEST_F(HttpsTest, UntrustedServerIsNeverTalkedTo)
{
	Fetched reply = Get();
	// 600 is the client's own error code, not an answer of the server. The empty request list
	// shows that the connection ended before an HTTP request was sent.
	EXPECT_EQ(reply.status, 600);
	EXPECT_FALSE(reply.hasBody);
	EXPECT_TRUE(server.Requests().empty());
}
