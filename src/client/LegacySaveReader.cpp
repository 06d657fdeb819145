// The reader of the legacy binary format (magics "fuC" and QZv), which older versions of the
// program wrote: a 12-byte header and a bzip2 stream of nameless blocks, one field for every
// cell or every particle, whose presence and encoding depend on the version byte. Element and
// wall numbers of old versions are converted to today's. A save file is outside input: every
// block is checked against the body before it is read.
//
// Index:
// [SECTION] Format constants
// [SECTION] Header and settings
// [SECTION] Walls and fans
// [SECTION] Particles
// [SECTION] Version conversions
// [SECTION] Signs
// [SECTION] The reader

#include "client/GameSave.h"

#include "common/Format.h"
#include "simulation/AirField.h"
#include "simulation/ElementNumbers.h"
#include "simulation/ElementRegistry.h"
#include "simulation/GameOfLife.h"
#include "simulation/SimulationConstants.h"
#include "simulation/Walls.h"
#include "simulation/elements/FireColours.h"

#include <algorithm>
#include <array>
#include <bzlib.h>
#include <climits>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace
{

// [SECTION] Format constants

constexpr int HEADER_LENGTH = 12;
constexpr int NEWEST_VERSION = 86;
constexpr std::size_t MAX_SIGNS = 16;
constexpr std::size_t SIGN_TEXT_KEPT = 254;

// The largest body any legacy save can hold: a full world with a particle on every pixel, each
// carrying every per-particle field at its widest, every cell a fan, and 255 signs of 255
// characters. A header that asks for more is not a legacy save.
constexpr std::size_t MAX_PARTICLE_BYTES = 2 + 2 + 2 + 1 + 4 + 2 + 1;    // vel, life, tmp, tmp2, deco, temp, ctype
constexpr std::size_t MAX_BODY_LENGTH = std::size_t(XCELLS) * YCELLS * 3 // walls, fan x, fan y
                                        + std::size_t(XRES) * YRES * (1 + MAX_PARTICLE_BYTES) // types and fields
                                        + 1 + 255 * (6 + 255);                                // signs

// The first version that stores each field or encoding.
constexpr int V_TEMPERATURES = 34;
constexpr int V_TWO_BYTE_TEMPERATURES = 42;
constexpr int V_SETTINGS_BITS = 44; // also 16-bit life and the tmp block
constexpr int V_MODES = 46;
constexpr int V_BRAY_AND_EMBR = 48;
constexpr int V_DECORATIONS = 49; // also the gravity bit
constexpr int V_LIFE_ELEMENT = 51;
constexpr int V_CLONED_LIFE = 52;
constexpr int V_TMP2 = 53;
constexpr int V_LCRY_TMP2 = 67;
constexpr int V_WALL_126 = 71;
constexpr int V_TRON_TMP2 = 77;
constexpr int V_SPNG_FLAG = 79;
constexpr int LAST_VERSION_BEFORE_EMBR = 80;

// Where each block's check stood in the original reader; the messages carry these numbers.
enum BlockLine : int
{
	LINE_FAN_X = 1207,
	LINE_FAN_Y = 1215,
	LINE_TYPES = 1227,
	LINE_VELOCITIES = 1262,
	LINE_LIFE_WIDE = 1279,
	LINE_LIFE_NARROW = 1290,
	LINE_TMP = 1305,
	LINE_TMP2 = 1335,
	LINE_DECORATION_ALPHA = 1351,
	LINE_DECORATION_RED = 1369,
	LINE_DECORATION_GREEN = 1387,
	LINE_DECORATION_BLUE = 1405,
	LINE_TEMPERATURE = 1425,
	LINE_CTYPE = 1467,
	LINE_SIGN_HEADER = 1569,
	LINE_SIGN_TEXT = 1580,
};

// Stored wall codes of fan cells, which have fan bytes, and of a fan without them.
constexpr unsigned char STORED_FAN = 4;
constexpr unsigned char STORED_FAN_NEWER = 127;
constexpr unsigned char STORED_DROPPED_BEFORE_71 = 126;

// The element that an old save stored as 147 before BRAY and EMBR existed, and as BRAY without
// life, became diamond; old diamond decorations are kept as opaque black.
constexpr unsigned int OLD_DIAMOND_DECORATION = 0xFF000000;
constexpr int PHOT_WHITE = 0x3FFFFFFF;
constexpr int BIZR_DEFAULT_CTYPE = 0x47FFFF;
constexpr int COAL_FUSE_DEFAULT_TMP = 50;

bool HasCtypeByte(int element, int version)
{
	switch (element)
	{
	case PT_CLNE:
		return true;
	case PT_SPRK:
		return version >= 21;
	case PT_LAVA:
		return version >= 34;
	case PT_PCLN:
		return version >= 43;
	case PT_PIPE:
		return version >= 43;
	case PT_BCLN:
		return version >= 44;
	case PT_LIFE:
		return version >= 51;
	case PT_PBCN:
		return version >= 52;
	case PT_WIRE:
		return version >= 55;
	case PT_STOR:
		return version >= 59;
	case PT_CONV:
		return version >= 60;
	default:
		return false;
	}
}

// The body, read front to back. Each block asks for its bytes first; a block that would run
// past the end fails the whole read with that block's message.
class BodyReader
{
public:
	BodyReader(const unsigned char* data, std::size_t length) : data(data), length(length) {}

	void Need(std::size_t count, BlockLine line) const
	{
		if (count > length - at)
			throw ParseException(ParseException::Corrupt, "Not enough data at line " + std::to_string(int(line)) +
			                                                  " in \"src\\\\client\\\\GameSave\"");
	}
	unsigned Byte(BlockLine line)
	{
		Need(1, line);
		return data[at++];
	}
	// Two bytes, most significant first.
	unsigned BigEndian16(BlockLine line)
	{
		Need(2, line);
		unsigned value = unsigned(data[at]) << 8 | data[at + 1];
		at += 2;
		return value;
	}
	// The two reads below take bytes the caller has already asked for with Need.
	unsigned LittleEndian16()
	{
		unsigned value = unsigned(data[at]) | unsigned(data[at + 1]) << 8;
		at += 2;
		return value;
	}
	const unsigned char* Take(std::size_t count)
	{
		const unsigned char* start = data + at;
		at += count;
		return start;
	}
	bool AtEnd() const { return at >= length; }

private:
	const unsigned char* data;
	std::size_t length;
	std::size_t at = 0;
};

// The default temperature of every element number: the built-in element's own, room
// temperature for the numbers the catalogue does not fill.
const std::array<float, PT_NUM>& DefaultTemperatures()
{
	static const std::array<float, PT_NUM> temperatures = []
	{
		std::array<float, PT_NUM> table;
		table.fill(ROOM_TEMPERATURE);
		std::vector<Element> elements = GetElements();
		for (std::size_t t = 0; t < elements.size() && t < table.size(); t++)
			table[t] = elements[t].Temperature;
		return table;
	}();
	return temperatures;
}

// [SECTION] Header and settings

struct Settings
{
	bool hasTemperatures;
};

Settings ApplySettingsByte(unsigned settings, int version, GameSave& save)
{
	Settings result{version >= V_TEMPERATURES};
	if (version < V_TEMPERATURES)
		save.legacyEnable = true;
	else if (version < V_SETTINGS_BITS)
	{
		if (settings == 1)
			save.legacyEnable = true;
		else if (settings == 0)
			save.legacyEnable = false;
		else
			result.hasTemperatures = false;
	}
	else
	{
		save.legacyEnable = settings & 0x01;
		save.paused = settings & 0x02;
		if (version >= V_MODES)
		{
			int gravityMode = (settings >> 2) & 0x03;
			int airMode = (settings >> 4) & 0x07;
			// Two and three bits hold more than the modes there are; the game applies the modes
			// as they come, so one it does not have is left at the default.
			if (gravityMode <= 2)
				save.gravityMode = gravityMode;
			else
				std::fputs("Value out of range for gravityMode\n", stderr);
			if (airMode <= 4)
				save.airMode = airMode;
			else
				std::fputs("Value out of range for airMode\n", stderr);
		}
		if (version >= V_DECORATIONS)
			save.gravityEnable = settings & 0x80;
	}
	return result;
}

// [SECTION] Walls and fans

// Old wall codes: the first eight were numbered the other way round, and the codes of the
// current format's old table map to wall numbers (255, a fan without fan bytes, is a still
// fan). Everything else is kept as it is; the simulation places only walls it knows.
unsigned char ConvertWall(unsigned char stored)
{
	unsigned char code = stored >= 1 && stored <= 8 ? static_cast<unsigned char>(9 - stored) : stored;
	switch (code)
	{
	case 122:
		return WL_WALLELEC;
	case 123:
		return WL_EWALL;
	case 124:
		return WL_DETECT;
	case 125:
		return WL_STREAM;
	case 127:
		return WL_FAN;
	case 255:
		return WL_FAN;
	case 128:
		return WL_ALLOWLIQUID;
	case 129:
		return WL_DESTROYALL;
	case 130:
		return WL_ERASE;
	case 131:
		return WL_WALL;
	case 132:
		return WL_ALLOWAIR;
	case 133:
		return WL_ALLOWPOWDER;
	case 134:
		return WL_ALLOWALLELEC;
	case 135:
		return WL_EHOLE;
	case 140:
		return WL_ALLOWGAS;
	case 142:
		return WL_GRAV;
	case 145:
		return WL_ALLOWENERGY;
	default:
		return code;
	}
}

bool StoredAsFan(unsigned char stored)
{
	return stored == STORED_FAN || stored == STORED_FAN_NEWER;
}

void ReadWalls(BodyReader& body, const unsigned char* stored, int version, GameSave& save)
{
	const int width = save.blockWidth, height = save.blockHeight;
	for (int y = 0; y < height; y++)
		for (int x = 0; x < width; x++)
		{
			unsigned char code = stored[y * width + x];
			if (!code || (version < V_WALL_126 && code == STORED_DROPPED_BEFORE_71))
				continue;
			save.blockMap[y][x] = ConvertWall(code);
		}

	for (SaveCellMap<float>* fan : {&save.fanVelX, &save.fanVelY})
	{
		BlockLine line = fan == &save.fanVelX ? LINE_FAN_X : LINE_FAN_Y;
		for (int y = 0; y < height; y++)
			for (int x = 0; x < width; x++)
				if (StoredAsFan(stored[y * width + x]))
					(*fan)[y][x] = (int(body.Byte(line)) - 127) / 64.0f;
	}
}

// [SECTION] Particles

// The particles of the save in pixel order: every per-particle block has one entry for each,
// in this order.
void ReadTypes(BodyReader& body, GameSave& save)
{
	const int width = save.blockWidth * CELL, height = save.blockHeight * CELL;
	body.Need(std::size_t(width) * std::size_t(height), LINE_TYPES);
	const unsigned char* types = body.Take(std::size_t(width) * std::size_t(height));
	for (int y = 0; y < height; y++)
		for (int x = 0; x < width; x++)
		{
			int type = types[y * width + x];
			if (!type)
				continue;
			Particle& part = save.particles[save.particlesCount++];
			part = Particle{};
			part.type = type;
			part.x = float(x);
			part.y = float(y);
			switch (type)
			{
			case PT_COAL:
			case PT_FUSE:
				part.tmp = COAL_FUSE_DEFAULT_TMP;
				break;
			case PT_PHOT:
				part.ctype = PHOT_WHITE;
				break;
			case PT_SOAP:
				part.ctype = 0;
				break;
			case PT_BIZR:
			case PT_BIZRG:
			case PT_BIZRS:
				part.ctype = BIZR_DEFAULT_CTYPE;
				break;
			default:
				break;
			}
		}
}

// The Game-of-Life kind whose legacy element number this is, or -1.
int LegacyGolKind(int element, const std::vector<int>& legacyIds)
{
	auto found = std::find(legacyIds.begin(), legacyIds.end(), element);
	return found == legacyIds.end() ? -1 : int(found - legacyIds.begin());
}

struct GolTables
{
	std::vector<int> legacyIds = GetGolLegacyIds();
	std::vector<std::vector<int>> rules = GetGolRules();

	int States(int kind) const
	{
		std::size_t row = std::size_t(kind) + 1;
		if (kind < 0 || row >= rules.size() || rules[row].size() <= std::size_t(GOL_STATES_COLUMN))
			return 0;
		return rules[row][GOL_STATES_COLUMN];
	}
};

void ReadParticleFields(BodyReader& body, int version, bool temperaturesStored, bool fuC, const GolTables& gol,
                        GameSave& save)
{
	Particle* parts = save.particles.get();
	const int count = save.particlesCount;

	for (int i = 0; i < count; i++)
	{
		body.Need(2, LINE_VELOCITIES);
		parts[i].vx = (int(body.Byte(LINE_VELOCITIES)) - 127) * 0.0625f;
		parts[i].vy = (int(body.Byte(LINE_VELOCITIES)) - 127) * 0.0625f;
	}

	for (int i = 0; i < count; i++)
		parts[i].life =
		    version >= V_SETTINGS_BITS ? int(body.BigEndian16(LINE_LIFE_WIDE)) : int(body.Byte(LINE_LIFE_NARROW)) * 4;

	if (version >= V_SETTINGS_BITS)
		for (int i = 0; i < count; i++)
		{
			Particle& part = parts[i];
			part.tmp = int(body.BigEndian16(LINE_TMP));
			// Before kinds had their own tmp, two-state kinds were alive at 0.
			if (version < V_TMP2 && part.tmp == 0 && gol.States(LegacyGolKind(part.type, gol.legacyIds)) == 2)
				part.tmp = 1;
			if ((version == 51 || version == 52) && part.type == PT_PBCN)
			{
				part.tmp2 = part.tmp;
				part.tmp = 0;
			}
		}

	if (version >= V_TMP2)
		for (int i = 0; i < count; i++)
			if (parts[i].type == PT_PBCN || (parts[i].type == PT_TRON && version >= V_TRON_TMP2))
				parts[i].tmp2 = int(body.Byte(LINE_TMP2));

	if (version >= V_DECORATIONS)
	{
		const struct
		{
			int shift;
			BlockLine line;
		} passes[] = {{24, LINE_DECORATION_ALPHA},
		              {16, LINE_DECORATION_RED},
		              {8, LINE_DECORATION_GREEN},
		              {0, LINE_DECORATION_BLUE}};
		for (const auto& pass : passes)
			for (int i = 0; i < count; i++)
				parts[i].dcolour |= body.Byte(pass.line) << pass.shift;
	}

	const std::array<float, PT_NUM>& defaults = DefaultTemperatures();
	for (int i = 0; i < count; i++)
	{
		Particle& part = parts[i];
		if (!temperaturesStored)
			part.temp = defaults[part.type];
		else if (version >= V_TWO_BYTE_TEMPERATURES && !fuC)
		{
			unsigned kelvin = body.BigEndian16(LINE_TEMPERATURE);
			part.temp = part.type == PT_PUMP ? float(double(kelvin) + 0.15) : float(kelvin);
		}
		else if (version >= V_TWO_BYTE_TEMPERATURES)
			part.temp = float(body.Byte(LINE_TEMPERATURE) * 39);
		else
			part.temp = float(body.Byte(LINE_TEMPERATURE) * 14);
	}
}

// [SECTION] Version conversions

// Applied to each particle after its ctype byte (or where it would be), in this order.
void ConvertParticle(int version, int stored, const GolTables& gol, Particle& part)
{
	if (version < V_SPNG_FLAG && part.type == PT_SPNG && (part.vx != 0.0f || part.vy != 0.0f))
		part.flags |= FLAG_MOVABLE;

	if (version < V_BRAY_AND_EMBR && (stored == PT_EMBR || (stored == PT_BRAY && part.life == 0)))
	{
		part.type = PT_DMND;
		part.dcolour = OLD_DIAMOND_DECORATION;
	}

	if (version < V_LIFE_ELEMENT &&
	    ((stored >= 78 && stored <= 89) || (stored >= 134 && stored <= 146 && stored != 141)))
	{
		int kind = LegacyGolKind(stored, gol.legacyIds);
		if (kind >= 0)
		{
			part.type = PT_LIFE;
			part.ctype = kind;
		}
	}

	if (version < V_CLONED_LIFE && (part.type == PT_CLNE || part.type == PT_PCLN || part.type == PT_BCLN))
	{
		int kind = LegacyGolKind(part.ctype, gol.legacyIds);
		if (kind >= 0)
		{
			part.ctype = PT_LIFE;
			part.tmp = kind;
		}
	}

	if (part.type == PT_LCRY)
	{
		if (version < V_LCRY_TMP2)
		{
			if (part.life >= 10)
			{
				part.life = 10;
				part.tmp2 = 10;
				part.tmp = 3;
			}
			else if (part.life <= 0)
			{
				part.life = 0;
				part.tmp2 = 0;
				part.tmp = 0;
			}
			else
				part.tmp = 1;
		}
		else
			part.tmp2 = part.life;
	}

	if (version <= LAST_VERSION_BEFORE_EMBR)
	{
		if (part.type == PT_BOMB && part.tmp != 0)
		{
			part.type = PT_EMBR;
			part.ctype = 0;
			if (part.tmp == 1)
				part.tmp = 0;
		}
		if (part.type == PT_DUST && part.life > 0)
		{
			part.type = PT_EMBR;
			part.ctype = int(unsigned(part.ctype) | (unsigned(part.tmp2) * 65536u + unsigned(part.tmp) * 256u));
			part.tmp = 1;
		}
		if (part.type == PT_FIRW && part.tmp >= 2)
		{
			int k = std::clamp(part.tmp - 4, 0, FIRE_COLOUR_COUNT - 1);
			part.type = PT_EMBR;
			part.tmp = 1;
			part.ctype = fireworkColours[k * 3] << 16 | fireworkColours[k * 3 + 1] << 8 | fireworkColours[k * 3 + 2];
		}
	}
}

void ReadCtypesAndConvert(BodyReader& body, int version, const GolTables& gol, GameSave& save)
{
	for (int i = 0; i < save.particlesCount; i++)
	{
		Particle& part = save.particles[i];
		const int stored = part.type; // nothing has changed it yet
		if (HasCtypeByte(stored, version))
			part.ctype = int(body.Byte(LINE_CTYPE));
		ConvertParticle(version, stored, gol, part);
	}
}

// [SECTION] Signs

std::vector<Sign> ReadSigns(BodyReader& body)
{
	std::vector<Sign> signs;
	if (body.AtEnd())
		return signs;
	unsigned count = body.Byte(LINE_SIGN_HEADER);
	for (unsigned n = 0; n < count; n++)
	{
		body.Need(6, LINE_SIGN_HEADER);
		int x = int(body.LittleEndian16());
		int y = int(body.LittleEndian16());
		unsigned justification = body.Byte(LINE_SIGN_HEADER);
		unsigned length = body.Byte(LINE_SIGN_HEADER);
		body.Need(length, LINE_SIGN_TEXT);
		const unsigned char* stored = body.Take(length);
		std::string text;
		for (unsigned k = 0; k < length && k < SIGN_TEXT_KEPT && stored[k]; k++)
			text += char(stored[k]);
		// Drawing looks the justification up; one it does not know is read as left.
		if (justification > Sign::Right)
			justification = Sign::Left;
		signs.emplace_back(format::CleanText(text, 255), x, y, Sign::Justification(justification));
	}
	return signs;
}

} // namespace

