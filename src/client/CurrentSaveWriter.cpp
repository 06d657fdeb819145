// The writer of the current save format: walls and fans, the particles grouped by pixel into
// packed records, the SOAP links, the settings, the palette and the signs, as one BSON
// document behind the 12-byte header, compressed with bzip2 (Bzip2Stream.cpp).
//
// Index:
// [SECTION] Encodings of single values
// [SECTION] Particle records
// [SECTION] The document
// [SECTION] Header and compression

#include "client/Bzip2Stream.h"
#include "client/CurrentSaveFormat.h"
#include "client/GameSave.h"

#include "simulation/ElementNumbers.h"
#include "simulation/Walls.h"

#include <algorithm>
#include <bson/bson.h>
#include <cmath>
#include <cstdio>
#include <limits>

using namespace current_save;

namespace
{

// [SECTION] Encodings of single values

// trunc(value × scale + 127.5) limited to 0..255, cut in float before it becomes an integer;
// a NaN stands still (127).
unsigned char CentredByte(float value, float scale)
{
	float encoded = value * scale + 127.5f;
	if (std::isnan(encoded))
		return 127;
	return static_cast<unsigned char>(std::clamp(encoded, 0.0f, 255.0f));
}

void AppendBigEndian24(std::vector<unsigned char>& out, unsigned value)
{
	out.push_back((value >> 16) & 0xFF);
	out.push_back((value >> 8) & 0xFF);
	out.push_back(value & 0xFF);
}

// The pixel of a position along one axis when it lies in 0..size - 1, tested in float so that
// no position (NaN, huge) is ever converted to an integer out of range.
bool PixelInside(float position, int size, int& pixel)
{
	float rounded = position + 0.5f;
	if (!(rounded > -1.0f && rounded < float(size)))
		return false;
	pixel = static_cast<int>(rounded); // toward zero: -0.4 is column 0
	return true;
}

// [SECTION] Particle records

void AppendTemperature(std::vector<unsigned char>& out, float temp, unsigned& descriptor)
{
	// Single precision throughout: a temperature read back as byte + 294.15f gives the same
	// byte again, so room temperature survives any number of saves.
	float offset = temp - TEMP_ORIGIN;
	if (std::isnan(temp))
	{
		out.push_back(0); // nothing to keep of a broken temperature: room temperature
		return;
	}
	if (std::fabs(offset) >= 127.0f)
	{
		descriptor |= FD_TEMP_TWO_BYTES;
		unsigned kelvin = static_cast<unsigned>(std::clamp(std::trunc(temp), 0.0f, 65535.0f));
		out.push_back(kelvin & 0xFF);
		out.push_back((kelvin >> 8) & 0xFF);
		return;
	}
	out.push_back(static_cast<unsigned char>(static_cast<signed char>(static_cast<int>(offset))));
}

void AppendRecord(std::vector<unsigned char>& out, const Particle& part)
{
	out.push_back(part.type & 0xFF);
	std::size_t descriptorAt = out.size();
	out.push_back(0);
	out.push_back(0);
	unsigned descriptor = 0;

	AppendTemperature(out, part.temp, descriptor);

	// The comparisons with 255 and 65535 are signed: a negative value keeps its low byte only.
	if (part.life)
	{
		unsigned life = unsigned(part.life);
		descriptor |= FD_LIFE;
		out.push_back(life & 0xFF);
		if (part.life > 255)
		{
			descriptor |= FD_LIFE_HIGH;
			out.push_back((life >> 8) & 0xFF);
		}
	}
	if (part.tmp)
	{
		unsigned tmp = unsigned(part.tmp);
		descriptor |= FD_TMP;
		out.push_back(tmp & 0xFF);
		if (part.tmp > 255)
		{
			descriptor |= FD_TMP_HIGH;
			out.push_back((tmp >> 8) & 0xFF);
			if (part.tmp > 65535)
			{
				descriptor |= FD_TMP_TOP;
				out.push_back((tmp >> 24) & 0xFF);
				out.push_back((tmp >> 16) & 0xFF);
			}
		}
	}
	if (part.ctype)
	{
		unsigned ctype = unsigned(part.ctype);
		descriptor |= FD_CTYPE;
		out.push_back(ctype & 0xFF);
		if (part.ctype > 255)
		{
			descriptor |= FD_CTYPE_HIGH;
			out.push_back((ctype >> 24) & 0xFF);
			out.push_back((ctype >> 16) & 0xFF);
			out.push_back((ctype >> 8) & 0xFF);
		}
	}
	if (part.dcolour >> 24)
	{
		descriptor |= FD_DCOLOUR;
		out.push_back((part.dcolour >> 24) & 0xFF);
		out.push_back((part.dcolour >> 16) & 0xFF);
		out.push_back((part.dcolour >> 8) & 0xFF);
		out.push_back(part.dcolour & 0xFF);
	}
	if (std::fabs(part.vx) > 0.001f)
	{
		descriptor |= FD_VX;
		out.push_back(CentredByte(part.vx, 16.0f));
	}
	if (std::fabs(part.vy) > 0.001f)
	{
		descriptor |= FD_VY;
		out.push_back(CentredByte(part.vy, 16.0f));
	}
	if (part.tmp2)
	{
		unsigned tmp2 = unsigned(part.tmp2);
		descriptor |= FD_TMP2;
		out.push_back(tmp2 & 0xFF);
		if (part.tmp2 > 255)
		{
			descriptor |= FD_TMP2_HIGH;
			out.push_back((tmp2 >> 8) & 0xFF);
		}
	}

	out[descriptorAt] = descriptor & 0xFF;
	out[descriptorAt + 1] = (descriptor >> 8) & 0xFF;
}

// The bulk blocks of a save, each empty when the document leaves it out.
struct SaveBlocks
{
	std::vector<unsigned char> walls, fans, positions, parts, soapLinks;
};

// False when a particle lies outside the save: the per-pixel tables have no place for it.
bool BuildParticleBlocks(const GameSave& save, SaveBlocks& blocks)
{
	const int width = save.blockWidth * CELL, height = save.blockHeight * CELL;
	const std::size_t pixels = std::size_t(width) * std::size_t(height);
	const int count = save.particlesCount;

	// Each pixel's particles as a chain in array order, so that they are grouped by pixel
	// without sorting.
	std::vector<int> first(pixels, -1), last(pixels, -1), next(std::size_t(count), -1);
	std::vector<unsigned> perPixel(pixels, 0);
	for (int i = 0; i < count; i++)
	{
		const Particle& part = save.particles[i];
		if (!part.type)
			continue;
		int x, y;
		if (!PixelInside(part.x, width, x) || !PixelInside(part.y, height, y))
			return false;
		std::size_t pixel = std::size_t(y) * width + x;
		if (last[pixel] < 0)
			first[pixel] = i;
		else
			next[last[pixel]] = i;
		last[pixel] = i;
		perPixel[pixel]++;
	}

	blocks.positions.reserve(pixels * 3);
	for (std::size_t pixel = 0; pixel < pixels; pixel++)
		AppendBigEndian24(blocks.positions, perPixel[pixel]);

	// Output positions are 1-based and handed out before any link is written, so a link to a
	// particle written later still finds it.
	std::vector<int> outputPosition(std::size_t(count), 0);
	std::vector<int> soapWritten;
	blocks.parts.reserve(std::size_t(count) * MAX_RECORD_LENGTH);
	int written = 0;
	for (std::size_t pixel = 0; pixel < pixels; pixel++)
	{
		for (int i = first[pixel]; i >= 0; i = next[i])
		{
			const Particle& part = save.particles[i];
			outputPosition[i] = ++written;
			AppendRecord(blocks.parts, part);
			// The reader decides by the type byte, so the writer does too.
			if ((part.type & 0xFF) == PT_SOAP)
				soapWritten.push_back(i);
		}
	}

	blocks.soapLinks.reserve(soapWritten.size() * 3);
	for (int i : soapWritten)
	{
		const Particle& part = save.particles[i];
		int position = 0;
		if ((part.ctype & SOAP_LINK_NEXT) && part.tmp >= 0 && part.tmp < PARTICLE_CAPACITY && part.tmp < count)
			position = outputPosition[part.tmp];
		AppendBigEndian24(blocks.soapLinks, unsigned(position));
	}
	return true;
}

void BuildCellBlocks(const GameSave& save, SaveBlocks& blocks)
{
	const int width = save.blockWidth, height = save.blockHeight;
	blocks.walls.assign(std::size_t(width) * std::size_t(height), 0);
	bool anyWall = false;
	for (int x = 0; x < width; x++)
	{
		for (int y = 0; y < height; y++)
		{
			unsigned char wall = save.blockMap[y][x];
			blocks.walls[std::size_t(y) * width + x] = wall;
			if (wall)
				anyWall = true;
			if (wall == WL_FAN)
			{
				blocks.fans.push_back(CentredByte(save.fanVelX[y][x], 64.0f));
				blocks.fans.push_back(CentredByte(save.fanVelY[y][x], 64.0f));
			}
		}
	}
	if (!anyWall)
		blocks.walls.clear();
}

// [SECTION] The document

// Appends with libbson, remembering whether everything fitted.
class DocumentBuilder
{
public:
	bool ok = true;

