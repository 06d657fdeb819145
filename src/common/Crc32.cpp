#include "common/Crc32.h"

#include <array>

namespace {

std::array<uint32_t, 256> BuildTable()
{
	std::array<uint32_t, 256> table{};
	for (uint32_t n = 0; n < 256; ++n)
	{
		uint32_t c = n;
		for (int k = 0; k < 8; ++k)
			c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
		table[n] = c;
	}
	return table;
}

} // namespace

uint32_t Crc32(const uint8_t* data, int length)
{
	// Built on the first call; a function-local static is initialised exactly once even
	// when two threads get here together.
	static const std::array<uint32_t, 256> table = BuildTable();
	uint32_t crc = 0xFFFFFFFFu;
	for (int i = 0; i < length; ++i)
		crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
	return crc ^ 0xFFFFFFFFu;
}
