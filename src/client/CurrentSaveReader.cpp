// The reader of the current save format. A save file is outside input: every length, count,
// index and value is checked before it is used, and every failure is a ParseException.
//
// Index:
// [SECTION] Header and decompression
// [SECTION] The document's keys
// [SECTION] Walls and fans
// [SECTION] Particles and their version fix-ups
// [SECTION] SOAP links

#include "client/BsonValidation.h"
#include "client/CurrentSaveFormat.h"
#include "client/GameSave.h"

#include "common/Format.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Walls.h"
#include "simulation/elements/FireColours.h"

#include <algorithm>
#include <bson/bson.h>
#include <bzlib.h>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

using namespace current_save;

namespace
{

constexpr std::size_t MAX_SIGNS = 16;

[[noreturn]] void FailCorrupt()
{
	throw ParseException(ParseException::Corrupt, "Save data corrupt");
}

// A bulk block of the document: where its bytes are and how many, or absent.
struct Block
{
	const unsigned char* data = nullptr;
	std::size_t length = 0;
	bool Present() const { return data != nullptr; }
};

unsigned BigEndian24(const unsigned char* bytes)
{
	return unsigned(bytes[0]) << 16 | unsigned(bytes[1]) << 8 | unsigned(bytes[2]);
}

// The wall codes of older saves and the wall numbers they stand for; any other value above
// the table is no wall, since everything that draws or runs a wall indexes the table with it.
struct OldWallCode
{
	unsigned char stored;
	unsigned char wall;
};
// clang-format off
constexpr OldWallCode OLD_WALL_CODES[] = {
	{122, WL_WALLELEC}, {123, WL_EWALL}, {124, WL_DETECT}, {125, WL_STREAM}, {127, WL_FAN}, {255, WL_FAN},
	{128, WL_ALLOWLIQUID}, {129, WL_DESTROYALL}, {130, WL_ERASE}, {131, WL_WALL}, {132, WL_ALLOWAIR},
	{133, WL_ALLOWPOWDER}, {134, WL_ALLOWALLELEC}, {135, WL_EHOLE}, {140, WL_ALLOWGAS}, {142, WL_GRAV},
	{145, WL_ALLOWENERGY},
};
// clang-format on

unsigned char RenumberWall(unsigned char stored)
{
	if (stored < WALL_TYPE_COUNT)
		return stored;
	for (const OldWallCode& code : OLD_WALL_CODES)
		if (code.stored == stored)
			return code.wall;
	return WL_ERASE;
}

// [SECTION] The document's keys

// Everything the walk of the top-level keys collects before the blocks are decoded.
struct DocumentContent
{
	Block parts, positions, walls, fans, soapLinks;
	std::vector<Sign> signs;
};

void ReadBlock(bson_iter_t* iter, const char* what, Block& block)
{
	bson_type_t type = bson_iter_type(iter);
	bson_subtype_t subtype = BSON_SUBTYPE_BINARY;
	uint32_t length = 0;
	const uint8_t* data = nullptr;
	if (type == BSON_TYPE_BINARY)
		bson_iter_binary(iter, &subtype, &length, &data);
	if (type == BSON_TYPE_BINARY && subtype == BINARY_SUBTYPE && length > 0)
	{
		block.data = data;
		block.length = length;
		return;
	}
	std::fprintf(stderr, "Invalid datatype of %s: %d[%d] %d[%d] %d[%d]\n", what, int(type),
	             type == BSON_TYPE_BINARY ? 1 : 0, int(subtype), subtype == BINARY_SUBTYPE ? 1 : 0, int(length),
	             length > 0 ? 1 : 0);
}

void ReadBool(bson_iter_t* iter, const char* key, bool& value)
{
	if (bson_iter_type(iter) == BSON_TYPE_BOOL)
		value = bson_iter_bool(iter);
	else
		std::fprintf(stderr, "Wrong type for %s\n", key);
}

// An int32 setting within low..high; anything else keeps the value it had.
void ReadMode(bson_iter_t* iter, const char* key, int low, int high, int& value)
{
	if (bson_iter_type(iter) != BSON_TYPE_INT32)
	{
		std::fprintf(stderr, "Wrong type for %s\n", key);
		return;
	}
	int read = bson_iter_int32(iter);
	if (read < low || read > high)
	{
		std::fprintf(stderr, "Value out of range for %s\n", key);
		return;
	}
	value = read;
}

void ReadPalette(bson_iter_t* iter, std::vector<GameSave::PaletteItem>& palette)
{
	palette.clear();
	bson_iter_t entry;
	if (bson_iter_type(iter) != BSON_TYPE_ARRAY || !bson_iter_recurse(iter, &entry))
		return;
	while (bson_iter_next(&entry))
	{
		if (bson_iter_type(&entry) != BSON_TYPE_INT32)
			continue;
		int number = bson_iter_int32(&entry);
		// Only element numbers can be placed; an entry naming anything else means nothing.
		if (number < 0 || number >= PT_NUM)
			continue;
		palette.emplace_back(bson_iter_key(&entry), number);
	}
}

// One "sign" document. Its position is kept whatever it is, inside the save's area or not:
// the format keeps such signs, and placing and drawing a sign cope with any position.
void ReadSign(bson_iter_t* iter, Sign& sign)
{
	bson_iter_t field;
	if (!bson_iter_recurse(iter, &field))
		FailCorrupt();
	while (bson_iter_next(&field))
	{
		const char* key = bson_iter_key(&field);
		bson_type_t type = bson_iter_type(&field);
		if (!std::strcmp(key, "text") && type == BSON_TYPE_UTF8)
			sign.text = format::CleanText(bson_iter_utf8(&field, nullptr), 255);
		else if (!std::strcmp(key, "justification") && type == BSON_TYPE_INT32)
		{
			int justification = bson_iter_int32(&field);
			// Drawing looks the justification up; one it does not know is read as left.
			if (justification < Sign::Left || justification > Sign::Right)
				justification = Sign::Left;
			sign.justification = Sign::Justification(justification);
		}
		else if (!std::strcmp(key, "x") && type == BSON_TYPE_INT32)
			sign.x = bson_iter_int32(&field);
		else if (!std::strcmp(key, "y") && type == BSON_TYPE_INT32)
			sign.y = bson_iter_int32(&field);
		else
			std::fprintf(stderr, "Unknown sign property %s\n", key);
	}
}

void ReadSigns(bson_iter_t* iter, std::vector<Sign>& signs)
{
	bson_iter_t entry;
	if (bson_iter_type(iter) != BSON_TYPE_ARRAY)
	{
		std::fprintf(stderr, "Wrong type for %s\n", bson_iter_key(iter));
		return;
	}
	if (!bson_iter_recurse(iter, &entry))
		FailCorrupt();
	while (bson_iter_next(&entry))
	{
		if (std::strcmp(bson_iter_key(&entry), "sign"))
			continue;
		if (bson_iter_type(&entry) != BSON_TYPE_DOCUMENT)
		{
			std::fprintf(stderr, "Wrong type for %s\n", "sign");
			continue;
		}
		Sign sign("", 0, 0, Sign::Left);
		ReadSign(&entry, sign);
		if (signs.size() < MAX_SIGNS)
			signs.push_back(std::move(sign));
	}
}

void ReadKeys(const bson_t* document, GameSave& save, DocumentContent& content)
{
	bson_iter_t iter;
	if (!bson_iter_init(&iter, document))
		FailCorrupt();
	while (bson_iter_next(&iter))
	{
		const char* key = bson_iter_key(&iter);
		if (!std::strcmp(key, "parts"))
			ReadBlock(&iter, "particle data", content.parts);
		else if (!std::strcmp(key, "partsPos"))
			ReadBlock(&iter, "particle position data", content.positions);
		else if (!std::strcmp(key, "wallMap"))
			ReadBlock(&iter, "wall data", content.walls);
		else if (!std::strcmp(key, "fanMap"))
			ReadBlock(&iter, "fan data", content.fans);
		else if (!std::strcmp(key, "soapLinks"))
			ReadBlock(&iter, "soap data", content.soapLinks);
		else if (!std::strcmp(key, "legacyEnable"))
			ReadBool(&iter, key, save.legacyEnable);
		else if (!std::strcmp(key, "gravityEnable"))
			ReadBool(&iter, key, save.gravityEnable);
		else if (!std::strcmp(key, "waterEEnabled"))
			ReadBool(&iter, key, save.waterEEnabled);
		else if (!std::strcmp(key, "paused"))
			ReadBool(&iter, key, save.paused);
		else if (!std::strcmp(key, "gravityMode"))
			ReadMode(&iter, key, 0, 2, save.gravityMode);
		else if (!std::strcmp(key, "airMode"))
			ReadMode(&iter, key, 0, 4, save.airMode);
		else if (!std::strcmp(key, "palette"))
			ReadPalette(&iter, save.palette);
		else if (!std::strcmp(key, "signs"))
			ReadSigns(&iter, content.signs);
	}
	if (iter.err_off)
		FailCorrupt();
}

// [SECTION] Walls and fans

void ReadWalls(const DocumentContent& content, GameSave& save)
{
	if (!content.walls.Present())
		return;
	const int width = save.blockWidth, height = save.blockHeight;
	if (content.walls.length < std::size_t(width) * std::size_t(height))
	{
		std::fputs("Not enough wall data\n", stderr);
		FailCorrupt();
	}
	std::size_t fanAt = 0;
	for (int x = 0; x < width; x++)
	{
		for (int y = 0; y < height; y++)
		{
			unsigned char stored = content.walls.data[std::size_t(y) * width + x];
			if (!stored)
				continue;
			unsigned char wall = RenumberWall(stored);
			save.blockMap[y][x] = wall;
			if (wall != WL_FAN || !content.fans.Present())
				continue;
			if (content.fans.length - fanAt < 2)
			{
				std::fputs("Not enough fan data\n", stderr);
				continue;
			}
			save.fanVelX[y][x] = (int(content.fans.data[fanAt]) - 127) / 64.0f;
			save.fanVelY[y][x] = (int(content.fans.data[fanAt + 1]) - 127) / 64.0f;
			fanAt += 2;
		}
	}
}

// [SECTION] Particles and their version fix-ups

// Reads the bytes of "parts" one by one, failing the whole read when a record runs past its end.
class RecordReader
{
public:
	explicit RecordReader(const Block& block) : data(block.data), length(block.length) {}

