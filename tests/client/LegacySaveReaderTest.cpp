// The legacy reader on hand-made files: one save laid out byte by byte, the version thresholds
// of the settings, fields and encodings, the wall and element conversions, the signs, and
// every failure with its code and text, including a cut at every byte of a full body.

#include "LegacySaveFiles.h"

#include "client/GameSave.h"

#include "simulation/AirField.h"
#include "simulation/ElementNumbers.h"
#include "simulation/ElementRegistry.h"
#include "simulation/Particle.h"
#include "simulation/Walls.h"
#include "simulation/elements/FireColours.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

using legacy_test::Bytes;
using legacy_test::LegacyParticle;
using legacy_test::LegacySave;
using legacy_test::LegacySign;

namespace
{

// After Read, either save or failure is set, so tests assert one of them before they dereference
// it. The errors field holds what was written to stderr meanwhile.
struct ReadResult
{
	std::unique_ptr<GameSave> save;
	std::optional<ParseException> failure;
	std::string errors;
};

// Uses the GameSave constructor that parses at once, so a bad file fails here and not at a later
// Expand. Both output streams are captured during parsing: stderr is kept for tests that check
// warnings, and stdout is thrown away.
ReadResult Read(const Bytes& file)
{
	ReadResult result;
	testing::internal::CaptureStderr();
	testing::internal::CaptureStdout();
	try
	{
		result.save = std::make_unique<GameSave>(file.data(), file.size());
	}
	catch (const ParseException& e)
	{
		result.failure = e;
	}
	testing::internal::GetCapturedStdout();
	result.errors = testing::internal::GetCapturedStderr();
	return result;
}

// The number is part of the fixed message text and tells which block ran out. The escapes put two
// backslashes between the path parts in the resulting string, and the comparison is exact.
std::string Missing(int line)
{
	return "Not enough data at line " + std::to_string(line) + " in \"src\\\\client\\\\GameSave\"";
}

// A 1 by 1 cell save holding one particle at pixel (1, 2).
LegacySave OneParticle(int version, LegacyParticle particle, const std::string& magic = "QZv")
{
	// The position passed in is overwritten, so callers set only the fields they test. The walls
	// stay empty and no sign block is written.
	LegacySave save;
	save.magic = magic;
	save.version = version;
	particle.x = 1;
	particle.y = 2;
	save.particles = {particle};
	return save;
}

// The one particle of a save read from OneParticle (or the failure's text).
Particle ReadOne(const LegacySave& save)
{
	// A failed read is reported and gives a zeroed particle, so a loop over many cases carries on
	// with the next one.
	ReadResult result = Read(legacy_test::File(save));
	if (!result.save)
	{
		ADD_FAILURE() << "read failed: " << (result.failure ? result.failure->message : "?");
		return Particle{};
	}
	EXPECT_EQ(result.save->particlesCount, 1);
	return result.save->particles[0];
}

float DefaultTemperature(int type)
{
	// The element table is built on the first call and kept. The type must be an index inside it.
	static const std::vector<Element> elements = GetElements();
	return elements[type].Temperature;
}

} // namespace

// [SECTION] One save, byte by byte

const unsigned char HAND_MADE_BODY[] = {
    0x04,                                                                          // walls: one cell, stored 4: a fan
    191,                                                                           // fan x: (191 - 127) / 64 = 1
    63,                                                                            // fan y: -1
    0,       0,    0,    0,    0, 0, PT_CLNE, 0,   0,   0,   0,   0,   0, 0, 0, 0, // types: CLNE at pixel (2, 1)
    143,     111,                                                                  // velocities: 1, -1
    0x01,    0x02,                                                                 // life: 258
    0x00,    0x07,                                                                 // tmp: 7
    0xFF,    0x10, 0x20, 0x30,                                                     // decoration alpha, red, green, blue
    0x01,    0x2C,                                                                 // temperature: 300 K
    PT_DMND,                                                                       // CLNE's ctype
    1,       3,    0,    2,    0, 1, 5,       'H', 'e', 'l', 'l', 'o',             // one sign: (3, 2), centred, "Hello"
};

// 0xB5 is 1011 0101 in binary. From bit 0 up: legacy heat 1, paused 0, gravity mode 01 = 1, air
// mode 011 = 3, gravity 1. That uses all eight bits, so waterEEnabled has no place in the byte and
// stays false.
TEST(LegacySaveReader, AVersion60SaveReadsBackItsSettingsParticleWallsAndSign)
{
	Bytes body(std::begin(HAND_MADE_BODY), std::end(HAND_MADE_BODY));
	ReadResult result = Read(legacy_test::Pack("QZv", 0xB5, 60, 4, 1, 1, body));
	ASSERT_TRUE(result.save) << result.failure->message;
	const GameSave& save = *result.save;
	EXPECT_EQ(save.blockWidth, 1);
	EXPECT_EQ(save.blockHeight, 1);
	EXPECT_TRUE(save.legacyEnable);
	EXPECT_FALSE(save.paused);
	EXPECT_EQ(save.gravityMode, 1);
	EXPECT_EQ(save.airMode, 3);
	EXPECT_TRUE(save.gravityEnable);
	EXPECT_FALSE(save.waterEEnabled);

	EXPECT_EQ(save.blockMap[0][0], WL_FAN);
	EXPECT_EQ(save.fanVelX[0][0], 1.0f);
	EXPECT_EQ(save.fanVelY[0][0], -1.0f);

	ASSERT_EQ(save.particlesCount, 1);
	const Particle& part = save.particles[0];
	EXPECT_EQ(part.type, PT_CLNE);
	EXPECT_EQ(part.x, 2.0f);
	EXPECT_EQ(part.y, 1.0f);
	// Velocity bytes count sixteenths around 127: (143 - 127) / 16 = 1 and (111 - 127) / 16 = -1.
	EXPECT_EQ(part.vx, 1.0f);
	EXPECT_EQ(part.vy, -1.0f);
	EXPECT_EQ(part.life, 258);
	EXPECT_EQ(part.tmp, 7);
	// Version 60 has a tmp2 block, but CLNE stores nothing in it, so the hand-made body has no
	// byte for it and the value stays 0.
	EXPECT_EQ(part.tmp2, 0);
	EXPECT_EQ(part.dcolour, 0xFF102030u);
	EXPECT_EQ(part.temp, 300.0f);
	EXPECT_EQ(part.ctype, PT_DMND);
	EXPECT_EQ(part.flags, 0u);

	ASSERT_EQ(save.signs.size(), 1u);
	EXPECT_EQ(save.signs[0].x, 3);
	EXPECT_EQ(save.signs[0].y, 2);
	EXPECT_EQ(save.signs[0].justification, Sign::Centre);
	EXPECT_EQ(save.signs[0].text, "Hello");
}

