// The save writer's own bzip2 block encoder against libbzip2: whole streams byte for byte over
// inputs that reach each of its choices (the number of coding tables, the zero runs, the run-
// length coding, code lengths cut down to 17 bits, the used-byte map), the save-like blocks of
// long repeats it exists for, and a few hundred seeded inputs of varied kinds.

#include "client/Bzip2Block.h"
#include "client/Bzip2Stream.h"
#include "client/SaveFileTools.h"

#include <bzlib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>

using save_test::Bytes;

namespace
{

Bytes NewStream(const Bytes& data)
{
	Bytes stream;
	EXPECT_TRUE(bzip2_stream::Append(stream, data.data(), data.size()));
	return stream;
}

// The input back from a stream, by libbzip2's own decoder; empty when it refuses the stream.
Bytes Unpack(const Bytes& stream, std::size_t length)
{
	Bytes data(length + 1);
	unsigned unpacked = unsigned(data.size());
	if (BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(data.data()), &unpacked,
	                               const_cast<char*>(reinterpret_cast<const char*>(stream.data())),
	                               unsigned(stream.size()), 0, 0) != BZ_OK)
		return {};
	data.resize(unpacked);
	return data;
}

// How many coding tables the first block of a stream uses: the 3 bits after the used-byte map.
int TableCount(const Bytes& stream)
{
	std::size_t offset = 32 + 48 + 32 + 1 + 24; // header, magic, checksum, randomised, origPtr
	auto bits = [&](int count)
	{
		uint32_t value = 0;
		for (int k = 0; k < count; ++k, ++offset)
			value = value << 1 | ((stream.at(offset / 8) >> (7 - offset % 8)) & 1);
		return value;
	};
	const uint32_t ranges = bits(16);
	offset += 16 * std::size_t(__builtin_popcount(ranges));
	return int(bits(3));
}

Bytes RandomBytes(std::size_t length, int alphabet, uint32_t seed)
{
	std::mt19937 rng(seed);
	Bytes data(length);
	for (unsigned char& byte : data)
		byte = static_cast<unsigned char>(rng() % unsigned(alphabet));
	return data;
}

// A random text with a run of `run` equal bytes in the middle.
Bytes WithRun(std::size_t run)
{
	Bytes data = RandomBytes(300, 40, 7);
	data.insert(data.begin() + 150, run, 'R');
	return data;
}

// Bytes drawn with a geometric skew (each byte about 0.8 times as likely as the one before):
// over a long block, some coding table sees frequencies so uneven that its Huffman code would
// run past 17 bits and must be cut down.
Bytes Skewed(std::size_t length)
{
	std::vector<double> weights;
	for (int c = 0; c < 256; ++c)
		weights.push_back(std::pow(1.618, -c * 0.5));
	std::discrete_distribution<int> pick(weights.begin(), weights.end());
	std::mt19937 rng(5);
	Bytes data(length);
	for (unsigned char& byte : data)
		byte = static_cast<unsigned char>(pick(rng));
	return data;
}

// A record written over and over with only a counter changing, as a save's particle records
// are; `changes` of its copies differ in one byte.
Bytes RepeatedRecords(std::size_t copies, const std::vector<std::size_t>& changes)
{
	const Bytes record = {'D', 'U', 'S', 'T', 0, 0, 0x93, 0x99, 0x43, 1};
	Bytes data;
	for (std::size_t k = 0; k < copies; ++k)
		data.insert(data.end(), record.begin(), record.end());
	for (const std::size_t at : changes)
		data[at * record.size() + 4] ^= 0x5A;
	return data;
}

// A period of `period` random bytes, repeated to `length`, with `changes` random bytes changed.
Bytes NearPeriodic(std::size_t length, std::size_t period, int changes, uint32_t seed)
{
	const Bytes unit = RandomBytes(period, 256, seed);
	Bytes data(length);
	for (std::size_t i = 0; i < length; ++i)
		data[i] = unit[i % period];
	std::mt19937 rng(seed + 1);
	for (int k = 0; k < changes; ++k)
		data[rng() % length] ^= static_cast<unsigned char>(1 + rng() % 255);
	return data;
}

