#pragma once
// The brushes the user adds as files: square grey-scale pictures in the folder "Brushes" with
// the extension ".qzb", one byte per pixel, rows top to bottom, without a header.

#include "simulation/Brush.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

constexpr const char* BRUSH_FOLDER = "Brushes";
constexpr const char* BRUSH_EXTENSION = ".qzb";

// Larger pictures are refused unread: a side of 1024 already gives a radius far beyond the
// largest the user can choose (200).
constexpr std::size_t BRUSH_FILE_MAX_SIDE = 1024;

// The brush of a file's bytes, or null after a line on standard output naming the path and
// why it was skipped: no bytes, or a count that is no square (or too large a one).
std::unique_ptr<Brush> BrushFromFileData(const std::string& path, const std::vector<unsigned char>& data);

// One brush per valid file of the folder, in the order the listing gives the files. A file too
// large for a brush is refused before it is read.
std::vector<std::unique_ptr<Brush>> LoadBrushFiles(const std::string& folder);
