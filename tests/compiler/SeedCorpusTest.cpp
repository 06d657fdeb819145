// The particle-program fuzzers' seed corpora are made here: a few sources that between them
// reach every rule of the parser (fuzz/corpus/particle-program-source/) and their images, which
// reach the loader's tables and every instruction the compiler emits
// (fuzz/corpus/particle-program-image/). The test checks that the committed files are what the
// compiler makes today. To write them anew, from the top of the repository (one command line):
//     QUARZEL_WRITE_SEED_CORPUS=fuzz/corpus build/sanitize/tests/compiler/compiler_tests
//         --gtest_filter='ParticleProgramSeedCorpus.*'

#include "compiler/ProgramTools.h"

#include "support/SeedCorpusFiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace
{

const std::pair<const char*, const char*> seeds[] = {
    {"count-neighbours", "// Counts the occupied cells around the particle into tmp.\n"
                         "function update(particle i, integer x, integer y)\n"
                         "\tinteger n\n"
                         "\tn = 0\n"
                         "\tneighbour p of i do\n"
                         "\t\tif p != -1 then\n"
                         "\t\t\tn = n + 1\n"
                         "\t\tend\n"
                         "\tend\n"
                         "\ti.tmp = n\n"
                         "end\n"},
    {"branches", "function update(particle i, integer x, integer y)\n"
                 "\tif x < 10 then i.temp = 300\n"
                 "\telseif x <= 20 then i.life = i.life - 1\n"
                 "\telseif y > 30 then i.tmp2 = (x * y) / 2 - -y\n"
                 "\telseif y >= 40 then i.ctype = [default_pt_watr]\n"
                 "\telse i.vx = -(x)\n"
                 "\tend\n"
                 "\tif x == y then i.tmp = 1 end\n"
                 "end\n"},
    {"actions", "function update(particle i, integer x, integer y)\n"
                "\tinteger made\n"
                "\tmade = create(-1, x, y - 1, [DEFAULT_PT_DUST])\n"
                "\tneighbour p of i do\n"
                "\t\tdecimal dummy\n"
                "\t\tif p == i then continue end\n"
                "\t\tif p != -1 then kill(p) break end\n"
                "\tend\n"
                "\ttransform(i, [default_pt_stne])\n"
                "end\n"
                "function helper(integer a) a = helper(a, 1.5) end\n"},
    {"nested-loops", "function update(particle i, integer x, integer y)\n"
                     "\tneighbour p of i do\n"
                     "\t\tif p != -1 then\n"
                     "\t\t\tneighbour q of p do\n"
                     "\t\t\t\tif q == -1 then p.tmp = p.tmp + 1 end\n"
                     "\t\t\tend\n"
                     "\t\tend\n"
                     "\tend\n"
                     "end\r\n"},
};

TEST(ParticleProgramSeedCorpus, CommittedSeedsAreWhatTheCompilerMakesToday)
{
	const std::filesystem::path corpora = seed_corpus::Folder(QUARZEL_SOURCE_DIR);
	for (const auto& [name, source] : seeds)
	{
		const std::string text = source;
		seed_corpus::WriteOrCompare(corpora / "particle-program-source" / name,
		                            program_test::Bytes(text.begin(), text.end()), "compiler");
		seed_corpus::WriteOrCompare(corpora / "particle-program-image" / name, program_test::Compile(text), "compiler");
	}
}

} // namespace
