// The preferences document: dotted paths, the stored forms of each kind, values of the wrong
// kind, files that cannot be read (kept aside, never overwritten) and writes that fail.

#include "ClientFixture.h"
#include "common/Singleton.h"
#include "common/WriteLimit.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>

using nlohmann::json;

namespace
{

using PreferencesTest = ClientFolder;

TEST_F(PreferencesTest, ADottedPathIsStoredAsNestedObjects)
{
	auto client = StartClient();
	client->SetPref("A.B", 10);
	EXPECT_EQ(client->GetPrefInteger("A.B", 0), 10);
	client->WritePrefs();
	// 10 is stored as the text "a". The User member is written too, as null, although the test
	// never set it.
	EXPECT_EQ(PrefsFile(), json::parse(R"({"A": {"B": "a"}, "User": null})"));
	EXPECT_EQ(StartClient()->GetPrefInteger("A.B", 0), 10);
}

TEST_F(PreferencesTest, IntegersAreStoredAsLowerCaseHexadecimalText)
{
	struct Case
	{
		int value;
		const char* text;
	};
	// Negative values are stored as their 32-bit pattern, so -1 gives the same text as the
	// unsigned 4294967295.
	const Case cases[] = {
	    {0, "0"},
	    {10, "a"},
	    {255, "ff"},
	    {0xabcdef, "abcdef"},
	    {-1, "ffffffff"},
	    {INT_MIN, "80000000"},
	    {INT_MAX, "7fffffff"},
	};
	for (const Case& c : cases)
	{
		auto client = StartClient();
		client->SetPref("Renderer.ColourMode", c.value);
		client->SetPref("Unsigned", static_cast<unsigned int>(c.value));
		client->WritePrefs();
		json written = PrefsFile();
		EXPECT_EQ(written["Renderer"]["ColourMode"], c.text) << c.value;
		EXPECT_EQ(written["Unsigned"], c.text) << c.value;
		auto again = StartClient();
		// The default 7 is none of the cases, so a failed read cannot pass for a stored value.
		EXPECT_EQ(again->GetPrefInteger("Renderer.ColourMode", 7), c.value);
		EXPECT_EQ(again->GetPrefUInteger("Unsigned", 7), static_cast<unsigned int>(c.value));
	}
}

TEST_F(PreferencesTest, EachKindRoundTripsThroughTheFile)
{
	auto client = StartClient();
	client->SetPref("Proxy", std::string("proxy.example:8080"));
	// A string literal converts to bool more readily than to std::string, so without an overload
	// of its own it would be stored as true.
	client->SetPref("Literal", "plain text");
	client->SetPref("Fullscreen", true);
	// 0xdeadbeef is above INT_MAX, so the elements have to be handled as unsigned.
	client->SetPref("Renderer.DisplayModes", std::vector<unsigned int>{1, 0xdeadbeef});
	client->SetPref("Console.History", std::vector<std::string>{"!set type dust", "", "tpt.log(1)"});
	client->SetPref("Raw", json{{"x", 1}});
	client->WritePrefs();

	json written = PrefsFile();
	EXPECT_EQ(written["Literal"], "plain text");
	EXPECT_EQ(written["Fullscreen"], true);
	EXPECT_EQ(written["Renderer"]["DisplayModes"], json::parse(R"(["1", "deadbeef"])"));

	auto again = StartClient();
	EXPECT_EQ(again->GetPrefString("Proxy", ""), "proxy.example:8080");
	EXPECT_EQ(again->GetPrefString("Literal", ""), "plain text");
	EXPECT_TRUE(again->GetPrefBool("Fullscreen", false));
	EXPECT_EQ(again->GetPrefUIntegerArray("Renderer.DisplayModes"), (std::vector<unsigned int>{1, 0xdeadbeef}));
	EXPECT_EQ(again->GetPrefStringArray("Console.History"),
	          (std::vector<std::string>{"!set type dust", "", "tpt.log(1)"}));
	// A JSON value set directly keeps its form: x stays the number 1 and does not become
	// hexadecimal text.
	EXPECT_EQ(again->GetPref("Raw.x"), 1);
}

TEST_F(PreferencesTest, ValuesOfAnotherKindReadAsTheDefault)
{
	WritePrefsFile(R"({
		"Scale": 2, "Name": 5, "FastQuit": "yes", "Nested": {"B": 5},
		"Hex": {"Letters": "zz", "Empty": "", "Long": "123456789", "Signed": "-1", "Prefixed": "0x10",
			"Padded": "000000010", "Upper": "FF", "Spaced": " 1"},
		"List": ["a", 3, "b"], "Numbers": ["a", 7, "zz", "10"], "NotList": "x"
	})");
	auto client = StartClient();
	// The file holds the number 2, but integers are read only from hexadecimal text, so the
	// default 1 comes back.
	EXPECT_EQ(client->GetPrefInteger("Scale", 1), 1);
	EXPECT_EQ(client->GetPrefString("Name", "fallback"), "fallback");
	// The default is true here because a wrong kind read as false would otherwise go unnoticed.
	EXPECT_TRUE(client->GetPrefBool("FastQuit", true));
	EXPECT_TRUE(client->GetPrefBool("Missing", true));
	EXPECT_EQ(client->GetPrefString("Nested", "fallback"), "fallback");
	EXPECT_EQ(client->GetPrefInteger("Nested.B.C", 3), 3);