TEST(LegacySaveReader, TheSameBytesUnderTheOtherMagicReadOneTemperatureByte)
{
	// Under "fuC" the temperature is the one byte 0x01 (39 K), 0x2C becomes CLNE's ctype, and
	// the sign block starts at what was the ctype: 28 signs, the second of which runs out.
	Bytes body(std::begin(HAND_MADE_BODY), std::end(HAND_MADE_BODY));
	ReadResult result = Read(legacy_test::Pack("fuC", 0xB5, 60, 4, 1, 1, body));
	ASSERT_TRUE(result.failure);
	EXPECT_EQ(result.failure->result, ParseException::Corrupt);
	// The first sign takes the six bytes 1, 3, 0, 2, 0, 1 as its header and the 5 as its one
	// character of text. Only "Hello" is left, five bytes where the second header needs six.
	EXPECT_EQ(result.failure->message, Missing(1569));

	// Without the sign block the rest reads, with the shifted meanings.
	body.resize(body.size() - 13);
	// The 13 bytes removed are the 12 of the sign block (count, six header bytes, five letters)
	// and the old ctype byte in front of it. The body now ends right after the byte that "fuC"
	// reads as the ctype.
	result = Read(legacy_test::Pack("fuC", 0xB5, 60, 4, 1, 1, body));
	ASSERT_TRUE(result.save) << result.failure->message;
	EXPECT_EQ(result.save->particles[0].temp, 39.0f);
	EXPECT_EQ(result.save->particles[0].ctype, 0x2C);
	EXPECT_TRUE(result.save->signs.empty());
}

// [SECTION] Header failures

TEST(LegacySaveReader, HeaderAndBodyFailures)
{
	Bytes body(std::begin(HAND_MADE_BODY), std::end(HAND_MADE_BODY));
	Bytes badStream = legacy_test::Pack("QZv", 0, 60, 4, 1, 1, body);
	// The first 12 bytes are the header and stay valid, so the failure has to come from the
	// decompressor.
	for (std::size_t i = 12; i < badStream.size(); i++)
		badStream[i] = 0x55;
	// Some cases fix the order of the checks: version 255 also has a wrong cell size and a wrong
	// width, yet the version error is the one reported. -8 and -5 are bzip2's codes for a full
	// output buffer and a missing stream signature. The 2 by 2 save has three bytes where its
	// walls need four.
	struct Case
	{
		const char* what;
		Bytes file;
		ParseException::ParseResult code;
		std::string message;
	} cases[] = {
	    {"version 87", legacy_test::Pack("fuC", 0, 87, 4, 1, 1, body), ParseException::WrongVersion,
	     "Save from newer version"},
	    {"version 255", legacy_test::Pack("QZv", 0, 255, 2, 200, 200, body), ParseException::WrongVersion,
	     "Save from newer version"},
	    {"cell size 2", legacy_test::Pack("QZv", 0, 60, 2, 1, 1, body), ParseException::InvalidDimensions,
	     "Save too large"},
	    {"cell size 8", legacy_test::Pack("QZv", 0, 60, 8, 1, 1, body), ParseException::InvalidDimensions,
	     "Save too large"},
	    {"width 154", legacy_test::Pack("QZv", 0, 60, 4, 154, 1, body), ParseException::InvalidDimensions,
	     "Save too large"},
	    {"height 97", legacy_test::Pack("QZv", 0, 60, 4, 1, 97, body), ParseException::InvalidDimensions,
	     "Save too large"},
	    {"a body no legacy save needs", legacy_test::Pack("QZv", 0, 60, 4, 1, 1, body, 0xFFFFFFFFu),
	     ParseException::Corrupt, "Cannot allocate memory"},
	    {"body length one past the largest save", legacy_test::Pack("QZv", 0, 60, 4, 1, 1, body, 3635741u),
	     ParseException::Corrupt, "Cannot allocate memory"},
	    {"body longer than the header says", legacy_test::Pack("QZv", 0, 60, 4, 1, 1, body, 10),
	     ParseException::Corrupt, "Cannot decompress: -8"},
	    {"not a bzip2 stream", badStream, ParseException::Corrupt, "Cannot decompress: -5"},
	    {"no wall block", legacy_test::Pack("QZv", 0, 60, 4, 2, 2, Bytes{1, 2, 3}), ParseException::Corrupt,
	     "Save data corrupt (missing data)"},
	    {"empty body", legacy_test::Pack("QZv", 0, 60, 4, 1, 1, Bytes{}), ParseException::Corrupt,
	     "Save data corrupt (missing data)"},
	};
	for (const Case& c : cases)
	{
		ReadResult result = Read(c.file);
		// An ASSERT, because the lines below dereference the failure. It ends the whole test, so
		// later cases are not run.
		ASSERT_TRUE(result.failure) << c.what;
		EXPECT_EQ(result.failure->result, c.code) << c.what;
		EXPECT_EQ(result.failure->message, c.message) << c.what;
	}
}

