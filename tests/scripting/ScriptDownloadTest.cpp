// qzl.getscript against the loopback stand-in of the service: names that could leave the
// script folder make no request, the file holds the whole body, and a script runs only after
// its install prompt.
#include "LuaHostFixture.h"

#include "client/http/Http.h"
#include "common/TemporaryFolder.h"
#include "support/StandinServer.h"

#include <filesystem>

// The client is pointed at the local server for the length of a test. The server is a member, so
// it is up before SetUp asks for its address and still there in TearDown.
class ScriptDownloadTest : public LuaHostTest
{
protected:
	void SetUp() override
	{
		LuaHostTest::SetUp();
		// The old addresses must be read before they are replaced; TearDown puts them back so that
		// later tests don't inherit the local server.
		before = TheClient().GetServiceAddresses();
		TheClient().SetServiceAddresses({server.Url(""), server.Url("")});
		HttpInit(nullptr);
	}
	void TearDown() override
	{
		TheClient().SetServiceAddresses(before);
		LuaHostTest::TearDown();
	}

	standin::Server server;
	ServiceAddresses before;
};

TEST_F(ScriptDownloadTest, NamesThatCouldLeaveTheFolderMakeNoRequest)
{
	// Prompts would be accepted here, so a count of 0 nested loops means the names were refused
	// before a prompt opened.
	AnswerDialogues(true);
	// The backslashes pass through C++ and then Lua: the names hold one backslash, a line break
	// and a zero byte.
	for (const char* call : {"qzl.getscript('..', 'x')", "qzl.getscript('me', '../x')", "qzl.getscript('me', 'a/b')",
	         "qzl.getscript('me', 'a\\\\b')", "qzl.getscript('me', 'a\\nb')", "qzl.getscript('me\\0', 'x')"})
		EXPECT_EQ(ErrorOf(call), "Invalid author or file name") << call;
	Run("qzl.getscript('', 'x') qzl.getscript('me', '')");
	EXPECT_EQ(platform.nestedLoops, 0) << "not even a prompt";
	EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ScriptDownloadTest, TheFileHoldsTheWholeBodyAndRunsOnlyWhenAsked)
{
	// The length of 28 is given because a plain C string would end at the zero byte. The Lua
	// comment mark before it lets the script run despite the bytes behind.
	const std::string body = std::string("ran = 'yes' -- \0 and after\r\n", 28);
	server.Route("GET", "/GetScript.api", standin::Reply().Body(body));
	AnswerDialogues(true);
	Run("qzl.getscript('some one', 'tool')");
	std::vector<standin::Request> requests = server.Requests();
	// The next line reads the first request, so the test must stop here if there is none.
	ASSERT_EQ(requests.size(), 1u);
	EXPECT_EQ(requests[0].query, "Author=some%20one&Filename=tool");
	EXPECT_EQ(FileText("Lua/some one_tool.lua"), body);
	EXPECT_EQ(Value("ran"), "") << "not run without being asked";

	// The file exists: a refused overwrite keeps it and runs nothing.
	int prompts = 0;
	// The first prompt, to install, is accepted; the second, to overwrite, is refused with Escape.
	platform.nestedLoop = [&] { Answer(++prompts == 1 ? ui::KEY_RETURN : ui::KEY_ESCAPE); };
	// The old file is a script of its own, so running it by mistake would show in ran.
	WriteText("Lua/some one_tool.lua", "ran = 'old'");
	Run("qzl.getscript('some one', 'tool', 1)");
	EXPECT_EQ(prompts, 2);
	EXPECT_EQ(FileText("Lua/some one_tool.lua"), "ran = 'old'");
	EXPECT_EQ(Value("ran"), "");

	AnswerDialogues(true);
	Run("qzl.getscript('some one', 'tool', 1)");
	EXPECT_EQ(FileText("Lua/some one_tool.lua"), body);
	EXPECT_EQ(Value("ran"), "yes");
	EXPECT_TRUE(observer.logLines.empty()) << observer.logLines.front();
}

TEST_F(ScriptDownloadTest, ARefusedInstallMakesNoRequest)
{
	// One prompt is opened and refused. Neither the request nor the script folder may come before
	// the answer.
	AnswerDialogues(false);
	Run("qzl.getscript('me', 'tool', 1)");
	EXPECT_EQ(platform.nestedLoops, 1);
	EXPECT_TRUE(server.Requests().empty());
	EXPECT_FALSE(std::filesystem::exists("Lua"));
}

TEST_F(ScriptDownloadTest, AnyReplyGivesTheFileOrAnErrorText)
{
	AnswerDialogues(true);
	// A failing status is reported by its text, while an empty body and a reply that isn't HTTP
	// share one message. None of the three may leave a file behind.
	server.Route("GET", "/GetScript.api", standin::Reply().Status(404).Body("missing"));
	EXPECT_EQ(ErrorOf("qzl.getscript('me', 'tool')"), "Not Found");
	server.Route("GET", "/GetScript.api", standin::Reply().Body(""));
	EXPECT_EQ(ErrorOf("qzl.getscript('me', 'tool')"), "Server did not return data.");
	server.Route("GET", "/GetScript.api", standin::Reply().Raw("garbage"));
	EXPECT_EQ(ErrorOf("qzl.getscript('me', 'tool')"), "Server did not return data.");
	EXPECT_FALSE(std::filesystem::exists("Lua/me_tool.lua"));

	// Level 0 keeps Lua from putting a position before the message, so the log line can be
	// compared whole.
	server.Route("GET", "/GetScript.api", standin::Reply().Body("error('broken script', 0)"));
	Run("qzl.getscript('me', 'tool', 1)");
	EXPECT_EQ(observer.logLines.back(), "broken script") << "a failing script is logged";
}
