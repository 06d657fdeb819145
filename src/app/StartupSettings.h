#pragma once
// The window settings start-up works out from the stored preferences and the command line,
// and the change into the "ddir" working folder that comes before them.

#include "app/CommandLine.h"

#include <map>
#include <string>
#include <variant>

// The preferences start-up reads and writes: "Scale", "Fullscreen", "FastQuit" and "Proxy".
class PreferenceStore
{
public:
	virtual ~PreferenceStore() = default;
	// Each getter gives the fallback when the key is missing or holds another kind of value.
	virtual int GetPrefInteger(const std::string& key, int fallback) = 0;
	virtual bool GetPrefBool(const std::string& key, bool fallback) = 0;
	virtual std::string GetPrefString(const std::string& key, const std::string& fallback) = 0;
	virtual void SetPrefInteger(const std::string& key, int value) = 0;
	virtual void SetPrefBool(const std::string& key, bool value) = 0;
	virtual void SetPrefString(const std::string& key, const std::string& value) = 0;
};

// Preferences held for one run only.
class MemoryPreferences : public PreferenceStore
{
public:
	int GetPrefInteger(const std::string& key, int fallback) override { return Get(key, fallback); }
	bool GetPrefBool(const std::string& key, bool fallback) override { return Get(key, fallback); }
	std::string GetPrefString(const std::string& key, const std::string& fallback) override
	{
		return Get(key, fallback);
	}
	void SetPrefInteger(const std::string& key, int value) override { values[key] = value; }
	void SetPrefBool(const std::string& key, bool value) override { values[key] = value; }
	void SetPrefString(const std::string& key, const std::string& value) override { values[key] = value; }

private:
	using Value = std::variant<int, bool, std::string>;
	template <typename T> T Get(const std::string& key, const T& fallback) const
	{
		auto found = values.find(key);
		if (found == values.end() || !std::holds_alternative<T>(found->second))
			return fallback;
		return std::get<T>(found->second);
	}
	std::map<std::string, Value> values;
};

struct StartupSettings
{
	int scale = 1; // 1 or 2
	bool fullscreen = false;
	std::string proxy; // empty for none
};

// The stored settings with the command line's overrides, which are stored too: "kiosk"
// forces full screen, "scale:" takes 1 or 2 (anything else is reported and the stored scale
// stays), "proxy:" sets the proxy or, as "proxy:false", clears it.
StartupSettings ResolveStartupSettings(const ArgumentMap& arguments, PreferenceStore& preferences);

// Makes the folder the working folder. A folder that cannot be entered is reported on
// standard error and the program stays where it is; false then.
bool ChangeWorkingFolder(const std::string& folder);
