// The legacy fuzzer's seed corpus (fuzz/corpus/legacy-save-body/) is made here from small
// legacy saves that between them reach every block, encoding and conversion of the reader, in
// the target's form: a magic byte (odd for QZv), the five header bytes after the magic, and
// the uncompressed body. The test checks that the committed files are exactly these. To write
// them anew, from the top of the repository (one command line):
//     QUARZEL_WRITE_SEED_CORPUS=fuzz/corpus build/sanitize/tests/client/saves_tests
//         --gtest_filter='LegacySeedCorpus.*'

#include "LegacySaveFiles.h"

#include "client/GameSave.h"
#include "simulation/ElementNumbers.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using legacy_test::Bytes;
using legacy_test::LegacyParticle;
using legacy_test::LegacySave;
using legacy_test::LegacySign;

namespace
{

// The fields not set here keep the defaults of LegacyParticle, so a changed default can alter the
// seed bytes as much as an edit in this file.
LegacyParticle Part(int x, int y, int type)
{
	LegacyParticle part;
	part.x = x;
	part.y = y;
	part.type = type;
	part.temperature = 300;
	return part;
}

// The wall list holds one entry per block, here 3 x 2 = 6, so a change of width or height needs a
// list of the new length. Editing any value here changes the expected bytes, and the committed
// seed then has to be written anew.
LegacySave Current()
{
	LegacySave save;
	save.version = 86;
	save.settings = 0xB5;
	save.blockWidth = 3;
	save.blockHeight = 2;
	save.walls = {4, 1, 127, 255, 126, 145};
	save.fanBytes = {191, 63, 100, 150};
	LegacyParticle clne = Part(0, 0, PT_CLNE);
	clne.ctype = PT_WATR;
	LegacyParticle pbcn = Part(3, 0, PT_PBCN);
	pbcn.tmp2 = 5;
	LegacyParticle tron = Part(5, 1, PT_TRON);
	// 0x1234 needs two bytes, and the four bytes of the colour below all differ, so a dropped or
	// swapped byte changes the value.
	tron.tmp = 0x1234;
	tron.dcolour = 0xFF102030;
	LegacyParticle pump = Part(2, 4, PT_PUMP);
	// 300 is more than one byte can hold: its low byte alone would read as 44.
	pump.life = 300;
	save.particles = {clne, pbcn, tron, pump, Part(11, 7, PT_DUST)};
	save.writeSigns = true;
	save.signs = {LegacySign{1, 2, 1, "{p}"}, LegacySign{8, 4, 2, "{c:42|old}"}};
	return save;
}

// The magic is not QZv, so TargetForm starts this seed with 0. The walls and signs stay at their
// defaults.
LegacySave Fireworks()
{
	LegacySave save;
	save.magic = "fuC";
	save.version = 80;
	save.settings = 0x01;
	save.blockWidth = 2;
	save.blockHeight = 1;
	LegacyParticle dust = Part(0, 0, PT_DUST);
	dust.life = 10;
	dust.tmp = 3;
	LegacyParticle firework = Part(1, 0, PT_FIRW);
	firework.tmp = 10;
	LegacyParticle bomb = Part(2, 0, PT_BOMB);
	bomb.tmp = 1;
	LegacyParticle crystal = Part(3, 0, PT_LCRY);
	crystal.life = 12;
	LegacyParticle sponge = Part(4, 0, PT_SPNG);
	sponge.vx = 140;
	save.particles = {dust, firework, bomb, crystal, sponge, Part(5, 1, PT_PHOT), Part(6, 1, PT_BIZR)};
	return save;
}

// Several types are given as bare numbers instead of PT_ names. 79 is used twice, as the type of a
// particle and as the ctype of the clone, so both fields carry the same old number.
LegacySave OldLife()
{
	LegacySave save;
	save.version = 50;
	save.settings = 0x2D;
	save.blockWidth = 2;
	save.blockHeight = 2;
	save.walls = {126, 4, 0, 8};
	LegacyParticle clone = Part(0, 0, PT_CLNE);
	clone.ctype = 79;
	LegacyParticle pipe = Part(1, 1, PT_PIPE);
	pipe.ctype = PT_WATR;
	save.particles = {
	    Part(2, 0, 79), Part(3, 0, 142), Part(4, 0, 141), clone, Part(5, 5, 147), Part(6, 5, PT_BRAY), pipe};
	return save;
}

// Settings are not assigned here, so that header byte comes from the default in LegacySave.
LegacySave Ancient()
{
	LegacySave save;
	save.magic = "fuC";
	save.version = 30;
	save.blockWidth = 1;
	save.blockHeight = 1;
	LegacyParticle spark = Part(0, 0, PT_SPRK);
	spark.ctype = PT_METL;
	save.particles = {spark, Part(1, 0, PT_COAL), Part(2, 0, 200), Part(3, 3, PT_CLNE)};
	return save;
}

LegacySave WithoutTemperatures()
{
	LegacySave save;
	save.version = 40;
	save.settings = 5;
	save.blockWidth = 1;
	save.blockHeight = 1;
	LegacyParticle lava = Part(1, 1, PT_LAVA);
	lava.ctype = PT_STNE;
	save.particles = {lava, Part(2, 2, PT_ICEI), Part(3, 3, PT_FUSE)};
	save.writeSigns = true;
	// 255 characters is the longest text whose length fits in one byte. The second text needs its
	// explicit length of 3, because a string built from the bare literal would stop at the zero
	// byte and hold just "a".
	save.signs = {LegacySign{0, 0, 0, std::string(255, 'x')}, LegacySign{2, 2, 9, std::string("a\0b", 3)}};
	return save;
}

// The target's form of a save.
Bytes TargetForm(const LegacySave& save)
{
	// Each field is cut to one byte, in this fixed order. Current() gives 1, 0xB5, 86, its cell
	// size, 3, 2, and the body follows from the seventh byte on.
	Bytes form = {static_cast<unsigned char>(save.magic == "QZv" ? 1 : 0),
	              static_cast<unsigned char>(save.settings),
	              static_cast<unsigned char>(save.version),
	              static_cast<unsigned char>(save.cellSize),
	              static_cast<unsigned char>(save.blockWidth),
	              static_cast<unsigned char>(save.blockHeight)};
	Bytes body = legacy_test::Body(save);
	form.insert(form.end(), body.begin(), body.end());
	return form;
}

// A file that can't be opened gives an empty array. A seed form has at least its six leading
// bytes, so a missing seed shows up as a difference in the comparison.
Bytes ReadAll(const std::filesystem::path& path)
{
	std::ifstream file(path, std::ios::binary);
	return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The environment variable picks one of two modes. Unset, each committed file is compared with its
// form; set, the files are written and nothing is compared, so a writing run says nothing about
// the committed seeds.
TEST(LegacySeedCorpus, CommittedSeedsAreTheseSaves)
{
	const std::pair<const char*, LegacySave> seeds[] = {{"current-86-3x2", Current()},
	                                                    {"fireworks-80-2x1", Fireworks()},
	                                                    {"old-life-50-2x2", OldLife()},
	                                                    {"ancient-30-1x1", Ancient()},
	                                                    {"no-temperatures-40-1x1", WithoutTemperatures()}};
	const char* target = std::getenv("QUARZEL_WRITE_SEED_CORPUS");
	// The last folder is appended in both modes, so the variable has to name its parent,
	// fuzz/corpus.
	std::filesystem::path corpus =
	    (target ? std::filesystem::path(target) : std::filesystem::path(QUARZEL_SOURCE_DIR) / "fuzz/corpus") /
	    "legacy-save-body";
	for (const auto& [name, save] : seeds)
	{
		Bytes file = legacy_test::File(save);
		// This comes before the write, so if the reader throws on a save, the test ends before
		// that seed reaches the disk.
		GameSave read(file.data(), file.size()); // every seed reads
		Bytes form = TargetForm(save);
		if (target)
		{
			std::filesystem::create_directories(corpus);
			// The temporary stream replaces the old contents and is closed at the end of the
			// statement.
			std::ofstream(corpus / name, std::ios::binary)
			    .write(reinterpret_cast<const char*>(form.data()), std::streamsize(form.size()));
			continue;
		}
		EXPECT_EQ(ReadAll(corpus / name), form) << name << " differs from the save it is made from";
	}
}

} // namespace
