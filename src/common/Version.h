#pragma once
// The program's own version, shown at start-up, in the HUD, in saves and in the user agent.

namespace version {
inline constexpr const char* ProductName = "Quarzel";
inline constexpr int Major = 86;
inline constexpr int Minor = 1;
inline constexpr int Build = 262;
} // namespace version
