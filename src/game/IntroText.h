#pragma once
// The introduction the game screen shows over the simulation at start-up and on F1: what the
// mouse and the keys do, in the surface's colour codes.

#include <string>

std::string GameIntroText();
