#pragma once
// The program's openers for the render options, the simulation options, the colour picker and
// the element search, which live above the game screen.

struct GameScreens;

void AddOptionScreens(GameScreens& screens);
