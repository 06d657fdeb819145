#pragma once
// Writers for the image files the program produces: PNG screenshots and PPM frames, and the
// PNG of its icon for the desktop. Pixels are 0x00RRGGBB (0xAARRGGBB with alpha), row by row
// from the top.

#include <cstdint>
#include <optional>
#include <vector>

// A complete PNG file (8-bit RGB, every row "Up"-filtered, one IDAT chunk), or nothing
// when zlib fails.
std::optional<std::vector<uint8_t>> EncodePng(int width, int height, const uint32_t* pixels);
// The same with the alpha channel (8-bit RGBA) from the pixels' top byte.
std::optional<std::vector<uint8_t>> EncodePngWithAlpha(int width, int height, const uint32_t* pixels);

// A binary PPM ("P6") file, or nothing for an empty or negative size or missing pixels: a
// header alone would pass for a picture.
std::optional<std::vector<uint8_t>> EncodePpm(int width, int height, const uint32_t* pixels);
