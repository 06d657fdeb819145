#include "common/Desktop.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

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

TEST(RunProgram, PassesEachArgumentAsItIsWithoutAShell)
{
	// A shell would split, expand or run these; the program must see them byte for byte.
	const std::vector<std::string> arguments = {"printf", "%s|", "two words", "$HOME", "; exit 3", "*", "'q'"};
	int pipeEnds[2];
	ASSERT_EQ(pipe(pipeEnds), 0);
	// The child's standard output goes into the pipe for the length of the run.
	int savedOutput = dup(1);
	dup2(pipeEnds[1], 1);
	close(pipeEnds[1]);
	std::optional<int> status = RunProgram("printf", arguments);
	dup2(savedOutput, 1);
	close(savedOutput);
	std::string output;
	char buffer[256];
	for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
		output.append(buffer, size_t(got));
	close(pipeEnds[0]);
	EXPECT_EQ(status, std::optional<int>(0));
	EXPECT_EQ(output, "two words|$HOME|; exit 3|*|'q'|");
}

TEST(RunProgram, ReportsTheExitStatusAndAMissingProgram)
{
	EXPECT_EQ(RunProgram("/bin/sh", {"sh", "-c", "exit 7"}), std::optional<int>(7));
	EXPECT_EQ(RunProgram("/bin/sh", {"sh", "-c", "kill -TERM $$"}), std::optional<int>(128 + 15));

	bool missing = false;
	EXPECT_FALSE(RunProgram("quarzel-no-such-program", {"quarzel-no-such-program"}, &missing).has_value());
	EXPECT_TRUE(missing);
	EXPECT_FALSE(RunProgram("/nonexistent/folder/program", {"program"}, &missing).has_value());
	EXPECT_TRUE(missing);
	// A file that is there but no program is not missing, and does not start either.
	EXPECT_FALSE(RunProgram("/etc/hostname", {"hostname"}, &missing).has_value());
	EXPECT_FALSE(missing);
}

TEST(RunProgram, KeepsThisProcesssFilesToItself)
{
	int pipeEnds[2];
	ASSERT_EQ(pipe(pipeEnds), 0); // without close-on-exec
	std::string descriptor = std::to_string(pipeEnds[1]);
	// The shell's test of the descriptor fails when it was not handed on.
	EXPECT_EQ(RunProgram("/bin/sh", {"sh", "-c", "exec 2>/dev/null; : >&" + descriptor}), std::optional<int>(2));
	close(pipeEnds[0]);
	close(pipeEnds[1]);
}

TEST(StartProgram, StartsWithoutWaitingAndFailsForAFileThatIsNoProgram)
{
	EXPECT_TRUE(StartProgram("/bin/true", {"true"}));
	errno = 0;
	EXPECT_FALSE(StartProgram("/etc/hostname", {"hostname"}));
	EXPECT_NE(errno, 0);
}
