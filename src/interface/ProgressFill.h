#pragma once
// The fill that progress bars and task windows share: a bar from the left to the share of the
// width the progress stands for, or, for a progress of -1, a 40-pixel block at a position of
// 0..100 across the width that wraps around to the left end where it would pass the right.

class Graphics;

namespace ui
{

struct Colour;

// Fills inside the area of the given width and height at (left, top). A progress above 100
// fills the whole width; 0 and other values below 1 (except -1) fill nothing.
void DrawProgressFill(Graphics& g, int left, int top, int width, int height, int progress, float position,
                      const Colour& colour);

} // namespace ui
