#pragma once
// CRC-32 as PNG and zlib compute it (reflected polynomial 0xEDB88320).

#include <cstdint>

uint32_t Crc32(const uint8_t* data, int length);
