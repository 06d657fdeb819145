// Reading the command line and working out the start-up settings from it and the stored
// preferences.

#include "app/CommandLine.h"
#include "app/StartupSettings.h"
#include "client/online/Client.h"
#include "client/online/MemoryCredentialStore.h"
#include "common/TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// Calls the parser with an argument array shaped like the one main receives. The words are taken
// by value because argv needs writable characters, and they stay alive until the parser returns.
ArgumentMap Parse(std::vector<std::string> words)
{
	// The program name goes in before any pointer is taken, since inserting moves the strings and
	// would leave earlier pointers dangling.
	words.insert(words.begin(), "quarzel");
	std::vector<char*> argv;
	for (std::string& word : words)
		argv.push_back(word.data());
	// The array ends with a null pointer, as main's does, but the count leaves it out:
	// Parse({"kiosk"}) passes a count of 2 and three pointers.
	argv.push_back(nullptr);
	return ParseCommandLine(static_cast<int>(words.size()), argv.data());
}

TEST(ParseCommandLineTest, EveryKeyHasItsDefault)
{
	const ArgumentMap expected = {
	    {"scale", ""},        {"proxy", ""}, {"nohud", "false"}, {"sound", "false"}, {"kiosk", "false"},
	    {"scripts", "false"}, {"open", ""},  {"ddir", ""},       {"qzsave", ""},
	};
	EXPECT_EQ(Parse({}), expected);
	// "OPEN" shows that case matters, and a bare "scale" that the colon is needed.
	EXPECT_EQ(Parse({"unknown", "-x", "", "OPEN", "scale"}), expected) << "what matches no test is skipped";
}

TEST(ParseCommandLineTest, ArgumentsSetTheirKeys)
{
	struct Case
	{
		std::vector<std::string> words;
		std::map<std::string, std::string> changed; // the keys that differ from their defaults
	};
	const Case cases[] = {
	    {{"scale:2"}, {{"scale", "2"}}},
	    {{"scale:"}, {}},                           // an empty value counts as not given
	    {{"scale:2", "scale:x"}, {{"scale", "x"}}}, // the last one wins
	    {{"proxy:host:8080"}, {{"proxy", "host:8080"}}},
	    {{"proxy:false"}, {{"proxy", "false"}}},
	    {{"nohud"}, {{"nohud", "true"}}},
	    {{"nohudanything"}, {{"nohud", "true"}}}, // five matching characters suffice
	    {{"kiosk"}, {{"kiosk", "true"}}},
	    {{"kiosks"}, {{"kiosk", "true"}}},
	    {{"soundtrack"}, {{"sound", "true"}}},
	    {{"scripts"}, {{"scripts", "true"}}},
	    {{"scriptsx"}, {}}, // must match whole
	    {{"open", "a.qzc"}, {{"open", "a.qzc"}}},
	    {{"open"}, {}}, // without a file name
	    {{"opened", "a.qzc"}, {}},
	    {{"ddir", "/tmp", "kiosk"}, {{"ddir", "/tmp"}, {"kiosk", "true"}}},
	    {{"open", "kiosk"}, {{"open", "kiosk"}}}, // the next argument is taken, whatever it is
	    {{"qzsave", "qzsave:12#x", "kiosk", "nohud"}, {{"qzsave", "qzsave:12#x"}}}, // nothing after it is read
	    {{"kiosk", "qzsave"}, {{"kiosk", "true"}}},
	    {{"qzsave:12"}, {}},
	};
	// The defaults come from the parser itself; the test above pins their values, so the table
	// lists only differences.
	const ArgumentMap defaults = Parse({});
	for (const Case& c : cases)
	{
		// Starting from a full copy of the defaults also proves that an argument leaves the other
		// keys alone.
		ArgumentMap expected = defaults;
		for (const auto& [key, value] : c.changed)
			expected[key] = value;
		std::string shown;
		for (const std::string& word : c.words)
			shown += "\"" + word + "\" ";
		EXPECT_EQ(Parse(c.words), expected) << shown;
	}
}

