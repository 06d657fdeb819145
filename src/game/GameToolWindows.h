#pragma once
// The openers of the game screen's tool windows, for GameModel::SetToolWindows: the property
// tool opens a PropertyWindow, the sign tool a SignWindow. Each window shows itself and
// deletes itself when it closes.

#include "game/ToolWindows.h"

ToolWindows GameToolWindows();
