// The reader of the current format on hand-made files: every failure with its code and text,
// the messages that do not stop a read, the wall renumbering, the version fix-ups, the SOAP
// links and the limits on signs and palettes.

#include "client/GameSave.h"
#include "client/SaveFileTools.h"

#include "simulation/ElementNumbers.h"
#include "simulation/SimulationConstants.h"
#include "simulation/Walls.h"
#include "simulation/elements/FireColours.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

using save_test::Bytes;
using save_test::DocumentBuilder;
using save_test::PackFile;

namespace
{

// What one read leaves behind. Exactly one of `save` and `failure` is set once ReadFile returns:
// the constructor either finishes or throws. The texts are filled in both cases, so a test can
// check messages from a read that succeeded.
struct ReadResult
{
	std::unique_ptr<GameSave> save;
	std::optional<ParseException> failure;
	std::string errors;  // the error stream
	std::string printed; // standard output
};

// Reads a file from memory with both output streams captured. Just ParseException is caught, so
// another exception leaves this function and fails the test as an unexpected one. The captures end
// after the catch so that a failed read hands over its output too.
ReadResult ReadFile(const Bytes& file)
{
	ReadResult result;
	testing::internal::CaptureStderr();
	testing::internal::CaptureStdout();
	try
	{
		// The pointer is assigned after the constructor returns, so a throw leaves `save` null.
		result.save = std::make_unique<GameSave>(file.data(), file.size());
	}
	catch (const ParseException& e)
	{
		result.failure = e;
	}
	result.printed = testing::internal::GetCapturedStdout();
	result.errors = testing::internal::GetCapturedStderr();
	return result;
}

Bytes Zeros(std::size_t count)
{
	// Parentheses ask for `count` bytes of zero; braces would be read as a list of two elements.
	return Bytes(count, 0);
}

// A file from the real writer, so that its header and stream fit together and a test can spoil one
// thing at a time.
Bytes EmptySaveFile(int width, int height)
{
	GameSave save(width, height);
	return save.Serialise();
}

// The document of a 1 by 1 cell save with the given particle records all at pixel (0, 0).
Bytes OnePixelFile(const Bytes& parts, int count, int version = 86)
{
	// Three bytes for each pixel: a cell is 4 by 4 pixels, so one cell needs 16 × 3 = 48 bytes.
	Bytes positions = Zeros(16 * 3);
	// A pixel's count is stored highest byte first. The third byte is the lowest one, so this
	// helper can state up to 255 particles.
	positions[2] = static_cast<unsigned char>(count);
	DocumentBuilder doc;
	doc.Binary("parts", parts).Binary("partsPos", positions);
	return PackFile(doc.Finish(), 1, 1, version);
}

// Changes a byte of the uncompressed header and leaves the bzip2 stream behind it intact. The file
// is taken by value, so calls can be nested to change several bytes. The rows below use offset 4
// for the version, 5 for the cell size, 6 for the width and 7 for the height.
Bytes WithHeaderByte(Bytes file, int offset, int value)
{
	file[offset] = static_cast<unsigned char>(value);
	return file;
}

// A document nested `depth` documents deep, each under the key "a" (which readers ignore).
Bytes NestedDocument(int depth)
{
	// A BSON document begins with its own length, so the sizes are worked out from the inside
	// before a byte is written. The innermost is empty: 4 bytes of length and a closing zero, 5 in
	// all. Each level around it adds 8 (length 4, type 1, key "a" with its zero 2, closing zero
	// 1), giving 13, 21 and 29 for the first three.
	std::vector<std::size_t> sizes(depth + 1);
	sizes[0] = 5;
	for (int level = 1; level <= depth; level++)
		sizes[level] = 4 + 1 + 2 + sizes[level - 1] + 1;
	Bytes bytes;
	auto int32 = [&](std::size_t value)
	{
		for (int shift = 0; shift < 32; shift += 8)
			bytes.push_back((value >> shift) & 0xFF);
	};
	// Outermost level first. A loop in place of recursion lets the test ask for 200000 levels
	// without using up its own stack.
	for (int level = depth; level >= 1; level--)
	{
		int32(sizes[level]);
		// Type 3 is BSON's embedded document, followed by the key as a zero-terminated string.
		bytes.insert(bytes.end(), {3, 'a', 0});
	}
	int32(5);
	bytes.push_back(0);
	// The innermost document was closed just above; these zeros close the `depth` documents around
	// it.
	bytes.insert(bytes.end(), depth, 0);
	return bytes;
}

// One row of the failure table. The file is a function, so its bytes are built when the row's test
// runs and not while the table is initialised, which matters for the rows of a million bytes and
// more.
struct FailureCase
{
	const char* name;
	std::function<Bytes()> file;
	ParseException::ParseResult code;
	const char* message;
	const char* errorOutput; // expected within the error stream, or empty
};

// GoogleTest finds this by argument-dependent lookup and names the row in its messages, where it
// would otherwise dump the struct's bytes.
void PrintTo(const FailureCase& row, std::ostream* out)
{
	*out << row.name;
}

class ReaderFailure : public testing::TestWithParam<FailureCase>
{
};

TEST_P(ReaderFailure, ThrowsTheCodeAndTextAndLeavesNothingBehind)
{
	const FailureCase& row = GetParam();
	ReadResult result = ReadFile(row.file());
	// Stops the test here when the read succeeded, as the lines below dereference the optional.
	ASSERT_TRUE(result.failure.has_value());
	EXPECT_EQ(result.failure->result, row.code);
	EXPECT_EQ(result.failure->message, row.message);
	EXPECT_STREQ(result.failure->what(), row.message);
	EXPECT_NE(result.errors.find(row.errorOutput), std::string::npos) << result.errors;
	// The byte constructors leave the reporting to their caller: the exception is all there is,
	// besides the readers' own diagnostics on the error stream.
	EXPECT_EQ(result.errors.find(row.message), std::string::npos) << result.errors;
	EXPECT_EQ(result.printed, "");
}

// clang-format off
const FailureCase failureCases[] = {
	{"FifteenBytes", [] { return Bytes(15, 'Q'); }, ParseException::Corrupt, "No data", ""},
	{"UnknownMagic",
		[] {
			// Sixteen bytes are just enough to pass the length check, so it is the magic that
			// fails.
			Bytes file = Zeros(16);
			file[0] = 'A', file[1] = 'B', file[2] = 'C';
			return file;
		},
		ParseException::Corrupt, "Invalid save format", "Got Magic number 'ABC'\n"},
	{"NewerVersion", [] { return WithHeaderByte(EmptySaveFile(1, 1), 4, 87); }, ParseException::WrongVersion,
		"Save from newer version", ""},
	{"VersionBeforeCellSize", [] { return WithHeaderByte(WithHeaderByte(EmptySaveFile(1, 1), 4, 200), 5, 9); },
		ParseException::WrongVersion, "Save from newer version", ""},
	{"CellSize", [] { return WithHeaderByte(EmptySaveFile(1, 1), 5, 5); }, ParseException::InvalidDimensions,
		"Incorrect CELL size", ""},
	{"TooWide", [] { return WithHeaderByte(EmptySaveFile(1, 1), 6, 154); }, ParseException::InvalidDimensions,
		"Save too large", ""},
	{"TooHigh", [] { return WithHeaderByte(EmptySaveFile(1, 1), 7, 97); }, ParseException::InvalidDimensions,
		"Save too large", ""},
	{"LengthBeyondAnySave",
		[] { return save_test::PackFileWithLength(DocumentBuilder().Finish(), 1, 1, 0xFFFFFFFFu); },
		ParseException::Corrupt, "Save data corrupt", ""},
	{"StreamLongerThanHeader",
		[] {
			// The header claims one byte fewer than the document has, so the unpacked data does
			// not fit the stated length. The next row claims one byte more, so together they
			// require the length to match exactly.
			Bytes doc = DocumentBuilder().Int("airMode", 1).Finish();
			return save_test::PackFileWithLength(doc, 1, 1, uint32_t(doc.size() - 1));
		},
		ParseException::Corrupt, "Unable to decompress", ""},
	{"StreamShorterThanHeader",
		[] {
			Bytes doc = DocumentBuilder().Int("airMode", 1).Finish();
			return save_test::PackFileWithLength(doc, 1, 1, uint32_t(doc.size() + 1));
		},
		ParseException::Corrupt, "Unable to decompress", ""},
	{"NotBzip2",
		[] {
			Bytes file = EmptySaveFile(1, 1);
			// The first 12 bytes are the header. It is kept whole so that the read gets as far as
			// the stream, which is then replaced by bytes that are no bzip2 data.
			file.resize(12);
			file.insert(file.end(), 40, 0x5A);
			return file;
		},
		ParseException::Corrupt, "Unable to decompress", ""},
	{"TruncatedStream",
		[] {
			Bytes file = EmptySaveFile(4, 4);
			// Half the file must still hold the sixteen bytes the reader asks for, or the row
			// would end in "No data" instead.
			file.resize(file.size() / 2);
			return file;
		},
		ParseException::Corrupt, "Unable to decompress", ""},
	{"DocumentLengthField",
		[] {
			Bytes doc = DocumentBuilder().Int("airMode", 1).Finish();
			// The first byte is the lowest of the document's own length, which now says one byte
			// more than there is.
			doc[0] += 1;
			return PackFile(doc, 1, 1);
		},
		ParseException::Corrupt, "Save data corrupt", ""},
	{"StringLength",
		[] {
			Bytes doc = DocumentBuilder().Text("zz", "abc").Finish();
			// Offset 8: the document's length takes 4 bytes, the type 1 and the key "zz" with its
			// zero 3. The true length is 4, "abc" and its zero; 100 runs past the end of the
			// document.
			doc[4 + 1 + 3] = 100; // the string's length field
			return PackFile(doc, 1, 1);
		},
		ParseException::Corrupt, "Save data corrupt", ""},
	{"BinaryLength",
		[] {
			Bytes doc = DocumentBuilder().Binary("wallMap", Bytes{1, 2, 3}).Finish();
			doc[4 + 1 + 8] = 200; // the binary's length field
			return PackFile(doc, 1, 1);
		},
		ParseException::Corrupt, "Save data corrupt", ""},
	{"SubdocumentLengthInIgnoredKey",
		[] {
			Bytes doc = NestedDocument(3);
			// The first 4 + 3 bytes lead to the first inner document at offset 7, the next 4 + 3
			// to the one at offset 14. Its length of 13 becomes 30, more than the whole 29-byte
			// document. Since no reader looks under "a", the row shows that ignored keys are
			// checked as well.
			doc[4 + 3 + 4 + 3] = 30; // the second level's length field, too long for its parent
			return PackFile(doc, 1, 1);
		},
		ParseException::Corrupt, "Save data corrupt", ""},
	{"DeeplyNested", [] { return PackFile(NestedDocument(200000), 1, 1); }, ParseException::Corrupt,
		"Save data corrupt", ""},
	{"WallMapShort",
		[] { return PackFile(DocumentBuilder().Binary("wallMap", Bytes{1, 2, 3}).Finish(), 2, 2); },
		ParseException::Corrupt, "Save data corrupt", "Not enough wall data\n"},
	{"PartsPosShort",
		[] {
			DocumentBuilder doc;
			// One byte short of the 48 that a single cell needs.
			doc.Binary("parts", Bytes{1, 0, 0, 0}).Binary("partsPos", Zeros(16 * 3 - 1));
			return PackFile(doc.Finish(), 1, 1);
		},
		ParseException::Corrupt, "Save data corrupt", "Not enough particle position data\n"},
	{"PartsShorterThanCounts", [] { return OnePixelFile(Bytes{1, 0, 0, 0, 1, 0, 0}, 2); }, ParseException::Corrupt,
		"Save data corrupt", ""},
	{"RecordPastTheEnd", [] { return OnePixelFile(Bytes{1, 0x02, 0x00, 5}, 1); }, ParseException::Corrupt,
		"Save data corrupt", ""},
	{"TwoByteTemperaturePastTheEnd", [] { return OnePixelFile(Bytes{1, 0x01, 0x00, 5}, 1); },
		ParseException::Corrupt, "Save data corrupt", ""},
	{"MoreParticlesThanTheArray",
		[] {
			// One particle over the limit, all at the first pixel of a full-sized save. Each has
			// its complete four-byte record, so the read cannot fail for want of particle data and
			// must fail on the number itself.
			const int count = PARTICLE_CAPACITY + 1;
			Bytes positions = Zeros(std::size_t(XRES) * YRES * 3);
			positions[0] = (count >> 16) & 0xFF;
			positions[1] = (count >> 8) & 0xFF;
			positions[2] = count & 0xFF;
			Bytes parts;
			for (int i = 0; i < count; i++)
				parts.insert(parts.end(), {PT_DUST, 0, 0, 0});
			DocumentBuilder doc;
			doc.Binary("parts", parts).Binary("partsPos", positions);
			return PackFile(doc.Finish(), XCELLS, YCELLS);
		},
		ParseException::Corrupt, "Save data corrupt", ""},
	// The legacy magic goes to the legacy reader, which refuses a cell size of 0.
	{"LegacyMagicDispatched",
		[] {
			Bytes file = Zeros(16);
			file[0] = 'f', file[1] = 'u', file[2] = 'C';
			return file;
		},
		ParseException::InvalidDimensions, "Save too large", ""},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, ReaderFailure, testing::ValuesIn(failureCases),
                         [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The same bytes are read at a length of sixteen and then of fifteen, so the change of message
// pins the limit to a single byte.
TEST(CurrentSaveReader, SixteenBytesAreEnoughToBeLookedAt)
{
	Bytes file = Zeros(16);
	file[0] = 'A', file[1] = 'B', file[2] = 'C';
	EXPECT_EQ(ReadFile(file).failure->message, "Invalid save format");
	file.pop_back();
	EXPECT_EQ(ReadFile(file).failure->message, "No data");
}

// Each bad value is reported and skipped while the read goes on: `legacyEnable`, in the middle of
// them, is still taken. `gravityMode` comes twice to reach both of its messages, the wrong type
// and the value out of range, and an unknown key passes without a message.
TEST(CurrentSaveReader, WrongTypesPrintAndKeepTheValue)
{
	DocumentBuilder doc;
	doc.Int("paused", 1)
	    .Bool("gravityMode", true)
	    .Int("airMode", 7)
	    .Int("gravityMode", -1)
	    .Bool("legacyEnable", true)
	    .Int("parts", 3)
	    .Binary("partsPos", Zeros(16 * 3), 0)
	    .Binary("wallMap", Bytes{}, 0x80)
	    .Int("signs", 2)
	    .Text("somethingNew", "ignored");
	ReadResult result = ReadFile(PackFile(doc.Finish(), 1, 1));
	ASSERT_TRUE(result.save) << result.failure->message;
	EXPECT_FALSE(result.save->paused);
	EXPECT_TRUE(result.save->legacyEnable);
	EXPECT_EQ(result.save->gravityMode, 0);
	EXPECT_EQ(result.save->airMode, 0);
	// Messages come in document order. In the data lines the numbers are type, subtype and length,
	// each with 1 or 0 in brackets for whether it was acceptable. The position data, 5[1] 0[0]
	// 48[1], is binary and long enough but has the wrong subtype; the wall data has the right
	// subtype, 128, and no bytes.
	EXPECT_EQ(result.errors, "Wrong type for paused\n"
	                         "Wrong type for gravityMode\n"
	                         "Value out of range for airMode\n"
	                         "Value out of range for gravityMode\n"
	                         "Invalid datatype of particle data: 16[0] 0[0] 0[0]\n"
	                         "Invalid datatype of particle position data: 5[1] 0[0] 48[1]\n"
	                         "Invalid datatype of wall data: 5[1] 128[1] 0[0]\n"
	                         "Wrong type for signs\n");
}

TEST(CurrentSaveReader, ALaterValidBlockReplacesAnEarlierOne)
{
	Bytes positions = Zeros(16 * 3);
	positions[2] = 1;
	DocumentBuilder doc;
	// Of three blocks for the same single particle the second wins: it replaces the first, and the
	// third is refused for its subtype without undoing what was read before it.
	doc.Binary("parts", Bytes{PT_DUST, 0, 0, 0})
	    .Binary("partsPos", positions)
	    .Binary("parts", Bytes{PT_WATR, 0, 0, 0})
	    .Binary("parts", Bytes{PT_OIL, 0, 0, 0}, 0); // wrong subtype: does not count
	ReadResult result = ReadFile(PackFile(doc.Finish(), 1, 1));
	ASSERT_TRUE(result.save);
	ASSERT_EQ(result.save->particlesCount, 1);
	EXPECT_EQ(result.save->particles[0].type, PT_WATR);
}

TEST(CurrentSaveReader, WallCodesOfOlderSavesAreRenumberedAndUnknownOnesDropped)
{
	// A 16 by 16 cell save holding every byte value once; cell (x, y) holds y × 16 + x.
	Bytes walls(256);
	for (int value = 0; value < 256; value++)
		walls[value] = static_cast<unsigned char>(value);
	ReadResult result = ReadFile(PackFile(DocumentBuilder().Binary("wallMap", walls).Finish(), 16, 16));
	ASSERT_TRUE(result.save);
	// Old code to present wall number. Two old codes, 127 and 255, both become 5.
	const std::map<int, int> renumbered = {{122, 1},  {123, 2},  {124, 3},  {125, 4},  {127, 5}, {255, 5},
	                                       {128, 6},  {129, 7},  {130, 0},  {131, 8},  {132, 9}, {133, 10},
	                                       {134, 11}, {135, 12}, {140, 13}, {142, 14}, {145, 15}};
	for (int value = 0; value < 256; value++)
	{
		// Values below WALL_TYPE_COUNT are present numbers and stay; those above it become 0
		// unless the map lists them.
		int expected = value < WALL_TYPE_COUNT ? value : 0;
		if (auto found = renumbered.find(value); found != renumbered.end())
			expected = found->second;
		// The map is indexed row first: value 127 stands at row 7, column 15.
		EXPECT_EQ(result.save->blockMap[value / 16][value % 16], expected) << value;
	}
}

TEST(CurrentSaveReader, FansAreReadOnlyWithWallsAndStopWhenTheirDataEnds)
{
	// Three of the four cells end up as fans, the third through the renumbering of 127, but the
	// fan data has three bytes where two are needed for each fan.
	Bytes walls = {WL_FAN, WL_FAN, 127, WL_WALL}; // 2 by 2: (0,0) (1,0) / (0,1) (1,1)
	DocumentBuilder doc;
	doc.Binary("wallMap", walls).Binary("fanMap", Bytes{191, 63, 255});
	ReadResult result = ReadFile(PackFile(doc.Finish(), 2, 2));
	ASSERT_TRUE(result.save);
	// Column by column: (0,0), then (0,1) which the renumbering made a fan, then (1,0).
	EXPECT_EQ(result.save->fanVelX[0][0], 1.0f);
	// The first fan takes two bytes, x before y: 191 and 63 lie 64 above and 64 below 127 and come
	// out as 1 and -1.
	EXPECT_EQ(result.save->fanVelY[0][0], -1.0f);
	EXPECT_EQ(result.save->blockMap[1][0], WL_FAN);
	EXPECT_EQ(result.save->fanVelX[1][0], 0.0f);
	EXPECT_EQ(result.save->fanVelX[0][1], 0.0f);
	// One message for each of the two fans left without a full pair; their velocities stay 0 and
	// the save still loads.
	EXPECT_EQ(result.errors, "Not enough fan data\nNot enough fan data\n");

	// Without a wall map there is no cell known to be a fan, so the fan data is left unread and
	// nothing fails.
	ReadResult withoutWalls = ReadFile(PackFile(DocumentBuilder().Binary("fanMap", Bytes{191, 63}).Finish(), 2, 2));
	ASSERT_TRUE(withoutWalls.save);
	EXPECT_EQ(withoutWalls.save->fanVelX[0][0], 0.0f);
}

// Writes one particle with the present writer, then puts an older version number in the header, so
// the reader applies that version's fix-ups to otherwise current data.
Particle FirstParticleAfterReading(const Particle& written, int version)
{
	GameSave save(1, 1);
	save << written;
	Bytes file = WithHeaderByte(save.Serialise(), 4, version);
	ReadResult result = ReadFile(file);
	// EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. The
	// blank particle returned below then fails the caller's comparisons without an access to a
	// missing save.
	EXPECT_TRUE(result.save);
	if (!result.save || result.save->particlesCount != 1)
		return Particle{};
	return result.save->particles[0];
}

TEST(CurrentSaveReader, VersionFixUps)
{
	Particle dust{};
	dust.type = PT_DUST;
	dust.temp = 294.15f;
	dust.life = 10;
	dust.tmp = 0x12;
	dust.tmp2 = 0x34;
	dust.ctype = 0x5;
	Particle burning = FirstParticleAfterReading(dust, 80);
	EXPECT_EQ(burning.type, PT_EMBR);
	// The colour is packed from three fields, tmp2, tmp and ctype from the highest byte down:
	// 0x34, 0x12 and 0x05 give 0x341205. The change needs both a version below 81 and a life other
	// than 0, which the next checks take away one at a time.
	EXPECT_EQ(burning.ctype, 0x341205);
	EXPECT_EQ(burning.tmp, 1);
	EXPECT_EQ(FirstParticleAfterReading(dust, 81).type, PT_DUST);
	dust.life = 0;
	EXPECT_EQ(FirstParticleAfterReading(dust, 80).type, PT_DUST);

	Particle firework{};
	firework.type = PT_FIRW;
	firework.temp = 294.15f;
	// Pairs of tmp and the expected entry of the colour table, which is tmp - 4 held within 0 to
	// 199: 10 gives 6, 3 would give -1 and becomes 0, 203 gives 199 exactly and 1000 is cut to it.
	const std::pair<int, int> bursts[] = {{10, 6}, {3, 0}, {2, 0}, {1000, 199}, {203, 199}, {202, 198}};
	for (auto [tmp, entry] : bursts)
	{
		firework.tmp = tmp;
		Particle read = FirstParticleAfterReading(firework, 80);
		EXPECT_EQ(read.type, PT_EMBR) << tmp;
		EXPECT_EQ(read.tmp, 1);
		// An entry is three bytes, red first: entry 6 is read from bytes 18, 19 and 20.
		EXPECT_EQ(read.ctype, fireworkColours[entry * 3] << 16 | fireworkColours[entry * 3 + 1] << 8 |
		                          fireworkColours[entry * 3 + 2])
		    << tmp;
	}
	// The lowest burst above has a tmp of 2; with 1 the particle stays as it is.
	firework.tmp = 1;
	EXPECT_EQ(FirstParticleAfterReading(firework, 80).type, PT_FIRW);

	Particle bomb{};
	bomb.type = PT_BOMB;
	bomb.temp = 294.15f;
	bomb.ctype = 9;
	bomb.tmp = 1;
	// A tmp of 1 is cleared together with ctype when the particle is converted, while the tmp of 5
	// below comes back unchanged.
	Particle lit = FirstParticleAfterReading(bomb, 79);
	EXPECT_EQ(lit.type, PT_EMBR);
	EXPECT_EQ(lit.ctype, 0);
	EXPECT_EQ(lit.tmp, 0);
	bomb.tmp = 5;
	EXPECT_EQ(FirstParticleAfterReading(bomb, 80).tmp, 5);
	EXPECT_EQ(FirstParticleAfterReading(bomb, 86).type, PT_BOMB);

	Particle soap{};
	soap.type = PT_SOAP;
	soap.temp = 294.15f;
	soap.ctype = 7;
	soap.tmp = 5; // names no particle of the save: written as no link
	soap.tmp2 = 0;
	// In ctype, 2 marks a link held in tmp and 4 one held in tmp2. Both are dropped from the 7
	// that was written, since no link was stored, which leaves 1.
	EXPECT_EQ(FirstParticleAfterReading(soap, 86).ctype, 1); // links come only from soapLinks
}

TEST(CurrentSaveReader, SoapLinksOutOfRangeOrToOtherElementsAreIgnored)
{
	// Four particles at pixel (0, 0): SOAP, SOAP, DUST, SOAP.
	Bytes parts = {PT_SOAP, 0, 0, 0, PT_SOAP, 0, 0, 0, PT_DUST, 0x20, 0, 0, 9, PT_SOAP, 0, 0, 0};
	Bytes positions = Zeros(16 * 3);
	// All four particles are at the first pixel, so their order in the save is the order of their
	// records.
	positions[2] = 4;
	DocumentBuilder doc;
	// First SOAP -> 5 (beyond the four), second -> 3 (the DUST), third SOAP -> 1; a stray
	// byte after the three links is ignored.
	doc.Binary("parts", parts).Binary("partsPos", positions).Binary("soapLinks", Bytes{0, 0, 5, 0, 0, 3, 0, 0, 1, 0});
	ReadResult result = ReadFile(PackFile(doc.Finish(), 1, 1));
	ASSERT_TRUE(result.save);
	ASSERT_EQ(result.save->particlesCount, 4);
	const Particle* p = result.save->particles.get();
	// A link is three bytes, highest first, and counts particles from 1; there is one for each
	// SOAP, not for each particle. The third link therefore belongs to particle 3 and names
	// particle 0. Both ends are set: particle 3 gets 2 in ctype and 0 in tmp, particle 0 gets 4 in
	// ctype and 3 in tmp2.
	EXPECT_EQ(p[0].ctype, 4);
	EXPECT_EQ(p[0].tmp2, 3);
	// Its link names the DUST, so neither of the two is changed.
	EXPECT_EQ(p[1].ctype, 0);
	EXPECT_EQ(p[2].ctype, 9);
	EXPECT_EQ(p[2].tmp2, 0);
	EXPECT_EQ(p[3].ctype, 2);
	EXPECT_EQ(p[3].tmp, 0);
}

// Adds one complete sign to an open array. The inner document is written into its parent's buffer,
// so it must be ended before the parent is used again. A length of -1 makes libbson measure the
// zero-terminated string itself.
void AppendSign(bson_t* signs, const char* text, int x, int y, int justification)
{
	bson_t sign;
	bson_append_document_begin(signs, "sign", -1, &sign);
	bson_append_utf8(&sign, "text", -1, text, -1);
	bson_append_int32(&sign, "justification", -1, justification);
	bson_append_int32(&sign, "x", -1, x);
	bson_append_int32(&sign, "y", -1, y);
	bson_append_document_end(signs, &sign);
}

TEST(CurrentSaveReader, SignsAreCleanedKeptWhereverTheyStandAndLimitedToSixteen)
{
	DocumentBuilder doc;
	bson_t signs;
	bson_append_array_begin(doc.Get(), "signs", -1, &signs);
	AppendSign(&signs, "tab\there\x7F", 1, 2, 2);
	AppendSign(&signs, std::string(300, 'x').c_str(), 0, 0, 0);
	AppendSign(&signs, "odd justification", 3, 3, 7);
	AppendSign(&signs, "far away", 2000000000, 5, 0);
	AppendSign(&signs, "above", 3, -1, 0);
	bson_append_int32(&signs, "sign", -1, 5); // not a document
	bson_append_int32(&signs, "0", -1, 5);    // not a sign at all: skipped silently
	bson_t odd;
	bson_append_document_begin(&signs, "sign", -1, &odd);
	// An unknown property and a known one of the wrong type: both are reported alike, and the sign
	// is still added with its defaults.
	bson_append_int32(&odd, "colour", -1, 1);
	bson_append_utf8(&odd, "x", -1, "four", -1);
	bson_append_document_end(&signs, &odd);
	// The array has to be closed before the document is used to open the second one.
	bson_append_array_end(doc.Get(), &signs);

	// A second "signs" adds to the first, up to sixteen in all.
	bson_t more;
	bson_append_array_begin(doc.Get(), "signs", -1, &more);
	for (int i = 0; i < 20; i++)
		AppendSign(&more, ("more " + std::to_string(i)).c_str(), 4, 4, 1);
	bson_append_array_end(doc.Get(), &more);

	ReadResult result = ReadFile(PackFile(doc.Finish(), 2, 2));
	ASSERT_TRUE(result.save);
	const std::vector<Sign>& read = result.save->signs;
	// The first array gives six signs, counting the odd one, so ten of the twenty that follow
	// still fit: "more 0" stands at 6 and "more 9" at 15. The rest are dropped without a message.
	ASSERT_EQ(read.size(), 16u);
	// The tab and the 0x7F each become a question mark.
	EXPECT_EQ(read[0].text, "tab?here?");
	EXPECT_EQ(read[0].justification, Sign::Right);
	EXPECT_EQ(read[1].text, std::string(255, 'x'));
	// A justification of 7 is out of range and falls back to Left.
	EXPECT_EQ(read[2].justification, Sign::Left);
	// Outside the save's area, far or near: the format keeps them.
	EXPECT_EQ(read[3].text, "far away");
	EXPECT_EQ(read[3].x, 2000000000);
	EXPECT_EQ(read[4].text, "above");
	EXPECT_EQ(read[4].y, -1);
	EXPECT_EQ(read[5].text, ""); // the odd one: every property unknown
	EXPECT_EQ(read[5].x, 0);
	EXPECT_EQ(read[6].text, "more 0");
	EXPECT_EQ(read[15].text, "more 9");
	EXPECT_EQ(result.errors, "Wrong type for sign\nUnknown sign property colour\nUnknown sign property x\n");
}

TEST(CurrentSaveReader, PaletteKeepsElementNumbersOnlyAndIsEmptiedByEachOccurrence)
{
	DocumentBuilder doc;
	bson_t palette;
	bson_append_array_begin(doc.Get(), "palette", -1, &palette);
	bson_append_int32(&palette, "DEFAULT_PT_GONE", -1, 3);
	bson_append_array_end(doc.Get(), &palette);
	bson_append_array_begin(doc.Get(), "palette", -1, &palette);
	bson_append_int32(&palette, "DEFAULT_PT_DUST", -1, 1);
	bson_append_utf8(&palette, "DEFAULT_PT_TEXT", -1, "2", -1);
	bson_append_int32(&palette, "DEFAULT_PT_NEG", -1, -1);
	bson_append_int32(&palette, "DEFAULT_PT_BIG", -1, 256);
	bson_append_int32(&palette, "DEFAULT_PT_WATR", -1, 255);
	bson_append_array_end(doc.Get(), &palette);
	ReadResult result = ReadFile(PackFile(doc.Finish(), 1, 1));
	ASSERT_TRUE(result.save);
	// The second palette empties the first, so "DEFAULT_PT_GONE" is lost. Of its own entries the
	// text, -1 and 256 are dropped silently, which leaves 1 and 255, the highest number accepted
	// here.
	EXPECT_EQ(result.save->palette,
	          (std::vector<GameSave::PaletteItem>{{"DEFAULT_PT_DUST", 1}, {"DEFAULT_PT_WATR", 255}}));
	EXPECT_EQ(result.errors, "");

	DocumentBuilder notAnArray;
	notAnArray.Int("palette", 1);
	ReadResult none = ReadFile(PackFile(notAnArray.Finish(), 1, 1));
	ASSERT_TRUE(none.save);
	EXPECT_TRUE(none.save->palette.empty());
	EXPECT_EQ(none.errors, "");
}

TEST(CurrentSaveReader, CountsBeyondTheRecordsFailWithoutReadingFurther)
{
	// A count of 16 million at one pixel with a single record fails at once.
	Bytes positions = Zeros(16 * 3);
	// The largest count three bytes can hold, 16777215, against particle data that ends after the
	// first record.
	positions[0] = positions[1] = positions[2] = 0xFF;
	DocumentBuilder doc;
	doc.Binary("parts", Bytes{PT_DUST, 0, 0, 0}).Binary("partsPos", positions);
	ReadResult result = ReadFile(PackFile(doc.Finish(), 1, 1));
	ASSERT_TRUE(result.failure);
	EXPECT_EQ(result.failure->message, "Save data corrupt");
}

// With no cells there is nothing to read from the document, yet the size is accepted and gives an
// empty save.
TEST(CurrentSaveReader, AZeroSizedSaveReads)
{
	ReadResult result = ReadFile(EmptySaveFile(0, 0));
	ASSERT_TRUE(result.save) << result.failure->message;
	EXPECT_EQ(result.save->blockWidth, 0);
	EXPECT_EQ(result.save->particlesCount, 0);
}

} // namespace