// The world is 153 by 96 cells, which is 612 * 384 = 235,008 pixels. At 15 bytes a particle that
// makes 3,525,120. Walls and fans add 3 * 14,688 = 44,064, and the signs 1 + 255 * (6 + 255) =
// 66,556. The sum is 3,635,740.
TEST(LegacySaveReader, TheLargestPossibleBodyLengthIsStillAccepted)
{
	// 3,635,740 bytes: a full world of particles with every field, all cells fans, 255 signs.
	Bytes body(std::begin(HAND_MADE_BODY), std::end(HAND_MADE_BODY));
	// The declared length is only an upper limit: the real body is far shorter and still reads. A
	// declared length below the real one fails, as the case with 10 shows.
	ReadResult result = Read(legacy_test::Pack("QZv", 0, 60, 4, 1, 1, body, 3635740u));
	ASSERT_TRUE(result.save) << result.failure->message;
	EXPECT_EQ(result.save->signs.size(), 1u);
}

// With no cells the wall block needs no bytes, so an empty body is complete here, while for a 1 by
// 1 save it counts as missing data.
TEST(LegacySaveReader, AnEmptyZeroSizedSaveReads)
{
	ReadResult result = Read(legacy_test::Pack("fuC", 0, 86, 4, 0, 0, Bytes{}));
	ASSERT_TRUE(result.save) << result.failure->message;
	EXPECT_EQ(result.save->particlesCount, 0);
}

// [SECTION] Every block's message

namespace
{

// Every block present: a fan, PBCN and TRON (tmp2), CLNE (ctype), decorations, temperatures,
// and two signs.
LegacySave FullSave()
{
	LegacySave save;
	save.version = 86;
	save.blockWidth = 2;
	// The area is 8 by 4 pixels. The four particles are listed in pixel order already: (0, 0), (3,
	// 0), (0, 1) and (7, 3).
	save.blockHeight = 1;
	// Only the first cell is a fan, so each fan block is one byte long: 130 for x and 120 for y.
	save.walls = {4, 8};
	save.fanBytes = {130, 120};
	LegacyParticle clne;
	clne.type = PT_CLNE;
	clne.ctype = PT_WATR;
	clne.temperature = 300;
	LegacyParticle pbcn = clne;
	pbcn.type = PT_PBCN;
	pbcn.x = 3;
	LegacyParticle tron = clne;
	tron.type = PT_TRON;
	tron.y = 1;
	LegacyParticle dust = clne;
	dust.type = PT_DUST;
	dust.x = 7;
	dust.y = 3;
	save.particles = {clne, pbcn, tron, dust};
	save.writeSigns = true;
	save.signs = {LegacySign{1, 2, 0, "one"}, LegacySign{3, 4, 2, "second"}};
	return save;
}

} // namespace

TEST(LegacySaveReader, ACutAnywhereInTheBodyNamesTheBlockItFellIn)
{
	const LegacySave save = FullSave();
	const Bytes body = legacy_test::Body(save);
	// Blocks must stay in file order, since the search below takes the first one that ends after
	// the cut. The numbers are those in the reader's messages, and a changed message needs a
	// change here too.
	struct Block
	{
		const char* name;
		int line;
	} blocks[] = {{"fanx", 1207}, {"fany", 1215},        {"types", 1227}, {"velocities", 1262}, {"life", 1279},
	              {"tmp", 1305},  {"tmp2", 1335},        {"alpha", 1351}, {"red", 1369},        {"green", 1387},
	              {"blue", 1405}, {"temperature", 1425}, {"ctype", 1467}};
	// In this save the walls end at 2, the types at 36, and the ctype block at 88, because only
	// CLNE and PBCN store a ctype.
	const std::size_t walls = legacy_test::BlockEnd(save, "walls");
	const std::size_t ctypeEnd = legacy_test::BlockEnd(save, "ctype");
	// The sign block: the count, then 6 header bytes and the text of each sign.
	const std::size_t firstText = ctypeEnd + 1 + 6, secondHeader = firstText + 3, secondText = secondHeader + 6;

	// Stops one short of the whole body, which is 110 bytes and is read after the loop.
	for (std::size_t cut = 0; cut < body.size(); cut++)
	{
		Bytes shorter(body.begin(), body.begin() + long(cut));
		// Pack writes the shortened length and a complete bzip2 stream, so decompression succeeds
		// and the parser itself meets the cut.
		ReadResult result = Read(legacy_test::Pack("QZv", 0, 86, 4, 2, 1, shorter));
		std::string expected;
		if (cut < walls)
			expected = "Save data corrupt (missing data)";
		else if (cut < ctypeEnd)
		{
			for (const Block& block : blocks)
				if (cut < legacy_test::BlockEnd(save, block.name))
				{
					expected = Missing(block.line);
					break;
				}
		}
		else if (cut == ctypeEnd)
			expected = ""; // ends right after the ctype block: no signs, no error
		else if (cut < firstText || (cut >= secondHeader && cut < secondText))
			expected = Missing(1569);
		else
			expected = Missing(1580);

		// An empty expectation stands for success. It comes up once, at cut 88, where the sign
		// block is absent as a whole and not broken.
		if (expected.empty())
		{
			ASSERT_TRUE(result.save) << "cut at " << cut << ": " << result.failure->message;
			EXPECT_EQ(result.save->particlesCount, 4);
			EXPECT_TRUE(result.save->signs.empty());
			continue;
		}
		ASSERT_TRUE(result.failure) << "cut at " << cut;
		EXPECT_EQ(result.failure->result, ParseException::Corrupt) << "cut at " << cut;
		EXPECT_EQ(result.failure->message, expected) << "cut at " << cut;
		EXPECT_FALSE(result.save);
	}

	// The uncut body must read, or the failures above could come from something other than the
	// cut.
	ReadResult whole = Read(legacy_test::File(save));
	ASSERT_TRUE(whole.save);
	ASSERT_EQ(whole.save->signs.size(), 2u);
	EXPECT_EQ(whole.save->signs[1].text, "second");
	EXPECT_EQ(whole.save->signs[1].justification, Sign::Right);
}

