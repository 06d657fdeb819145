// The preferences document: reading and writing "quarzel.pref", the stored user, and the
// dotted-path getters and setters.

#include "client/online/Client.h"
#include "client/online/JsonMembers.h"
#include "common/FileReplacement.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

namespace
{

using nlohmann::json;

std::string Hexadecimal(uint32_t value)
{
	// 32 bits need at most eight digits, plus the terminating zero.
	char text[9];
	std::snprintf(text, sizeof(text), "%x", static_cast<unsigned>(value));
	return text;
}

// Hexadecimal digits (either case, no prefix, no sign) that fit in 32 bits.
std::optional<uint32_t> ParseHexadecimal(const json& value)
{
	if (!value.is_string())
		return std::nullopt;
	const std::string& text = value.get_ref<const std::string&>();
	if (text.empty())
		return std::nullopt;
	uint64_t number = 0;
	for (char c : text)
	{
		int digit;
		if (c >= '0' && c <= '9')
			digit = c - '0';
		else if (c >= 'a' && c <= 'f')
			digit = c - 'a' + 10;
		else if (c >= 'A' && c <= 'F')
			digit = c - 'A' + 10;
		else
			return std::nullopt;
		number = number * 16 + static_cast<uint64_t>(digit);
		// Testing after each digit keeps the 64-bit number from wrapping, however long the text
		// is: "100000000" is refused at its ninth digit. Leading zeros do no harm, since the value
		// counts and not the length.
		if (number > UINT32_MAX)
			return std::nullopt;
	}
	return static_cast<uint32_t>(number);
}

} // namespace

void Client::ReadPrefs()
{
	std::vector<unsigned char> data = ReadFile(PreferencesFile);
	// With a missing or empty file the constructor's empty object stays in use, and nothing is
	// moved aside.
	if (data.empty())
		return;
	// The parser's message leaves out the text it last read: an older file holds the session
	// key, which must not reach a log.
	std::string message;
	std::optional<json> document = ParseOutsideJson(reinterpret_cast<const char*>(data.data()),
	                                                reinterpret_cast<const char*>(data.data() + data.size()), &message);
	if (!document)
	{
		std::cerr << "Error: Could not read data from prefs: " << message << std::endl;
		KeepUnreadablePrefsAside();
		return;
	}
	// Valid JSON such as [1] is refused too: WritePrefs looks up "User" in the root by name, which
	// the library rejects for an array.
	if (!document->is_object())
	{
		std::cerr << "Error: Could not read data from prefs: the document is not a JSON object" << std::endl;
		KeepUnreadablePrefsAside();
		return;
	}
	*preferences = std::move(*document);
	ReadStoredUser();
}

void Client::KeepUnreadablePrefsAside()
{
	if (std::optional<std::string> keptAs = MoveFileAside(PreferencesFile, ".broken"))
	{
		std::cerr << "Client: the unreadable preferences were kept as " << *keptAs << "; starting with defaults"
		          << std::endl;
		return;
	}
	std::cerr << "Client: the unreadable preferences could not be moved aside, so they will not be overwritten"
	          << std::endl;
	// WritePrefs tests this after StoreSession, so the session still reaches the credential store
	// while the file is left alone.
	preferencesWritable = false;
}

void Client::ReadStoredUser()
{
	auto found = preferences->find("User");
	// WritePrefs stores null here when nobody is signed in; authUser then keeps its initial value.
	if (found == preferences->end() || !found->is_object())
		return;
	const json& stored = *found;
	User user(ReadMemberInt(stored, "ID"), ReadMemberText(stored, "Username"));
	user.UserElevation = ElevationFromText(ReadMemberText(stored, "Elevation"));
	if (user.ID != 0)
	{
		// Either member marks the older form. storedSessionUser stays 0 on this path, so
		// StoreSession sees the session as new and hands it to the credential store.
		if (stored.contains("SessionID") || stored.contains("SessionKey"))
		{
			// The older form of the file: the next write moves them to the credential store.
			user.SessionID = ReadMemberText(stored, "SessionID");
			user.SessionKey = ReadMemberText(stored, "SessionKey");
		}
		else
		{
			SessionCredentials session;
			if (credentials->Load(user.ID, session) == CredentialStatus::Done)
			{
				user.SessionID = session.SessionID;
				user.SessionKey = session.SessionKey;
				// Recording what the store already holds spares the next WritePrefs from storing
				// the same session again.
				storedSessionUser = user.ID;
				storedSession = session;
			}
		}
	}
	std::lock_guard<std::mutex> lock(userMutex);
	// Assigned directly rather than through SetAuthUser: this runs during construction, and no
	// listener is to be told.
	authUser = user;
}

void Client::WritePrefs()
{
	// One copy serves both the document and the credential store, so the two describe the same
	// user even if another is set meanwhile.
	User user = GetAuthUser();
	json& document = *preferences;
	if (user.ID != 0)
	{
		// The lookup adds a null member when there is none, which the next test turns into an
		// object. An existing object is updated in place, so its other members survive.
		json& stored = document["User"];
		if (!stored.is_object())
			stored = json::object();
		stored["ID"] = user.ID;
		stored["Username"] = user.Username;
		stored["Elevation"] = ElevationText(user.UserElevation);
		// Erasing an absent member does nothing, so these two lines suit both forms of the file.
		stored.erase("SessionID");
		stored.erase("SessionKey");
	}
	else
		document["User"] = nullptr;
	StoreSession(user);

	if (!preferencesWritable)
		return;
	// Texts that are not UTF-8 (a name typed in another encoding) are written with the
	// replacement character rather than failing the whole file.
	std::string text = document.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
	WriteFileAtomically(PreferencesFile, text.data(), text.size());
}

