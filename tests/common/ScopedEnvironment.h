#pragma once
// Sets environment variables (nothing: unsets them) for a scope, and puts the old values back
// at its end.

#include <cstdlib>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>

class Environment
{
public:
	Environment(std::initializer_list<std::pair<const char*, std::optional<std::string>>> values)
	{
		for (const auto& [name, value] : values)
		{
			const char* old = std::getenv(name);
			saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
			if (value)
				setenv(name, value->c_str(), 1);
			else
				unsetenv(name);
		}
	}
	~Environment()
	{
		for (const auto& [name, value] : saved)
		{
			if (value)
				setenv(name.c_str(), value->c_str(), 1);
			else
				unsetenv(name.c_str());
		}
	}
	Environment(const Environment&) = delete;
	Environment& operator=(const Environment&) = delete;

private:
	std::map<std::string, std::optional<std::string>> saved;
};
