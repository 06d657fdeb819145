// The service's base addresses: which texts are accepted as one, and the environment replacing
// the build's addresses for a run.

#include "client/online/ServiceAddresses.h"

#include <gtest/gtest.h>
#include <stdlib.h>

// The address must end after the host or port, without even a trailing slash, because request
// targets bring their own leading "/". Ports run from 1 to 65535, and the scheme must be in lower
// case.
TEST(ServiceAddresses, OnlyASchemeAndAHostWithAnOptionalPortMakeABaseAddress)
{
	const std::pair<const char*, bool> texts[] = {
	    {"http://127.0.0.1:8080", true},
	    {"https://localhost", true},
	    {"http://127.0.0.1:1", true},
	    {"http://localhost:65535", true},
	    {"http://localhost:65536", false},
	    {"http://localhost:0", false},
	    {"http://localhost:", false},
	    {"http://localhost:80a", false},
	    {"http://", false},
	    {"ftp://localhost", false},
	    {"localhost:80", false},
	    {"http://localhost/", false},
	    {"http://localhost/path", false},
	    {"http://localhost?Key=x", false},
	    {"http://user@127.0.0.1", false},
	    {"http://localhost name", false},
	    {"http://localhost\r\nX: y", false},
	    {"HTTP://localhost", false},
	    {"", false},
	};
	for (const auto& [text, accepted] : texts)
		EXPECT_EQ(IsServiceBaseAddress(text), accepted) << text;
}

TEST(ServiceAddresses, TheEnvironmentReplacesTheBuildsAddressesWhenItNamesOne)
{
	// Cleared first, so that the first call returns the build's own addresses even if the
	// variables were set for the test run.
	unsetenv("QUARZEL_SERVICE_ADDRESS");
	unsetenv("QUARZEL_STATIC_ADDRESS");
	ServiceAddresses built = ServiceAddressesOfThisRun();
	EXPECT_TRUE(IsServiceBaseAddress(built.service));
	EXPECT_TRUE(IsServiceBaseAddress(built.staticContent));

	setenv("QUARZEL_SERVICE_ADDRESS", "http://127.0.0.1:4000", 1);
	// The path makes this no base address, so the build's static address stays in use and a
	// message on stderr names the variable. The valid service address beside it still takes
	// effect.
	setenv("QUARZEL_STATIC_ADDRESS", "http://127.0.0.1:4000/static", 1);
	testing::internal::CaptureStderr();
	ServiceAddresses run = ServiceAddressesOfThisRun();
	std::string said = testing::internal::GetCapturedStderr();
	EXPECT_EQ(run.service, "http://127.0.0.1:4000");
	EXPECT_EQ(run.staticContent, built.staticContent);
	EXPECT_NE(said.find("QUARZEL_STATIC_ADDRESS"), std::string::npos);
	// The environment belongs to the whole process, so values left here would reach later tests.
	unsetenv("QUARZEL_SERVICE_ADDRESS");
	unsetenv("QUARZEL_STATIC_ADDRESS");
}
