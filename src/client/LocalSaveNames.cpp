// The checks on typed save names and the paths and shown names made from them.
#include "client/LocalSaveNames.h"

// Pure string work that never touches the disk: a typed name is checked, then joined to a folder,
// and a path is cut back to a name.
std::string SaveNameProblem(const std::string& name)
{
	if (name.size() > MAX_SAVE_NAME_LENGTH)
		return "A save name can be at most " + std::to_string(MAX_SAVE_NAME_LENGTH) + " characters long";
	if (name.find_first_of("/\\") != std::string::npos)
		return "A save name cannot hold \"/\" or \"\\\"";
	if (name.find("..") != std::string::npos)
		return "A save name cannot hold \"..\"";
	// Unsigned, since a signed char would make UTF-8 bytes negative and so refuse them as below
	// 32.
	for (unsigned char c : name)
		if (c < 32 || c == 127)
			return "A save name cannot hold control characters";
	return "";
}

std::string LocalSavePath(const std::string& folder, const std::string& name)
{
	std::string path = folder;
	if (!path.empty() && path.back() != '/')
		path += '/';
	return path + name + LOCAL_SAVE_EXTENSION;
}

std::string SaveDisplayName(const std::string& path)
{
	std::string name = path;
	size_t slash = name.find_last_of('/');
	if (slash != std::string::npos && slash + 1 < name.size())
		name = name.substr(slash + 1);
	// Searched after the folder is cut, so "my.dir/a" gives "a", not "my"; "Saves/a.b.qzc" gives
	// "a.b".
	size_t dot = name.find_last_of('.');
	if (dot != std::string::npos)
		name = name.substr(0, dot);
	return name;
}
