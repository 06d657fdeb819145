#include "common/Desktop.h"

#include <cctype>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
	size_t i = 0;
	for (; prefix[i]; ++i)
	{
		if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
			return false;
	}
	return true;
}

} // namespace

bool IsOpenableUri(const std::string& uri)
{
	bool web = StartsWithNoCase(uri, "http://") || StartsWithNoCase(uri, "https://");
	if (!web)
		return false;
	// A control character has no place in an address and could confuse the opener.
	for (unsigned char c : uri)
	{
		if (c < 32 || c == 127)
			return false;
	}
	return true;
}

bool OpenUri(const std::string& uri)
{
	if (!IsOpenableUri(uri))
		return false;
	std::string program = "xdg-open";
	std::vector<char*> arguments = {program.data(), const_cast<char*>(uri.c_str()), nullptr};
	pid_t child = 0;
	if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
		return false;
	// Reap the opener when it ends so that it does not linger as a zombie.
	std::thread([child] {
		int status = 0;
		waitpid(child, &status, 0);
	}).detach();
	return true;
}

std::optional<std::string> ExecutablePath()
{
	// readlink does not say how long the target is: grow the buffer until it fits.
	std::vector<char> buffer(64);
	for (;;)
	{
		ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
		if (length <= 0)
			return std::nullopt;
		if (static_cast<size_t>(length) < buffer.size())
			return std::string(buffer.data(), static_cast<size_t>(length));
		buffer.assign(buffer.size() * 2, '\0');
	}
}