	struct Case
	{
		const char* path;
		int value;
	};
	// The value decides, not the number of digits: 123456789 needs 33 bits and is refused, while
	// the equally long 000000010 is 16. Capitals are read, but a sign, a 0x prefix or a leading
	// blank makes the text invalid.
	const Case hex[] = {
	    {"Hex.Letters", -5}, {"Hex.Empty", -5},  {"Hex.Long", -5},   {"Hex.Signed", -5},  {"Hex.Prefixed", -5},
	    {"Hex.Padded", 16},  {"Hex.Upper", 255}, {"Hex.Spaced", -5}, {"Hex.Missing", -5},
	};
	for (const Case& c : hex)
	{
		EXPECT_EQ(client->GetPrefInteger(c.path, -5), c.value) << c.path;
		// -5 marks the cases that must give the default, which is 5 for the unsigned reader.
		EXPECT_EQ(client->GetPrefUInteger(c.path, 5u), c.value == -5 ? 5u : unsigned(c.value)) << c.path;
	}

	EXPECT_EQ(client->GetPrefStringArray("List"), (std::vector<std::string>{"a", "", "b"}));
	// Elements that cannot be read become 0 in their place: "a" is 10, the number 7 and "zz" give
	// 0, and "10" is 16.
	EXPECT_EQ(client->GetPrefUIntegerArray("Numbers"), (std::vector<unsigned int>{10, 0, 0, 16}));
	EXPECT_TRUE(client->GetPrefStringArray("NotList").empty());
	EXPECT_TRUE(client->GetPrefUIntegerArray("Missing").empty());
}

TEST_F(PreferencesTest, SettingThroughAValueOfAnotherKindReplacesIt)
{
	WritePrefsFile(R"({"A": {"B": 5}, "S": "text"})");
	auto client = StartClient();
	// A.B holds 5, which can have no members, so it gives way to an object. The text at S is lost
	// in the same way.
	client->SetPref("A.B.C", true);
	client->SetPref("S.T", 1);
	EXPECT_EQ(client->GetPref("A"), json::parse(R"({"B": {"C": true}})"));
	EXPECT_EQ(client->GetPref("S"), json::parse(R"({"T": "1"})"));
}

TEST_F(PreferencesTest, EmptyPathComponentsAreDropped)
{
	auto client = StartClient();
	client->SetPref("a..b", 1);
	EXPECT_EQ(client->GetPrefInteger(".a.b.", 0), 1);
	EXPECT_EQ(client->GetPref("a"), json::parse(R"({"b": "1"})"));

	// The empty path reads the whole document. Setting it, or a path of dots alone, must do
	// nothing, or one value would replace the user's whole preferences.
	const json before = client->GetPref("");
	client->SetPref("", 2);
	client->SetPref("...", 3);
	EXPECT_EQ(client->GetPref(""), before);
}

TEST_F(PreferencesTest, GetPrefFailsOnAMissingPath)
{
	WritePrefsFile(R"({"A": {"B": [1, 2]}})");
	auto client = StartClient();
	EXPECT_EQ(client->GetPref("A.B"), json::parse("[1, 2]"));
	// Unlike the typed readers, GetPref has no default to fall back on, so a missing member
	// throws, and so does a path that leads through an array.
	EXPECT_THROW(client->GetPref("A.C"), json::exception);
	EXPECT_THROW(client->GetPref("A.B.C"), json::exception);
}