TEST(LegacySaveReader, TheNarrowLifeBlockHasItsOwnMessage)
{
	LegacySave save = OneParticle(40, LegacyParticle{});
	Bytes body = legacy_test::Body(save);
	// Ending the body right after the velocities leaves the life block with no bytes. At version
	// 40 that block has one byte per particle, and its message differs from the one for the
	// two-byte form.
	body.resize(legacy_test::BlockEnd(save, "velocities"));
	ReadResult result = Read(legacy_test::Pack("QZv", 0, 40, 4, 1, 1, body));
	ASSERT_TRUE(result.failure);
	EXPECT_EQ(result.failure->message, Missing(1290));
}

// [SECTION] Settings by version

TEST(LegacySaveReader, TheSettingsByteByVersion)
{
	// Before 34 the byte has no effect. From 34 to 43 it is compared as a whole and only turns
	// legacy heat on when it is 1, so 3 at version 43 gives false. From 44 single bits count: 3
	// sets both legacy heat and pause. The two modes join at 46 and the gravity bit at 49.
	struct Case
	{
		int version, settings;
		bool legacyEnable, paused;
		int gravityMode, airMode;
		bool gravityEnable;
	} cases[] = {
	    {33, 0x00, true, false, 0, 0, false}, // ignored: legacy heat on
	    {33, 0xFF, true, false, 0, 0, false},  {34, 0x01, true, false, 0, 0, false},
	    {34, 0x00, false, false, 0, 0, false}, {40, 0x05, false, false, 0, 0, false}, // no temperatures (below)
	    {43, 0x03, false, false, 0, 0, false}, {44, 0x03, true, true, 0, 0, false},
	    {45, 0x03, true, true, 0, 0, false},   {45, 0xFF, true, true, 0, 0, false},   // no modes before 46
	    {46, 0x26, false, true, 1, 2, false},  {48, 0xC4, false, false, 1, 4, false}, // no gravity bit before 49
	    {49, 0x80, false, false, 0, 0, true},  {50, 0xB5, true, false, 1, 3, true},
	    {86, 0x4A, false, true, 2, 4, false},
	};
	for (const Case& c : cases)
	{
		LegacySave save = OneParticle(c.version, LegacyParticle{});
		// The writer also looks at the settings: below 44 it leaves out the temperature block for
		// values other than 0 and 1, as the reader expects.
		save.settings = c.settings;
		ReadResult result = Read(legacy_test::File(save));
		ASSERT_TRUE(result.save) << "v" << c.version << ": " << result.failure->message;
		EXPECT_EQ(result.save->legacyEnable, c.legacyEnable) << "v" << c.version << " " << c.settings;
		EXPECT_EQ(result.save->paused, c.paused) << "v" << c.version << " " << c.settings;
		EXPECT_EQ(result.save->gravityMode, c.gravityMode) << "v" << c.version << " " << c.settings;
		EXPECT_EQ(result.save->airMode, c.airMode) << "v" << c.version << " " << c.settings;
		EXPECT_EQ(result.save->gravityEnable, c.gravityEnable) << "v" << c.version << " " << c.settings;
	}
}

TEST(LegacySaveReader, ModesTheGameDoesNotHaveAreLeftAtTheDefault)
{
	// Two bits of gravity mode hold 3 and three bits of air mode up to 7; the game has 0..2
	// and 0..4.
	LegacySave save = OneParticle(60, LegacyParticle{});
	save.settings = 0x7D; // legacy, gravity mode 3, air mode 7
	ReadResult result = Read(legacy_test::File(save));
	ASSERT_TRUE(result.save);
	EXPECT_TRUE(result.save->legacyEnable);
	EXPECT_EQ(result.save->gravityMode, 0);
	EXPECT_EQ(result.save->airMode, 0);
	// A mode out of range is no reason to reject the file. Each one writes a warning to stderr,
	// gravity before air, and both texts must match exactly.
	EXPECT_EQ(result.errors, "Value out of range for gravityMode\nValue out of range for airMode\n");
}

// [SECTION] Fields and encodings by version