	void Binary(bson_t* document, const char* key, const std::vector<unsigned char>& bytes)
	{
		if (bytes.size() > std::size_t(std::numeric_limits<int32_t>::max()))
		{
			ok = false;
			return;
		}
		ok &=
		    bson_append_binary(document, key, -1, bson_subtype_t(BINARY_SUBTYPE), bytes.data(), uint32_t(bytes.size()));
	}
	void Int(bson_t* document, const char* key, int value) { ok &= bson_append_int32(document, key, -1, value); }
	void Bool(bson_t* document, const char* key, bool value) { ok &= bson_append_bool(document, key, -1, value); }
	void Text(bson_t* document, const char* key, const std::string& value)
	{
		if (value.size() > std::size_t(std::numeric_limits<int>::max()))
		{
			ok = false;
			return;
		}
		ok &= bson_append_utf8(document, key, -1, value.data(), int(value.size()));
	}
};

bool SignQualifies(const Sign& sign, int width, int height)
{
	return !sign.text.empty() && sign.x >= 0 && sign.x <= width && sign.y >= 0 && sign.y <= height;
}

void AppendOrigin(DocumentBuilder& builder, bson_t* document)
{
	bson_t origin;
	builder.ok &= bson_append_document_begin(document, "origin", -1, &origin);
	builder.Int(&origin, "majorVersion", VERSION);
	builder.Int(&origin, "minorVersion", 1);
	builder.Int(&origin, "buildNum", 1);
	builder.Int(&origin, "snapshotId", 1);
	builder.Text(&origin, "releaseType", "R");
	builder.Text(&origin, "platform", "WIN32");
	builder.Text(&origin, "builtType", "SSE2");
	builder.ok &= bson_append_document_end(document, &origin);
}

// Fills the document in the fixed key order; false when libbson refused something.
bool BuildDocument(const GameSave& save, const SaveBlocks& blocks, bson_t* document)
{
	DocumentBuilder builder;
	AppendOrigin(builder, document);
	builder.Bool(document, "waterEEnabled", save.waterEEnabled);
	builder.Bool(document, "legacyEnable", save.legacyEnable);
	builder.Bool(document, "gravityEnable", save.gravityEnable);
	builder.Bool(document, "paused", save.paused);
	builder.Int(document, "gravityMode", save.gravityMode);
	builder.Int(document, "airMode", save.airMode);
	if (!blocks.parts.empty())
		builder.Binary(document, "parts", blocks.parts);
	builder.Binary(document, "partsPos", blocks.positions);
	if (!blocks.walls.empty())
		builder.Binary(document, "wallMap", blocks.walls);
	if (!blocks.fans.empty())
		builder.Binary(document, "fanMap", blocks.fans);
	if (!blocks.soapLinks.empty())
		builder.Binary(document, "soapLinks", blocks.soapLinks);

	if (!blocks.parts.empty() && !save.palette.empty())
	{
		bson_t palette;
		builder.ok &= bson_append_array_begin(document, "palette", -1, &palette);
		// Keyed by the identifier rather than by index: that is the format.
		for (const GameSave::PaletteItem& item : save.palette)
			builder.Int(&palette, item.first.c_str(), item.second);
		builder.ok &= bson_append_array_end(document, &palette);
	}

	const int width = save.blockWidth * CELL, height = save.blockHeight * CELL;
	if (std::any_of(save.signs.begin(), save.signs.end(),
	                [&](const Sign& sign) { return SignQualifies(sign, width, height); }))
	{
		bson_t signs;
		builder.ok &= bson_append_array_begin(document, "signs", -1, &signs);
		for (const Sign& sign : save.signs)
		{
			if (!SignQualifies(sign, width, height))
				continue;
			bson_t entry;
			builder.ok &= bson_append_document_begin(&signs, "sign", -1, &entry);
			builder.Text(&entry, "text", sign.text);
			builder.Int(&entry, "justification", int(sign.justification));
			builder.Int(&entry, "x", sign.x);
			builder.Int(&entry, "y", sign.y);
			builder.ok &= bson_append_document_end(&signs, &entry);
		}
		builder.ok &= bson_append_array_end(document, &signs);
	}
	return builder.ok;
}

} // namespace

