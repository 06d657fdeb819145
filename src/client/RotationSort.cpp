// The rotations of a bzip2 block in sorted order: the least rotation found by two competing
// candidates, and the suffix array of the block read from there by induced sorting.
//
// Index:
// [SECTION] The least rotation
// [SECTION] Induced sorting
// [SECTION] The rotations

#include "client/RotationSort.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace rotation_sort
{

// [SECTION] The least rotation

namespace
{

// How many bytes a and b have in common from the start, at most length; eight at a time, as the
// save's long repeats make for long common stretches.
std::size_t CommonPrefix(const unsigned char* a, const unsigned char* b, std::size_t length)
{
	std::size_t k = 0;
	if constexpr (std::endian::native == std::endian::little)
		for (; k + 8 <= length; k += 8)
		{
			uint64_t x, y;
			std::memcpy(&x, a + k, 8);
			std::memcpy(&y, b + k, 8);
			if (x != y)
				return k + std::size_t(std::countr_zero(x ^ y) / 8);
		}
	while (k < length && a[k] == b[k])
		++k;
	return k;
}

} // namespace

LeastRotation FindLeastRotation(const unsigned char* twice, std::size_t n)
{
	// Two candidate starts i and j, which agree for k bytes. On a mismatch the greater
	// candidate, and every start up to where the mismatch lies, is greater than a
	// rotation already seen, so it moves past them. A least rotation is never passed, so when the
	// block has two (it repeats), the candidates end on them and agree for the whole block.
	std::size_t i = 0, j = 1, k = 0;
	while (i < n && j < n)
	{
		k = CommonPrefix(twice + i, twice + j, n);
		if (k == n)
			break;
		if (twice[i + k] > twice[j + k])
			i += k + 1;
		else
			j += k + 1;
		if (i == j)
			++j;
	}
	return {std::min(i, j), n > 1 && k == n};
}

namespace
{

// [SECTION] Induced sorting

constexpr uint32_t EMPTY = 0xFFFFFFFFu;

// A suffix is S-type when it is smaller than the one after it, L-type when larger. Past the end
// lies a virtual sentinel smaller than every symbol, so the last suffix is L-type.
template <typename Symbol> void ClassifySuffixes(const Symbol* text, uint32_t n, std::vector<uint8_t>& isS)
{
	isS.assign(n, 0);
	for (uint32_t i = n - 1; i-- > 0;)
		isS[i] = text[i] < text[i + 1] || (text[i] == text[i + 1] && isS[i + 1]);
}

// A leftmost S-type suffix (LMS): an S-type suffix that follows an L-type one.
inline bool IsLms(const std::vector<uint8_t>& isS, uint32_t i)
{
	return i > 0 && isS[i] && !isS[i - 1];
}

// Every symbol's bucket in the suffix array: where it begins (heads) or ends (tails, one past).
void BucketHeads(const std::vector<uint32_t>& counts, std::vector<uint32_t>& bucket)
{
	uint32_t sum = 0;
	for (std::size_t c = 0; c < counts.size(); ++c)
	{
		bucket[c] = sum;
		sum += counts[c];
	}
}

void BucketTails(const std::vector<uint32_t>& counts, std::vector<uint32_t>& bucket)
{
	uint32_t sum = 0;
	for (std::size_t c = 0; c < counts.size(); ++c)
	{
		sum += counts[c];
		bucket[c] = sum;
	}
}

// From LMS suffixes standing at their buckets' tails in a known order, places every L-type
// suffix (a left-to-right scan fills each bucket's head in order) and then every S-type one
// (a right-to-left scan fills the tails).
template <typename Symbol>
void Induce(const Symbol* text, uint32_t n, const std::vector<uint8_t>& isS, const std::vector<uint32_t>& counts,
            std::vector<uint32_t>& bucket, uint32_t* sa)
{
	BucketHeads(counts, bucket);
	// The last suffix follows the sentinel, which sorts before everything.
	sa[bucket[text[n - 1]]++] = n - 1;
	for (uint32_t i = 0; i < n; ++i)
	{
		const uint32_t j = sa[i];
		if (j != EMPTY && j > 0 && !isS[j - 1])
			sa[bucket[text[j - 1]]++] = j - 1;
	}
	BucketTails(counts, bucket);
	for (uint32_t i = n; i-- > 0;)
	{
		const uint32_t j = sa[i];
		if (j != EMPTY && j > 0 && isS[j - 1])
			sa[--bucket[text[j - 1]]] = j - 1;
	}
}

// Whether the LMS substrings (from an LMS position to the next, both included) at a and b are
// equal in symbols and types. The one that reaches the sentinel equals no other.
template <typename Symbol>
bool EqualLmsSubstrings(const Symbol* text, uint32_t n, const std::vector<uint8_t>& isS, uint32_t a, uint32_t b)
{
	for (uint32_t k = 0;; ++k)
	{
		if (a + k == n || b + k == n || text[a + k] != text[b + k] || isS[a + k] != isS[b + k])
			return false;
		if (k > 0 && IsLms(isS, a + k))
			return IsLms(isS, b + k);
	}
}

// The suffix array of text, whose symbols are below alphabet, into sa[0, n).
template <typename Symbol> void InducedSort(const Symbol* text, uint32_t n, uint32_t alphabet, uint32_t* sa)
{
	if (n == 0)
		return;
	if (n == 1)
	{
		sa[0] = 0;
		return;
	}
	std::vector<uint8_t> isS;
	ClassifySuffixes(text, n, isS);
	std::vector<uint32_t> counts(alphabet, 0), bucket(alphabet);
	for (uint32_t i = 0; i < n; ++i)
		++counts[text[i]];

	// The LMS substrings in sorted order, from the LMS suffixes in any order at their tails.
	std::fill(sa, sa + n, EMPTY);
	BucketTails(counts, bucket);
	for (uint32_t i = 1; i < n; ++i)
		if (IsLms(isS, i))
			sa[--bucket[text[i]]] = i;
	Induce(text, n, isS, counts, bucket, sa);

	uint32_t lmsCount = 0;
	for (uint32_t i = 0; i < n; ++i)
		if (IsLms(isS, sa[i]))
			sa[lmsCount++] = sa[i];

	// Name each LMS substring by its rank among the distinct ones. LMS positions are at least
	// two apart, so position / 2 gives each its own slot in the free upper part of sa; the
	// names then move, in text order, to the end of sa as the reduced text.
	std::fill(sa + lmsCount, sa + n, EMPTY);
	uint32_t names = 0, previous = EMPTY;
	for (uint32_t k = 0; k < lmsCount; ++k)
	{
		const uint32_t position = sa[k];
		if (previous == EMPTY || !EqualLmsSubstrings(text, n, isS, previous, position))
			++names;
		previous = position;
		sa[lmsCount + position / 2] = names - 1;
	}
	uint32_t* const reduced = sa + n - lmsCount;
	for (uint32_t i = n, j = n; i-- > lmsCount;)
		if (sa[i] != EMPTY)
			sa[--j] = sa[i];

	// The order of the LMS suffixes: the reduced text's suffix array, read off directly when
	// every name differs.
	if (names < lmsCount)
		InducedSort(reduced, lmsCount, names, sa);
	else
		for (uint32_t k = 0; k < lmsCount; ++k)
			sa[reduced[k]] = k;
	for (uint32_t i = 1, j = 0; i < n; ++i)
		if (IsLms(isS, i))
			reduced[j++] = i;
	for (uint32_t k = 0; k < lmsCount; ++k)
		sa[k] = reduced[sa[k]];

	// The sorted LMS suffixes at their tails, the greatest first so each lands at or above the
	// slot it leaves, then everything else induced from them.
	std::fill(sa + lmsCount, sa + n, EMPTY);
	BucketTails(counts, bucket);
	for (uint32_t k = lmsCount; k-- > 0;)
	{
		const uint32_t position = sa[k];
		sa[k] = EMPTY;
		sa[--bucket[text[position]]] = position;
	}
	Induce(text, n, isS, counts, bucket, sa);
}

} // namespace

void SuffixArray(const unsigned char* text, std::size_t n, std::vector<uint32_t>& ranks)
{
	ranks.resize(n);
	InducedSort(text, uint32_t(n), 256, ranks.data());
}

// [SECTION] The rotations

void SortRotations(const unsigned char* twice, std::size_t n, std::size_t least, std::vector<uint32_t>& order)
{
	SuffixArray(twice + least, n, order);
	for (uint32_t& start : order)
		start = uint32_t(start + least < n ? start + least : start + least - n);
}

} // namespace rotation_sort