TEST(LegacySaveReader, TemperatureEncodings)
{
	// QZv files from 42 store whole Kelvin in two bytes. The other forms store one byte in steps,
	// 39 K from 42 and 14 K before that, so 7 gives 273 and 20 gives 280. PUMP gets 0.15 added in
	// the Kelvin form only. No block exists before 34, nor below 44 when the settings are neither
	// 0 nor 1.
	struct Case
	{
		const char* magic;
		int version, settings, type, stored;
		float expected;
	} cases[] = {
	    {"QZv", 86, 0, PT_DUST, 300, 300.0f},
	    {"QZv", 42, 0, PT_DUST, 0x2710, 10000.0f},
	    {"QZv", 86, 0, PT_PUMP, 300, float(300.0 + 0.15)},
	    {"fuC", 86, 0, PT_DUST, 7, 7 * 39.0f},
	    {"fuC", 42, 0, PT_PUMP, 7, 7 * 39.0f},
	    {"QZv", 41, 0, PT_DUST, 20, 20 * 14.0f},
	    {"fuC", 34, 1, PT_DUST, 255, 255 * 14.0f},
	    // No temperature block: the element's own default.
	    {"QZv", 40, 5, PT_ICEI, 0, DefaultTemperature(PT_ICEI)},
	    {"QZv", 33, 0, PT_LAVA, 0, DefaultTemperature(PT_LAVA)},
	    // A number the catalogue does not fill takes room temperature.
	    {"QZv", 33, 0, 200, 0, ROOM_TEMPERATURE},
	    {"fuC", 43, 2, 255, 0, ROOM_TEMPERATURE},
	};
	for (const Case& c : cases)
	{
		LegacyParticle particle;
		particle.type = c.type;
		particle.temperature = c.stored;
		LegacySave save = OneParticle(c.version, particle, c.magic);
		save.settings = c.settings;
		// Floats are compared exactly, which is why the PUMP value is added up in double and then
		// narrowed to float.
		EXPECT_EQ(ReadOne(save).temp, c.expected) << c.magic << " v" << c.version << " type " << c.type;
	}
}

TEST(LegacySaveReader, LifeTmpAndTmp2ByVersion)
{
	LegacyParticle particle;
	particle.type = PT_PBCN;
	particle.life = 600;
	particle.tmp = 0x1234;
	particle.tmp2 = 9;

	// 600 / 4 = 150 fits one byte, so it comes back whole. A value that is not a multiple of 4
	// would lose its remainder.
	Particle v43 = ReadOne(OneParticle(43, particle)); // life byte * 4, no tmp
	EXPECT_EQ(v43.life, (600 / 4 & 0xFF) * 4);
	EXPECT_EQ(v43.tmp, 0);
	Particle v44 = ReadOne(OneParticle(44, particle));
	EXPECT_EQ(v44.life, 600);
	EXPECT_EQ(v44.tmp, 0x1234);
	EXPECT_EQ(v44.tmp2, 0);
	// At 51 there is no tmp2 block yet, so the value PBCN stored in tmp is moved and tmp is
	// cleared. From 53 both are stored and read as they are.
	Particle v51 = ReadOne(OneParticle(51, particle)); // PBCN's tmp moved to tmp2
	EXPECT_EQ(v51.tmp, 0);
	EXPECT_EQ(v51.tmp2, 0x1234);
	Particle v53 = ReadOne(OneParticle(53, particle));
	EXPECT_EQ(v53.tmp, 0x1234);
	EXPECT_EQ(v53.tmp2, 9);

	particle.type = PT_TRON;
	// TRON gets its tmp2 byte 24 versions after PBCN. At 76 the writer leaves it out, and a reader
	// expecting one would take the next block's byte instead.
	EXPECT_EQ(ReadOne(OneParticle(76, particle)).tmp2, 0);
	EXPECT_EQ(ReadOne(OneParticle(77, particle)).tmp2, 9);
}

TEST(LegacySaveReader, DecorationsFromVersion49)
{
	LegacyParticle particle;
	particle.dcolour = 0x80FF4020;
	// At 48 the writer has no colour blocks, so the colour set above never reaches the file and
	// the field stays 0.
	EXPECT_EQ(ReadOne(OneParticle(48, particle)).dcolour, 0u);
	EXPECT_EQ(ReadOne(OneParticle(49, particle)).dcolour, 0x80FF4020u);
}

TEST(LegacySaveReader, EachElementsCtypeByteFromItsFirstVersion)
{
	// Each pair is an element and the first version that stores its ctype. Testing that version
	// and the one before it pins the threshold from both sides.
	const std::pair<int, int> firsts[] = {{PT_SPRK, 21}, {PT_LAVA, 34}, {PT_PCLN, 43}, {PT_PIPE, 43}, {PT_BCLN, 44},
	                                      {PT_LIFE, 51}, {PT_PBCN, 52}, {PT_WIRE, 55}, {PT_STOR, 59}, {PT_CONV, 60}};
	LegacyParticle particle;
	particle.ctype = PT_WATR;
	for (auto [type, first] : firsts)
	{
		particle.type = type;
		EXPECT_EQ(ReadOne(OneParticle(first, particle)).ctype, PT_WATR) << type;
		// A version earlier the byte is not there (and the writer leaves it out).
		LegacySave earlier = OneParticle(first - 1, particle);
		EXPECT_NE(ReadOne(earlier).ctype, PT_WATR) << type;
		// Reading a byte that was not written would run off the body or leave one behind.
		Bytes body = legacy_test::Body(earlier);
		// If the reader wrongly took a ctype here, it would use up this byte and succeed. The
		// failure shows that the byte was left over and read as a sign count, with no sign header
		// behind it.
		body.push_back(PT_WATR);
		ReadResult extra = Read(legacy_test::Pack("QZv", 0, first - 1, 4, 1, 1, body));
		ASSERT_TRUE(extra.failure) << type; // the extra byte starts a sign block of two signs
		EXPECT_EQ(extra.failure->message, Missing(1569));
	}
	particle.type = PT_CLNE;
	// CLNE has its ctype byte even in version 1, so there is no earlier version to compare with.
	EXPECT_EQ(ReadOne(OneParticle(1, particle)).ctype, PT_WATR);
	particle.type = PT_DUST; // never carries one
	EXPECT_EQ(ReadOne(OneParticle(86, particle)).ctype, 0);
}

