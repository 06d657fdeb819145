#pragma once
// The self-update's swap of the program file. The update screen hands ReplaceExecutable the
// new program: it takes the running program's place, the running program keeps its file under
// the old executable path, and the new program is started. The next start of the program
// removes the old file (DeleteOldExecutable, from Client::Initialise).
//
// The executable path holds a complete program at every moment: the new one is written in full
// beside it and renamed over it, and a swap that cannot finish puts the old one back. Nothing
// here deletes the only copy of a program: the old file goes only while a complete program is
// at the executable path and the running process is not that file.

#include <cstddef>
#include <functional>
#include <string>

// The executable path with ".exe" (in any letter case) at its end replaced by "_update.exe",
// or with "_update.exe" appended when it does not end so.
std::string OldExecutablePath(const std::string& executablePath);

// Swaps the running program for the new one and starts it; 0 when it was written and started,
// 1 on failure, with the running program at the executable path again.
int ReplaceExecutable(const unsigned char* data, size_t length);
// Removes the old executable of an earlier swap: 0 when none is left, 1 when it stays.
int DeleteOldExecutable();
// The same, after a failed swap.
int EndUpdate();

// [SECTION] The same for a program file of the caller's choice
// `runningProgram` names a file that is the running process's program (the running one's is
// "/proc/self/exe"); `waitBeforeRetry` runs between two tries to delete the old file.

int ReplaceExecutableAt(const std::string& executablePath, const unsigned char* data, size_t length);
int DeleteOldExecutableAt(const std::string& executablePath, const std::string& runningProgram,
                          const std::function<void()>& waitBeforeRetry);

// How often, and how long apart, the old file is tried again while the system holds it.
constexpr int OldExecutableDeleteTries = 60;
constexpr int OldExecutableRetryMilliseconds = 500;
