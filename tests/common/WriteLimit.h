#pragma once
// Makes the process unable to grow any file past a size for a scope, so that a test can make a
// write fail half-way even where permissions do not bind (as for the superuser). Going over the
// limit then fails the write instead of ending the process.

#include <csignal>
#include <sys/resource.h>

class WriteLimit
{
public:
	explicit WriteLimit(rlim_t bytes)
	{
		getrlimit(RLIMIT_FSIZE, &saved);
		previousHandler = std::signal(SIGXFSZ, SIG_IGN);
		rlimit limited = saved;
		limited.rlim_cur = bytes;
		setrlimit(RLIMIT_FSIZE, &limited);
	}
	~WriteLimit()
	{
		setrlimit(RLIMIT_FSIZE, &saved);
		std::signal(SIGXFSZ, previousHandler);
	}
	WriteLimit(const WriteLimit&) = delete;
	WriteLimit& operator=(const WriteLimit&) = delete;

private:
	rlimit saved{};
	void (*previousHandler)(int) = nullptr;
};