TEST(LegacySaveReader, DefaultsOfNewParticles)
{
	// The writer stores 0 for tmp and no ctype for these elements, so nonzero results come from
	// the reader. COAL and FUSE get tmp 50 only while the file has no tmp block; from 44 the
	// stored 0 wins.
	struct Case
	{
		int version, type;
		int ctype, tmp;
	} cases[] = {
	    {43, PT_COAL, 0, 50},         {43, PT_FUSE, 0, 50},       {44, PT_COAL, 0, 0}, // tmp stored from 44
	    {86, PT_PHOT, 0x3FFFFFFF, 0}, {86, PT_BIZR, 0x47FFFF, 0}, {86, PT_BIZRG, 0x47FFFF, 0},
	    {86, PT_BIZRS, 0x47FFFF, 0},  {86, PT_SOAP, 0, 0},
	};
	for (const Case& c : cases)
	{
		LegacyParticle particle;
		particle.type = c.type;
		Particle read = ReadOne(OneParticle(c.version, particle));
		EXPECT_EQ(read.ctype, c.ctype) << c.type;
		EXPECT_EQ(read.tmp, c.tmp) << c.type;
	}
}

TEST(LegacySaveReader, EveryNonZeroTypeByteIsOneParticleInPixelOrder)
{
	// The save is 8 by 8 pixels and the particles are added out of order. Rows count before
	// columns: SAND at (5, 0) comes before STNE at (1, 4), though its x is larger.
	LegacySave save;
	save.blockWidth = 2;
	save.blockHeight = 2;
	for (auto [x, y, type] : {std::tuple{7, 7, PT_WATR}, {0, 0, PT_DUST}, {5, 0, PT_SAND}, {1, 4, PT_STNE}})
	{
		LegacyParticle particle;
		particle.x = x;
		particle.y = y;
		particle.type = type;
		particle.vx = 127 + type; // tells the entries of each block apart
		save.particles.push_back(particle);
	}
	ReadResult result = Read(legacy_test::File(save));
	ASSERT_TRUE(result.save) << result.failure->message;
	ASSERT_EQ(result.save->particlesCount, 4);
	const int order[] = {PT_DUST, PT_SAND, PT_STNE, PT_WATR};
	for (int i = 0; i < 4; i++)
	{
		EXPECT_EQ(result.save->particles[i].type, order[i]);
		// The stored byte was 127 + type, and (127 + type - 127) / 16 is type * 0.0625. A velocity
		// matched to the wrong particle would show up here.
		EXPECT_EQ(result.save->particles[i].vx, order[i] * 0.0625f);
	}
	EXPECT_EQ(result.save->particles[3].x, 7.0f);
	EXPECT_EQ(result.save->particles[3].y, 7.0f);
}

// [SECTION] Walls

TEST(LegacySaveReader, WallCodesAreConverted)
{
	// Both the codes 1 to 8 and those from 122 up map to walls, and some walls are reached from
	// two codes: 4, 127 and 255 all give a fan. Codes without a conversion, such as 9 or 200, pass
	// unchanged. 126 depends on the version: erased up to 70, kept from 71.
	struct Case
	{
		int version, stored, wall;
	} cases[] = {
	    {86, 1, WL_WALL},
	    {86, 2, WL_DESTROYALL},
	    {86, 3, WL_ALLOWLIQUID},
	    {86, 4, WL_FAN},
	    {86, 5, WL_STREAM},
	    {86, 6, WL_DETECT},
	    {86, 7, WL_EWALL},
	    {86, 8, WL_WALLELEC},
	    {86, 9, 9},
	    {86, 13, 13},
	    {86, 14, 14},
	    {86, 122, WL_WALLELEC},
	    {86, 123, WL_EWALL},
	    {86, 124, WL_DETECT},
	    {86, 125, WL_STREAM},
	    {86, 127, WL_FAN},
	    {86, 255, WL_FAN},
	    {86, 128, WL_ALLOWLIQUID},
	    {86, 129, WL_DESTROYALL},
	    {86, 130, WL_ERASE},
	    {86, 131, WL_WALL},
	    {86, 132, WL_ALLOWAIR},
	    {86, 133, WL_ALLOWPOWDER},
	    {86, 134, WL_ALLOWALLELEC},
	    {86, 135, WL_EHOLE},
	    {86, 140, WL_ALLOWGAS},
	    {86, 142, WL_GRAV},
	    {86, 145, WL_ALLOWENERGY},
	    {86, 126, 126},
	    {71, 126, 126},
	    {70, 126, WL_ERASE},
	    {1, 126, WL_ERASE},
	    {86, 200, 200},
	    {86, 0, WL_ERASE},
	};
	for (const Case& c : cases)
	{
		LegacySave save;
		save.version = c.version;
		save.walls = {c.stored};
		// Given for each case, but the writer uses them only when the cell's code owns fan bytes.
		// For other codes the body has none, and the velocities must stay 0.
		save.fanBytes = {191, 63};
		ReadResult result = Read(legacy_test::File(save));
		ASSERT_TRUE(result.save) << c.stored << ": " << result.failure->message;
		EXPECT_EQ(result.save->blockMap[0][0], c.wall) << "v" << c.version << " stored " << c.stored;
		// Only cells stored as 4 or 127 carry fan bytes; 255 is a still fan.
		bool fanBytes = c.stored == 4 || c.stored == 127;
		EXPECT_EQ(result.save->fanVelX[0][0], fanBytes ? 1.0f : 0.0f) << c.stored;
		EXPECT_EQ(result.save->fanVelY[0][0], fanBytes ? -1.0f : 0.0f) << c.stored;
	}
}

