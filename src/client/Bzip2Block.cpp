// One bzip2 block as libbzip2 1.0.8 writes it. The names are bzip2's own: the MTF values with
// their RUNA/RUNB codes of zero runs, the groups of 50 values each coded by one of up to six
// Huffman tables (its selector), and the tables' code lengths.
//
// Index:
// [SECTION] Checksum
// [SECTION] Move-to-front values
// [SECTION] Code lengths
// [SECTION] Tables and selectors
// [SECTION] Output

#include "client/Bzip2Block.h"

#include "client/RotationSort.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace bzip2_block
{

namespace
{

constexpr int RUNA = 0;
constexpr int RUNB = 1;
constexpr int MAX_ALPHA_SIZE = 258; // 256 bytes, RUNA and RUNB in place of a zero, and EOB
constexpr int MAX_GROUPS = 6;
constexpr int GROUP_SIZE = 50;
constexpr int ITERATIONS = 4;
constexpr int MAX_CODE_LENGTH = 17;
constexpr uint8_t LESSER_COST = 0;
constexpr uint8_t GREATER_COST = 15;
constexpr uint64_t BLOCK_MAGIC = 0x314159265359ULL; // 48 bits

// [SECTION] Checksum

constexpr std::array<uint32_t, 256> CrcTable()
{
	std::array<uint32_t, 256> table{};
	for (uint32_t i = 0; i < 256; ++i)
	{
		uint32_t crc = i << 24;
		for (int bit = 0; bit < 8; ++bit)
			crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
		table[i] = crc;
	}
	return table;
}

constexpr std::array<uint32_t, 256> CRC_TABLE = CrcTable();

} // namespace

uint32_t BlockCrc(const unsigned char* data, std::size_t length)
{
	uint32_t crc = 0xFFFFFFFFu;
	for (std::size_t i = 0; i < length; ++i)
		crc = crc << 8 ^ CRC_TABLE[(crc >> 24) ^ data[i]];
	return ~crc;
}

namespace
{

// [SECTION] Move-to-front values

// The bytes a block uses, numbered in byte order: the symbols of its move-to-front coding.
struct UsedBytes
{
	bool inUse[256] = {};
	unsigned char unseqToSeq[256] = {};
	int nInUse = 0;

	UsedBytes(const unsigned char* block, std::size_t n)
	{
		for (std::size_t i = 0; i < n; ++i)
			inUse[block[i]] = true;
		for (int c = 0; c < 256; ++c)
			if (inUse[c])
				unseqToSeq[c] = static_cast<unsigned char>(nInUse++);
	}
};

struct MtfValues
{
	std::vector<uint16_t> values;
	int alphaSize; // nInUse + 2
	std::array<int32_t, MAX_ALPHA_SIZE> freq{};

	void Add(int value)
	{
		values.push_back(static_cast<uint16_t>(value));
		++freq[value];
	}

	// A run of zPend zeros, as its length plus one written in base two with digits RUNA (1) and
	// RUNB (2), the lowest first.
	void AddZeroRun(int32_t zPend)
	{
		--zPend;
		while (true)
		{
			Add(zPend & 1 ? RUNB : RUNA);
			if (zPend < 2)
				break;
			zPend = (zPend - 2) / 2;
		}
	}
};

// The move-to-front coding of the last bytes of the sorted rotations (order holds their
// starts), with its runs of zeros coded and the end-of-block symbol last.
MtfValues MoveToFront(const unsigned char* block, std::size_t n, const std::vector<uint32_t>& order,
                      const UsedBytes& used)
{
	MtfValues mtf;
	mtf.alphaSize = used.nInUse + 2;
	mtf.values.reserve(n + 1);
	unsigned char yy[256];
	for (int i = 0; i < 256; ++i)
		yy[i] = static_cast<unsigned char>(i);
	int32_t zPend = 0;
	for (const uint32_t start : order)
	{
		const unsigned char ll = used.unseqToSeq[block[start == 0 ? n - 1 : start - 1]];
		if (yy[0] == ll)
		{
			++zPend;
			continue;
		}
		if (zPend > 0)
		{
			mtf.AddZeroRun(zPend);
			zPend = 0;
		}
		// Vectorised search and shift: a block of noise moves bytes from deep in the list.
		const int j = int(static_cast<unsigned char*>(std::memchr(yy + 1, ll, 255)) - yy);
		std::memmove(yy + 1, yy, std::size_t(j));
		yy[0] = ll;
		mtf.Add(j + 1);
	}
	if (zPend > 0)
		mtf.AddZeroRun(zPend);
	mtf.Add(mtf.alphaSize - 1);
	return mtf;
}

// [SECTION] Code lengths

// Huffman code lengths for the frequencies, none longer than maxLen: libbzip2's heap-built
// tree, ties broken as its heap breaks them, each node's weight carrying its depth in the low
// byte so that equal frequencies prefer the shallower tree. While a code is too long, every
// frequency is halved (plus one) and the tree built again.
void MakeCodeLengths(uint8_t* len, const int32_t* freq, int alphaSize, int maxLen)
{
	int32_t heap[MAX_ALPHA_SIZE + 2];
	int32_t weight[MAX_ALPHA_SIZE * 2];
	int32_t parent[MAX_ALPHA_SIZE * 2];
	int nHeap = 0;

	auto upHeap = [&](int z)
	{
		const int32_t tmp = heap[z];
		while (weight[tmp] < weight[heap[z >> 1]])
		{
			heap[z] = heap[z >> 1];
			z >>= 1;
		}
		heap[z] = tmp;
	};
	auto downHeap = [&](int z)
	{
		const int32_t tmp = heap[z];
		while (true)
		{
			int yy = z << 1;
			if (yy > nHeap)
				break;
			if (yy < nHeap && weight[heap[yy + 1]] < weight[heap[yy]])
				++yy;
			if (weight[tmp] < weight[heap[yy]])
				break;
			heap[z] = heap[yy];
			z = yy;
		}
		heap[z] = tmp;
	};
	auto addWeights = [](int32_t a, int32_t b)
	{ return ((a & ~0xff) + (b & ~0xff)) | (1 + std::max(a & 0xff, b & 0xff)); };

	for (int i = 0; i < alphaSize; ++i)
		weight[i + 1] = (freq[i] == 0 ? 1 : freq[i]) << 8;
	while (true)
	{
		int nNodes = alphaSize;
		nHeap = 0;
		heap[0] = 0;
		weight[0] = 0;
		parent[0] = -2;
		for (int i = 1; i <= alphaSize; ++i)
		{
			parent[i] = -1;
			heap[++nHeap] = i;
			upHeap(nHeap);
		}
		while (nHeap > 1)
		{
			const int32_t n1 = heap[1];
			heap[1] = heap[nHeap--];
			downHeap(1);
			const int32_t n2 = heap[1];
			heap[1] = heap[nHeap--];
			downHeap(1);
			++nNodes;
			parent[n1] = parent[n2] = nNodes;
			weight[nNodes] = addWeights(weight[n1], weight[n2]);
			parent[nNodes] = -1;
			heap[++nHeap] = nNodes;
			upHeap(nHeap);
		}
		bool tooLong = false;
		for (int i = 1; i <= alphaSize; ++i)
		{
			int depth = 0;
			for (int k = i; parent[k] >= 0; k = parent[k])
				++depth;
			len[i - 1] = static_cast<uint8_t>(depth);
			tooLong = tooLong || depth > maxLen;
		}
		if (!tooLong)
			break;
		for (int i = 1; i <= alphaSize; ++i)
			weight[i] = (1 + (weight[i] >> 8) / 2) << 8;
	}
}

// [SECTION] Tables and selectors

struct CodingTables
{
	int nGroups;
	uint8_t len[MAX_GROUPS][MAX_ALPHA_SIZE];
	uint32_t code[MAX_GROUPS][MAX_ALPHA_SIZE];
	std::vector<uint8_t> selectors; // the table of each group of 50 values
};

int GroupCount(std::size_t nMTF)
{
	return nMTF < 200 ? 2 : nMTF < 600 ? 3 : nMTF < 1200 ? 4 : nMTF < 2400 ? 5 : 6;
}

// The starting tables: the symbols cut, in order, into nGroups ranges of about equal frequency,
// each table cheap on its own range and dear everywhere else.
void InitialTables(const MtfValues& mtf, CodingTables& tables)
{
	const int nGroups = tables.nGroups, alphaSize = mtf.alphaSize;
	int nPart = nGroups;
	int32_t remF = int32_t(mtf.values.size());
	int gs = 0;
	while (nPart > 0)
	{
		const int32_t tFreq = remF / nPart;
		int ge = gs - 1;
		int32_t aFreq = 0;
		while (aFreq < tFreq && ge < alphaSize - 1)
			aFreq += mtf.freq[++ge];
		// Every other inner range gives its last symbol back to the next.
		if (ge > gs && nPart != nGroups && nPart != 1 && (nGroups - nPart) % 2 == 1)
			aFreq -= mtf.freq[ge--];
		for (int v = 0; v < alphaSize; ++v)
			tables.len[nPart - 1][v] = gs <= v && v <= ge ? LESSER_COST : GREATER_COST;
		--nPart;
		gs = ge + 1;
		remF -= aFreq;
	}
}

// One round: every group of 50 values takes the table that codes it in the fewest bits (the
// first of equals), and each table's lengths are rebuilt from the values it took.
void RefineTables(const MtfValues& mtf, CodingTables& tables)
{
	const int nGroups = tables.nGroups, alphaSize = mtf.alphaSize;
	// Every symbol's lengths in all six tables, in 16-bit lanes: a group's cost in each table
	// adds up in two additions a value (50 values of at most 17 bits stay far below 2^16).
	uint64_t packed[MAX_ALPHA_SIZE][2];
	for (int v = 0; v < alphaSize; ++v)
	{
		packed[v][0] = 0;
		packed[v][1] = 0;
		for (int t = 0; t < MAX_GROUPS; ++t)
			packed[v][t / 4] |= uint64_t(tables.len[t][v]) << (16 * (t % 4));
	}
	int32_t rfreq[MAX_GROUPS][MAX_ALPHA_SIZE] = {};
	tables.selectors.clear();
	const std::size_t nMTF = mtf.values.size();
	for (std::size_t gs = 0; gs < nMTF; gs += GROUP_SIZE)
	{
		const std::size_t ge = std::min(gs + GROUP_SIZE, nMTF);
		uint64_t lanes[2] = {};
		for (std::size_t i = gs; i < ge; ++i)
		{
			lanes[0] += packed[mtf.values[i]][0];
			lanes[1] += packed[mtf.values[i]][1];
		}
		int32_t cost[MAX_GROUPS];
		for (int t = 0; t < MAX_GROUPS; ++t)
			cost[t] = int32_t(lanes[t / 4] >> (16 * (t % 4)) & 0xFFFF);
		int32_t bc = 999999999;
		int bt = -1;
		for (int t = 0; t < nGroups; ++t)
			if (cost[t] < bc)
			{
				bc = cost[t];
				bt = t;
			}
		tables.selectors.push_back(static_cast<uint8_t>(bt));
		for (std::size_t i = gs; i < ge; ++i)
			++rfreq[bt][mtf.values[i]];
	}
	for (int t = 0; t < nGroups; ++t)
		MakeCodeLengths(tables.len[t], rfreq[t], alphaSize, MAX_CODE_LENGTH);
}

// Canonical codes: the symbols by length, then by symbol.
void AssignCodes(CodingTables& tables, int alphaSize)
{
	for (int t = 0; t < tables.nGroups; ++t)
	{
		const uint8_t* len = tables.len[t];
		const int minLen = *std::min_element(len, len + alphaSize);
		const int maxLen = *std::max_element(len, len + alphaSize);
		uint32_t vec = 0;
		for (int n = minLen; n <= maxLen; ++n)
		{
			for (int i = 0; i < alphaSize; ++i)
				if (len[i] == n)
					tables.code[t][i] = vec++;
			vec <<= 1;
		}
	}
}

CodingTables ChooseTables(const MtfValues& mtf)
{
	CodingTables tables;
	tables.nGroups = GroupCount(mtf.values.size());
	std::memset(tables.len, GREATER_COST, sizeof tables.len);
	InitialTables(mtf, tables);
	for (int iteration = 0; iteration < ITERATIONS; ++iteration)
		RefineTables(mtf, tables);
	AssignCodes(tables, mtf.alphaSize);
	return tables;
}

// [SECTION] Output

// Which bytes the block uses: one bit for each range of 16 bytes, then 16 bits for each range
// in use.
void PutUsedBytes(BitWriter& bits, const UsedBytes& used)
{
	bool inUse16[16] = {};
	for (int i = 0; i < 16; ++i)
		for (int j = 0; j < 16; ++j)
			inUse16[i] = inUse16[i] || used.inUse[i * 16 + j];
	for (int i = 0; i < 16; ++i)
		bits.Put(1, inUse16[i]);
	for (int i = 0; i < 16; ++i)
		if (inUse16[i])
			for (int j = 0; j < 16; ++j)
				bits.Put(1, used.inUse[i * 16 + j]);
}

// The selectors, move-to-front coded among the tables, each in unary.
void PutSelectors(BitWriter& bits, const CodingTables& tables)
{
	bits.Put(3, uint32_t(tables.nGroups));
	bits.Put(15, uint32_t(tables.selectors.size()));
	uint8_t pos[MAX_GROUPS];
	for (int i = 0; i < tables.nGroups; ++i)
		pos[i] = static_cast<uint8_t>(i);
	for (const uint8_t selector : tables.selectors)
	{
		int j = 0;
		while (pos[j] != selector)
			++j;
		std::memmove(pos + 1, pos, std::size_t(j));
		pos[0] = selector;
		for (int k = 0; k < j; ++k)
			bits.Put(1, 1);
		bits.Put(1, 0);
	}
}

// Each table's code lengths: the first in 5 bits, then every length as steps up ("10") or down
// ("11") from the one before, ended by a 0 bit.
void PutCodeLengths(BitWriter& bits, const CodingTables& tables, int alphaSize)
{
	for (int t = 0; t < tables.nGroups; ++t)
	{
		int curr = tables.len[t][0];
		bits.Put(5, uint32_t(curr));
		for (int i = 0; i < alphaSize; ++i)
		{
			for (; curr < tables.len[t][i]; ++curr)
				bits.Put(2, 2);
			for (; curr > tables.len[t][i]; --curr)
				bits.Put(2, 3);
			bits.Put(1, 0);
		}
	}
}

void PutValues(BitWriter& bits, const CodingTables& tables, const MtfValues& mtf)
{
	const std::size_t nMTF = mtf.values.size();
	for (std::size_t gs = 0, group = 0; gs < nMTF; gs += GROUP_SIZE, ++group)
	{
		const int t = tables.selectors[group];
		const std::size_t ge = std::min(gs + GROUP_SIZE, nMTF);
		for (std::size_t i = gs; i < ge; ++i)
		{
			const uint16_t value = mtf.values[i];
			bits.Put(tables.len[t][value], tables.code[t][value]);
		}
	}
}

} // namespace

void WriteBlock(BitWriter& bits, const unsigned char* twice, std::size_t n, std::size_t leastRotation, uint32_t crc)
{
	const unsigned char* const block = twice;
	std::vector<uint32_t> order;
	rotation_sort::SortRotations(twice, n, leastRotation, order);
	const uint32_t origPtr = uint32_t(std::find(order.begin(), order.end(), 0u) - order.begin());
	const UsedBytes used(block, n);
	const MtfValues mtf = MoveToFront(block, n, order, used);
	const CodingTables tables = ChooseTables(mtf);

	bits.Put(24, uint32_t(BLOCK_MAGIC >> 24));
	bits.Put(24, uint32_t(BLOCK_MAGIC & 0xFFFFFF));
	bits.Put(32, crc);
	bits.Put(1, 0); // not randomised
	bits.Put(24, origPtr);
	PutUsedBytes(bits, used);
	PutSelectors(bits, tables);
	PutCodeLengths(bits, tables, mtf.alphaSize);
	PutValues(bits, tables, mtf);
}

} // namespace bzip2_block
