#pragma once
// The program's associations with the desktop, as freedesktop.org desktops read them: a
// handler for "qzsave:" links, the file type of saves and stamps (".qzc" and ".stm") with its
// handler and icon, and both handlers as the user's defaults. Everything goes under the user's
// data folder ($XDG_DATA_HOME, ~/.local/share when unset); each file is written whole beside
// its place and renamed over it, and the user's own defaults for other types are kept.
// Client::InstallFileAssociations is the program's way in.

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

// The names the associations are known by on the desktop.
inline constexpr const char* SaveLinkType = "x-scheme-handler/qzsave";
inline constexpr const char* SaveFileType = "application/x-quarzel-save";
inline constexpr const char* SaveLinkHandler = "quarzel-qzsave.desktop";
inline constexpr const char* SaveFileHandler = "quarzel-open.desktop";
inline constexpr const char* AssociationIconName = "quarzel";

struct AssociationPlaces
{
	std::string program;  // the program's full path
	std::string folder;   // the working folder the program is started in
	std::string dataHome; // the user's data folder
};

// $XDG_DATA_HOME when it is an absolute path, otherwise $HOME/.local/share (the home folder
// from the user database when HOME is unset); nothing when neither is known.
std::optional<std::string> UserDataFolder();

// Writes, in this order: the link handler, the file type, the icon, the file handler and the
// defaults. The first that cannot be written ends it with false (those written stay), its
// reason in `failure`. Then the desktop's own tools update their caches and defaults where
// they are installed (update-mime-database, xdg-mime), which only adds to what is written.
bool InstallFileAssociationsAt(const AssociationPlaces& places, std::string* failure = nullptr);

// The user's list of default applications with the entries of these types set to these
// handlers: a line of the group "[Default Applications]" for each type is replaced or added
// (and the group added at the end when there is none); every other line stays as it was.
std::string WithDefaultApplications(const std::string& list,
                                    const std::initializer_list<std::pair<const char*, const char*>>& defaults);
