#pragma once
// The constants the current save format's writer and reader share: the header, the BSON keys,
// the bits of a particle record's field descriptor and the fixed encodings. A file is a 12-byte
// header and one bzip2 stream of one BSON document.

#include "simulation/SimulationConstants.h"

#include <cstddef>

namespace current_save
{

constexpr unsigned char MAGIC[3] = {'Q', 'Z', 'S'};
constexpr unsigned char FORMAT_MARK = '1'; // written, never tested
constexpr int VERSION = 86;                // written; a reader takes up to this
constexpr int HEADER_LENGTH = 12;
// The readers' version fix-ups apply to saves of this version and older.
constexpr int LAST_VERSION_BEFORE_EMBR = 80;

// BSON binary subtype of every bulk block ("user defined").
constexpr unsigned char BINARY_SUBTYPE = 0x80;

// Field descriptor bits of a particle record, and the order of the bytes they add:
// temperature, life, tmp, ctype, dcolour, vx, vy, tmp2.
constexpr unsigned FD_TEMP_TWO_BYTES = 0x0001; // else one signed byte around 294.15 K
constexpr unsigned FD_LIFE = 0x0002;
constexpr unsigned FD_LIFE_HIGH = 0x0004;
constexpr unsigned FD_TMP = 0x0008;
constexpr unsigned FD_TMP_HIGH = 0x0010;
constexpr unsigned FD_CTYPE = 0x0020;
constexpr unsigned FD_DCOLOUR = 0x0040;
constexpr unsigned FD_VX = 0x0080;
constexpr unsigned FD_VY = 0x0100;
constexpr unsigned FD_CTYPE_HIGH = 0x0200;
constexpr unsigned FD_TMP2 = 0x0400;
constexpr unsigned FD_TMP2_HIGH = 0x0800;
constexpr unsigned FD_TMP_TOP = 0x1000;

// A one-byte temperature is stored as the whole degrees away from this, in single precision
// both ways, so that a temperature read back is written back to the same byte.
constexpr float TEMP_ORIGIN = 294.15f;

// Bit 1 of a SOAP particle's ctype: tmp names the next particle of its chain; bit 2: tmp2
// names the previous one.
constexpr int SOAP_LINK_NEXT = 0x2;
constexpr int SOAP_LINK_PREVIOUS = 0x4;

// The most bytes one particle record can take.
constexpr std::size_t MAX_RECORD_LENGTH = 1 + 2 + 2 + 2 + 4 + 4 + 4 + 1 + 1 + 2;

// An upper bound of the document of any full save: every block at its largest, with room to
// spare for the settings, the palette and the signs. A header that announces more than this
// is not a save; the bound keeps the reader from allocating what a header asks for.
constexpr std::size_t MAX_DOCUMENT_LENGTH = std::size_t(XRES) * YRES * 3                         // partsPos
                                            + std::size_t(PARTICLE_CAPACITY) * MAX_RECORD_LENGTH // parts
                                            + std::size_t(PARTICLE_CAPACITY) * 3                 // soapLinks
                                            + std::size_t(XCELLS) * YCELLS * 3                   // wallMap, fanMap
                                            + (std::size_t(4) << 20);                            // everything else

} // namespace current_save
