#pragma once
// The sorted order of a bzip2 block's cyclic rotations, in linear time whatever the block holds.
//
// A block that is not one shorter string repeated has exactly one least rotation, and the block
// read from there is a Lyndon word: a string strictly smaller than each of its rotations. The
// rotations of a Lyndon word sort as its suffixes do, so the order comes from the suffix array
// of that one rotated copy, built by induced sorting (SA-IS), which no long repeat slows down
// (unlike a prefix-doubling sort, which needs a round for every doubling of the longest repeat).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rotation_sort
{

struct LeastRotation
{
	std::size_t start; // where the least rotation begins
	bool repetition;   // the block is a shorter string repeated, so some rotations are equal
};

// The functions on rotations take the block of n bytes written twice over (2n bytes), so that
// every rotation reads as one span.

// The least rotation of a block, comparing unsigned bytes.
LeastRotation FindLeastRotation(const unsigned char* twice, std::size_t n);

// The suffix array of text: ranks[i] is the start of the i-th smallest suffix, a suffix that is
// a prefix of another coming first.
void SuffixArray(const unsigned char* text, std::size_t n, std::vector<uint32_t>& ranks);

// The starts of the block's rotations in ascending order, for a block whose least rotation
// begins at least (found by FindLeastRotation) and which is not a repetition.
void SortRotations(const unsigned char* twice, std::size_t n, std::size_t least, std::vector<uint32_t>& order);

} // namespace rotation_sort
