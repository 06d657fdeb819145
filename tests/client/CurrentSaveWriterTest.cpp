// The writer of the current format, checked byte by byte on the decoded file: the header, the
// document's keys and their order, the packed particle records, the cell blocks, the SOAP
// links, the palette and the signs, and a failed write that must not look like a file.

#include "client/GameSave.h"
#include "client/SaveFileTools.h"

#include "simulation/ElementNumbers.h"
#include "simulation/Walls.h"

#include <cmath>
#include <gtest/gtest.h>

using save_test::Bytes;
using save_test::Document;

namespace
{

// Value-initialisation leaves every field the caller does not set at zero, so a test's record
// holds only the optional fields it asks for. The default of 294.15 K is the zero point of the
// one-byte temperature, so an untouched particle encodes as its type, two zero descriptor bytes
// and a zero temperature byte.
Particle MakeParticle(int type, float x, float y, float temp = 294.15f)
{
	Particle part{};
	part.type = type;
	part.x = x;
	part.y = y;
	part.temp = temp;
	return part;
}

GameSave ReadBack(const Bytes& file)
{
	return GameSave(file.data(), file.size());
}

TEST(CurrentSaveWriter, EmptyFullSaveHasTheHeaderAndOnlyTheAlwaysWrittenKeys)
{
	GameSave save(153, 96);
	Bytes file = save.Serialise();
	// The header takes 12 bytes. Stopping here on a shorter result keeps the comparison of the
	// first 8 bytes below from running past the end of the vector.
	ASSERT_GE(file.size(), 12u);

	// After the four letters come the major version, which origin repeats below, the cell size in
	// pixels, and the width and height in blocks, not pixels.
	const unsigned char expectedStart[8] = {'Q', 'Z', 'S', '1', 86, 4, 153, 96};
	EXPECT_TRUE(std::equal(expectedStart, expectedStart + 8, file.begin()));
	Bytes document = save_test::Decompress(file);
	ASSERT_FALSE(document.empty());
	EXPECT_EQ(save_test::ReadHeader(file).documentLength, document.size());

	Document doc(document);
	ASSERT_TRUE(doc.Valid());
	EXPECT_EQ(doc.Keys(), (std::vector<std::string>{"origin", "waterEEnabled", "legacyEnable", "gravityEnable",
	                                                "paused", "gravityMode", "airMode", "partsPos"}));
	EXPECT_EQ(doc.TypeOf("origin"), BSON_TYPE_DOCUMENT);
	EXPECT_EQ(doc.TypeOf("paused"), BSON_TYPE_BOOL);
	EXPECT_EQ(doc.TypeOf("airMode"), BSON_TYPE_INT32);
	// The position map is written even without particles: 153 * 4 = 612 by 96 * 4 = 384 pixels,
	// with a three-byte count for each, here all zero.
	EXPECT_EQ(doc.Binary("partsPos"), Bytes(612 * 384 * 3, 0));

	bson_iter_t iter, origin;
	ASSERT_TRUE(bson_iter_init_find(&iter, doc.Get(), "origin"));
	ASSERT_TRUE(bson_iter_recurse(&iter, &origin));
	// Each value is appended to its key, so one comparison checks names, order, types and values
	// together. A value that is neither an int32 nor a string would leave the bare key and fail
	// the match.
	std::vector<std::string> originKeys;
	while (bson_iter_next(&origin))
	{
		originKeys.emplace_back(bson_iter_key(&origin));
		if (BSON_ITER_HOLDS_INT32(&origin))
			originKeys.back() += "=" + std::to_string(bson_iter_int32(&origin));
		else if (BSON_ITER_HOLDS_UTF8(&origin))
			originKeys.back() += "=" + std::string(bson_iter_utf8(&origin, nullptr));
	}
	EXPECT_EQ(originKeys, (std::vector<std::string>{"majorVersion=86", "minorVersion=1", "buildNum=1", "snapshotId=1",
	                                                "releaseType=R", "platform=WIN32", "builtType=SSE2"}));

	GameSave back = ReadBack(file);
	EXPECT_EQ(back.blockWidth, 153);
	EXPECT_EQ(back.blockHeight, 96);
	EXPECT_EQ(back.particlesCount, 0);
	EXPECT_TRUE(back.signs.empty());
	EXPECT_TRUE(back.palette.empty());
}

TEST(CurrentSaveWriter, SettingsAreWrittenAndReadBack)
{
	GameSave save(2, 2);
	save.waterEEnabled = true;
	save.legacyEnable = false;
	save.gravityEnable = true;
	save.paused = true;
	save.gravityMode = 2;
	save.airMode = 4;
	Bytes file = save.Serialise();
	// The stored keys are checked apart from the read-back, because a writer and reader that
	// swapped the same two settings would still agree with each other.
	Document doc = Document::FromFile(file);
	EXPECT_TRUE(doc.Bool("waterEEnabled"));
	EXPECT_FALSE(doc.Bool("legacyEnable"));
	EXPECT_TRUE(doc.Bool("gravityEnable"));
	EXPECT_TRUE(doc.Bool("paused"));
	EXPECT_EQ(doc.Int("gravityMode"), 2);
	EXPECT_EQ(doc.Int("airMode"), 4);

	GameSave back = ReadBack(file);
	EXPECT_TRUE(back.waterEEnabled);
	EXPECT_FALSE(back.legacyEnable);
	EXPECT_TRUE(back.gravityEnable);
	EXPECT_TRUE(back.paused);
	EXPECT_EQ(back.gravityMode, 2);
	EXPECT_EQ(back.airMode, 4);
}

TEST(CurrentSaveWriter, OneParticleIsOneShortRecordAtItsPixel)
{
	GameSave save(1, 1);
	// x = 1.4 rounds to pixel 1, and 300 - 294.15 = 5.85 is cut to 5, which is the last byte of
	// the record expected below.
	save << MakeParticle(PT_DUST, 1.4f, 2.0f, 300.0f);
	Document doc = Document::FromFile(save.Serialise());
	EXPECT_EQ(doc.Binary("parts"), (Bytes{PT_DUST, 0x00, 0x00, 5}));
	// A block is 4 by 4 pixels, so the map has 16 counts of three bytes, highest byte first. The
	// particle at (1, 2) is counted at index 2 * 4 + 1 = 9; the loop looks at the low byte of each
	// count.
	Bytes positions = doc.Binary("partsPos");
	ASSERT_EQ(positions.size(), 16u * 3);
	for (int pixel = 0; pixel < 16; pixel++)
		EXPECT_EQ(positions[pixel * 3 + 2], pixel == 2 * 4 + 1 ? 1 : 0) << pixel;
}

// Each row: one field set on a particle at 294.15 K (unless the row sets the temperature), the
// descriptor and the bytes after the type and descriptor, and what reading gives back.
struct RecordCase
{
	const char* name;
	void (*set)(Particle&);
	// Bits as the rows show them: 0x1 two-byte temperature, 0x2 and 0x4 first and second byte of
	// life, 0x8 and 0x10 the same for tmp, 0x1000 its upper half, 0x20 ctype, 0x200 its upper
	// three bytes, 0x40 dcolour, 0x80 vx, 0x100 vy, 0x400 and 0x800 first and second byte of tmp2.
	unsigned descriptor;
	// Starts with the temperature, which is in every record: one signed byte of whole degrees from
	// 294.15, or two bytes of absolute kelvin, low byte first, when the offset does not fit. So
	// 200 K gives -94, while 150 K, 144 degrees below, gives {150, 0}.
	Bytes fields;
	// Gets the particle as read from the file, which may differ from what was set: fractions of a
	// degree are dropped, velocities are clamped, and a life of -1 comes back as 255 because one
	// byte is stored.
	void (*check)(const Particle&);
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the row in its
// messages, in place of a dump of the struct's bytes.
void PrintTo(const RecordCase& row, std::ostream* out)
{
	*out << row.name;
}

class RecordEncoding : public testing::TestWithParam<RecordCase>
{
};

TEST_P(RecordEncoding, BytesAndReadBack)
{
	const RecordCase& row = GetParam();
	Particle part = MakeParticle(PT_DUST, 0, 0);
	row.set(part);
	GameSave save(1, 1);
	save << part;
	Bytes file = save.Serialise();
	Bytes record = Document::FromFile(file).Binary("parts");
	ASSERT_GE(record.size(), 3u);
	// The descriptor is stored low byte first, unlike the counts in partsPos. The size check above
	// guarantees that both bytes exist, and that the iterator begin() + 3 is valid.
	EXPECT_EQ(record[1] | record[2] << 8, int(row.descriptor));
	EXPECT_EQ(Bytes(record.begin() + 3, record.end()), row.fields);

	GameSave back = ReadBack(file);
	ASSERT_EQ(back.particlesCount, 1);
	row.check(back.particles[0]);
}

// clang-format off
const RecordCase recordCases[] = {
	{"temp300", [](Particle& p) { p.temp = 300.0f; }, 0x0, {5},
		[](const Particle& p) { EXPECT_FLOAT_EQ(p.temp, 299.15f); }},
	{"temp9999", [](Particle& p) { p.temp = 9999.0f; }, 0x1, {0x0F, 0x27},
		[](const Particle& p) { EXPECT_EQ(p.temp, 9999.0f); }},
	{"temp150", [](Particle& p) { p.temp = 150.0f; }, 0x1, {150, 0},
		[](const Particle& p) { EXPECT_EQ(p.temp, 150.0f); }},
	{"temp421_2", [](Particle& p) { p.temp = 421.2f; }, 0x1, {0xA5, 0x01},
		[](const Particle& p) { EXPECT_EQ(p.temp, 421.0f); }},
	{"tempBelowRoom", [](Particle& p) { p.temp = 200.0f; }, 0x0, {Bytes::value_type(-94)},
		[](const Particle& p) { EXPECT_FLOAT_EQ(p.temp, 200.15f); }},
	{"tempNaNIsRoom", [](Particle& p) { p.temp = NAN; }, 0x0, {0},
		[](const Particle& p) { EXPECT_EQ(p.temp, 294.15f); }},
	{"tempInfinite", [](Particle& p) { p.temp = INFINITY; }, 0x1, {0xFF, 0xFF},
		[](const Particle& p) { EXPECT_EQ(p.temp, 65535.0f); }},
	{"life256", [](Particle& p) { p.life = 256; }, 0x6, {0, 0x00, 0x01},
		[](const Particle& p) { EXPECT_EQ(p.life, 256); }},
	{"lifeMinus1", [](Particle& p) { p.life = -1; }, 0x2, {0, 0xFF},
		[](const Particle& p) { EXPECT_EQ(p.life, 255); }},
	{"tmp70000", [](Particle& p) { p.tmp = 70000; }, 0x1018, {0, 0x70, 0x11, 0x00, 0x01},
		[](const Particle& p) { EXPECT_EQ(p.tmp, 70000); }},
	{"tmp300", [](Particle& p) { p.tmp = 300; }, 0x18, {0, 0x2C, 0x01},
		[](const Particle& p) { EXPECT_EQ(p.tmp, 300); }},
	{"tmpMinus2", [](Particle& p) { p.tmp = -2; }, 0x8, {0, 0xFE},
		[](const Particle& p) { EXPECT_EQ(p.tmp, 254); }},
	{"ctype511", [](Particle& p) { p.ctype = 511; }, 0x220, {0, 0xFF, 0x00, 0x00, 0x01},
		[](const Particle& p) { EXPECT_EQ(p.ctype, 511); }},
	{"ctypeWavelengths", [](Particle& p) { p.ctype = 0x3FFFFFFF; }, 0x220, {0, 0xFF, 0x3F, 0xFF, 0xFF},
		[](const Particle& p) { EXPECT_EQ(p.ctype, 0x3FFFFFFF); }},
	{"dcolourWithoutAlpha", [](Particle& p) { p.dcolour = 0x00FFFFFF; }, 0x0, {0},
		[](const Particle& p) { EXPECT_EQ(p.dcolour, 0u); }},
	{"dcolour", [](Particle& p) { p.dcolour = 0x80112233; }, 0x40, {0, 0x80, 0x11, 0x22, 0x33},
		[](const Particle& p) { EXPECT_EQ(p.dcolour, 0x80112233u); }},
	{"vxTiny", [](Particle& p) { p.vx = 0.0005f; }, 0x0, {0},
		[](const Particle& p) { EXPECT_EQ(p.vx, 0.0f); }},
	{"vxMinus10", [](Particle& p) { p.vx = -10.0f; }, 0x80, {0, 0},
		[](const Particle& p) { EXPECT_EQ(p.vx, -7.9375f); }},
	{"vy1", [](Particle& p) { p.vy = 1.0f; }, 0x100, {0, 143},
		[](const Particle& p) { EXPECT_EQ(p.vy, 1.0f); }},
	{"tmp2_300", [](Particle& p) { p.tmp2 = 300; }, 0xC00, {0, 0x2C, 0x01},
		[](const Particle& p) { EXPECT_EQ(p.tmp2, 300); }},
	{"notStored", [](Particle& p) { p.flags = 7; p.aux1 = 1; p.aux2 = 2; }, 0x0, {0},
		[](const Particle& p) { EXPECT_EQ(p.flags, 0u); EXPECT_EQ(p.aux1, 0.0f); EXPECT_EQ(p.aux2, 0.0f); }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Fields, RecordEncoding, testing::ValuesIn(recordCases),
                         [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(CurrentSaveWriter, RecordWithEveryOptionalFieldInOrder)
{
	// Values are chosen so that each optional field appears at its widest, which sets all thirteen
	// bits: 0x1FFF, stored as 0xFF, 0x1F.
	Particle part = MakeParticle(PT_WATR, 3, 3, 9999.0f);
	part.life = 256;
	part.tmp = 70000;
	part.ctype = 511;
	part.dcolour = 0x80112233;
	part.vx = 1.0f;
	part.vy = -10.0f;
	part.tmp2 = 300;
	GameSave save(1, 1);
	save << part;
	Bytes file = save.Serialise();
	// After the descriptor: temperature, life, tmp, ctype, dcolour, vx, vy, tmp2. The wide parts
	// are not plain little-endian: 70000 = 0x00011170 is written 0x70, 0x11, 0x00, 0x01, and ctype
	// 511 is its low byte 0xFF followed by the upper three bytes from the highest down.
	EXPECT_EQ(Document::FromFile(file).Binary("parts"),
	          (Bytes{PT_WATR, 0xFF, 0x1F, 0x0F, 0x27, 0x00, 0x01, 0x70, 0x11, 0x00, 0x01, 0xFF,
	                 0x00,    0x00, 0x01, 0x80, 0x11, 0x22, 0x33, 143,  0,    0x2C, 0x01}));

	GameSave back = ReadBack(file);
	ASSERT_EQ(back.particlesCount, 1);
	const Particle& read = back.particles[0];
	EXPECT_EQ(read.type, PT_WATR);
	EXPECT_EQ(read.x, 3.0f);
	EXPECT_EQ(read.y, 3.0f);
	EXPECT_EQ(read.temp, 9999.0f);
	EXPECT_EQ(read.life, 256);
	EXPECT_EQ(read.tmp, 70000);
	EXPECT_EQ(read.ctype, 511);
	EXPECT_EQ(read.dcolour, 0x80112233u);
	EXPECT_EQ(read.vx, 1.0f);
	// A velocity byte is v * 16 + 127, so 1.0 gives 143. For -10 the result is -33, clamped to 0,
	// which reads back as -127 / 16 = -7.9375.
	EXPECT_EQ(read.vy, -7.9375f);
	EXPECT_EQ(read.tmp2, 300);
}

TEST(CurrentSaveWriter, ParticlesAreGroupedByPixelRowByRowInArrayOrder)
{
	GameSave save(2, 2);
	save << MakeParticle(PT_DUST, 5, 1);       // second row of output: pixel (5, 1)
	save << MakeParticle(PT_WATR, 0, 0);       // first
	save << MakeParticle(PT_OIL, 5, 1);        // same pixel as the DUST, after it
	save << MakeParticle(PT_NONE, 2, 2);       // ignored
	save << MakeParticle(PT_STNE, 0.4f, 6.6f); // pixel (0, 7)
	Bytes file = save.Serialise();
	Document doc = Document::FromFile(file);
	EXPECT_EQ(doc.Binary("parts"), (Bytes{PT_WATR, 0, 0, 0, PT_DUST, 0, 0, 0, PT_OIL, 0, 0, 0, PT_STNE, 0, 0, 0}));
	Bytes positions = doc.Binary("partsPos");
	// The save is 8 pixels wide, so (5, 1) is entry 13. Its count of 2 covers DUST and OIL; the
	// records carry no position, so the reader must take them from parts in exactly this pixel
	// order.
	EXPECT_EQ(positions[(1 * 8 + 5) * 3 + 2], 2);
	EXPECT_EQ(positions[(7 * 8 + 0) * 3 + 2], 1);

	GameSave back = ReadBack(file);
	ASSERT_EQ(back.particlesCount, 4);
	EXPECT_EQ(back.particles[1].type, PT_DUST);
	EXPECT_EQ(back.particles[2].type, PT_OIL);
	EXPECT_EQ(back.particles[2].x, 5.0f);
	// Only the pixel is stored, so 6.6 comes back as the whole number 7.
	EXPECT_EQ(back.particles[3].y, 7.0f);
}

TEST(CurrentSaveWriter, WallsRowByRowAndFansColumnByColumn)
{
	GameSave save(3, 2);
	// The arrays are indexed [row][column], so this cell is x = 1, y = 0.
	save.blockMap[0][1] = WL_WALL;
	save.blockMap[1][0] = WL_FAN; // column 0 comes first
	save.fanVelX[1][0] = 0.5f;
	save.fanVelY[1][0] = -1.0f;
	save.blockMap[0][2] = WL_FAN;
	save.fanVelX[0][2] = 3.0f; // beyond the byte: 255
	save.fanVelY[0][2] = 0.0f;
	save.fanVelX[0][1] = 9.0f; // not a fan cell: not written
	Bytes file = save.Serialise();
	Document doc = Document::FromFile(file);
	EXPECT_EQ(doc.Binary("wallMap"), (Bytes{0, WL_WALL, WL_FAN, WL_FAN, 0, 0}));
	// Two bytes per fan, x then y, each v * 64 + 127: 0.5 gives 159 and -1.0 gives 63. The fan at
	// x = 0, y = 1 precedes the one at x = 2, y = 0, though wallMap lists them the other way
	// round; a reader that walked rows would swap their velocities.
	EXPECT_EQ(doc.Binary("fanMap"), (Bytes{159, 63, 255, 127}));
	EXPECT_EQ(doc.Keys().back(), "fanMap");

	GameSave back = ReadBack(file);
	EXPECT_EQ(back.blockMap[0][1], WL_WALL);
	EXPECT_EQ(back.blockMap[1][0], WL_FAN);
	EXPECT_EQ(back.fanVelX[1][0], 0.5f);
	EXPECT_EQ(back.fanVelY[1][0], -1.0f);
	// 3.0 would need 319, so the byte stops at 255, and (255 - 127) / 64 = 2.0 is the largest
	// velocity a fan can keep.
	EXPECT_EQ(back.fanVelX[0][2], 2.0f);
	EXPECT_EQ(back.fanVelY[0][2], 0.0f);
	EXPECT_EQ(back.fanVelX[0][1], 0.0f);
}

TEST(CurrentSaveWriter, SoapLinksNameOutputPositionsEvenOfLaterParticles)
{
	GameSave save(2, 1);
	// Array order 0, 1, 2; pixel order (output) 2, 0, 1.
	Particle a = MakeParticle(PT_SOAP, 3, 2);
	Particle b = MakeParticle(PT_SOAP, 7, 3);
	Particle c = MakeParticle(PT_SOAP, 1, 0);
	// Bit 2 says that tmp names the next particle by array index, and bit 4 marks a particle that
	// another one links to. Index 0 is a valid target, as c shows, so the bit and not the value of
	// tmp decides whether there is a link.
	a.ctype = 1 | 2 | 4;
	a.tmp = 1; // a -> b, which is written last
	b.ctype = 1 | 4;
	b.tmp = 0; // no next link bit: 0
	c.ctype = 1 | 2;
	c.tmp = 0; // c -> a
	save << a << b << c;
	Bytes file = save.Serialise();
	Document doc = Document::FromFile(file);
	// Three bytes per SOAP record in output order, highest byte first, holding the target's output
	// position plus one so that 0 can mean no link. The output is c, a, b, so c stores 2 for a, a
	// stores 3 for b, and b stores 0.
	EXPECT_EQ(doc.Binary("soapLinks"), (Bytes{0, 0, 2, 0, 0, 3, 0, 0, 0}));
	EXPECT_EQ(doc.Keys().back(), "soapLinks");

	GameSave back = ReadBack(file);
	ASSERT_EQ(back.particlesCount, 3);
	// Read order: c, a, b. c -> a -> b.
	EXPECT_EQ(back.particles[0].ctype, 1 | 2);
	EXPECT_EQ(back.particles[0].tmp, 1);
	EXPECT_EQ(back.particles[1].ctype, 1 | 2 | 4);
	EXPECT_EQ(back.particles[1].tmp, 2);
	// tmp2 was never set on the input: the back links are rebuilt from the forward ones, here a
	// back to c at position 0, and below b back to a at position 1.
	EXPECT_EQ(back.particles[1].tmp2, 0);
	EXPECT_EQ(back.particles[2].ctype, 1 | 4);
	EXPECT_EQ(back.particles[2].tmp2, 1);
}

TEST(CurrentSaveWriter, PaletteOnlyWithParticlesKeyedByIdentifier)
{
	GameSave empty(1, 1);
	empty.palette.emplace_back("DEFAULT_PT_DUST", 1);
	// BSON_TYPE_EOD is how the helper reports a key that is absent from the document. With no
	// particles there are no type numbers to map, so the entry is dropped.
	EXPECT_EQ(Document::FromFile(empty.Serialise()).TypeOf("palette"), BSON_TYPE_EOD);

	GameSave save(1, 1);
	save << MakeParticle(PT_DUST, 0, 0) << MakeParticle(5, 1, 0);
	save.palette.emplace_back("DEFAULT_PT_DUST", 1);
	save.palette.emplace_back("DEFAULT_PT_STNE", 5);
	Bytes file = save.Serialise();
	Document doc = Document::FromFile(file);
	ASSERT_EQ(doc.TypeOf("palette"), BSON_TYPE_ARRAY);
	EXPECT_EQ(doc.Keys(),
	          (std::vector<std::string>{"origin", "waterEEnabled", "legacyEnable", "gravityEnable", "paused",
	                                    "gravityMode", "airMode", "parts", "partsPos", "palette"}));

	GameSave back = ReadBack(file);
	EXPECT_EQ(back.palette, (std::vector<GameSave::PaletteItem>{{"DEFAULT_PT_DUST", 1}, {"DEFAULT_PT_STNE", 5}}));
}

TEST(CurrentSaveWriter, SignsInsideTheSaveFarEdgesIncluded)
{
	GameSave save(2, 2); // 8 by 8 pixels
	// Coordinates equal to the width or height are still accepted, unlike for particles, where
	// pixel 8 would already be outside.
	save.signs.emplace_back("edge", 8, 8, Sign::Right);
	save.signs.emplace_back("beyond", 9, 0, Sign::Left);
	save.signs.emplace_back("", 1, 1, Sign::Left);
	save.signs.emplace_back("above", 0, -1, Sign::Left);
	save.signs.emplace_back("{t}", 0, 0, Sign::Centre);
	Bytes file = save.Serialise();
	Document doc = Document::FromFile(file);
	EXPECT_EQ(doc.Keys().back(), "signs");

	GameSave back = ReadBack(file);
	// The sign past the edge, the one above the top and the one without text are left out, and the
	// remaining two keep their order.
	ASSERT_EQ(back.signs.size(), 2u);
	EXPECT_EQ(back.signs[0].text, "edge");
	EXPECT_EQ(back.signs[0].x, 8);
	EXPECT_EQ(back.signs[0].y, 8);
	EXPECT_EQ(back.signs[0].justification, Sign::Right);
	EXPECT_EQ(back.signs[1].text, "{t}");
	EXPECT_EQ(back.signs[1].justification, Sign::Centre);

	// When the only sign is dropped, the key itself is omitted rather than written as an empty
	// array.
	GameSave none(2, 2);
	none.signs.emplace_back("", 1, 1, Sign::Left);
	EXPECT_EQ(Document::FromFile(none.Serialise()).TypeOf("signs"), BSON_TYPE_EOD);
}

TEST(CurrentSaveWriter, RoomTemperatureSurvivesManySaves)
{
	// 22 °C, and every temperature a one-byte record can hold.
	std::vector<float> temperatures = {295.15f};
	for (int offset = -126; offset <= 126; offset++)
		temperatures.push_back(float(offset) + 294.15f);
	// All particles share one pixel, so output order equals array order and index i still names
	// the same temperature after each cycle.
	auto save = std::make_unique<GameSave>(1, 1);
	for (float temp : temperatures)
		*save << MakeParticle(PT_DUST, 0, 0, temp);
	// The offset is cut towards zero, so a value that came back a hair below a whole degree would
	// lose one degree per save. Repeating the cycle makes such drift add up, and the exact
	// comparison below allows none.
	for (int cycle = 0; cycle < 5; cycle++)
	{
		Bytes file = save->Serialise();
		save = std::make_unique<GameSave>(file.data(), file.size());
	}
	ASSERT_EQ(save->particlesCount, int(temperatures.size()));
	for (std::size_t i = 0; i < temperatures.size(); i++)
		EXPECT_EQ(save->particles[i].temp, temperatures[i]) << i;
}

TEST(CurrentSaveWriter, FailedWriteIsAnEmptyResultNeverAFile)
{
	GameSave save(1, 1);
	save << MakeParticle(PT_DUST, 0, 0);
	// The valid particle before it shows that one bad position fails the whole write instead of
	// being skipped.
	save << MakeParticle(PT_DUST, 4.0f, 0); // pixel 4 of a 4-pixel save
	testing::internal::CaptureStdout();
	Bytes file = save.Serialise();
	// A nonzero start value proves that the failing call sets the length to 0 itself.
	int length = 99;
	std::unique_ptr<unsigned char[]> buffer = save.Serialise(length);
	std::string printed = testing::internal::GetCapturedStdout();
	EXPECT_TRUE(file.empty());
	EXPECT_EQ(buffer, nullptr);
	EXPECT_EQ(length, 0);
	EXPECT_NE(printed.find("Save Error"), std::string::npos);

	GameSave broken(1, 1);
	// NaN compares false with every bound, so a check written as "below 0 or not below the width"
	// would let it through.
	broken << MakeParticle(PT_DUST, NAN, 0);
	testing::internal::CaptureStdout();
	EXPECT_TRUE(broken.Serialise().empty());
	// Ends the capture, which GoogleTest requires before another can begin; the text is not
	// checked here.
	testing::internal::GetCapturedStdout();

	GameSave fine(1, 1);
	// The range applies to the rounded pixel, so a slightly negative x is still valid.
	fine << MakeParticle(PT_DUST, -0.4f, 3.4f); // rounds to pixel (0, 3)
	buffer = fine.Serialise(length);
	ASSERT_NE(buffer, nullptr);
	EXPECT_GT(length, 12);
	EXPECT_EQ(buffer[0], 'Q');
}

} // namespace
