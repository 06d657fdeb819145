// The desktop associations, installed into temporary XDG folders. Where the desktop's own tools
// are installed, they run too, and xdg-mime must then name our handlers.
#include "client/online/FileAssociations.h"

#include "client/online/ClientFixture.h"
#include "client/online/DesktopEntry.h"
#include "common/ScopedEnvironment.h"
#include "common/Desktop.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <thread>
#include <unistd.h>

namespace
{

// Whether a program of the name is in one of the folders of PATH.
bool ToolInstalled(const char* name)
{
	const char* path = std::getenv("PATH");
	std::string folders = path ? path : "";
	size_t start = 0;
	// Runs once past each colon. A last entry ends at the string's length, so start becomes length
	// + 1 and the loop stops; an unset or empty PATH makes one pass that finds no name.
	while (start <= folders.size())
	{
		size_t end = folders.find(':', start);
		if (end == std::string::npos)
			end = folders.size();
		std::string candidate = folders.substr(start, end - start) + "/" + name;
		// An empty entry (end == start) is passed over; otherwise the candidate would be "/name"
		// in the root folder.
		if (end > start && access(candidate.c_str(), X_OK) == 0)
			return true;
		start = end + 1;
	}
	return false;
}

// What the command prints, through a shell, which is fine for a test.
std::string Output(const std::string& command)
{
	// Only what the command writes to its standard output is gathered, and its exit status is
	// dropped. A pipe that cannot be opened gives the same empty text as a silent command, so
	// callers compare the text itself.
	std::string output;
	if (FILE* pipe = popen(command.c_str(), "r"))
	{
		char buffer[512];
		for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
			output.append(buffer, got);
		pclose(pipe);
	}
	// Trailing newlines go, as in a shell's command substitution, so that callers can compare with
	// == or ends_with.
	while (!output.empty() && output.back() == '\n')
		output.pop_back();
	return output;
}

// The order of the members matters: data and config are built from home, and the environment
// copies the three paths, so it has to be declared after them. With the XDG folders pointing below
// the temporary folder, the installs and the tools they start keep away from the real user's
// settings.
class FileAssociations : public ClientFolder
{
protected:
	std::string home = folder / "home";
	std::string data = home + "/data";
	std::string config = home + "/config";
	// A generic desktop, so that xdg-mime keeps to the XDG files.
	Environment environment{{"HOME", home},
	                        {"XDG_DATA_HOME", data},
	                        {"XDG_CONFIG_HOME", config},
	                        {"XDG_CURRENT_DESKTOP", std::nullopt},
	                        {"DESKTOP_SESSION", std::nullopt},
	                        {"KDE_FULL_SESSION", std::nullopt},
	                        {"GNOME_DESKTOP_SESSION_ID", std::nullopt}};