struct BlockCase
{
	const char* name;
	std::function<Bytes()> make;
};

void PrintTo(const BlockCase& c, std::ostream* out)
{
	*out << c.name;
}

const BlockCase BLOCK_CASES[] = {
    {"Empty", [] { return Bytes(); }},
    {"OneByte", [] { return Bytes{'q'}; }},
    {"TwoBytes",
     [] {
	     return Bytes{'q', 'z'};
     }},
    {"TwoEqualBytes",
     [] {
	     return Bytes{'z', 'z'};
     }},
    {"SmallRandom", [] { return RandomBytes(100, 256, 1); }},
    {"EveryByteUsed", [] { return RandomBytes(20000, 256, 2); }},
    {"TwoBytesUsed", [] { return RandomBytes(5000, 2, 3); }},
    {"OneByteOfEachRange",
     []
     {
	     Bytes data;
	     for (int c = 0; c < 256; c += 16)
		     data.push_back(static_cast<unsigned char>(c + c / 16));
	     return data;
     }},
    // Runs of four and more are coded as four bytes and a count: three stays as it is, 255 is
    // the longest one run, 256 and 1000 become several.
    {"RunOfThree", [] { return WithRun(3); }},
    {"RunOfFour", [] { return WithRun(4); }},
    {"RunOfFive", [] { return WithRun(5); }},
    {"RunOf255", [] { return WithRun(255); }},
    {"RunOf256", [] { return WithRun(256); }},
    {"RunOf1000", [] { return WithRun(1000); }},
    {"OnlyARunAndOneByte",
     []
     {
	     Bytes data(5000, 'a');
	     data.push_back('b');
	     return data;
     }},
    // Long zero runs in the move-to-front values: their RUNA/RUNB digits.
    {"SortedAlphabetTwice",
     []
     {
	     Bytes data;
	     for (int c = 0; c < 256; ++c)
		     data.insert(data.end(), {static_cast<unsigned char>(c), static_cast<unsigned char>(c)});
	     return data;
     }},
    {"Skewed", [] { return Skewed(800000); }},
    // The save-like blocks: one record over and over, once changed; the whole block then sorts
    // as one long repeat.
    {"RepeatedRecordsOneChange", [] { return RepeatedRecords(80000, {41234}); }},
    {"RepeatedRecordsChangedAtTheEnds",
     [] {
	     return RepeatedRecords(60000, {0, 59999});
     }},
    {"NearPeriodicShortPeriod", [] { return NearPeriodic(300000, 7, 3, 11); }},
    {"NearPeriodicLongPeriod", [] { return NearPeriodic(200000, 1777, 20, 12); }},
    {"FullBlockOfRecords",
     [] {
	     return RepeatedRecords(bzip2_stream::BLOCK_LIMIT / 10, {5, 77777});
     }},
};

class Bzip2BlockCases : public testing::TestWithParam<BlockCase>
{
};

TEST_P(Bzip2BlockCases, SameBytesAsLibbzip2AndTheInputBack)
{
	const Bytes data = GetParam().make();
	const Bytes serial = save_test::SerialBzip2(data);
	const Bytes stream = NewStream(data);
	ASSERT_EQ(stream.size(), serial.size());
	EXPECT_TRUE(stream == serial);
	EXPECT_TRUE(Unpack(stream, data.size()) == data);
}