// [SECTION] Header and compression

std::vector<unsigned char> GameSave::SerialiseCurrentFormat() const
{
	SaveBlocks blocks;
	if (!BuildParticleBlocks(*this, blocks))
	{
		std::fputs("Save Error: a particle lies outside the save\n", stdout);
		return {};
	}
	BuildCellBlocks(*this, blocks);

	bson_t document;
	bson_init(&document);
	bool built = BuildDocument(*this, blocks, &document);
	blocks = SaveBlocks(); // the document holds copies; give the memory back before compressing
	if (!built)
	{
		bson_destroy(&document);
		std::fputs("Save Error: the document cannot be built\n", stdout);
		return {};
	}

	const unsigned documentLength = document.len;
	std::vector<unsigned char> file(HEADER_LENGTH);
	file[0] = MAGIC[0];
	file[1] = MAGIC[1];
	file[2] = MAGIC[2];
	file[3] = FORMAT_MARK;
	file[4] = VERSION;
	file[5] = CELL;
	file[6] = static_cast<unsigned char>(blockWidth);
	file[7] = static_cast<unsigned char>(blockHeight);
	file[8] = documentLength & 0xFF;
	file[9] = (documentLength >> 8) & 0xFF;
	file[10] = (documentLength >> 16) & 0xFF;
	file[11] = (documentLength >> 24) & 0xFF;

	const bool compressed = bzip2_stream::Append(file, bson_get_data(&document), documentLength);
	bson_destroy(&document);
	if (!compressed)
	{
		std::fputs("Save Error\n\n", stdout);
		return {};
	}
	return file;
}