	// The default program need not exist: the tests that use it look at the written files and the
	// registered handlers, and never launch it. Positions in the braces are program, working
	// folder, data folder.
	AssociationPlaces Places(const std::string& program = "/opt/quarzel/quarzel") const
	{
		return {program, folder.Path(), data};
	}
	bool Exists(const std::string& path) const { return std::filesystem::exists(path); }
};

TEST_F(FileAssociations, ClientWritesEveryFileForItsOwnPathAndFolder)
{
	// Only home is made here. The data folder and its subfolders are left for the installation to
	// create.
	std::filesystem::create_directories(home);
	auto client = StartClient();
	ASSERT_TRUE(client->InstallFileAssociations());

	// The client runs inside the test program, so the entries must name the test binary itself.
	std::string program = *ExecutablePath();
	std::string linkEntry = FileText(data + "/applications/quarzel-qzsave.desktop");
	std::string fileEntry = FileText(data + "/applications/quarzel-open.desktop");
	// The line breaks on both sides make this a match of one whole line, so extra text after the
	// command would fail. The expected command comes from the same function the entries are
	// checked against; its exact text is pinned by the DesktopEntry tests.
	EXPECT_NE(linkEntry.find("\nExec=" + *SaveLinkCommand(program, folder.Path()) + "\n"), std::string::npos)
	    << linkEntry;
	EXPECT_NE(linkEntry.find("\nMimeType=x-scheme-handler/qzsave;\n"), std::string::npos) << linkEntry;
	EXPECT_NE(fileEntry.find("\nExec=" + *SaveFileCommand(program, folder.Path()) + "\n"), std::string::npos)
	    << fileEntry;
	EXPECT_NE(fileEntry.find("\nMimeType=application/x-quarzel-save;\n"), std::string::npos) << fileEntry;
	for (const std::string& entry : {linkEntry, fileEntry})
	{
		// rfind with position 0 is a test for a prefix: the group header and these two keys must
		// open the file, in this order.
		EXPECT_EQ(entry.rfind("[Desktop Entry]\nType=Application\nName=Quarzel Save\n", 0), 0u) << entry;
		EXPECT_NE(entry.find("\nIcon=quarzel\n"), std::string::npos);
	}

	std::string package = FileText(data + "/mime/packages/quarzel.xml");
	EXPECT_NE(package.find("<mime-type type=\"application/x-quarzel-save\">"), std::string::npos) << package;
	EXPECT_NE(package.find("<glob pattern=\"*.qzc\"/>"), std::string::npos);
	EXPECT_NE(package.find("<glob pattern=\"*.stm\"/>"), std::string::npos);
	// The first eight bytes are the PNG signature, which shows that the icon is image data and not
	// an empty or text file.
	EXPECT_EQ(FileText(data + "/icons/hicolor/32x32/apps/quarzel.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
	// Compared as a whole because no list existed before: one section, the link handler first,
	// then the file handler.
	EXPECT_EQ(FileText(data + "/applications/mimeapps.list"), "[Default Applications]\n"
	                                                          "x-scheme-handler/qzsave=quarzel-qzsave.desktop\n"
	                                                          "application/x-quarzel-save=quarzel-open.desktop\n");
	// Only whole files: no temporary file is left in any folder.
	for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
		EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_F(FileAssociations, TheDesktopsToolsTakeThemUpWhereInstalled)
{
	ASSERT_TRUE(InstallFileAssociationsAt(Places()));
	if (ToolInstalled("update-mime-database"))
	{
		// This file is generated by update-mime-database from the installed package, so its
		// presence shows that the tool ran on the temporary data folder.
		EXPECT_TRUE(Exists(data + "/mime/application/x-quarzel-save.xml")) << "the MIME cache was not updated";
	}
	// The skip comes after the cache check, so that check still counts on a machine without
	// xdg-mime.
	if (!ToolInstalled("xdg-mime"))
		GTEST_SKIP() << "xdg-mime is not installed";
	EXPECT_EQ(Output("xdg-mime query default x-scheme-handler/qzsave"), "quarzel-qzsave.desktop");
	EXPECT_EQ(Output("xdg-mime query default application/x-quarzel-save"), "quarzel-open.desktop");
	// The default must also stand in the list of the configuration folder, which the desktop looks
	// at before the one under data/applications.
	std::string configDefaults = FileText(config + "/mimeapps.list");
	EXPECT_NE(configDefaults.find("x-scheme-handler/qzsave=quarzel-qzsave.desktop"), std::string::npos)
	    << configDefaults;
}

TEST_F(FileAssociations, SavesAndStampsAreOfTheirOwnTypeInTheMimeDatabase)
{
	// Installed before looking for tools, so that the installation must succeed even where the
	// rest is skipped.
	ASSERT_TRUE(InstallFileAssociationsAt(Places()));
	if (!ToolInstalled("update-mime-database") || !ToolInstalled("gio"))
		GTEST_SKIP() << "update-mime-database or gio is not installed";
	// One name for each glob of the package. The blank in the second is why the path is quoted in
	// the command below.
	for (const char* name : {"sand.stm", "Sand Box.qzc"})
	{
		WriteText(folder / name, "QZS1");
		std::string info = Output("gio info -a standard::content-type '" + folder / name + "'");
		// The tool prints other lines first and Output has cut the last newline, so the type must
		// be the very end. A longer type name that merely starts the same would fail.
		EXPECT_TRUE(info.ends_with(std::string("\n  standard::content-type: ") + SaveFileType)) << info;
	}
}

TEST_F(FileAssociations, TheDesktopStartsTheHandlersWithTheLinkOrTheFile)
{
	if (!ToolInstalled("gio"))
		GTEST_SKIP() << "gio is not installed";
	// A program that notes its folder and arguments, in a folder whose name needs every kind
	// of escaping the desktop's launcher takes in a program's path (it refuses a percent sign
	// there), and a working folder with a percent sign and a blank.
	std::string programFolder = folder / "My \"Games\" $HOME `x` \\";
	std::string workingFolder = folder / "Sand Box 100%";
	std::filesystem::create_directories(programFolder);
	std::filesystem::create_directories(workingFolder);
	std::string program = programFolder + "/quarzel";
	std::string noted = folder / "noted";
	// The script starts the note afresh with its folder, then appends each argument in brackets on
	// a line of its own. A folder split at its blank would show as [Sand] and [Box] on two lines
	// instead of one bracketed line.
	WriteText(program, "#!/bin/sh\npwd > '" + noted + "'\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" + noted +
	                       "'; done\n");
	std::filesystem::permissions(program, std::filesystem::perms::owner_all);
	ASSERT_TRUE(InstallFileAssociationsAt({program, workingFolder, data}));

	// Launches one handler and returns the launcher's messages followed by what the program noted,
	// so that a failed expectation prints both.
	auto launch = [&](const char* handler, const std::string& argument)
	{
		// Without this, the second launch would find the first one's note and end its wait with
		// old text.
		std::filesystem::remove(noted);
		std::string command =
		    "gio launch '" + data + "/applications/" + handler + "' '" + argument + "' 2>&1; sleep 0.5";
		std::string output = Output(command);
		// The launcher does not wait for the program, so the note is polled for up to 100 times 20
		// ms, two seconds. The text between two brackets appears once a second argument has been
		// noted.
		for (int i = 0; i < 100 && FileText(noted).find("]\n[") == std::string::npos; ++i)
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		return output + FileText(noted);
	};
	std::string started = launch(SaveLinkHandler, "qzsave:1234");
	// The percent sign of the folder is doubled in the Exec line and must come back single, while
	// %u has become the link. The program's own path is missing because "$@" leaves it out.
	EXPECT_NE(started.find("[ddir]\n[" + workingFolder + "]\n[qzsave]\n[qzsave:1234]\n"), std::string::npos) << started;
	std::string save = folder / "Sand Box.qzc";
	WriteText(save, "QZS1");
	started = launch(SaveFileHandler, save);
	EXPECT_NE(started.find("[open]\n[" + save + "]\n[ddir]\n[" + workingFolder + "]\n"), std::string::npos) << started;
}

TEST_F(FileAssociations, KeepTheUsersOtherDefaults)
{
	std::filesystem::create_directories(data + "/applications");
	// The old link handler has blanks around its equals sign and must still be recognised. It is
	// replaced where it stands; the file handler is added at the end of its section, before the
	// blank line.
	WriteText(data + "/applications/mimeapps.list", "[Added Associations]\n"
	                                                "text/plain=editor.desktop;\n"
	                                                "\n"
	                                                "[Default Applications]\n"
	                                                "text/html=browser.desktop\n"
	                                                "x-scheme-handler/qzsave = other.desktop\n"
	                                                "\n"
	                                                "[Removed Associations]\n"
	                                                "image/png=viewer.desktop;\n");
	ASSERT_TRUE(InstallFileAssociationsAt(Places()));
	EXPECT_EQ(FileText(data + "/applications/mimeapps.list"), "[Added Associations]\n"
	                                                          "text/plain=editor.desktop;\n"
	                                                          "\n"
	                                                          "[Default Applications]\n"
	                                                          "text/html=browser.desktop\n"
	                                                          "x-scheme-handler/qzsave=quarzel-qzsave.desktop\n"
	                                                          "application/x-quarzel-save=quarzel-open.desktop\n"
	                                                          "\n"
	                                                          "[Removed Associations]\n"
	                                                          "image/png=viewer.desktop;\n");
}

TEST(WithDefaultApplications, ReplacesOrAddsOnlyItsOwnLines)
{
	struct Case
	{
		const char* before;
		const char* after;
	};
	// An unfinished last line is completed before a section is added. A known key is replaced in
	// place, which is why b comes before a in the third case. Lines with \r\n keep it, while added
	// ones end in \n. Keys such as ab and a.b, comments and the same key in another section are no
	// match. With the section twice, a is replaced in both, but the missing b is added only to the
	// first.
	const Case cases[] = {
	    {"", "[Default Applications]\na=A.desktop\nb=B.desktop\n"},
	    {"[Other]\nx=1", "[Other]\nx=1\n\n[Default Applications]\na=A.desktop\nb=B.desktop\n"},
	    {"[Default Applications]\nb=old\n", "[Default Applications]\nb=B.desktop\na=A.desktop\n"},
	    {"[Default Applications]\r\nc=C\r\n", "[Default Applications]\r\nc=C\r\na=A.desktop\nb=B.desktop\n"},
	    {"[Default Applications]\nab=keep\na.b=keep\n# a=comment\n",
	     "[Default Applications]\nab=keep\na.b=keep\n# a=comment\na=A.desktop\nb=B.desktop\n"},
	    {"[Other]\na=notadefault\n[Default Applications]\n",
	     "[Other]\na=notadefault\n[Default Applications]\na=A.desktop\nb=B.desktop\n"},
	    {"[Default Applications]\na=1\n[Default Applications]\na=2\n",
	     "[Default Applications]\na=A.desktop\nb=B.desktop\n[Default Applications]\na=A.desktop\n"},
	    {"\xff\xfe binary \x01 junk\n",
	     "\xff\xfe binary \x01 junk\n\n[Default Applications]\na=A.desktop\nb=B.desktop\n"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(WithDefaultApplications(c.before, {{"a", "A.desktop"}, {"b", "B.desktop"}}), c.after) << c.before;
}

TEST_F(FileAssociations, APathWithALineBreakWritesNothing)
{
	EXPECT_FALSE(InstallFileAssociationsAt(Places("/opt/two\nlines/quarzel")));
	// Not even the folder exists, so the paths must be checked before the first write. The second
	// call moves the line break from the program to the working folder.
	EXPECT_FALSE(Exists(data));
	EXPECT_FALSE(InstallFileAssociationsAt({"/opt/quarzel", folder / "a\nb", data}));
	EXPECT_FALSE(Exists(data));
}

TEST_F(FileAssociations, StopAtTheFirstFileThatCannotBeWritten)
{
	// A file where the folder of the MIME package belongs: the link handler is written, and
	// nothing after the package.
	std::filesystem::create_directories(data);
	// A plain file of this name makes it impossible to create mime/packages below it.
	WriteText(data + "/mime", "in the way");
	std::string failure;
	EXPECT_FALSE(InstallFileAssociationsAt(Places(), &failure));
	EXPECT_FALSE(failure.empty());
	// What was written before the failure stays; nothing is rolled back. The checks below fix the
	// order: icon, file handler and defaults list come after the package.
	EXPECT_TRUE(Exists(data + "/applications/quarzel-qzsave.desktop"));
	EXPECT_FALSE(Exists(data + "/icons"));
	EXPECT_FALSE(Exists(data + "/applications/quarzel-open.desktop"));
	EXPECT_FALSE(Exists(data + "/applications/mimeapps.list"));
	EXPECT_EQ(FileText(data + "/mime"), "in the way");
}

TEST_F(FileAssociations, NeverRewriteADefaultsListTheyCannotRead)
{
	std::filesystem::create_directories(data + "/applications/mimeapps.list");
	EXPECT_FALSE(InstallFileAssociationsAt(Places()));
	EXPECT_TRUE(std::filesystem::is_directory(data + "/applications/mimeapps.list"));

	// remove takes an empty folder only, so this also relies on the failed installation having put
	// nothing inside.
	std::filesystem::remove(data + "/applications/mimeapps.list");
	// 2 << 20 is 2,097,152 bytes. Unknown lines alone are no ground for refusal, as the junk case
	// of WithDefaultApplications shows; here the list is too long to take in and must stay byte
	// for byte.
	std::string huge(2 << 20, 'x');
	WriteText(data + "/applications/mimeapps.list", huge);
	EXPECT_FALSE(InstallFileAssociationsAt(Places()));
	EXPECT_EQ(FileText(data + "/applications/mimeapps.list"), huge);
}

TEST(UserDataFolder, IsXdgDataHomeWhenAbsoluteElseUnderHome)
{
	{
		Environment environment{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/h"}};
		EXPECT_EQ(UserDataFolder(), "/x/data");
	}
	{
		// A relative value counts as unset, so the result does not depend on the working folder.
		Environment environment{{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/h"}};
		EXPECT_EQ(UserDataFolder(), "/h/.local/share");
	}
	{
		Environment environment{{"XDG_DATA_HOME", std::nullopt}, {"HOME", "/h"}};
		EXPECT_EQ(UserDataFolder(), "/h/.local/share");
	}
	{
		// With neither variable giving an absolute path there is no folder at all, rather than a
		// relative one.
		Environment environment{{"XDG_DATA_HOME", ""}, {"HOME", "not/absolute"}};
		EXPECT_FALSE(UserDataFolder().has_value());
	}
}

} // namespace
