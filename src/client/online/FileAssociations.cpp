// The desktop associations on Linux: desktop entries, a shared-mime-info package, a hicolor
// icon and the user's mimeapps.list, written under the user's data folder.
#include "client/online/FileAssociations.h"

#include "client/online/Client.h"
#include "client/online/DesktopEntry.h"
#include "common/Desktop.h"
#include "common/FileReplacement.h"
#include "common/ImageEncoding.h"
#include "graphics/ProgramIcon.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace
{

constexpr const char* AssociationName = "Quarzel Save";
constexpr const char* MimePackage = "mime/packages/quarzel.xml";
constexpr const char* DefaultsList = "applications/mimeapps.list";
constexpr const char* DefaultsGroup = "[Default Applications]";
// A list of defaults longer than this is no list the program should rewrite.
constexpr std::uintmax_t LargestDefaultsList = 1 << 20;

bool Fail(std::string* failure, const std::string& reason)
{
	// Callers that want no reason pass null.
	if (failure)
		*failure = reason;
	return false;
}

bool WriteInFolder(const std::string& path, const std::string& content, std::string* failure)
{
	// Creating a folder that already exists returns false without an error, so the error code
	// decides here and not the result.
	std::error_code error;
	std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
	if (error)
		return Fail(failure, "cannot create the folder of " + path + ": " + error.message());
	std::string reason;
	if (!WriteFileAtomically(path, content.data(), content.size(), &reason))
		return Fail(failure, reason);
	return true;
}

// The command goes into the Exec line as it stands, so it must already be quoted for one and hold
// no line break, which would end the line and start another key. NoDisplay keeps the entry out of
// the menus while it still serves as a handler.
std::string HandlerEntry(const std::string& command, const char* type)
{
	return std::string("[Desktop Entry]\n"
	                   "Type=Application\n"
	                   "Name=") +
	       AssociationName + "\nExec=" + command + "\nIcon=" + AssociationIconName + "\nMimeType=" + type +
	       ";\nNoDisplay=true\nTerminal=false\n";
}

// The constants are inserted without XML escaping, so they must not hold "&", "<" or quotes. The
// icon name has to match the file name under which the PNG is installed.
std::string MimePackageText()
{
	return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
	                   "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
	                   "  <mime-type type=\"") +
	       SaveFileType + "\">\n    <comment>" + AssociationName + "</comment>\n    <icon name=\"" +
	       AssociationIconName +
	       "\"/>\n"
	       "    <glob pattern=\"*.qzc\"/>\n"
	       "    <glob pattern=\"*.stm\"/>\n"
	       "  </mime-type>\n"
	       "</mime-info>\n";
}

// The file's bytes; an empty text when there is no file yet, nothing when it cannot be read.
std::optional<std::string> ReadExistingFile(const std::string& path, std::string* failure)
{
	std::error_code error;
	std::filesystem::file_status status = std::filesystem::status(path, error);
	// Tested before the error code, since the library may set that for a missing file as well.
	if (status.type() == std::filesystem::file_type::not_found)
		return std::string();
	// Links are followed, so a link to a regular file passes; a folder or a device does not, and
	// neither has a size to rely on below.
	if (error || status.type() != std::filesystem::file_type::regular)
	{
		Fail(failure, path + " is no file that can be read");
		return std::nullopt;
	}
	std::uintmax_t size = std::filesystem::file_size(path, error);
	if (error || size > LargestDefaultsList)
	{
		Fail(failure, path + " is too large to be a list of defaults");
		return std::nullopt;
	}
	std::ifstream in(path, std::ios::binary);
	std::string text(static_cast<size_t>(size), '\0');
	in.read(text.data(), static_cast<std::streamsize>(size));
	// A file that shrank after its size was taken fails here, so a cut-off list is never written
	// back over the user's own.
	if (!in || in.gcount() != static_cast<std::streamsize>(size))
	{
		Fail(failure, "cannot read " + path);
		return std::nullopt;
	}
	return text;
}

