#pragma once
// Cuts a stroke's segment to the simulation grid, so that a stroke that leaves the grid paints
// the part inside it and nothing along the edge where the mouse never was.

#include "common/Point.h"

// Whether the point lies on the grid (0..611 by 0..383).
bool InsideGrid(ui::Point point);
// Shortens the segment to its part on the grid; false, with the ends unchanged, when no part of
// it lies there. Ends on the grid stay exactly where they are.
bool ClipSegmentToGrid(ui::Point& start, ui::Point& end);
