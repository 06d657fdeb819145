// The fuzzers' seed corpora are made here: small saves of our own writer that between them
// reach every part of the reader, as files (fuzz/corpus/current-save/) and as header bytes
// and document (fuzz/corpus/current-save-document/). The test checks that the committed
// files are exactly what the writer makes today, so a change of the writer's output shows up.
// To write them anew, from the top of the repository (one command line):
//     QUARZEL_WRITE_SEED_CORPUS=fuzz/corpus build/sanitize/tests/client/saves_tests
//         --gtest_filter='SeedCorpus.*'

#include "client/GameSave.h"
#include "client/SaveFileTools.h"
#include "support/SeedCorpusFiles.h"

#include "simulation/ElementNumbers.h"
#include "simulation/Walls.h"

#include <filesystem>
#include <gtest/gtest.h>

using save_test::Bytes;

namespace
{

Particle Record(int type, float x, float y, float temp = 294.15f)
{
	Particle part{};
	part.type = type;
	part.x = x;
	part.y = y;
	part.temp = temp;
	return part;
}

Bytes Mixed()
{
	GameSave save(4, 3);
	save.waterEEnabled = true;
	save.gravityEnable = true;
	save.gravityMode = 2;
	save.airMode = 3;
	Particle full = Record(PT_WATR, 5, 6, 9999.0f);
	full.life = 256;
	full.tmp = 70000;
	full.ctype = 511;
	full.dcolour = 0x80112233;
	full.vx = 1.0f;
	full.vy = -10.0f;
	full.tmp2 = 300;
	save << full << Record(PT_DUST, 5, 6, 300.0f) << Record(PT_STNE, 0, 0, 150.0f) << Record(PT_OIL, 15, 11);
	Particle negative = Record(PT_LAVA, 8, 2, 2000.0f);
	negative.life = -1;
	negative.tmp = -2;
	negative.ctype = PT_STNE;
	save << negative;
	save.blockMap[0][0] = WL_WALL;
	save.blockMap[1][2] = WL_FAN;
	save.fanVelX[1][2] = 0.5f;
	save.fanVelY[1][2] = -1.0f;
	save.blockMap[2][3] = WL_GRAV;
	save.signs.emplace_back("{p}", 4, 4, Sign::Left);
	save.signs.emplace_back("{c:123|link}", 16, 12, Sign::Right);
	save.palette.emplace_back("DEFAULT_PT_DUST", PT_DUST);
	save.palette.emplace_back("DEFAULT_PT_WATR", PT_WATR);
	return save.Serialise();
}

Bytes SoapChain()
{
	GameSave save(3, 1);
	for (int n = 0; n < 4; n++)
	{
		Particle soap = Record(PT_SOAP, float(1 + 3 * n), float(3 - n));
		soap.ctype = 1 | (n < 3 ? 2 : 0) | (n > 0 ? 4 : 0);
		soap.tmp = n + 1;
		soap.tmp2 = n - 1;
		save << soap;
	}
	return save.Serialise();
}

Bytes OldVersion()
{
	GameSave save(2, 2);
	Particle dust = Record(PT_DUST, 1, 1);
	dust.life = 10;
	dust.tmp = 3;
	Particle firework = Record(PT_FIRW, 2, 1);
	firework.tmp = 10;
	Particle bomb = Record(PT_BOMB, 3, 1);
	bomb.tmp = 1;
	save << dust << firework << bomb;
	Bytes file = save.Serialise();
	file[4] = 80;
	return file;
}

Bytes OldWallCodes()
{
	const Bytes walls = {122, 123, 124, 125, 127, 255, 128, 129, 130, 131, 132, 133, 134, 135, 140, 142};
	save_test::DocumentBuilder doc;
	doc.Binary("wallMap", walls).Binary("fanMap", Bytes{191, 63, 0, 255});
	return save_test::PackFile(doc.Finish(), 4, 4);
}

Bytes Stacked()
{
	GameSave save(2, 2);
	for (int n = 0; n < 12; n++)
		save << Record(PT_DUST + n % 3, float(n % 4), 2, 250.0f + 10 * n);
	save << Record(PT_PHOT, 7, 7);
	return save.Serialise();
}

std::vector<std::pair<std::string, Bytes>> Seeds()
{
	GameSave empty(1, 1);
	return {{"empty-1x1.qzc", empty.Serialise()},       {"mixed-4x3.qzc", Mixed()},
	        {"soap-chain-3x1.qzc", SoapChain()},        {"version-80-2x2.qzc", OldVersion()},
	        {"old-wall-codes-4x4.qzc", OldWallCodes()}, {"stacked-2x2.qzc", Stacked()}};
}

// The document target's form of a file: version, cell size, width and height, then the
// uncompressed document.
Bytes DocumentForm(const Bytes& file)
{
	Bytes form(file.begin() + 4, file.begin() + 8);
	Bytes document = save_test::Decompress(file);
	form.insert(form.end(), document.begin(), document.end());
	return form;
}

TEST(SeedCorpus, CommittedSeedsAreWhatTheWriterMakesToday)
{
	const std::filesystem::path corpora = seed_corpus::Folder(QUARZEL_SOURCE_DIR);
	for (const auto& [name, file] : Seeds())
	{
		ASSERT_FALSE(file.empty()) << name;
		GameSave read(file.data(), file.size()); // every seed reads
		seed_corpus::WriteOrCompare(corpora / "current-save" / name, file, "writer");
		seed_corpus::WriteOrCompare(corpora / "current-save-document" / name, DocumentForm(file), "writer");
	}
}

} // namespace
