// The stand-in run on its own, as end-to-end tests of the program run it: routes from a
// file, the port in a file, every request in a log, stopped by SIGTERM.

#include "client/http/HttpFixture.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves this declaration to the program. It passes the test's environment on to the child.
extern char** environ;

namespace
{

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path)
{
	std::ifstream file(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

TEST(StandaloneStandin, ServesRoutesFromAFileAndLogsEveryRequest)
{
	// mkdtemp replaces the X characters in place, so it needs a writable string, and the path is
	// taken from it afterwards.
	std::string pattern = (std::filesystem::temp_directory_path() / "quarzel-standalone-XXXXXX").string();
	ASSERT_NE(mkdtemp(pattern.data()), nullptr);
	std::filesystem::path directory = pattern;
	// The stream is a temporary, closed at the end of this statement, so the routes are fully
	// written before the child starts.
	std::ofstream(directory / "routes.json")
	    << R"({"routes": [{"method": "GET", "path": "/Startup.json", "reply": {"body": "{\"Updates\":{}}"}},
	                      {"method": "*", "path": "/Static/", "prefix": true,
	                       "replies": [{"status": 500}, {"fill": 3}]}]})";

	std::vector<std::string> arguments = standin::StandaloneCommand();
	for (const char* name : {"routes.json", "port", "requests.jsonl"})
		arguments.push_back((directory / name).string());
	// The positions rely on a command of two words. The three paths then start at index 2, and
	// inserting at 2, 4 and 6 puts each option right before its path.
	arguments.insert(arguments.begin() + 2, "--routes");
	arguments.insert(arguments.begin() + 4, "--port-file");
	arguments.insert(arguments.begin() + 6, "--log");
	// Holds pointers into the strings of arguments, which must stay unchanged until the spawn. The
	// list has to end with a null pointer.
	std::vector<char*> argv;
	for (std::string& argument : arguments)
		argv.push_back(argument.data());
	argv.push_back(nullptr);
	pid_t child = 0;
	ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ), 0);

	// Waits for the port file for up to 1000 steps of 10 ms, about ten seconds.
	for (int wait = 0; wait < 1000 && !std::filesystem::exists(directory / "port"); wait++)
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	std::string base = "http://127.0.0.1:" + std::to_string(std::stoi(ReadFile(directory / "port")));
	HttpInit(nullptr);
	auto get = [&](const std::string& path)
	{
		int status = 0, length = 0;
		char* body = HttpGet((base + path).c_str(), &status, &length);
		return http_test::Take(body, status, length);
	};
	http_test::Fetched startup = get("/Startup.json");
	// The same path is asked for twice, because its route lists two replies that are given in
	// turn: first status 500, then three bytes.
	http_test::Fetched failed = get("/Static/1.qzi");
	http_test::Fetched then = get("/Static/1.qzi");
	HttpDone();
	kill(child, SIGTERM);
	int exit = 0;
	// Blocks until the child has ended, so the log below is complete when it is read.
	waitpid(child, &exit, 0);

	EXPECT_EQ(startup.body, "{\"Updates\":{}}");
	EXPECT_EQ(failed.status, 500);
	// A fill counts up from zero, so three bytes are 0, 1 and 2. The length is explicit because
	// the first byte is a zero.
	EXPECT_EQ(then.body, std::string("\0\1\2", 3));
	EXPECT_TRUE(WIFEXITED(exit) && WEXITSTATUS(exit) == 0);
	std::string log = ReadFile(directory / "requests.jsonl");
	EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3);
	EXPECT_NE(log.find("\"path\": \"/Startup.json\""), std::string::npos);
	std::filesystem::remove_all(directory);
}
