#pragma once
// Conversions between HSV (hue in degrees 0..359, saturation and value 0..255) and RGB 0..255.

// For a hue of 360 or more no sector applies: r, g and b keep what the caller put in them and
// only the value offset is added.
void HsvToRgb(int h, int s, int v, int* r, int* g, int* b);
void RgbToHsv(int r, int g, int b, int* h, int* s, int* v);