// Each case stores three preferences, resolves the settings with a command line, and checks both
// the settings for this run and what the preferences hold afterwards.
TEST(StartupSettingsTest, TheCommandLineOverridesAndStoresTheStoredSettings)
{
	struct Case
	{
		std::vector<std::string> words;
		int storedScale;
		bool storedFullscreen;
		std::string storedProxy;
		StartupSettings expected;
		// The stored values afterwards are listed apart from the resolved ones because they can
		// differ: a stored scale of 7 resolves to 1 but remains 7 in the preferences.
		int scaleAfter;
		bool fullscreenAfter;
		std::string proxyAfter;
	};
	const Case cases[] = {
	    {{}, 1, false, "", {1, false, ""}, 1, false, ""},
	    {{}, 2, true, "cache:3128", {2, true, "cache:3128"}, 2, true, "cache:3128"},
	    {{"kiosk"}, 2, false, "", {2, true, ""}, 2, true, ""},
	    {{"scale:2"}, 1, false, "", {2, false, ""}, 2, false, ""},
	    {{"scale:1"}, 2, false, "", {1, false, ""}, 1, false, ""},
	    // A scale that cannot be used leaves the stored one, for this run too.
	    {{"scale:3"}, 2, false, "", {2, false, ""}, 2, false, ""},
	    {{"scale:abc"}, 2, false, "", {2, false, ""}, 2, false, ""},
	    {{"scale:0"}, 1, false, "", {1, false, ""}, 1, false, ""},
	    {{"scale:"}, 2, false, "", {2, false, ""}, 2, false, ""},
	    // A stored scale that is neither 1 nor 2 opens at 1.
	    {{}, 7, false, "", {1, false, ""}, 7, false, ""},
	    {{"proxy:false"}, 1, false, "cache:3128", {1, false, ""}, 1, false, ""},
	    {{"proxy:other:80"}, 1, false, "cache:3128", {1, false, "other:80"}, 1, false, "other:80"},
	    {{"proxy:"}, 1, false, "cache:3128", {1, false, "cache:3128"}, 1, false, "cache:3128"},
	};
	for (const Case& c : cases)
	{
		// Each case gets its own folder and client, so a preference written by one case cannot
		// reach the next. The folder is declared first and therefore outlives the client.
		TemporaryWorkingFolder folder;
		Client client(std::make_unique<MemoryCredentialStore>());
		client.SetPref("Scale", c.storedScale);
		client.SetPref("Fullscreen", c.storedFullscreen);
		client.SetPref("Proxy", c.storedProxy);
		StartupSettings settings = ResolveStartupSettings(Parse(c.words), client);
		std::string shown = c.words.empty() ? "(none)" : c.words[0];
		EXPECT_EQ(settings.scale, c.expected.scale) << shown;
		EXPECT_EQ(settings.fullscreen, c.expected.fullscreen) << shown;
		EXPECT_EQ(settings.proxy, c.expected.proxy) << shown;
		// The fallbacks -1 here and "?" for the proxy match no expected value, so a preference
		// that has gone missing fails the check instead of passing as a default.
		EXPECT_EQ(client.GetPrefInteger("Scale", -1), c.scaleAfter) << shown;
		EXPECT_EQ(client.GetPrefBool("Fullscreen", false), c.fullscreenAfter) << shown;
		EXPECT_EQ(client.GetPrefString("Proxy", "?"), c.proxyAfter) << shown;
	}
}

// Nothing usable is stored here: the scale is a boolean and the other preferences are never set,
// so the settings have to come from the built-in defaults.
TEST(StartupSettingsTest, MissingPreferencesGiveTheDefaults)
{
	TemporaryWorkingFolder folder;
	Client client(std::make_unique<MemoryCredentialStore>());
	client.SetPref("Scale", true); // of another kind: counts as missing
	StartupSettings settings = ResolveStartupSettings(Parse({}), client);
	EXPECT_EQ(settings.scale, 1);
	EXPECT_FALSE(settings.fullscreen);
	EXPECT_EQ(settings.proxy, "");
	// The fallback is true, so this check would fail if resolving the settings had stored false
	// for FastQuit.
	EXPECT_TRUE(client.GetPrefBool("FastQuit", true));
}

// The working folder belongs to the whole process, so the starting one is remembered to check the
// refused change and to be restored at the end.
TEST(StartupSettingsTest, AWorkingFolderThatCannotBeEnteredLeavesTheCurrentOne)
{
	std::filesystem::path start = std::filesystem::current_path();
	EXPECT_FALSE(ChangeWorkingFolder("/nonexistent/quarzel-folder"));
	EXPECT_EQ(std::filesystem::current_path(), start);

	// The process id keeps test runs going on at the same time from sharing this folder.
	std::filesystem::path folder =
	    std::filesystem::temp_directory_path() / ("quarzel-ddir-" + std::to_string(getpid()));
	std::filesystem::create_directory(folder);
	EXPECT_TRUE(ChangeWorkingFolder(folder.string()));
	// The temporary folder may be reached through a symbolic link, while the current path is
	// reported resolved, so the expected path is resolved too.
	EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder));
	// The process leaves the folder before removing it, and later tests again start from the
	// original one.
	std::filesystem::current_path(start);
	std::filesystem::remove(folder);
}

} // namespace