	std::size_t Remaining() const { return length - at; }
	unsigned Byte()
	{
		if (at >= length)
			FailCorrupt();
		return data[at++];
	}

private:
	const unsigned char* data;
	std::size_t length;
	std::size_t at = 0;
};

void ReadRecordFields(RecordReader& reader, unsigned descriptor, Particle& part)
{
	if (descriptor & FD_TEMP_TWO_BYTES)
	{
		unsigned low = reader.Byte();
		part.temp = float(low | reader.Byte() << 8);
	}
	else
		part.temp = float(static_cast<signed char>(reader.Byte())) + TEMP_ORIGIN;
	if (descriptor & FD_LIFE)
	{
		unsigned life = reader.Byte();
		if (descriptor & FD_LIFE_HIGH)
			life |= reader.Byte() << 8;
		part.life = int(life);
	}
	if (descriptor & FD_TMP)
	{
		unsigned tmp = reader.Byte();
		if (descriptor & FD_TMP_HIGH)
		{
			tmp |= reader.Byte() << 8;
			if (descriptor & FD_TMP_TOP)
			{
				tmp |= reader.Byte() << 24;
				tmp |= reader.Byte() << 16;
			}
		}
		part.tmp = int(tmp);
	}
	if (descriptor & FD_CTYPE)
	{
		unsigned ctype = reader.Byte();
		if (descriptor & FD_CTYPE_HIGH)
		{
			ctype |= reader.Byte() << 24;
			ctype |= reader.Byte() << 16;
			ctype |= reader.Byte() << 8;
		}
		part.ctype = int(ctype);
	}
	if (descriptor & FD_DCOLOUR)
	{
		unsigned colour = reader.Byte() << 24;
		colour |= reader.Byte() << 16;
		colour |= reader.Byte() << 8;
		colour |= reader.Byte();
		part.dcolour = colour;
	}
	if (descriptor & FD_VX)
		part.vx = (int(reader.Byte()) - 127) * 0.0625f;
	if (descriptor & FD_VY)
		part.vy = (int(reader.Byte()) - 127) * 0.0625f;
	if (descriptor & FD_TMP2)
	{
		unsigned tmp2 = reader.Byte();
		if (descriptor & FD_TMP2_HIGH)
			tmp2 |= reader.Byte() << 8;
		part.tmp2 = int(tmp2);
	}
}

// Old saves kept burning dust, bursting fireworks and lit bombs in their own elements; EMBR
// took over all three. SOAP links come only from "soapLinks".
void ApplyVersionFixUps(int version, Particle& part)
{
	const bool old = version <= LAST_VERSION_BEFORE_EMBR;
	if (part.type == PT_DUST && part.life > 0 && old)
	{
		part.type = PT_EMBR;
		part.ctype = int(unsigned(part.ctype) | (unsigned(part.tmp2) * 65536u + unsigned(part.tmp) * 256u));
		part.tmp = 1;
	}
	else if (part.type == PT_FIRW && part.tmp >= 2 && old)
	{
		int k = std::clamp(part.tmp - 4, 0, FIRE_COLOUR_COUNT - 1);
		part.type = PT_EMBR;
		part.tmp = 1;
		part.ctype = fireworkColours[k * 3] << 16 | fireworkColours[k * 3 + 1] << 8 | fireworkColours[k * 3 + 2];
	}
	else if (part.type == PT_BOMB && part.tmp && old)
	{
		part.type = PT_EMBR;
		part.ctype = 0;
		if (part.tmp == 1)
			part.tmp = 0;
	}
	else if (part.type == PT_SOAP)
		part.ctype &= ~(SOAP_LINK_NEXT | SOAP_LINK_PREVIOUS);
}

void ReadParticles(const DocumentContent& content, int version, GameSave& save)
{
	if (!content.parts.Present() || !content.positions.Present())
		return;
	const int width = save.blockWidth * CELL, height = save.blockHeight * CELL;
	if (content.positions.length < std::size_t(width) * std::size_t(height) * 3)
	{
		std::fputs("Not enough particle position data\n", stderr);
		FailCorrupt();
	}
	RecordReader reader(content.parts);
	const unsigned char* counts = content.positions.data;
	for (int y = 0; y < height; y++)
	{
		for (int x = 0; x < width; x++, counts += 3)
		{
			// Each record takes at least four bytes, so a count larger than what is left ends
			// the read long before it could run for long.
			for (unsigned n = BigEndian24(counts); n > 0; n--)
			{
				if (save.particlesCount >= PARTICLE_CAPACITY || reader.Remaining() < 4)
					FailCorrupt();
				Particle& part = save.particles[save.particlesCount];
				part = Particle{};
				part.type = int(reader.Byte());
				part.x = float(x);
				part.y = float(y);
				unsigned descriptor = reader.Byte();
				descriptor |= reader.Byte() << 8;
				ReadRecordFields(reader, descriptor, part);
				ApplyVersionFixUps(version, part);
				save.particlesCount++;
			}
		}
	}
}

// [SECTION] SOAP links

void ReadSoapLinks(const DocumentContent& content, GameSave& save)
{
	if (!content.soapLinks.Present() || save.particlesCount == 0)
		return;
	std::size_t at = 0;
	for (int i = 0; i < save.particlesCount; i++)
	{
		Particle& me = save.particles[i];
		if (me.type != PT_SOAP)
			continue;
		if (content.soapLinks.length - at < 3)
			break;
		unsigned link = BigEndian24(content.soapLinks.data + at);
		at += 3;
		if (link == 0 || link > unsigned(save.particlesCount))
			continue;
		Particle& other = save.particles[link - 1];
		// A link to anything but soap would set bits in another element's ctype.
		if (other.type != PT_SOAP)
			continue;
		me.ctype |= SOAP_LINK_NEXT;
		me.tmp = int(link - 1);
		other.ctype |= SOAP_LINK_PREVIOUS;
		other.tmp2 = i;
	}
}

} // namespace

