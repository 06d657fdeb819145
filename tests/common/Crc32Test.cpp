/*
 * Checks Crc32 against the standard check value and against zlib's crc32, over all 256 byte values
 * and over an empty buffer.
 */
#include "common/Crc32.h"

#include <gtest/gtest.h>
#include <string>
#include <zlib.h>

TEST(Crc32, MatchesTheStandardCheckValue)
{
	const std::string text = "123456789";
	EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(text.data()), int(text.size())), 0xCBF43926u);
}

TEST(Crc32, AgreesWithZlibOnEveryByteValue)
{
	uint8_t bytes[256];
	for (int i = 0; i < 256; ++i)
		bytes[i] = uint8_t(255 - i);
	EXPECT_EQ(Crc32(bytes, 256), uint32_t(crc32(0, bytes, 256)));
	EXPECT_EQ(Crc32(bytes, 0), 0u);
}
