#include "common/Desktop.h"

#include <gtest/gtest.h>
#include <unistd.h>

TEST(OpenUri, AcceptsOnlyWebAddresses)
{
	struct Case
	{
		const char* uri;
		bool openable;
	};
	const Case cases[] = {
		{"http://example.com/Browse/View.html?ID=5", true},
		{"https://example.com/", true},
		{"HTTP://example.com/", true},
		{"file:///etc/passwd", false},
		{"javascript:alert(1)", false},
		{"--help", false},
		{"", false},
		{"http:/", false},
		{"http://example.com/\nrm -rf", false},
		{"/usr/bin/xterm", false},
	};
	for (const Case& c : cases)
		EXPECT_EQ(IsOpenableUri(c.uri), c.openable) << c.uri;
}

TEST(OpenUri, RefusesWithoutStartingAnything)
{
	EXPECT_FALSE(OpenUri("file:///tmp"));
	EXPECT_FALSE(OpenUri("-x"));
}

TEST(ExecutablePath, IsTheRunningTestProgram)
{
	auto path = ExecutablePath();
	ASSERT_TRUE(path.has_value());
	EXPECT_EQ(path->front(), '/');
	EXPECT_NE(path->find("common_tests"), std::string::npos) << *path;
	EXPECT_EQ(access(path->c_str(), X_OK), 0);
}
