// The save's bzip2 stream, block by block (see Bzip2Stream.h for why the bytes are those of
// the plain serial call).
//
// Index:
// [SECTION] Blocks of the serial compressor
// [SECTION] One block
// [SECTION] Splicing the blocks
// [SECTION] The stream

#include "client/Bzip2Stream.h"

#include "client/Bzip2Block.h"
#include "client/RotationSort.h"

#include <algorithm>
#include <atomic>
#include <bzlib.h>
#include <cstdint>
#include <cstring>
#include <new>
#include <thread>

namespace bzip2_stream
{

namespace
{

constexpr int BLOCK_SIZE = 9;           // in units of 100 kB, the largest
constexpr int DEFAULT_WORK_FACTOR = 0;  // bzip2's default, 30
constexpr int MAX_RUN = 255;
// Past this many blocks at once the extra threads only add memory (each compressor holds
// about 8 MB).
constexpr unsigned MAX_THREADS = 8;

constexpr unsigned char STREAM_HEADER[4] = {'B', 'Z', 'h', '0' + BLOCK_SIZE};
constexpr uint64_t END_MAGIC = 0x177245385090ULL; // 48 bits
constexpr int HEADER_BITS = 32;
constexpr int BLOCK_MAGIC_BITS = 48;
constexpr int CRC_BITS = 32;
constexpr int END_BITS = 48 + CRC_BITS;

// [SECTION] Blocks of the serial compressor

// The bytes the run-length coding gives a run.
std::size_t CodedLength(int run)
{
	return run < 4 ? std::size_t(run) : 5;
}

// The block a run-aligned piece of input becomes: what the serial compressor puts in the block
// that starts and ends with the same runs.
void RunLengthCode(const unsigned char* data, std::size_t length, std::vector<unsigned char>& block)
{
	block.clear();
	block.reserve(2 * (length + length / 4 + 5)); // room for the copy CompressPiece appends
	std::size_t j = 0;
	while (j < length)
	{
		const unsigned char c = data[j];
		int run = 1;
		while (j + run < length && run < MAX_RUN && data[j + run] == c)
			++run;
		for (int k = 0; k < std::min(run, 4); ++k)
			block.push_back(c);
		if (run >= 4)
			block.push_back(static_cast<unsigned char>(run - 4));
		j += run;
	}
}

} // namespace

std::vector<std::size_t> BlockStarts(const unsigned char* data, std::size_t length)
{
	std::vector<std::size_t> starts;
	if (length == 0)
		return starts;
	starts.push_back(0);
	std::size_t coded = 0;
	int runByte = -1, run = 0;
	std::size_t runStart = 0;
	for (std::size_t j = 0; j < length; ++j)
	{
		if (coded >= BLOCK_LIMIT)
		{
			starts.push_back(runStart);
			coded = 0;
		}
		if (data[j] != runByte || run == MAX_RUN)
		{
			if (runByte >= 0)
				coded += CodedLength(run);
			runByte = data[j];
			run = 1;
			runStart = j;
		}
		else
			++run;
	}
	return starts;
}

namespace
{

// [SECTION] One block

// One block's bits in a byte vector, from a byte boundary, and its checksum.
struct CodedBlock
{
	std::vector<unsigned char> bytes;
	std::size_t firstByte = 0;
	std::size_t bitCount = 0;
	uint32_t crc = 0;
};

// The whole bzip2 stream of a piece of input from libbzip2 itself, as the serial call writes it.
bool LibraryStream(const unsigned char* data, std::size_t length, std::vector<unsigned char>& stream)
{
	// Well above the bound bzip2 documents (1% more than the input and 600 bytes).
	const std::size_t capacity = length + length / 2 + 600;
	if (length > 0xFFFFFFFFu || capacity > 0xFFFFFFFFu)
		return false;
	stream.resize(capacity);
	unsigned streamLength = unsigned(capacity);
	// bzip2 refuses a null input even when it is empty.
	static char nothing = 0;
	char* source = length ? const_cast<char*>(reinterpret_cast<const char*>(data)) : &nothing;
	const int result = BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(stream.data()), &streamLength, source,
		unsigned(length), BLOCK_SIZE, 0, DEFAULT_WORK_FACTOR);
	if (result != BZ_OK)
		return false;
	stream.resize(streamLength);
	return true;
}

uint64_t ReadBits(const std::vector<unsigned char>& bytes, std::size_t offset, int count)
{
	uint64_t value = 0;
	for (int k = 0; k < count; ++k, ++offset)
		value = value << 1 | ((bytes[offset / 8] >> (7 - offset % 8)) & 1);
	return value;
}

// Where the one block of a piece's stream lies: from the end of the header to the end marker,
// which is followed only by the zero bits that fill the last byte.
bool FindBlock(const std::vector<unsigned char>& stream, CodedBlock& found)
{
	const std::size_t totalBits = stream.size() * 8;
	if (stream.size() < sizeof STREAM_HEADER || !std::equal(STREAM_HEADER, STREAM_HEADER + 4, stream.begin()) ||
		totalBits < HEADER_BITS + BLOCK_MAGIC_BITS + CRC_BITS + END_BITS)
		return false;
	const uint32_t crc = uint32_t(ReadBits(stream, HEADER_BITS + BLOCK_MAGIC_BITS, CRC_BITS));
	for (int fill = 0; fill < 8; ++fill)
	{
		const std::size_t end = totalBits - fill - END_BITS;
		if (ReadBits(stream, end, 48) == END_MAGIC && ReadBits(stream, end + 48, CRC_BITS) == crc &&
			ReadBits(stream, totalBits - fill, fill) == 0)
		{
			found.firstByte = HEADER_BITS / 8;
			found.bitCount = end - HEADER_BITS;
			found.crc = crc;
			return true;
		}
	}
	return false;
}

// The block of a piece of input that is one block. Our encoder writes it unless its rotations
// tie, when only libbzip2's own sorts order them as the serial compressor does.
bool CompressPiece(const unsigned char* data, std::size_t length, CodedBlock& coded)
{
	std::vector<unsigned char> block;
	RunLengthCode(data, length, block);
	// Written twice over, so that every rotation reads as one span.
	const std::size_t n = block.size();
	block.resize(2 * n);
	std::copy_n(block.begin(), n, block.begin() + std::ptrdiff_t(n));
	const rotation_sort::LeastRotation least = rotation_sort::FindLeastRotation(block.data(), n);
	if (least.repetition)
		return LibraryStream(data, length, coded.bytes) && FindBlock(coded.bytes, coded);
	coded.crc = bzip2_block::BlockCrc(data, length);
	coded.bytes.clear();
	coded.bytes.reserve(n / 2 + 1024);
	bzip2_block::BitWriter bits(coded.bytes);
	bzip2_block::WriteBlock(bits, block.data(), n, least.start, coded.crc);
	coded.firstByte = 0;
	coded.bitCount = bits.Finish();
	return true;
}

// [SECTION] Splicing the blocks

// Appends bits to a byte vector; the last byte may be partly filled.
class BitSink
{
public:
	explicit BitSink(std::vector<unsigned char>& out) : out(out) {}