// The text before the first "=", without the blanks at its end: "a/b = x" gives "a/b". A line with
// no "=" gives an empty key, which matches no type.
std::string KeyOf(const std::string& line)
{
	size_t equals = line.find('=');
	if (equals == std::string::npos)
		return "";
	std::string key = line.substr(0, equals);
	while (!key.empty() && (key.back() == ' ' || key.back() == '\t'))
		key.pop_back();
	return key;
}

// Runs one of the desktop's tools; one that is not installed is left out.
void RunDesktopTool(const std::vector<std::string>& command)
{
	bool missing = false;
	// The first element serves both as the program to run and as its own first argument, so the
	// command must not be empty.
	std::optional<int> status = RunProgram(command[0], command, &missing);
	if (missing)
		return;
	// A failure is only reported, as the files are already in place by then; -1 stands for a tool
	// that gave no exit status.
	if (!status || *status != 0)
		std::fprintf(stderr, "Install: %s did not finish its work (status %d)\n", command[0].c_str(),
		             status ? *status : -1);
}

} // namespace

std::optional<std::string> UserDataFolder()
{
	const char* dataHome = std::getenv("XDG_DATA_HOME");
	// A freedesktop.org desktop ignores a relative path here.
	if (dataHome && dataHome[0] == '/')
		return std::string(dataHome);
	const char* home = std::getenv("HOME");
	// A null pointer must not reach std::string, and an empty HOME then counts as unset.
	std::string homeFolder = home ? home : "";
	if (homeFolder.empty())
	{
		if (struct passwd* user = getpwuid(getuid()); user && user->pw_dir)
			homeFolder = user->pw_dir;
	}
	// A relative home folder is refused, since the result would depend on the working folder.
	if (homeFolder.empty() || homeFolder[0] != '/')
		return std::nullopt;
	return homeFolder + "/.local/share";
}

// One pass replaces the lines whose key matches and notes where missing entries belong; these are
// added afterwards, so the indices stay valid during the pass. With the lines "[Default
// Applications]", "a=b.desktop", "" and "[Other]", the insertion index goes from 1 after the
// header to 2 after the entry, and a missing type lands before the blank line.
std::string WithDefaultApplications(const std::string& list,
                                    const std::initializer_list<std::pair<const char*, const char*>>& defaults)
{
	std::vector<std::string> lines;
	size_t start = 0;
	while (start < list.size())
	{
		// The last line may lack its line break. A text that does end with one yields no extra
		// empty line, as the loop stops once start reaches the size.
		size_t end = list.find('\n', start);
		if (end == std::string::npos)
			end = list.size();
		lines.push_back(list.substr(start, end - start));
		start = end + 1;
	}

	// One flag for each default, by its position in the list.
	std::vector<bool> written(defaults.size(), false);
	bool inGroup = false, inFirstGroup = false;
	long insertAt = -1; // after the last line of the first group of defaults that is not blank
	for (size_t i = 0; i < lines.size(); ++i)
	{
		const std::string& line = lines[i];
		if (!line.empty() && line[0] == '[')
		{
			// Trailing blanks and the carriage return of a CRLF file must not hide the group's
			// header.
			std::string header = line;
			while (!header.empty() && (header.back() == '\r' || header.back() == ' '))
				header.pop_back();
			inGroup = header == DefaultsGroup;
			// Entries in a later group of the same name are still replaced, but only the first
			// group decides where missing ones are inserted.
			inFirstGroup = inGroup && insertAt < 0;
			if (inFirstGroup)
				insertAt = static_cast<long>(i) + 1;
			continue;
		}
		if (!inGroup)
			continue;
		std::string key = KeyOf(line);
		size_t index = 0;
		for (const auto& [type, handler] : defaults)
		{
			if (key == type)
			{
				// This also changes what `line` refers to; the key is a copy and stays valid for
				// the rest of the loop. A type listed twice has both lines replaced, so no earlier
				// handler remains.
				lines[i] = std::string(type) + "=" + handler;
				written[index] = true;
			}
			++index;
		}
		if (inFirstGroup && !line.empty())
			insertAt = static_cast<long>(i) + 1;
	}

	std::vector<std::string> missing;
	size_t index = 0;
	for (const auto& [type, handler] : defaults)
	{
		if (!written[index++])
			missing.push_back(std::string(type) + "=" + handler);
	}
	// Without a group, one is added at the end, set off by a blank line unless the list is empty
	// or already ends with one. An empty list with two missing types becomes three lines: the
	// header and the two entries.
	if (insertAt < 0 && !missing.empty())
	{
		if (!lines.empty() && !lines.back().empty())
			lines.push_back("");
		lines.push_back(DefaultsGroup);
		lines.insert(lines.end(), missing.begin(), missing.end());
	}
	else if (insertAt >= 0)
		lines.insert(lines.begin() + insertAt, missing.begin(), missing.end());

	std::string text;
	// Each line gets a line break, so a last line that had none gains one.
	for (const std::string& line : lines)
		text += line + "\n";
	return text;
}

