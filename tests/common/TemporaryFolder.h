#pragma once
// A fresh folder of the test's own under the system's temporary folder, removed with everything
// in it when the test ends; optionally the working folder for the test's duration, for code
// that uses paths relative to it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

class TemporaryFolder
{
public:
	TemporaryFolder()
	{
		const char* base = std::getenv("TMPDIR");
		std::string pattern = std::string(base && *base ? base : "/tmp") + "/quarzel-test-XXXXXX";
		if (!mkdtemp(pattern.data()))
			ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
		path = pattern;
	}
	~TemporaryFolder()
	{
		std::error_code ignored;
		std::filesystem::remove_all(path, ignored);
	}
	TemporaryFolder(const TemporaryFolder&) = delete;
	TemporaryFolder& operator=(const TemporaryFolder&) = delete;

	const std::string& Path() const { return path; }
	std::string operator/(const std::string& name) const { return path + "/" + name; }

private:
	std::string path;
};

// Changes into a temporary folder and back again.
class TemporaryWorkingFolder : public TemporaryFolder
{
public:
	TemporaryWorkingFolder() : previous(std::filesystem::current_path()) { std::filesystem::current_path(Path()); }
	~TemporaryWorkingFolder() { std::filesystem::current_path(previous); }

private:
	std::filesystem::path previous;
};

inline std::string FileText(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::string& path, const std::string& text)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out << text;
}
