// The save-world fuzzer's own seeds (fuzz/corpus/save-world/) are made here: saves that hold
// every element number, twice side by side, with the most extreme fields each format stores:
// the ends of the int range in tmp and ctype, 65535 in life and tmp2 and in the temperature,
// the fastest velocities both ways. The current format's records are encoded by hand from the
// format's description (our writer never stores a negative tmp in full), and go in the
// document target's form; the legacy ones are whole files. The test checks that the committed
// files are exactly these; the found-* files beside them come from fuzzing and are left alone.
// To write the seeds anew, from the top of the repository (one command):
//     QUARZEL_WRITE_SEED_CORPUS=fuzz/corpus build/sanitize/tests/client/saves_tests
//         --gtest_filter='WorldSeedCorpus.*'

#include "LegacySaveFiles.h"
#include "client/GameSave.h"
#include "client/SaveFileTools.h"
#include "support/SeedCorpusFiles.h"

#include "simulation/ElementNumbers.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using save_test::Bytes;

namespace
{

// The fields of every record of one seed, as stored.
struct StoredFields
{
	unsigned temp; // whole Kelvin, two bytes
	unsigned life, tmp2;
	uint32_t tmp, ctype, dcolour;
	unsigned char vx, vy;   // the stored bytes
	bool ctypeIsNeighbour; // ctype names the next element number instead
};

// A record with every field present, its bytes in the order the format gives.
void AppendRecord(Bytes& parts, int type, const StoredFields& f)
{
	const unsigned descriptor = 0x0001 | 0x0002 | 0x0004 | 0x0008 | 0x0010 | 0x1000 | 0x0020 | 0x0200 | 0x0040 |
		0x0080 | 0x0100 | 0x0400 | 0x0800;
	const uint32_t ctype = f.ctypeIsNeighbour ? uint32_t((type + 1) % PT_NUM) : f.ctype;
	const unsigned char bytes[] = {
		static_cast<unsigned char>(type), descriptor & 0xFF, descriptor >> 8,
		static_cast<unsigned char>(f.temp), static_cast<unsigned char>(f.temp >> 8),
		static_cast<unsigned char>(f.life), static_cast<unsigned char>(f.life >> 8),
		static_cast<unsigned char>(f.tmp), static_cast<unsigned char>(f.tmp >> 8),
		static_cast<unsigned char>(f.tmp >> 24), static_cast<unsigned char>(f.tmp >> 16),
		static_cast<unsigned char>(ctype), static_cast<unsigned char>(ctype >> 24),
		static_cast<unsigned char>(ctype >> 16), static_cast<unsigned char>(ctype >> 8),
		static_cast<unsigned char>(f.dcolour >> 24), static_cast<unsigned char>(f.dcolour >> 16),
		static_cast<unsigned char>(f.dcolour >> 8), static_cast<unsigned char>(f.dcolour),
		f.vx, f.vy,
		static_cast<unsigned char>(f.tmp2), static_cast<unsigned char>(f.tmp2 >> 8),
	};
	parts.insert(parts.end(), std::begin(bytes), std::end(bytes));
}

// Element n at pixels (2 (n mod 16), n / 16) and the one to its right: 32 by 16 pixels, 8 by 4
// cells. The document target's form: version, cell size, width and height, then the document.
Bytes EveryElement(const StoredFields& fields, int version = 86)
{
	const int width = 32, height = 16;
	Bytes positions(width * height * 3, 0), parts;
	for (int y = 0; y < height; y++)
		for (int x = 0; x < width; x++)
		{
			int type = y * 16 + x / 2;
			if (!type)
				continue;
			positions[(y * width + x) * 3 + 2] = 1;
			AppendRecord(parts, type, fields);
		}
	save_test::DocumentBuilder doc;
	doc.Binary("parts", parts).Binary("partsPos", positions);
	Bytes form = {static_cast<unsigned char>(version), 4, width / 4, height / 4};
	Bytes document = doc.Finish();
	form.insert(form.end(), document.begin(), document.end());
	return form;
}

// The same in a legacy file: one particle per pixel there, 16 by 16 pixels.
Bytes EveryElementLegacy(const std::string& magic, int version)
{
	legacy_test::LegacySave save;
	save.magic = magic;
	save.version = version;
	save.blockWidth = 4;
	save.blockHeight = 4;
	for (int type = 1; type < PT_NUM; type++)
	{
		legacy_test::LegacyParticle part;
		part.x = type % 16;
		part.y = type / 16;
		part.type = type;
		part.vx = type % 2 ? 255 : 0;
		part.vy = type % 2 ? 0 : 255;
		part.life = 65535;
		part.tmp = 65535;
		part.tmp2 = 255;
		part.temperature = 65535;
		part.ctype = (type + 1) % PT_NUM;
		part.dcolour = 0xFFFFFFFF;
		save.particles.push_back(part);
	}
	return legacy_test::File(save);
}

std::vector<std::pair<std::string, Bytes>> Seeds()
{
	const StoredFields largest{65535, 65535, 65535, INT32_MAX, INT32_MAX, 0xFFFFFFFF, 255, 255, false};
	const StoredFields smallest{0, 0, 0, uint32_t(INT32_MIN), uint32_t(INT32_MIN), 0, 0, 0, false};
	const StoredFields negative{10000, 32768, 1, 0xFFFFFFFF, 0xFFFFFFFF, 0x80FF00FF, 127, 200, false};
	const StoredFields elementCtypes{9999, 65535, 65535, 65536, 0, 0x01000000, 0, 255, true};
	return {
	    {"largest-8x4", EveryElement(largest)},
	    {"smallest-8x4", EveryElement(smallest)},
	    {"negative-8x4", EveryElement(negative)},
	    {"element-ctypes-8x4", EveryElement(elementCtypes)},
	    {"version-80-largest-8x4", EveryElement(largest, 80)},
	    {"legacy-qzv-86-4x4.qzc", EveryElementLegacy("QZv", 86)},
	    {"legacy-fuc-40-4x4.qzc", EveryElementLegacy("fuC", 40)},
	};
}

TEST(WorldSeedCorpus, EverySeedReadsWithItsExtremesAndIsCommitted)
{
	const std::filesystem::path corpus = seed_corpus::Folder(QUARZEL_SOURCE_DIR) / "save-world";
	for (const auto& [name, seed] : Seeds())
	{
		const bool legacy = seed[0] == 'f' || seed[0] == 'Q';
		Bytes file = legacy ? seed
		                    : save_test::PackFile(Bytes(seed.begin() + 4, seed.end()), seed[2], seed[3], seed[0], seed[1]);
		GameSave read(file.data(), file.size());
		EXPECT_GE(read.particlesCount, 255) << name;
		if (name == "smallest-8x4")
		{
			EXPECT_EQ(read.particles[0].tmp, INT_MIN);
			EXPECT_EQ(read.particles[0].ctype, INT_MIN);
		}
		if (name == "largest-8x4")
		{
			EXPECT_EQ(read.particles[0].tmp, INT_MAX);
			EXPECT_EQ(read.particles[0].life, 65535);
			EXPECT_EQ(read.particles[0].temp, 65535.0f);
			EXPECT_EQ(read.particles[0].vx, 8.0f);
		}
		seed_corpus::WriteOrCompare(corpus / name, seed, "seed maker");
	}
}

} // namespace
