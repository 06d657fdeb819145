// Replays a fuzz target without the fuzzer: every file of the directories given on the command
// line (missing directories are skipped) goes through LLVMFuzzerTestOneInput once. CI runs it
// under AddressSanitizer and UBSan over the seed corpus and every crash input kept.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
	int replayed = 0;
	for (int arg = 1; arg < argc; arg++)
	{
		std::filesystem::path directory(argv[arg]);
		if (!std::filesystem::is_directory(directory))
		{
			std::printf("skipped %s: no such directory\n", argv[arg]);
			continue;
		}
		for (const auto& entry : std::filesystem::directory_iterator(directory))
		{
			if (!entry.is_regular_file())
				continue;
			std::ifstream file(entry.path(), std::ios::binary);
			std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
			std::printf("%s\n", entry.path().filename().c_str());
			std::fflush(stdout);
			LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
			replayed++;
		}
	}
	std::printf("%d inputs replayed\n", replayed);
	// A corpus that went missing must not pass for a clean run.
	return replayed > 0 ? 0 : 1;
}
