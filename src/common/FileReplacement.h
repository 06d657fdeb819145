#pragma once
// Replacing a file without ever losing it. The new content goes to a temporary file in the same
// folder and reaches the disk before it is renamed over the old file, so a write that fails or
// is interrupted half-way leaves the old file whole. Also moving a damaged file aside under a
// name that no other file has, and writing a new file only where no file is, so that nothing is
// overwritten.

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

// Renames the file to path + suffix, or, when a file of that name exists, to the first of
// path + suffix + "-2", "-3", ... that none has. Returns the new name, or nothing when the file
// could not be moved.
std::optional<std::string> MoveFileAside(const std::string& path, const std::string& suffix);

enum class NewFileResult
{
	Written,
	Exists, // a file of that name is there; it was left alone
	Failed, // nothing was left behind
};

// Creates the file, only when there is none of that name, and writes the bytes into it. A
// write that fails half-way removes the new file again. The reason of a failure goes to error
// when given.
NewFileResult WriteNewFile(const std::string& path, const std::vector<unsigned char>& data,
                           std::string* error = nullptr);
