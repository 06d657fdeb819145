#pragma once
// Replacing a file without ever losing it. The new content goes to a temporary file in the same
// folder and reaches the disk before it is renamed over the old file, so a write that fails or
// is interrupted half-way leaves the old file whole. The same without ever replacing a file, for
// writes that must not overwrite what the user has not agreed to lose; renaming without
// replacing; and moving a damaged file aside under a name that no other file has.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Makes the bytes the whole content of the file at path, keeping the old file's permissions.
// On failure (the folder cannot be written, the disk or a size limit is reached) the file at
// path is untouched, no temporary file is left behind, and the reason goes to error when given.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, std::string* error = nullptr);
bool WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& data, std::string* error = nullptr);
// The same with the given permissions (such as 0755 for a program) in place of the old file's.
bool WriteFileAtomicallyWithMode(const std::string& path, const void* data, std::size_t size, unsigned mode,
                                 std::string* error = nullptr);

enum class NewFileResult
{
	Written,
	Exists, // a file of that name is there; it was left alone
	Failed, // nothing was left behind
};

// As WriteFileAtomically, but the last step never replaces a file: where one of that name is,
// also one that appeared while the new content was being written, it is left alone and the
// result is Exists. Nothing is left behind unless the result is Written.
NewFileResult WriteNewFileAtomically(const std::string& path, const std::vector<unsigned char>& data,
                                     std::string* error = nullptr);

// Gives the file the new path unless a file (or anything else) of that name is there, in one
// step that cannot replace one that appears meanwhile. Written: the file is now at `to`.
NewFileResult RenameWithoutReplacing(const std::string& from, const std::string& to, std::string* error = nullptr);

// Renames the file to path + suffix, or, when a file of that name exists, to the first of
// path + suffix + "-2", "-3", ... that none has. Returns the new name, or nothing when the file
// could not be moved.
std::optional<std::string> MoveFileAside(const std::string& path, const std::string& suffix);

// Creates the file, only when there is none of that name, and writes the bytes into it. A
// write that fails half-way removes the new file again. The reason of a failure goes to error
// when given.
NewFileResult WriteNewFile(const std::string& path, const std::vector<unsigned char>& data,
                           std::string* error = nullptr);
