#pragma once
// The bzip2 stream of a save: exactly the bytes of BZ2_bzBuffToBuffCompress at block size 9
// (900 kB) with the default work factor, written faster in two ways that leave them unchanged.
//
// A block whose rotations all differ has one sorted order of them, the one both of libbzip2's
// sorts give, so such a block is written by our own encoder (Bzip2Block.h), whose linear-time
// sort no long repeat in the save's records slows down. Only a block that repeats a shorter
// string from end to end has rotations that tie; libbzip2 writes it, breaking the ties its way.
// And a stream of several blocks is written block by block side by side: each block is coded
// from the input cut exactly where the serial compressor starts it, then the blocks' bits are
// spliced into one stream: the header once, the blocks one after the other, one end marker with
// the combined checksum.

#include <cstddef>
#include <vector>

namespace bzip2_stream
{

// At level 9 a block is full once its run-length coded bytes reach this count.
constexpr std::size_t BLOCK_LIMIT = 100000 * 9 - 19;

// The input offsets at which the serial compressor starts its blocks, 0 first (none for an
// empty input). It run-length codes the input as it reads it (a run of 4 to 255 equal bytes
// becomes the 4 bytes and a count) and, on reading a byte while the block is full, starts the
// next block with the open run, so every block starts where a run starts.
std::vector<std::size_t> BlockStarts(const unsigned char* data, std::size_t length);

// Appends the bzip2 stream of data to out; false, with out as it was, when bzip2 fails.
bool Append(std::vector<unsigned char>& out, const unsigned char* data, std::size_t length);

} // namespace bzip2_stream
