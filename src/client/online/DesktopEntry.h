#pragma once
// Writing values of freedesktop.org desktop entries (the ".desktop" files through which the
// desktop starts programs). A command line ("Exec") goes through two escapings: each argument
// is quoted for the command line, then the whole line is escaped as a string value.

#include <optional>
#include <string>

// The argument in double quotes, with the characters that are special inside them (", `, $ and
// backslash) escaped by a backslash and every % doubled, so that the desktop passes it on
// unchanged. Nothing for a text that no desktop entry can carry: one with a line break, or one
// that is no UTF-8.
std::optional<std::string> QuoteExecArgument(const std::string& argument);

// The text as a string value: backslashes doubled, tabs as \t. Nothing for a text with a line
// break or that is no UTF-8.
std::optional<std::string> DesktopStringValue(const std::string& text);

// The command lines of the two associations, as Exec values: a "qzsave:" link opens the save
// (the program started in its folder with the link), a file opens as a save.
//   "<program>" ddir "<folder>" qzsave %u
//   "<program>" open %f ddir "<folder>"
std::optional<std::string> SaveLinkCommand(const std::string& program, const std::string& folder);
std::optional<std::string> SaveFileCommand(const std::string& program, const std::string& folder);
