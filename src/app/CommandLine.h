#pragma once
// The program's command line as key/value pairs. Every key is present, with its default, so a
// lookup never misses; a value key left empty counts as not given.
//
//   scale:N      window scale, stored as the preference "Scale"
//   proxy:HOST   HTTP proxy; "proxy:false" clears the stored one
//   kiosk        full screen, stored as the preference "Fullscreen"
//   nohud, sound, scripts   recognised and stored only
//   open FILE    a local save file to open
//   ddir FOLDER  the working folder
//   qzsave LINK  an online save link to open; nothing after it is read
//
// Anything else is skipped.

#include <map>
#include <string>

using ArgumentMap = std::map<std::string, std::string>;

ArgumentMap ParseCommandLine(int argc, char* argv[]);
