// The save's bzip2 stream against the plain serial call, BZ2_bzBuffToBuffCompress at level 9
// with the default work factor: byte for byte, over inputs of one block and of several, cut
// where runs of equal bytes meet the block boundary, repeating ones whose rotations tie, and
// whole save documents.

#include "client/Bzip2Stream.h"
#include "client/GameSave.h"
#include "client/SaveFileTools.h"

#include "common/Random.h"
#include "simulation/ElementNumbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

using save_test::Bytes;
using bzip2_stream::BLOCK_LIMIT;

namespace
{

Bytes NewStream(const Bytes& data)
{
	Bytes stream{'x'}; // appended to what is there
	EXPECT_TRUE(bzip2_stream::Append(stream, data.data(), data.size()));
	EXPECT_EQ(stream.front(), 'x');
	return Bytes(stream.begin() + 1, stream.end());
}

// Bytes no two neighbours of which are equal, so every byte is a run of its own and the block
// boundary falls at a known input offset; fairly compressible, so the test stays quick.
Bytes DistinctNeighbours(std::size_t length, uint32_t seed)
{
	Bytes data(length);
	uint32_t state = seed;
	int previous = -1;
	for (unsigned char& byte : data)
	{
		state = state * 1103515245u + 12345u;
		int value = 'a' + int((state >> 16) % 20);
		if (value == previous)
			value = 'A';
		byte = static_cast<unsigned char>(value);
		previous = value;
	}
	return data;
}

// A run of `run` copies of a byte that is neither neighbour, at offset `at`.
Bytes WithRun(Bytes data, std::size_t at, std::size_t run)
{
	for (std::size_t k = 0; k < run; ++k)
		data[at + k] = '#';
	return data;
}

struct StreamCase
{
	const char* name;
	std::function<Bytes()> make;
	std::vector<std::size_t> starts; // the blocks' input offsets, when the case fixes them
};

void PrintTo(const StreamCase& c, std::ostream* out)
{
	*out << c.name;
}

const std::size_t L = BLOCK_LIMIT;

const StreamCase STREAM_CASES[] = {
	{"Empty", [] { return Bytes(); }, {}},
	{"Short", [] { return Bytes{'q', 'u', 'a', 'r', 'z', 'e', 'l'}; }, {0}},
	{"ExactlyOneBlock", [] { return DistinctNeighbours(L, 2); }, {0}},
	// The last run joins the full block: no byte was read while it was full.
	{"LastByteJoinsTheFullBlock", [] { return DistinctNeighbours(L + 1, 1); }, {0}},
	// A byte read while the block is full opens the next block with its run.
	{"TwoBytesOverOneBlock", [] { return DistinctNeighbours(L + 2, 3); }, {0, L}},
	// A run of four is coded in five bytes: it fills the block past the limit and the next
	// byte starts the next block.
	{"FourRunFillsTheBlock", [] { return WithRun(DistinctNeighbours(L + 40, 4), L - 2, 4); }, {0, L + 2}},
	// A run still open when the block fills is carried whole into the next block.
	{"OpenRunMovesToTheNextBlock", [] { return WithRun(DistinctNeighbours(L + 400, 5), L, 300); }, {0, L}},
	// Runs longer than 255 are cut into runs of 255 and the rest; the first piece fills the
	// block and the second, still open, starts the next.
	{"LongRunAcrossTheBoundary", [] { return WithRun(DistinctNeighbours(L + 4000, 6), L - 3, 1000); },
		{0, L + 252}},
	{"ThreeBlocks", [] { return DistinctNeighbours(2 * L + 12345, 7); }, {0, L, 2 * L}},
	// Whole blocks of one repeated string: its rotations tie, and the sort that breaks the
	// ties must be the one the default chooses. The main sort orders the ties of a string of
	// noise written twice within the default's budget, and the fallback sort orders them
	// otherwise.
	{"NoiseTwiceInOneBlock", [] {
		 RandomGenerator rng;
		 rng.Seed(15);
		 Bytes half(15000);
		 for (unsigned char& byte : half)
			 byte = static_cast<unsigned char>(rng() >> 7);
		 Bytes data = half;
		 data.insert(data.end(), half.begin(), half.end());
		 return data;
	 }, {0}},
	{"RepeatedStringInOneBlock", [] {
		 Bytes data;
		 for (int k = 0; k < 30000; ++k)
			 data.insert(data.end(), {'Q', 'Z', 'S'});
		 return data;
	 }, {0}},
	{"RepeatedStringAsTheSecondBlock", [] {
		 Bytes data = DistinctNeighbours(L, 8);
		 for (int k = 0; k < 30000; ++k)
			 data.insert(data.end(), {'Q', 'Z', 'S'});
		 return data;
	 }, {0, L}},
	{"RepeatedRecordsOverTwoBlocks", [] {
		 Bytes data;
		 for (std::size_t k = 0; k < L / 2; ++k)
			 data.insert(data.end(), {26, 0, 0, 1});
		 return data;
	 }, {}},
	{"RandomBytes", [] {
		 RandomGenerator rng;
		 rng.Seed(4);
		 Bytes data(1200000);
		 for (unsigned char& byte : data)
			 byte = static_cast<unsigned char>(rng() >> 3);
		 return data;
	 }, {}},
};

class Bzip2StreamCases : public testing::TestWithParam<StreamCase>
{
};

TEST_P(Bzip2StreamCases, SameBytesAsTheSerialCompressor)
{
	const Bytes data = GetParam().make();
	if (!GetParam().starts.empty() || data.empty())
	{
		EXPECT_EQ(bzip2_stream::BlockStarts(data.data(), data.size()), GetParam().starts);
	}
	const Bytes serial = save_test::SerialBzip2(data);
	const Bytes stream = NewStream(data);
	ASSERT_EQ(stream.size(), serial.size());
	EXPECT_TRUE(stream == serial);
}

INSTANTIATE_TEST_SUITE_P(Inputs, Bzip2StreamCases, testing::ValuesIn(STREAM_CASES),
	[](const testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

// [SECTION] Whole saves

std::unique_ptr<GameSave> FullGrid(std::function<void(Particle&, int, int)> fill)
{
	auto save = std::make_unique<GameSave>(XCELLS, YCELLS);
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
		{
			Particle part{};
			part.x = float(x);
			part.y = float(y);
			part.temp = 295.15f;
			fill(part, x, y);
			if (part.type)
				*save << part;
		}
	return save;
}

struct SaveCase
{
	const char* name;
	std::function<std::unique_ptr<GameSave>()> make;
};

void PrintTo(const SaveCase& c, std::ostream* out)
{
	*out << c.name;
}

const SaveCase SAVE_CASES[] = {
	{"Empty", [] { return std::make_unique<GameSave>(XCELLS, YCELLS); }},
	{"RoomTemperatureDust", [] { return FullGrid([](Particle& part, int, int) { part.type = PT_DUST; }); }},
	{"BandsWithHeat", [] {
		 return FullGrid([](Particle& part, int x, int y) {
			 const int bands[] = {PT_DUST, PT_WATR, PT_METL, PT_GAS, 0};
			 part.type = bands[(x / 16 + y / 50) % 5];
			 part.temp = 250.0f + float(x % 97) * 3.0f;
			 part.life = y % 7;
		 });
	 }},
	{"RandomFields", [] {
		 RandomGenerator rng;
		 rng.Seed(86);
		 auto save = FullGrid([&](Particle& part, int, int) {
			 part.type = 1 + rng() % (BUILTIN_ELEMENT_COUNT - 1);
			 part.temp = float(rng() % 10000);
			 part.tmp = rng() | rng() << 15;
			 part.vx = float(rng() % 4000) / 100.0f - 20.0f;
		 });
		 save->signs.push_back(Sign("a sign", 20, 30, Sign::Left));
		 return save;
	 }},
	// About one block of document: a few rows of records fewer or more move the boundary.
	{"AroundOneBlock", [] {
		 return FullGrid([](Particle& part, int x, int y) {
			 if (y < 172 || (y == 172 && x < 300))
			 {
				 part.type = PT_SAND;
				 part.life = (x * 7 + y) % 300;
			 }
		 });
	 }},
};

class Bzip2StreamSaves : public testing::TestWithParam<SaveCase>
{
};

TEST_P(Bzip2StreamSaves, FileIsTheHeaderAndTheSerialStreamOfItsDocument)
{
	const Bytes file = GetParam().make()->Serialise();
	ASSERT_GT(file.size(), 12u);
	const Bytes document = save_test::Decompress(file);
	ASSERT_FALSE(document.empty());
	const Bytes serial = save_test::SerialBzip2(document);
	ASSERT_EQ(file.size(), 12 + serial.size());
	EXPECT_TRUE(std::equal(serial.begin(), serial.end(), file.begin() + 12));
}

INSTANTIATE_TEST_SUITE_P(Saves, Bzip2StreamSaves, testing::ValuesIn(SAVE_CASES),
	[](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

} // namespace
