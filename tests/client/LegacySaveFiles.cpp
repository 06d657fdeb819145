/*
 * Turns a LegacySave description into the bytes of a legacy file. Blocks does the
 * version-dependent work and returns named byte runs in file order; Body joins them, and BlockEnd
 * adds up their sizes so that a test can cut a body at a known place. Pack puts the 12-byte header
 * in front and compresses whatever body it is given, which lets tests pair a header with a body
 * that does not match it. File is Body followed by Pack.
 */
#include "LegacySaveFiles.h"

#include <algorithm>
#include <bzlib.h>
#include <map>

namespace legacy_test
{

namespace
{

// Particles in pixel order, which every per-particle block follows.
std::vector<LegacyParticle> InPixelOrder(const LegacySave& save)
{
	// Sorts a copy by row, then by column. Two particles on one pixel would share a single type
	// byte but still write two entries in the other blocks, so each needs a pixel of its own.
	std::vector<LegacyParticle> parts = save.particles;
	std::stable_sort(parts.begin(), parts.end(),
	                 [](const LegacyParticle& a, const LegacyParticle& b)
	                 { return a.y != b.y ? a.y < b.y : a.x < b.x; });
	return parts;
}

// Stored codes whose cells own a byte in both fan blocks. 255 also reads as a fan but carries
// none, so it is left out.
bool IsFanCode(int code)
{
	return code == 4 || code == 127;
}

// Each block's bytes, in order; the body is their concatenation.
std::vector<std::pair<std::string, Bytes>> Blocks(const LegacySave& save)
{
	const int v = save.version;
	const bool qzv = save.magic == "QZv";
	const int cells = save.blockWidth * save.blockHeight;
	const int width = save.blockWidth * 4, height = save.blockHeight * 4;
	std::vector<LegacyParticle> parts = InPixelOrder(save);
	std::vector<std::pair<std::string, Bytes>> blocks;

	// A short wall list is padded with 0 and a long one is cut, so the block is exactly one byte
	// per cell.
	Bytes walls(cells, 0);
	for (int i = 0; i < cells && i < int(save.walls.size()); i++)
		walls[i] = static_cast<unsigned char>(save.walls[i]);
	blocks.emplace_back("walls", walls);
	int fans = int(std::count_if(walls.begin(), walls.end(), IsFanCode));
	Bytes fanX, fanY;
	for (int i = 0; i < fans; i++)
	{
		// fanBytes holds the x bytes of all fans, then the y bytes: with 2 fans, y starts at index
		// 2. Bytes not given become 127, which is still.
		fanX.push_back(i < int(save.fanBytes.size()) ? save.fanBytes[i] : 127);
		fanY.push_back(fans + i < int(save.fanBytes.size()) ? save.fanBytes[fans + i] : 127);
	}
	blocks.emplace_back("fanx", fanX);
	blocks.emplace_back("fany", fanY);

	// One byte per pixel, 0 where it is empty. In a save 4 pixels wide, (2, 1) is index 1 * 4 + 2
	// = 6. Particles must lie inside the save, as the index is not checked.
	Bytes types(std::size_t(width) * height, 0);
	for (const LegacyParticle& p : parts)
		types[std::size_t(p.y) * width + p.x] = static_cast<unsigned char>(p.type);
	blocks.emplace_back("types", types);

	Bytes velocities, life, tmp, tmp2, temperature, ctype;
	Bytes decoration[4];
	// One pass fills the blocks side by side, and they are put in file order afterwards.
	for (const LegacyParticle& p : parts)
	{
		velocities.push_back(p.vx);
		velocities.push_back(p.vy);
		if (v >= 44)
		{
			// High byte first: 258 is written as 1, 2. Before 44 there is one byte in steps of 4,
			// so 600 is written as 150.
			life.push_back(p.life >> 8 & 0xFF);
			life.push_back(p.life & 0xFF);
			tmp.push_back(p.tmp >> 8 & 0xFF);
			tmp.push_back(p.tmp & 0xFF);
		}
		else
			life.push_back(p.life / 4 & 0xFF);
		if (v >= 53 && (p.type == 153 || (p.type == 143 && v >= 77)))
			tmp2.push_back(p.tmp2 & 0xFF);
		for (int k = 0; k < 4; k++)
			decoration[k].push_back(p.dcolour >> (24 - 8 * k) & 0xFF);
		if (v >= 42 && qzv)
		{
			temperature.push_back(p.temperature >> 8 & 0xFF);
			temperature.push_back(p.temperature & 0xFF);
		}
		else
			temperature.push_back(p.temperature & 0xFF);
		if (CarriesCtype(p.type, v))
			ctype.push_back(p.ctype & 0xFF);
	}
	blocks.emplace_back("velocities", velocities);
	blocks.emplace_back("life", life);
	if (v >= 44)
		blocks.emplace_back("tmp", tmp);
	if (v >= 53)
		blocks.emplace_back("tmp2", tmp2);
	if (v >= 49)
	{
		blocks.emplace_back("alpha", decoration[0]);
		blocks.emplace_back("red", decoration[1]);
		blocks.emplace_back("green", decoration[2]);
		blocks.emplace_back("blue", decoration[3]);
	}
	// From 34 to 43 a settings byte other than 0 or 1 means that the file has no temperature
	// block.
	bool noTemperatures = v >= 34 && v < 44 && save.settings != 0 && save.settings != 1;
	if (v >= 34 && !noTemperatures && save.temperatures)
		blocks.emplace_back("temperature", temperature);
	blocks.emplace_back("ctype", ctype);

	if (save.writeSigns)
	{
		Bytes signs = {static_cast<unsigned char>(save.signs.size())};
		for (const LegacySign& s : save.signs)
		{
			// Sign positions go low byte first, unlike life, tmp and temperature. Count and length
			// are one byte each, so neither can pass 255.
			for (int value :
			     {s.x & 0xFF, s.x >> 8 & 0xFF, s.y & 0xFF, s.y >> 8 & 0xFF, s.justification, int(s.text.size())})
				signs.push_back(static_cast<unsigned char>(value));
			signs.insert(signs.end(), s.text.begin(), s.text.end());
		}
		blocks.emplace_back("signs", signs);
	}
	return blocks;
}

} // namespace

// True from the first version in which the element's ctype byte is stored. Elements not in the
// table never have one.
bool CarriesCtype(int type, int version)
{
	static const std::map<int, int> firstVersion = {{9, 0},   {15, 21},  {6, 34},   {74, 43}, {99, 43}, {93, 44},
	                                                {78, 51}, {153, 52}, {156, 55}, {83, 59}, {85, 60}};
	auto found = firstVersion.find(type);
	return found != firstVersion.end() && version >= found->second;
}

Bytes Body(const LegacySave& save)
{
	Bytes body;
	for (const auto& [name, bytes] : Blocks(save))
		body.insert(body.end(), bytes.begin(), bytes.end());
	return body;
}

// Gives the largest size_t for a name that this version does not write, for example "tmp" before
// 44.
std::size_t BlockEnd(const LegacySave& save, const std::string& block)
{
	std::size_t end = 0;
	for (const auto& [name, bytes] : Blocks(save))
	{
		end += bytes.size();
		if (name == block)
			return end;
	}
	return std::size_t(-1);
}

// The header is 3 magic bytes, 5 single-byte fields and the length, low byte first. A given
// bodyLength replaces the true one, so a test can declare a wrong size.
Bytes Pack(const std::string& magic, int settings, int version, int cellSize, int blockWidth, int blockHeight,
           const Bytes& body, std::optional<uint32_t> bodyLength)
{
	Bytes file(magic.begin(), magic.end());
	file.resize(3);
	for (int value : {settings, version, cellSize, blockWidth, blockHeight})
		file.push_back(static_cast<unsigned char>(value));
	uint32_t length = bodyLength.value_or(uint32_t(body.size()));
	for (int shift = 0; shift < 32; shift += 8)
		file.push_back(static_cast<unsigned char>(length >> shift & 0xFF));
	// bzip2 asks for room of the source size plus 1% plus 600 bytes, which this exceeds. The call
	// then replaces packed with the size actually used.
	unsigned packed = unsigned(body.size() * 2 + 600);
	Bytes stream(packed);
	char nothing = 0; // bzip2 wants a source even for an empty body
	char* source = body.empty() ? &nothing : const_cast<char*>(reinterpret_cast<const char*>(body.data()));
	BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(stream.data()), &packed, source, unsigned(body.size()), 9, 0, 0);
	file.insert(file.end(), stream.begin(), stream.begin() + packed);
	return file;
}

Bytes File(const LegacySave& save)
{
	return Pack(save.magic, save.settings, save.version, save.cellSize, save.blockWidth, save.blockHeight, Body(save));
}

} // namespace legacy_test