// [SECTION] Header and decompression

void GameSave::ReadCurrentFormat(const unsigned char* data, std::size_t length)
{
	const int version = data[4];
	const int cellSize = data[5];
	const int width = data[6];
	const int height = data[7];
	if (version > VERSION)
		throw ParseException(ParseException::WrongVersion, "Save from newer version");
	if (cellSize > CELL)
		throw ParseException(ParseException::InvalidDimensions, "Incorrect CELL size");
	if (width > XCELLS || height > YCELLS)
		throw ParseException(ParseException::InvalidDimensions, "Save too large");
	SetSize(width, height);

	const std::size_t documentLength =
	    std::size_t(data[8]) | std::size_t(data[9]) << 8 | std::size_t(data[10]) << 16 | std::size_t(data[11]) << 24;
	// No save needs more; a header that says otherwise must not make us allocate it.
	if (documentLength > MAX_DOCUMENT_LENGTH)
		FailCorrupt();
	std::unique_ptr<unsigned char[]> document(new (std::nothrow) unsigned char[documentLength + 1]);
	if (!document)
		throw ParseException(ParseException::InternalError, "Unable to allocate memory");
	document[documentLength] = 0;

	unsigned decompressedLength = unsigned(documentLength);
	unsigned compressedLength = unsigned(std::min<std::size_t>(length - HEADER_LENGTH, UINT_MAX));
	int result = BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(document.get()), &decompressedLength,
	                                        reinterpret_cast<char*>(const_cast<unsigned char*>(data + HEADER_LENGTH)),
	                                        compressedLength, 0, 0);
	// Longer than the header says fails inside bzip2; shorter leaves bytes we never received.
	if (result != BZ_OK || decompressedLength != documentLength)
		throw ParseException(ParseException::Corrupt, "Unable to decompress");

	bson_t bson;
	if (!bson_init_static(&bson, document.get(), documentLength) || !IsWellFormedBson(&bson))
		FailCorrupt();

	DocumentContent content;
	ReadKeys(&bson, *this, content);
	ReadWalls(content, *this);
	ReadParticles(content, version, *this);
	ReadSoapLinks(content, *this);
	for (Sign& sign : content.signs)
	{
		if (signs.size() >= MAX_SIGNS)
			break;
		signs.push_back(std::move(sign));
	}
}
