#pragma once
// The menu icons of the sample and sign tools: a glyph pair on a black, grey-framed square.
// Both are icon makers of the tool table's form (tool number, width, height).

class PixelBuffer;

PixelBuffer* SampleToolIcon(int toolID, int width, int height);
PixelBuffer* SignToolIcon(int toolID, int width, int height);
