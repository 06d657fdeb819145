// The service's base addresses: which texts are accepted as one, and the environment replacing
// the build's addresses for a run.

#include "client/online/ServiceAddresses.h"

#include <gtest/gtest.h>
#include <stdlib.h>

TEST(ServiceAddresses, OnlyASchemeAndAHostWithAnOptionalPortMakeABaseAddress)
{
	const std::pair<const char*, bool> texts[] = {
	    {"http://127.0.0.1:8080", true},
	    {"https://service.quarzel.example", true},
	    {"http://a-b.example:1", true},
	    {"http://host:65535", true},
	    {"http://host:65536", false},
	    {"http://host:0", false},
	    {"http://host:", false},
	    {"http://host:80a", false},
	    {"http://", false},
	    {"ftp://host", false},
	    {"host:80", false},
	    {"http://host/", false},
	    {"http://host/path", false},
	    {"http://host?Key=x", false},
	    {"http://user@host", false},
	    {"http://host name", false},
	    {"http://host\r\nX: y", false},
	    {"HTTP://host", false},
	    {"", false},
	};
	for (const auto& [text, accepted] : texts)
		EXPECT_EQ(IsServiceBaseAddress(text), accepted) << text;
}

TEST(ServiceAddresses, TheEnvironmentReplacesTheBuildsAddressesWhenItNamesOne)
{
	unsetenv("QUARZEL_SERVICE_ADDRESS");
	unsetenv("QUARZEL_STATIC_ADDRESS");
	ServiceAddresses built = ServiceAddressesOfThisRun();
	EXPECT_TRUE(IsServiceBaseAddress(built.service));
	EXPECT_TRUE(IsServiceBaseAddress(built.staticContent));

	setenv("QUARZEL_SERVICE_ADDRESS", "http://127.0.0.1:4000", 1);
	setenv("QUARZEL_STATIC_ADDRESS", "http://127.0.0.1:4000/static", 1);
	testing::internal::CaptureStderr();
	ServiceAddresses run = ServiceAddressesOfThisRun();
	std::string said = testing::internal::GetCapturedStderr();
	EXPECT_EQ(run.service, "http://127.0.0.1:4000");
	EXPECT_EQ(run.staticContent, built.staticContent);
	EXPECT_NE(said.find("QUARZEL_STATIC_ADDRESS"), std::string::npos);
	unsetenv("QUARZEL_SERVICE_ADDRESS");
	unsetenv("QUARZEL_STATIC_ADDRESS");
}