TEST_F(PreferencesTest, AnEmptyFileGivesAnEmptyDocumentSilently)
{
	WritePrefsFile("");
	// The capture has to begin before the client is made, since the file is read while it starts.
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	auto client = StartClient();
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
	EXPECT_EQ(client->GetPref(""), json::object());
	EXPECT_FALSE(std::filesystem::exists("quarzel.pref.broken"));
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideAndTheStartUsesDefaults)
{
	// Whole and valid, but too deep to write back safely.
	const std::string deep = R"({"a": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
	// Text that is no JSON, a document cut short, valid JSON whose top is not an object, nesting
	// too deep, and a byte that is not UTF-8. Each must take the same path: message, defaults,
	// file set aside.
	const std::string unreadable[] = {
	    "not json", R"({"Scale": "2")", "[1, 2]", "5", R"("text")", deep, std::string("{\"a\":\"\xff\"}"),
	};
	for (const std::string& text : unreadable)
	{
		WritePrefsFile(text);
		testing::internal::CaptureStderr();
		auto client = StartClient();
		std::string diagnostics = testing::internal::GetCapturedStderr();
		EXPECT_EQ(diagnostics.rfind("Error: Could not read data from prefs: ", 0), 0u) << diagnostics;
		EXPECT_EQ(client->GetPrefInteger("Scale", 1), 1);
		EXPECT_EQ(client->GetAuthUser().ID, 0);
		EXPECT_EQ(FileText("quarzel.pref.broken"), text);
		// The file is moved, not copied, so the later save writes a new one and cannot overwrite
		// the user's text.
		EXPECT_FALSE(std::filesystem::exists("quarzel.pref"));

		client->SetPref("Scale", 2);
		client->WritePrefs();
		EXPECT_EQ(StartClient()->GetPrefInteger("Scale", 1), 2);
		EXPECT_EQ(FileText("quarzel.pref.broken"), text);
		// Cleared for the next text, whose file would otherwise be set aside under a numbered
		// name.
		std::filesystem::remove("quarzel.pref.broken");
	}
}

TEST_F(PreferencesTest, AFileKeptAsideNeverReplacesAnEarlierOne)
{
	WritePrefsFile("first broken");
	// Making the client is enough to move the file, so the next write starts with no preferences
	// file there.
	StartClient();
	WritePrefsFile("second broken");
	StartClient();
	EXPECT_EQ(FileText("quarzel.pref.broken"), "first broken");
	EXPECT_EQ(FileText("quarzel.pref.broken-2"), "second broken");
}

TEST_F(PreferencesTest, TheParserMessageLeavesOutWhatTheFileHolds)
{
	// The document ends inside the session key, so an error message quoting the last token would
	// print it.
	WritePrefsFile(R"({"User": {"ID": 5, "SessionKey": "s3cr3t-key)");
	testing::internal::CaptureStderr();
	StartClient();
	std::string diagnostics = testing::internal::GetCapturedStderr();
	EXPECT_NE(diagnostics.find("Could not read data from prefs"), std::string::npos);
	EXPECT_EQ(diagnostics.find("s3cr3t"), std::string::npos) << diagnostics;
}

TEST_F(PreferencesTest, AWriteFailingHalfWayLeavesTheOldFileWhole)
{
	auto client = StartClient();
	client->SetPref("Scale", 2);
	client->WritePrefs();
	const std::string old = PrefsFileText();

	// 100 texts of 100 characters come to more than 10,000 bytes, well past the limit of 4096
	// below, so the write must break off part way.
	client->SetPref("Console.History", std::vector<std::string>(100, std::string(100, 'x')));
	{
		WriteLimit limit(4096);
		client->WritePrefs();
	}
	EXPECT_EQ(PrefsFileText(), old);
	// One entry in the folder means the preferences file alone: the failed write has cleaned up
	// after itself.
	EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
}

TEST_F(PreferencesTest, TextsThatAreNotUtf8StillGiveAReadableFile)
{
	auto client = StartClient();
	// A lone \xe9 is Latin-1, not UTF-8, and the JSON library throws on such text by default when
	// writing. The save must still succeed; how the name reads afterwards is left open, and only
	// the other preference is checked.
	client->SetPref("Name", std::string("caf\xe9"));
	client->SetPref("Scale", 2);
	client->WritePrefs();
	EXPECT_TRUE(PrefsFile().is_object()) << PrefsFileText();
	EXPECT_EQ(StartClient()->GetPrefInteger("Scale", 1), 2);
}

// The one instance of the program, built on first use from the working folder's file.
TEST_F(PreferencesTest, TheProcessWideClientReadsTheWorkingFoldersFile)
{
	// This must come before the first use of the instance in the process, because a client built
	// earlier would have read another folder's file and would be handed out again here.
	WritePrefsFile(R"({"Scale": "2"})");
	Client& client = Singleton<Client>::Instance();
	EXPECT_EQ(&client, &Singleton<Client>::Instance());
	EXPECT_EQ(client.GetPrefInteger("Scale", 1), 2);
}

} // namespace
