#pragma once
// Test-side writer of legacy save files (magics "fuC" and QZv), written from the format's
// description and independent of the reader: a header and the body's blocks in their order,
// each present or encoded as the version says. Tests and the fuzz seeds build their files
// with it, or lay out a body byte by byte and only pack it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace legacy_test
{

using Bytes = std::vector<unsigned char>;

struct LegacyParticle
{
	int x = 0, y = 0; // pixel inside the save
	int type = 1;
	int vx = 127, vy = 127; // the stored bytes; 127 is still
	int life = 0;           // the stored value (v < 44: stored byte = life / 4)
	int tmp = 0;
	int tmp2 = 0; // written for PBCN, and TRON from 77, from 53 on
	uint32_t dcolour = 0;
	int temperature = 0; // the stored value: whole Kelvin for QZv from 42, else the byte
	int ctype = 0;       // written only for the elements that carry one at the version
};

struct LegacySign
{
	int x = 0, y = 0, justification = 0;
	std::string text; // its length is the stored L
};

struct LegacySave
{
	std::string magic = "QZv";
	int settings = 0;
	int version = 86;
	int cellSize = 4;
	int blockWidth = 1;
	int blockHeight = 1;
	std::vector<int> walls;    // stored codes row by row; empty: no walls
	std::vector<int> fanBytes; // fan x bytes then fan y bytes, as many as the fan cells need
	std::vector<LegacyParticle> particles;
	bool writeSigns = false; // a count byte and the signs
	std::vector<LegacySign> signs;
	bool temperatures = true; // false: no temperature block even where the version has one
};

// The body of the save, block by block, as the version lays it out.
Bytes Body(const LegacySave& save);
// A file: the header (with the body's length unless one is given) and the bzip2 stream.
Bytes Pack(const std::string& magic, int settings, int version, int cellSize, int blockWidth, int blockHeight,
           const Bytes& body, std::optional<uint32_t> bodyLength = std::nullopt);
Bytes File(const LegacySave& save);

// The number of bytes the blocks up to and including the named one take for this save; the
// blocks are "walls", "fanx", "fany", "types", "velocities", "life", "tmp", "tmp2", "alpha",
// "red", "green", "blue", "temperature", "ctype".
std::size_t BlockEnd(const LegacySave& save, const std::string& block);

bool CarriesCtype(int type, int version);

} // namespace legacy_test