bool InstallFileAssociationsAt(const AssociationPlaces& places, std::string* failure)
{
	const std::string& data = places.dataHome;
	// Both commands are built before the first write, so a path that cannot be put into an entry
	// leaves the disk untouched.
	std::optional<std::string> linkCommand = SaveLinkCommand(places.program, places.folder);
	std::optional<std::string> fileCommand = SaveFileCommand(places.program, places.folder);
	if (!linkCommand || !fileCommand)
		return Fail(failure, "the program's path or folder holds a line break or is no UTF-8");

	if (!WriteInFolder(data + "/applications/" + SaveLinkHandler, HandlerEntry(*linkCommand, SaveLinkType), failure))
		return false;
	if (!WriteInFolder(data + "/" + MimePackage, MimePackageText(), failure))
		return false;
	std::vector<std::uint32_t> pixels = ProgramIconPixels();
	std::optional<std::vector<uint8_t>> icon = EncodePngWithAlpha(PROGRAM_ICON_SIZE, PROGRAM_ICON_SIZE, pixels.data());
	if (!icon)
		return Fail(failure, "cannot encode the icon");
	// The icon theme finds the image by its size, so the folder's name must agree with the size of
	// the encoded pixels; a size of 48 would give "48x48".
	std::string size = std::to_string(PROGRAM_ICON_SIZE);
	if (!WriteInFolder(data + "/icons/hicolor/" + size + "x" + size + "/apps/" + AssociationIconName + ".png",
	                   std::string(icon->begin(), icon->end()), failure))
		return false;
	if (!WriteInFolder(data + "/applications/" + SaveFileHandler, HandlerEntry(*fileCommand, SaveFileType), failure))
		return false;
	std::string defaultsPath = data + "/" + DefaultsList;
	// A list that exists but cannot be read ends the installation here: taken as empty, it would
	// be overwritten and the user's other defaults lost.
	std::optional<std::string> defaults = ReadExistingFile(defaultsPath, failure);
	if (!defaults)
		return false;
	if (!WriteInFolder(
	        defaultsPath,
	        WithDefaultApplications(*defaults, {{SaveLinkType, SaveLinkHandler}, {SaveFileType, SaveFileHandler}}),
	        failure))
		return false;

	// The tool builds its database from the packages under this folder, so it runs after the
	// package is written. None of the three results changes the return value.
	RunDesktopTool({"update-mime-database", data + "/mime"});
	RunDesktopTool({"xdg-mime", "default", SaveLinkHandler, SaveLinkType});
	RunDesktopTool({"xdg-mime", "default", SaveFileHandler, SaveFileType});
	return true;
}

bool Client::InstallFileAssociations()
{
	std::optional<std::string> program = ExecutablePath();
	std::optional<std::string> dataHome = UserDataFolder();
	std::error_code error;
	// The folder the program is in now becomes the one its handlers start in. The error code keeps
	// a deleted working folder from throwing.
	std::filesystem::path folder = std::filesystem::current_path(error);
	if (!program || !dataHome || error)
		return false;
	std::string failure;
	if (!InstallFileAssociationsAt({*program, folder.string(), *dataHome}, &failure))
	{
		std::fprintf(stderr, "Install: %s\n", failure.c_str());
		return false;
	}
	return true;
}
