#pragma once
// The save dialogues, the local save-file browser and the stamp browser, entered in the game
// screen's table of the screens above it.

struct GameScreens;

void AddSaveScreens(GameScreens& screens);
