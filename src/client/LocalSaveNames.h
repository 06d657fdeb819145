#pragma once
// Where local save files live and how a name the user typed becomes one: the folder "Saves",
// the extension ".qzc", the check that keeps every typed name a plain file name inside the
// folder, and the name the browsers show for a path. Paths use "/".

#include <cstddef>
#include <string>

constexpr const char* LOCAL_SAVES_FOLDER = "Saves";
constexpr const char* LOCAL_SAVE_EXTENSION = ".qzc";
// Leaves room for the extension and for the temporary name a file is written under first.
constexpr std::size_t MAX_SAVE_NAME_LENGTH = 200;

// Why the typed name cannot name a save file in the folder, or empty text when it can. A name
// holding "/", "\", "..", a control character (NUL among them) or more than
// MAX_SAVE_NAME_LENGTH characters is refused before any path is made of it. The empty name is
// left to the caller, whose message for it differs.
std::string SaveNameProblem(const std::string& name);

// folder + "/" + name + ".qzc", with one "/" however the folder ends (no folder: the working
// folder). Only for names that SaveNameProblem accepts.
std::string LocalSavePath(const std::string& folder, const std::string& name);

// The file's name without its folder (everything up to the last "/", when something follows
// it) and without its extension (everything from the last "." on).
std::string SaveDisplayName(const std::string& path);
