#pragma once
// One bzip2 block, bit for bit as libbzip2 1.0.8 writes it: the block's rotations sorted by our
// own linear-time sort (RotationSort.h) in place of libbzip2's, then the same move-to-front
// coding, the same choice of Huffman tables by four rounds of refinement, and the same bits.
// The sort is the only part that differs in how it works; the order it gives is the one order
// of a block whose rotations all differ, so it covers every block that is not one shorter
// string repeated.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bzip2_block
{

// Bits appended to a byte vector, the highest first, as bzip2 writes them.
class BitWriter
{
public:
	explicit BitWriter(std::vector<unsigned char>& out) : out(out) {}

	// Appends the low count bits of value; count is at most 32.
	void Put(int count, uint32_t value)
	{
		buffer = buffer << count | (value & (count == 32 ? 0xFFFFFFFFu : (1u << count) - 1));
		live += count;
		while (live >= 8)
		{
			live -= 8;
			out.push_back(static_cast<unsigned char>(buffer >> live));
		}
	}

	// Writes the last, partly filled byte with zero bits after; the bits written in all.
	std::size_t Finish()
	{
		const std::size_t bits = out.size() * 8 + std::size_t(live);
		if (live > 0)
			Put(8 - live, 0);
		return bits;
	}

private:
	std::vector<unsigned char>& out;
	uint64_t buffer = 0;
	int live = 0; // bits of buffer not yet written, fewer than 8 between calls
};

// A block's checksum: CRC-32 with the highest bit first, over the input bytes the block holds
// before their run-length coding.
uint32_t BlockCrc(const unsigned char* data, std::size_t length);

// Appends a block: its magic, checksum, the rank of its unrotated self (origPtr) and its sorted
// rotations' last bytes, coded. twice is the run-length coded block of n bytes, not empty and
// not a repetition, written twice over (as RotationSort.h takes it); its least rotation starts
// at leastRotation.
void WriteBlock(BitWriter& bits, const unsigned char* twice, std::size_t n, std::size_t leastRotation, uint32_t crc);

} // namespace bzip2_block
