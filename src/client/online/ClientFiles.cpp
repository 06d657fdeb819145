// Plain file access for the whole program: whole-file reads and writes, folders and the
// listing of a folder by search text and extension. Nothing here touches a Client member, so
// task threads use it too.

#include "client/online/Client.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <iostream>
#include <memory>
#include <sys/stat.h>

namespace
{

struct FileCloser
{
	void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

struct DirectoryCloser
{
	void operator()(DIR* directory) const { closedir(directory); }
};

bool EndsWith(const std::string& text, const std::string& ending)
{
	return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

enum class ReadOutcome
{
	Read,
	NotOpened,
	Failed, // opened, but a read failed; code holds errno
};

// The whole file into data, which is empty unless the outcome is Read.
ReadOutcome ReadWholeFile(const std::string& path, std::vector<unsigned char>& data, int& code)
{
	data.clear();
	FileHandle file(std::fopen(path.c_str(), "rb"));
	if (!file)
		return ReadOutcome::NotOpened;
	// Read to the end rather than trusting a size taken first: the file may be something
	// without a size, or change while it is read.
	unsigned char block[65536];
	size_t got;
	while ((got = std::fread(block, 1, sizeof(block), file.get())) > 0)
		data.insert(data.end(), block, block + got);
	if (std::ferror(file.get()))
	{
		code = errno;
		data.clear();
		return ReadOutcome::Failed;
	}
	return ReadOutcome::Read;
}

} // namespace

std::vector<unsigned char> Client::ReadFile(const std::string& path)
{
	std::vector<unsigned char> data;
	int code = 0;
	if (ReadWholeFile(path, data, code) == ReadOutcome::Failed)
		std::cerr << "Readfile: " << std::strerror(code) << std::endl;
	return data;
}

bool Client::ReadFile(const std::string& path, std::vector<unsigned char>& data)
{
	int code = 0;
	return ReadWholeFile(path, data, code) == ReadOutcome::Read;
}

bool Client::WriteFile(const std::vector<unsigned char>& data, const std::string& path)
{
	FileHandle file(std::fopen(path.c_str(), "wb"));
	if (!file)
		return false;
	bool written = data.empty() || std::fwrite(data.data(), 1, data.size(), file.get()) == data.size();
	int code = written ? 0 : errno;
	// Closing flushes what the library still buffers, so it can fail too.
	if (std::fclose(file.release()) != 0 && written)
	{
		written = false;
		code = errno;
	}
	if (!written)
		std::cerr << "WriteFile:" << std::strerror(code) << std::endl;
	return written;
}

bool Client::FileExists(const std::string& path)
{
	return FileHandle(std::fopen(path.c_str(), "rb")) != nullptr;
}

int Client::MakeDirectory(const std::string& path)
{
	return mkdir(path.c_str(), 0777);
}

std::vector<std::string> Client::DirectorySearch(const std::string& directory, const std::string& search,
                                                 const std::vector<std::string>& extensions)
{
	std::string folder = directory;
	if (folder.empty() || folder.back() != '/')
		folder += '/';
	std::vector<std::string> results;
	std::unique_ptr<DIR, DirectoryCloser> listing(opendir(folder.c_str()));
	if (!listing)
	{
		std::printf("Unable to open directory: %s\n", folder.c_str());
		return results;
	}
	while (dirent* entry = readdir(listing.get()))
	{
		std::string name = entry->d_name;
		if (name.size() < 5)
			continue;
		std::string path = folder + name;
		bool extensionMatches = extensions.empty();
		for (const std::string& extension : extensions)
			extensionMatches = extensionMatches || EndsWith(path, extension);
		if (extensionMatches && (search.empty() || path.find(search) != std::string::npos))
			results.push_back(path);
	}
	return results;
}

std::vector<std::string> Client::DirectorySearch(const std::string& directory, const std::string& search,
                                                 const std::string& extension)
{
	return DirectorySearch(directory, search, std::vector<std::string>{extension});
}
