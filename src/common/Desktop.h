#pragma once
// The desktop integration: opening web addresses in the user's browser and finding the
// program's own file. This is the only place that starts other programs.

#include <optional>
#include <string>

// Hands an http:// or https:// address to the desktop's opener (xdg-open), started directly
// with an argument vector, never through a shell. Any other kind of address is refused.
// Returns whether the opener was started; it does not wait for the browser.
bool OpenUri(const std::string& uri);

// Whether OpenUri accepts the address at all.
bool IsOpenableUri(const std::string& uri);

// The program file's full path, or nothing when it cannot be read.
std::optional<std::string> ExecutablePath();