TEST(LegacySaveReader, FanBytesFollowTheFanCellsRowByRow)
{
	LegacySave save;
	save.blockWidth = 3;
	save.blockHeight = 2;
	// Three of the six cells own fan bytes: the first, the third and the last. The list is their x
	// bytes 191, 159, 63, then their y bytes 127, 143, 95. Were 255 counted too, the bytes after
	// it would be matched to the wrong cells.
	save.walls = {4, 8, 127, 0, 255, 4};
	save.fanBytes = {127 + 64, 127 + 32, 127 - 64, 127, 127 + 16, 127 - 32};
	ReadResult result = Read(legacy_test::File(save));
	ASSERT_TRUE(result.save) << result.failure->message;
	const GameSave& read = *result.save;
	EXPECT_EQ(read.fanVelX[0][0], 1.0f);
	EXPECT_EQ(read.fanVelX[0][2], 0.5f);
	EXPECT_EQ(read.fanVelX[1][2], -1.0f);
	EXPECT_EQ(read.fanVelY[0][0], 0.0f);
	EXPECT_EQ(read.fanVelY[0][2], 0.25f);
	EXPECT_EQ(read.fanVelY[1][2], -0.5f);
	EXPECT_EQ(read.blockMap[1][1], WL_FAN);
	EXPECT_EQ(read.fanVelX[1][1], 0.0f);
	EXPECT_EQ(read.blockMap[0][1], WL_WALLELEC);
}

// [SECTION] Element conversions

TEST(LegacySaveReader, ElementConversionsByVersion)
{
	// The expected colour comes from entry 6 of the colour table, three bytes per entry, packed as
	// red, green, blue. It belongs to the FIRW case with a stored tmp of 10.
	const int fireworkColour =
	    fireworkColours[6 * 3] << 16 | fireworkColours[6 * 3 + 1] << 8 | fireworkColours[6 * 3 + 2];
	// Most conversions are tested on both sides of their last version. Old kinds become LIFE with
	// the kind in ctype, so 79 gives 1 and 80 gives 2; for a cloner the kind goes into tmp. LCRY
	// splits its life: 12 is capped at 10 with tmp 3, 0 gives tmp 0, and 5 gives tmp 1. In burning
	// DUST the stored tmp 2 becomes 0x200 in ctype.
	struct Case
	{
		const char* what;
		int version;
		LegacyParticle stored;
		int type, ctype, tmp, tmp2, life;
		// Left at 0 by most rows. 0xFF000000 is full alpha with no red, green or blue; below 49 no
		// colour is stored, so there the conversion itself sets it.
		unsigned flags = 0, dcolour = 0;
	} cases[] = {
	    {"old Game-of-Life element", 50, {.type = 79}, PT_LIFE, 1, 1, 0, 0},
	    {"the last old kind", 50, {.type = 146}, PT_LIFE, 23, 0, 0, 0},
	    {"141 was never a kind", 50, {.type = 141}, 141, 0, 0, 0, 0},
	    {"kinds have their element from 51", 51, {.type = 79}, 79, 0, 1, 0, 0},
	    {"two-state kinds alive at tmp 0 until 53", 52, {.type = 80}, 80, 0, 1, 0, 0},
	    {"not from 53", 53, {.type = 80}, 80, 0, 0, 0, 0},
	    {"a four-state kind keeps tmp 0", 52, {.type = 142}, 142, 0, 0, 0, 0},
	    {"the tmp block comes from 44", 43, {.type = 80}, PT_LIFE, 2, 0, 0, 0},
	    {"cloning an old kind", 51, {.type = PT_CLNE, .ctype = 79}, PT_CLNE, PT_LIFE, 1, 0, 0},
	    {"cloning an old kind, PCLN", 51, {.type = PT_PCLN, .ctype = 134}, PT_PCLN, PT_LIFE, 12, 0, 0},
	    {"cloning from 52 is as stored", 52, {.type = PT_BCLN, .ctype = 79}, PT_BCLN, 79, 0, 0, 0},
	    {"old element 147 is diamond", 47, {.type = 147}, PT_DMND, 0, 0, 0, 0, 0, 0xFF000000},
	    {"lifeless BRAY is diamond", 47, {.type = PT_BRAY}, PT_DMND, 0, 0, 0, 0, 0, 0xFF000000},
	    {"BRAY with life stays", 47, {.type = PT_BRAY, .life = 4}, PT_BRAY, 0, 0, 0, 4},
	    {"from 48, 147 is EMBR", 48, {.type = 147}, PT_EMBR, 0, 0, 0, 0},
	    {"LCRY full", 66, {.type = PT_LCRY, .life = 12}, PT_LCRY, 0, 3, 10, 10},
	    {"LCRY empty", 66, {.type = PT_LCRY, .life = 0}, PT_LCRY, 0, 0, 0, 0},
	    {"LCRY between", 66, {.type = PT_LCRY, .life = 5, .tmp = 9}, PT_LCRY, 0, 1, 0, 5},
	    {"LCRY from 67", 67, {.type = PT_LCRY, .life = 7}, PT_LCRY, 0, 0, 7, 7},
	    {"lit BOMB", 80, {.type = PT_BOMB, .tmp = 1}, PT_EMBR, 0, 0, 0, 0},
	    {"lit BOMB keeps tmp above 1", 80, {.type = PT_BOMB, .tmp = 3, .ctype = 5}, PT_EMBR, 0, 3, 0, 0},
	    {"BOMB from 81", 81, {.type = PT_BOMB, .tmp = 1}, PT_BOMB, 0, 1, 0, 0},
	    // DUST stores no tmp2, so only tmp goes into the colour.
	    {"burning DUST", 80, {.type = PT_DUST, .life = 10, .tmp = 2, .tmp2 = 1}, PT_EMBR, 0x200, 1, 0, 10},
	    {"DUST from 81", 81, {.type = PT_DUST, .life = 10}, PT_DUST, 0, 0, 0, 10},
	    {"bursting FIRW", 80, {.type = PT_FIRW, .tmp = 10}, PT_EMBR, fireworkColour, 1, 0, 0},
	    {"moving SPNG", 78, {.type = PT_SPNG, .vx = 130}, PT_SPNG, 0, 0, 0, 0, FLAG_MOVABLE},
	    {"still SPNG", 78, {.type = PT_SPNG}, PT_SPNG, 0, 0, 0, 0},
	    {"SPNG from 79", 79, {.type = PT_SPNG, .vy = 100}, PT_SPNG, 0, 0, 0, 0},
	};
	for (const Case& c : cases)
	{
		// The fields are compared after all conversions have run, so a case also catches a second
		// conversion that wrongly applies to the result.
		Particle read = ReadOne(OneParticle(c.version, c.stored));
		EXPECT_EQ(read.type, c.type) << c.what;
		EXPECT_EQ(read.ctype, c.ctype) << c.what;
		EXPECT_EQ(read.tmp, c.tmp) << c.what;
		EXPECT_EQ(read.tmp2, c.tmp2) << c.what;
		EXPECT_EQ(read.life, c.life) << c.what;
		EXPECT_EQ(read.flags, c.flags) << c.what;
		EXPECT_EQ(read.dcolour, c.dcolour) << c.what;
	}
}

