#pragma once
// The fuzzers' seed corpora are made by tests: each seed is written anew when the environment
// variable QUARZEL_WRITE_SEED_CORPUS names a folder of corpora, and otherwise compared with the
// file committed under fuzz/corpus, so that a change of what the code makes shows up.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace seed_corpus
{

// The folder the variable names, or the committed corpora below the given source folder.
inline std::filesystem::path Folder(const char* sourceFolder)
{
	const char* target = std::getenv("QUARZEL_WRITE_SEED_CORPUS");
	return target ? std::filesystem::path(target) : std::filesystem::path(sourceFolder) / "fuzz/corpus";
}

// Writes the seed when the variable is set; otherwise expects the committed file to hold it.
inline void WriteOrCompare(const std::filesystem::path& path, const std::vector<unsigned char>& bytes,
                           const char* maker)
{
	if (std::getenv("QUARZEL_WRITE_SEED_CORPUS"))
	{
		std::filesystem::create_directories(path.parent_path());
		std::ofstream(path, std::ios::binary)
		    .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
		return;
	}
	std::ifstream file(path, std::ios::binary);
	std::vector<unsigned char> committed((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	EXPECT_EQ(committed, bytes) << path << " differs from the " << maker << "'s output";
}

} // namespace seed_corpus
