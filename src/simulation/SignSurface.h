#pragma once
// Where a sign's drawing lands: the renderer and the sign window draw the same box and pointer.

class Sign;

// The sign's box (from GetTextBox) or its pointer to the anchor reaches a surface of the given
// size. A sign may stand anywhere an int reaches; one that misses the surface draws nothing,
// and leaving it out keeps the drawing away from the ends of the int range.
bool SignReachesSurface(const Sign& sign, int x0, int y0, int width, int height, int surfaceWidth,
                        int surfaceHeight);
