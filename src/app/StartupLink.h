#pragma once
// The online save named on the command line ("qzsave" with a link, see SaveLink.h): a loading
// box is shown at once, the save's record and data are fetched, and the save is opened in the
// game screen, all before the main loop starts. A link of another scheme is ignored; every
// failure shows one error dialogue, "Invalid save link".

#include <functional>
#include <string>

class GameController;

// show puts the drawing surface on the screen (the main loop, which would, is not running).
void OpenStartupLink(const std::string& link, GameController& controller, const std::function<void()>& show);