INSTANTIATE_TEST_SUITE_P(Inputs, Bzip2BlockCases, testing::ValuesIn(BLOCK_CASES),
                         [](const testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// The number of tables steps up as the move-to-front values pass 200, 600, 1200 and 2400.
// These random bytes over all 256 have no zero runs in their first 2400, so every byte more is
// one value more and the step falls exactly between n - 1 and n values; on each side of every
// step the bytes must match.
TEST(Bzip2Block, SameBytesOnBothSidesOfEachTableCountStep)
{
	const Bytes text = RandomBytes(2600, 256, 21);
	auto prefix = [&](std::size_t length) { return Bytes(text.begin(), text.begin() + std::ptrdiff_t(length)); };
	const std::pair<int, std::size_t> steps[] = {{3, 200}, {4, 600}, {5, 1200}, {6, 2400}};
	for (const auto& [tables, values] : steps)
	{
		std::size_t length = values - 40;
		ASSERT_LT(TableCount(save_test::SerialBzip2(prefix(length))), tables);
		while (TableCount(save_test::SerialBzip2(prefix(length))) < tables)
			ASSERT_LT(++length, text.size());
		const Bytes before = prefix(length - 1), after = prefix(length);
		ASSERT_EQ(TableCount(save_test::SerialBzip2(before)), tables - 1);
		EXPECT_TRUE(NewStream(before) == save_test::SerialBzip2(before)) << "length " << length - 1;
		EXPECT_TRUE(NewStream(after) == save_test::SerialBzip2(after)) << "length " << length;
	}
}

// Seeded inputs of many kinds, small enough that hundreds stay quick.
Bytes VariedInput(std::mt19937& rng)
{
	const std::size_t length = 1 + rng() % 3000;
	Bytes data(length);
	switch (rng() % 5)
	{
	case 0: // uniform over a random alphabet
	{
		const unsigned alphabet = 1 + rng() % 256;
		for (unsigned char& byte : data)
			byte = static_cast<unsigned char>(rng() % alphabet);
		break;
	}
	case 1: // runs of random lengths
		for (std::size_t i = 0; i < length;)
		{
			const std::size_t run = std::min<std::size_t>(1 + rng() % 300, length - i);
			std::fill_n(data.begin() + std::ptrdiff_t(i), run, static_cast<unsigned char>(rng() % 4));
			i += run;
		}
		break;
	case 2: // near-periodic
		data = NearPeriodic(length, 1 + rng() % 20, int(rng() % 3), rng());
		break;
	case 3: // exactly periodic: rotations tie, and libbzip2 orders them
		data = NearPeriodic(length, 1 + rng() % 20, 0, rng());
		break;
	default: // mostly one byte
		for (unsigned char& byte : data)
			byte = rng() % 10 ? 'a' : static_cast<unsigned char>(rng());
		break;
	}
	return data;
}

TEST(Bzip2Block, SameBytesAsLibbzip2OverSeededInputs)
{
	std::mt19937 rng(2024);
	for (int k = 0; k < 400; ++k)
	{
		const Bytes data = VariedInput(rng);
		const Bytes stream = NewStream(data);
		ASSERT_TRUE(stream == save_test::SerialBzip2(data)) << "input " << k << " of " << data.size() << " bytes";
		ASSERT_TRUE(Unpack(stream, data.size()) == data) << "input " << k;
	}
}

// The checksum is bzip2's CRC-32, highest bit first; "123456789" is the standard check value.
TEST(Bzip2Block, ChecksumOfTheCheckString)
{
	const unsigned char check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
	EXPECT_EQ(bzip2_block::BlockCrc(check, sizeof check), 0xFC891918u);
	EXPECT_EQ(bzip2_block::BlockCrc(check, 0), 0u);
}

TEST(Bzip2Block, BitWriterPacksTheHighestBitFirstAndFillsWithZeros)
{
	Bytes out;
	bzip2_block::BitWriter bits(out);
	bits.Put(3, 0b101);
	bits.Put(32, 0xDEADBEEFu);
	bits.Put(1, 1);
	EXPECT_EQ(bits.Finish(), 36u);
	EXPECT_EQ(out, (Bytes{0xBB, 0xD5, 0xB7, 0xDD, 0xF0}));
}

} // namespace