	// Appends the first bitCount bits of bytes, which start on a byte boundary.
	void Append(const unsigned char* bytes, std::size_t bitCount)
	{
		const std::size_t whole = bitCount / 8;
		if (used == 0)
			out.insert(out.end(), bytes, bytes + whole);
		else
			for (std::size_t k = 0; k < whole; ++k)
			{
				out.back() |= bytes[k] >> used;
				out.push_back(static_cast<unsigned char>(bytes[k] << (8 - used)));
			}
		const int rest = int(bitCount % 8);
		if (rest)
			Put(bytes[whole] >> (8 - rest), rest);
	}

	// Appends the low count bits of value, the highest first.
	void Put(uint64_t value, int count)
	{
		for (int k = count - 1; k >= 0; --k)
		{
			if (used == 0)
				out.push_back(0);
			out.back() |= static_cast<unsigned char>(((value >> k) & 1) << (7 - used));
			used = (used + 1) % 8;
		}
	}

private:
	std::vector<unsigned char>& out;
	int used = 0; // bits filled in the last byte, 0 when it is full
};

void Splice(std::vector<unsigned char>& out, const std::vector<CodedBlock>& blocks)
{
	std::size_t bytes = sizeof STREAM_HEADER + END_BITS / 8 + 1;
	for (const CodedBlock& block : blocks)
		bytes += block.bitCount / 8 + 1;
	out.reserve(out.size() + bytes);
	out.insert(out.end(), STREAM_HEADER, STREAM_HEADER + 4);
	BitSink sink(out);
	uint32_t combined = 0;
	for (const CodedBlock& block : blocks)
	{
		sink.Append(block.bytes.data() + block.firstByte, block.bitCount);
		combined = (combined << 1 | combined >> 31) ^ block.crc;
	}
	sink.Put(END_MAGIC, 48);
	sink.Put(combined, CRC_BITS);
}

} // namespace

// [SECTION] The stream

bool Append(std::vector<unsigned char>& out, const unsigned char* data, std::size_t length)
{
	// A block's coded bytes are at most five for every four of input.
	const std::vector<std::size_t> starts =
		length / 4 * 5 + 5 < BLOCK_LIMIT ? std::vector<std::size_t>(length ? 1 : 0, 0) : BlockStarts(data, length);
	const std::size_t count = starts.size();
	std::vector<CodedBlock> blocks(count);
	std::vector<char> done(count, 0);
	std::atomic<std::size_t> next{0};
	auto work = [&] {
		for (std::size_t k; (k = next.fetch_add(1)) < count;)
		{
			const std::size_t begin = starts[k], end = k + 1 < count ? starts[k + 1] : length;
			try
			{
				done[k] = CompressPiece(data + begin, end - begin, blocks[k]);
			}
			catch (const std::bad_alloc&)
			{
				// Left undone: the serial call below has its own chance.
			}
		}
	};
	std::vector<std::thread> helpers;
	const unsigned threads =
		unsigned(std::min<std::size_t>({count, std::max(1u, std::thread::hardware_concurrency()), MAX_THREADS}));
	try
	{
		for (unsigned t = 1; t < threads; ++t)
			helpers.emplace_back(work);
	}
	catch (...)
	{
		// Fewer threads: this one takes what is left.
	}
	work();
	for (std::thread& helper : helpers)
		helper.join();

	if (!std::count(done.begin(), done.end(), 0))
	{
		Splice(out, blocks);
		return true;
	}
	// Whatever went wrong above, the plain serial call still gives the stream.
	blocks.clear();
	std::vector<unsigned char> serial;
	if (!LibraryStream(data, length, serial))
		return false;
	out.insert(out.end(), serial.begin(), serial.end());
	return true;
}

} // namespace bzip2_stream