// [SECTION] Signs

TEST(LegacySaveReader, SignTextsAreCutAtZeroKeptTo254AndCleaned)
{
	LegacySave save = OneParticle(86, LegacyParticle{});
	save.writeSigns = true;
	// 255 is the longest text that the length byte can state. The final 'b' is the one character
	// beyond the 254 kept, so it must be missing from the result.
	std::string longText(255, 'a');
	longText[254] = 'b';
	// The explicit length 5 keeps the zero byte and "cd" in the stored text. The result is cut to
	// "ab", but the reader still has to skip all five bytes to find the next sign.
	save.signs = {LegacySign{1, 1, 0, longText}, LegacySign{2, 2, 1, std::string("ab\0cd", 5)},
	              LegacySign{3, 3, 2, "x\x01y\x7F\xC3z"}, LegacySign{4, 4, 7, "odd"}};
	ReadResult result = Read(legacy_test::File(save));
	ASSERT_TRUE(result.save) << result.failure->message;
	const auto& signs = result.save->signs;
	ASSERT_EQ(signs.size(), 4u);
	EXPECT_EQ(signs[0].text, std::string(254, 'a'));
	EXPECT_EQ(signs[1].x, 2); // started right after all 255 stored bytes
	EXPECT_EQ(signs[1].text, "ab");
	EXPECT_EQ(signs[1].justification, Sign::Centre);
	// Each byte outside printable ASCII becomes one question mark: 0x01, 0x7F and 0xC3 here.
	EXPECT_EQ(signs[2].text, "x?y??z");
	EXPECT_EQ(signs[3].justification, Sign::Left); // unknown
	EXPECT_EQ(signs[3].text, "odd");
}

TEST(LegacySaveReader, AtMostSixteenSignsAreKept)
{
	LegacySave save = OneParticle(86, LegacyParticle{});
	save.writeSigns = true;
	for (int i = 0; i < 20; i++)
		save.signs.push_back(LegacySign{i, 0, 0, "s" + std::to_string(i)});
	ReadResult result = Read(legacy_test::File(save));
	ASSERT_TRUE(result.save) << result.failure->message;
	// s0 to s15 are kept and the last four dropped. The read succeeds all the same, so extra signs
	// are not an error.
	ASSERT_EQ(result.save->signs.size(), 16u);
	EXPECT_EQ(result.save->signs[15].text, "s15");
}

// [SECTION] Through GameSave's states

TEST(LegacySaveReader, ACollapsedLegacySaveExpandsToTheSameContentEachTime)
{
	Bytes body(std::begin(HAND_MADE_BODY), std::end(HAND_MADE_BODY));
	// The byte vector constructor leaves the save collapsed, so the legacy body is parsed inside
	// the loop.
	GameSave save(legacy_test::Pack("QZv", 0xB5, 60, 4, 1, 1, body));
	EXPECT_TRUE(save.Collapsed());
	// The second round parses the same kept bytes again. Signs or particles left from the first
	// round would make the counts 2.
	for (int round = 0; round < 2; round++)
	{
		save.Expand();
		ASSERT_FALSE(save.Collapsed());
		EXPECT_EQ(save.particlesCount, 1);
		EXPECT_EQ(save.signs.size(), 1u);
		EXPECT_EQ(save.airMode, 3);
		save.Collapse();
	}
}
