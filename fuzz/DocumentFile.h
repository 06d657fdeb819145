#pragma once
// The form the document fuzz targets take: four header bytes (version, cell size, width,
// height) and then the BSON document itself, packed here into a save file of the current
// format. Mutations of a compressed stream rarely decompress, so this is what reaches the
// document's walk and the decoding of its blocks.

#include <cstddef>
#include <cstdint>
#include <vector>

// The save file, or nothing when the input is shorter than the header, longer than 16 MB or
// bzip2 refuses it.
std::vector<uint8_t> PackDocument(const uint8_t* data, size_t size);
