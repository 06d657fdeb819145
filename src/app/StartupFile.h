#pragma once
// The save file named on the command line ("open"): read, checked and handed to the game
// screen before the main loop starts. What goes wrong is shown in an error dialogue above the
// game screen, which stays as it was.

#include <string>

class GameController;

void OpenStartupFile(const std::string& path, GameController& controller);