// [SECTION] The reader

void GameSave::ReadLegacyFormat(const unsigned char* data, std::size_t length)
{
	const bool fuC = data[0] == 'f';
	const unsigned settingsByte = data[3];
	const int version = data[4];
	const int cellSize = data[5];
	const int width = data[6];
	const int height = data[7];

	if (version > NEWEST_VERSION)
		throw ParseException(ParseException::WrongVersion, "Save from newer version");
	const Settings settings = ApplySettingsByte(settingsByte, version, *this);
	if (cellSize != CELL || width > XCELLS || height > YCELLS)
		throw ParseException(ParseException::InvalidDimensions, "Save too large");

	const std::size_t bodyLength =
	    std::size_t(data[8]) | std::size_t(data[9]) << 8 | std::size_t(data[10]) << 16 | std::size_t(data[11]) << 24;
	// No legacy save needs more; a header that says otherwise must not make us allocate it.
	std::unique_ptr<unsigned char[]> body(
	    bodyLength > MAX_BODY_LENGTH ? nullptr : new (std::nothrow) unsigned char[bodyLength + 1]);
	if (!body)
		throw ParseException(ParseException::Corrupt, "Cannot allocate memory");
	SetSize(width, height);

	unsigned unpackedLength = unsigned(bodyLength);
	unsigned packedLength = unsigned(std::min<std::size_t>(length - HEADER_LENGTH, UINT_MAX));
	int result = BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(body.get()), &unpackedLength,
	                                        reinterpret_cast<char*>(const_cast<unsigned char*>(data + HEADER_LENGTH)),
	                                        packedLength, 0, 0);
	if (result != BZ_OK)
		throw ParseException(ParseException::Corrupt, "Cannot decompress: " + std::to_string(result));

	const std::size_t cells = std::size_t(width) * std::size_t(height);
	if (unpackedLength < cells)
		throw ParseException(ParseException::Corrupt, "Save data corrupt (missing data)");

	BodyReader reader(body.get(), unpackedLength);
	const unsigned char* walls = reader.Take(cells);
	ReadWalls(reader, walls, version, *this);
	ReadTypes(reader, *this);
	const GolTables gol;
	ReadParticleFields(reader, version, settings.hasTemperatures, fuC, gol, *this);
	ReadCtypesAndConvert(reader, version, gol, *this);
	std::vector<Sign> found = ReadSigns(reader);
	for (Sign& sign : found)
	{
		if (signs.size() >= MAX_SIGNS)
			break;
		signs.push_back(std::move(sign));
	}
}
