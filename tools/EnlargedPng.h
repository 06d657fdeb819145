#pragma once
// What the picture tools share: a copy of the whole surface, and writing one enlarged to a PNG
// file, with the file's name on standard output (or the failure on standard error).

#include "graphics/Graphics.h"

#include <string>
#include <vector>

std::vector<pixel> ScreenPixels(const Graphics& g);
// picture: Graphics::WIDTH by Graphics::HEIGHT pixels, each drawn as enlarge by enlarge.
bool WriteEnlargedPng(const std::string& path, const std::vector<pixel>& picture, int enlarge);
