// Typed save names: which are refused before a path is made, the paths made of the others,
// and the names the browsers show for a path.

#include "client/LocalSaveNames.h"

#include <gtest/gtest.h>
#include <string>

TEST(SaveNameProblem, RefusesEveryNameThatIsNoPlainFileNameInTheFolder)
{
	// SaveNameProblem returns a text that is empty for an accepted name, so a refusal is checked
	// as a non-empty one. The explicit length 3 keeps the zero byte inside the name.
	const std::string refused[] = {
	    "../x",
	    "a/b",
	    "/etc/passwd",
	    "a\\b",
	    "..",
	    "x..",
	    std::string("a\0b", 3),
	    "tab\there",
	    "line\n",
	    "del\x7f",
	    std::string(MAX_SAVE_NAME_LENGTH + 1, 'n'),
	};
	for (const std::string& name : refused)
		EXPECT_FALSE(SaveNameProblem(name).empty()) << name;

	// The two lists meet at the length limit: MAX_SAVE_NAME_LENGTH characters pass and one more is
	// refused. Single dots pass, at the front or in the middle.
	const std::string accepted[] = {"test", "my save 2", ".hidden", "a.b", "x", std::string(MAX_SAVE_NAME_LENGTH, 'n')};
	for (const std::string& name : accepted)
		EXPECT_EQ(SaveNameProblem(name), "") << name;
}

TEST(LocalSavePath, PutsTheNameInsideTheFolderWithOneSeparator)
{
	EXPECT_EQ(LocalSavePath("Saves", "test"), "Saves/test.qzc");
	EXPECT_EQ(LocalSavePath("Saves/", "test"), "Saves/test.qzc");
	EXPECT_EQ(LocalSavePath("", "test"), "test.qzc") << "no folder is the working folder, never the root";
}

TEST(SaveDisplayName, CutsTheFolderAndTheExtension)
{
	struct Case
	{
		const char* path;
		const char* shown;
	};
	// Just the last extension goes, so a.b.qzc keeps its inner dot. A path that ends in its
	// separator has no name to show and comes back whole.
	const Case cases[] = {
	    {"Saves/test.qzc", "test"},
	    {"Saves//test.qzc", "test"},
	    {"test.qzc", "test"},
	    {"Saves/a.b.qzc", "a.b"},
	    {"Saves/noextension", "noextension"},
	    {"Saves/", "Saves/"},
	    {"stamps/5f5e100000", "5f5e100000"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(SaveDisplayName(c.path), c.shown) << c.path;
}
