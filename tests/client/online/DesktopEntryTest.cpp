// The command lines of the desktop entries, read back by an independent reader that undoes what
// a desktop reads from an Exec line: first the string escapes, then the quoting of arguments.
#include "client/online/DesktopEntry.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{

// The arguments of an Exec value, or nothing when it breaks the rules.
std::optional<std::vector<std::string>> ReadExecValue(const std::string& value)
{
	std::string line;
	for (size_t i = 0; i < value.size(); ++i)
	{
		if (value[i] != '\\')
		{
			line += value[i];
			continue;
		}
		if (++i == value.size())
			return std::nullopt;
		switch (value[i])
		{
		case '\\':
			line += '\\';
			break;
		case 's':
			line += ' ';
			break;
		case 't':
			line += '\t';
			break;
		case 'n':
			line += '\n';
			break;
		case 'r':
			line += '\r';
			break;
		default:
			line += '\\', line += value[i]; // left for the quoting rules
		}
	}
	std::vector<std::string> arguments;
	size_t i = 0;
	while (i < line.size())
	{
		if (line[i] == ' ')
		{
			++i;
			continue;
		}
		std::string argument;
		if (line[i] == '"')
		{
			for (++i;; ++i)
			{
				if (i == line.size())
					return std::nullopt; // unterminated
				char c = line[i];
				if (c == '"')
					break;
				if (c == '\\')
				{
					char next = i + 1 < line.size() ? line[i + 1] : 0;
					if (next != '"' && next != '`' && next != '$' && next != '\\')
						return std::nullopt;
					argument += next;
					++i;
					continue;
				}
				if (c == '`' || c == '$')
					return std::nullopt; // must be escaped inside quotes
				if (c == '%')
				{
					if (i + 1 >= line.size() || line[i + 1] != '%')
						return std::nullopt; // no field codes inside quotes
					++i;
				}
				argument += c;
			}
			++i;
		}
		else
		{
			for (; i < line.size() && line[i] != ' '; ++i)
			{
				if (std::string("\"'\\><~|&;$*?#()`").find(line[i]) != std::string::npos)
					return std::nullopt; // reserved outside quotes
				argument += line[i];
			}
		}
		arguments.push_back(argument);
	}
	return arguments;
}

TEST(DesktopEntryCommands, SurviveBlanksQuotesPercentAndDollarSigns)
{
	const std::vector<std::pair<std::string, std::string>> places = {
	    {"/usr/games/quarzel", "/home/ann/Quarzel"},
	    {"/opt/My Games/quarzel", "/home/ann/Sand Box"},
	    {"/opt/\"quoted\"/quarzel", "/home/ann/it's"},
	    {"/opt/100%/quarzel", "/home/ann/%u %f %%"},
	    {"/opt/$HOME/quarzel", "/home/ann/`id`"},
	    {"/opt/back\\slash/quarzel", "/home/ann/\\\\two"},
	    {"/opt/tab\there/quarzel", "/home/ann/a;b|c&d>e<f*g?h#i(j)k~l"},
	    {"/opt/Sandkasten \xc3\xa9t\xc3\xa9/quarzel", "/home/\xe6\x97\xa5\xe6\x9c\xac"},
	};
	for (const auto& [program, folder] : places)
	{
		std::optional<std::string> link = SaveLinkCommand(program, folder);
		std::optional<std::string> file = SaveFileCommand(program, folder);
		ASSERT_TRUE(link && file) << program;
		EXPECT_EQ(ReadExecValue(*link), (std::vector<std::string>{program, "ddir", folder, "qzsave", "%u"})) << *link;
		EXPECT_EQ(ReadExecValue(*file), (std::vector<std::string>{program, "open", "%f", "ddir", folder})) << *file;
		EXPECT_EQ(link->find('\t'), std::string::npos) << "a tab goes in as \\t";
	}
}

TEST(DesktopEntryCommands, AreExactForAPlainPathAndEscapedTwiceForABackslash)
{
	EXPECT_EQ(SaveLinkCommand("/p/quarzel", "/home/a"), "\"/p/quarzel\" ddir \"/home/a\" qzsave %u");
	EXPECT_EQ(SaveFileCommand("/p/quarzel", "/home/a"), "\"/p/quarzel\" open %f ddir \"/home/a\"");
	EXPECT_EQ(QuoteExecArgument("a\"b%c$d`e\\f"), "\"a\\\"b%%c\\$d\\`e\\\\f\"");
	// A quoted backslash is four in the file: once for the quoting, then for the string.
	EXPECT_EQ(SaveLinkCommand("/p\\q", "/d"), "\"/p\\\\\\\\q\" ddir \"/d\" qzsave %u");
}

TEST(DesktopEntryCommands, RefuseLineBreaksAndTextThatIsNoUtf8)
{
	const std::string bad[] = {
	    "/opt/two\nlines",   "/opt/return\rhere",     "/opt/\xff", "/opt/\xc3", "/opt/\xc0\xaf",
	    "/opt/\xed\xa0\x80", "/opt/\xf4\x90\x80\x80",
	};
	for (const std::string& path : bad)
	{
		EXPECT_FALSE(SaveLinkCommand(path, "/home/a").has_value()) << path;
		EXPECT_FALSE(SaveFileCommand("/usr/bin/quarzel", path).has_value()) << path;
		EXPECT_FALSE(DesktopStringValue(path).has_value()) << path;
	}
}

} // namespace
