#include "common/Desktop.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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

// Spawns the program; the process id, or the error number as a negative value.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments)
{
	std::vector<char*> argv;
	for (const std::string& argument : arguments)
		argv.push_back(const_cast<char*>(argument.c_str()));
	argv.push_back(nullptr);

	// Sockets and files of this process (the HTTP layer's connections among them) stay here,
	// and a signal this process ignores is not ignored by the new one.
	posix_spawn_file_actions_t actions;
	posix_spawnattr_t attributes;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addclosefrom_np(&actions, 3);
	posix_spawnattr_init(&attributes);
	sigset_t none, all;
	sigemptyset(&none);
	sigfillset(&all);
	posix_spawnattr_setsigmask(&attributes, &none);
	posix_spawnattr_setsigdefault(&attributes, &all);
	posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

	pid_t child = 0;
	bool searched = program.find('/') == std::string::npos;
	int error = searched ? posix_spawnp(&child, program.c_str(), &actions, &attributes, argv.data(), environ)
	                     : posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
	posix_spawnattr_destroy(&attributes);
	posix_spawn_file_actions_destroy(&actions);
	return error == 0 ? child : -error;
}

int WaitForExit(pid_t child)
{
	int status = 0;
	while (waitpid(child, &status, 0) < 0)
	{
		if (errno != EINTR)
			return -1;
	}
	if (WIFEXITED(status))
		return WEXITSTATUS(status);
	if (WIFSIGNALED(status))
		return 128 + WTERMSIG(status);
	return -1;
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
	return StartProgram("xdg-open", {"xdg-open", uri});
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

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments)
{
	pid_t child = Spawn(program, arguments);
	if (child < 0)
	{
		errno = -child;
		return false;
	}
	// Reap the program when it ends so that it does not linger as a zombie.
	std::thread([child] { WaitForExit(child); }).detach();
	return true;
}

std::optional<int> RunProgram(const std::string& program, const std::vector<std::string>& arguments, bool* missing)
{
	pid_t child = Spawn(program, arguments);
	if (missing)
		*missing = child == -ENOENT;
	if (child < 0)
		return std::nullopt;
	int status = WaitForExit(child);
	if (status < 0)
		return std::nullopt;
	return status;
}
