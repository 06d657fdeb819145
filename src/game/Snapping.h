#pragma once
// The snapping of the game screen's straight lines and rectangles while Alt is held: the end
// keeps its distance from the start and turns to the nearest allowed direction.

#include "common/Point.h"

// One of the eight directions that are multiples of 45 degrees.
ui::Point SnapLine(ui::Point start, ui::Point end);
// One of the four diagonals, so that the rectangle becomes a square.
ui::Point SnapRectangle(ui::Point start, ui::Point end);