std::vector<std::string> Client::SplitPrefPath(const std::string& path)
{
	std::vector<std::string> components;
	size_t start = 0;
	// The last component sets start to size + 1, which ends the loop. For "a..b" the passes cover
	// 0 to 1 ("a"), 2 to 2 (empty, dropped) and 3 to 4 ("b"); start is then 5.
	while (start <= path.size())
	{
		size_t stop = path.find('.', start);
		if (stop == std::string::npos)
			stop = path.size();
		if (stop > start)
			components.push_back(path.substr(start, stop - start));
		start = stop + 1;
	}
	return components;
}

// The result points into the document, so a later change may leave it dangling; the getters copy
// the value out before they return. A path without components gives the root.
const json* Client::FindPref(const std::string& path) const
{
	const json* current = preferences.get();
	for (const std::string& component : SplitPrefPath(path))
	{
		if (!current->is_object())
			return nullptr;
		auto found = current->find(component);
		if (found == current->end())
			return nullptr;
		current = &*found;
	}
	return current;
}

json Client::GetPref(const std::string& path) const
{
	const json* current = preferences.get();
	for (const std::string& component : SplitPrefPath(path))
		current = &current->at(component);
	return *current;
}

std::string Client::GetPrefString(const std::string& path, const std::string& defaultValue) const
{
	const json* value = FindPref(path);
	return value && value->is_string() ? value->get<std::string>() : defaultValue;
}

int Client::GetPrefInteger(const std::string& path, int defaultValue) const
{
	const json* value = FindPref(path);
	std::optional<uint32_t> number = value ? ParseHexadecimal(*value) : std::nullopt;
	// The cast restores the sign that SetPref wrote as a bit pattern: "ffffffff" gives -1 and
	// "80000000" the lowest int.
	return number ? static_cast<int>(*number) : defaultValue;
}

unsigned int Client::GetPrefUInteger(const std::string& path, unsigned int defaultValue) const
{
	const json* value = FindPref(path);
	std::optional<uint32_t> number = value ? ParseHexadecimal(*value) : std::nullopt;
	return number ? *number : defaultValue;
}

bool Client::GetPrefBool(const std::string& path, bool defaultValue) const
{
	const json* value = FindPref(path);
	return value && value->is_boolean() ? value->get<bool>() : defaultValue;
}

std::vector<std::string> Client::GetPrefStringArray(const std::string& path) const
{
	std::vector<std::string> result;
	const json* value = FindPref(path);
	if (!value || !value->is_array())
		return result;
	// Elements of another kind are replaced rather than skipped, so the others keep their
	// positions.
	for (const json& element : *value)
		result.push_back(element.is_string() ? element.get<std::string>() : std::string());
	return result;
}

std::vector<unsigned int> Client::GetPrefUIntegerArray(const std::string& path) const
{
	std::vector<unsigned int> result;
	const json* value = FindPref(path);
	if (!value || !value->is_array())
		return result;
	// A JSON number or a text such as "-1" is not a hexadecimal text, so it gives 0 and still
	// holds its place.
	for (const json& element : *value)
		result.push_back(ParseHexadecimal(element).value_or(0));
	return result;
}

void Client::SetPrefRecursive(const std::vector<std::string>& components, const json& value)
{
	json* current = preferences.get();
	for (const std::string& component : components)
	{
		// Setting "a.b" in an empty document first adds "a" as null; the next pass makes it an
		// object and adds "b", which then takes the value. If "a" held a text or number, that is
		// lost.
		if (!current->is_object())
			*current = json::object();
		current = &(*current)[component];
	}
	*current = value;
}

void Client::SetPref(const std::string& path, const json& value)
{
	std::vector<std::string> components = SplitPrefPath(path);
	// Without this test an empty path would leave the walk at the root and replace the whole
	// document.
	if (components.empty())
		return;
	SetPrefRecursive(components, value);
}

void Client::SetPref(const std::string& path, const std::string& value)
{
	// The explicit json value selects the JSON overload; passing the string itself would call this
	// method again.
	SetPref(path, json(value));
}

// Without this overload a string literal would go to the bool one, since C++ prefers the built-in
// pointer conversion to building a std::string. Null is stored as empty text.
void Client::SetPref(const std::string& path, const char* value)
{
	SetPref(path, json(std::string(value ? value : "")));
}

void Client::SetPref(const std::string& path, int value)
{
	SetPref(path, json(Hexadecimal(static_cast<uint32_t>(value))));
}

void Client::SetPref(const std::string& path, unsigned int value)
{
	SetPref(path, json(Hexadecimal(value)));
}

void Client::SetPref(const std::string& path, bool value)
{
	// Kept as a JSON boolean, the kind GetPrefBool accepts, and not as text like the integers.
	SetPref(path, json(value));
}

void Client::SetPref(const std::string& path, const std::vector<unsigned int>& value)
{
	// Starting from an array makes an empty list [] in the file; a default json value would be
	// null.
	json array = json::array();
	for (unsigned int element : value)
		array.push_back(Hexadecimal(element));
	SetPref(path, array);
}

void Client::SetPref(const std::string& path, const std::vector<std::string>& value)
{
	SetPref(path, json(value));
}
