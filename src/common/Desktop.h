#pragma once
// The desktop integration: opening web addresses in the user's browser, finding the program's
// own file, and starting other programs. This is the only place that starts other programs,
// always directly with an argument vector, never through a shell.

#include <optional>
#include <string>
#include <vector>

// Hands an http:// or https:// address to the desktop's opener (xdg-open). Any other kind of
// address is refused. Returns whether the opener was started; it does not wait for the browser.
bool OpenUri(const std::string& uri);

// Whether OpenUri accepts the address at all.
bool IsOpenableUri(const std::string& uri);

// The program file's full path, or nothing when it cannot be read.
std::optional<std::string> ExecutablePath();

// Starts the program (a path, or a name looked up in PATH when it holds no slash) with the
// arguments, of which the first is the program's own name. The new process inherits the
// environment and the working folder, but none of this process's files beyond the standard
// three, and its signals start at their defaults. Returns whether it was started (false with
// errno set when not); it does not wait, and the process is reaped in the background once it
// ends.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments);

// The same, waiting for the program to end: its exit status (128 plus the signal's number when
// a signal ended it), or nothing when it could not be started. `missing` tells whether it was
// not started because there is no such program.
std::optional<int> RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                              bool* missing = nullptr);
