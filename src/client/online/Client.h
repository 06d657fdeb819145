#pragma once
// The Client: the one process-wide object through which the program reaches what lies outside
// it. It keeps the preferences document ("quarzel.pref" in the working folder,
// dotted paths, integers as lower-case hexadecimal text), the signed-in user with the session
// kept in the credential store, the stamps and the plain file helpers.
// Almost everything reaches it through Singleton<Client>::Instance(), which reads the
// preferences on first use.
//
// The preferences, the stamp list and the listener list belong to the main thread. The file
// helpers touch no member and run on any thread; the signed-in user is read from request
// threads too, under its own lock.

#include "client/online/ClientListener.h"
#include "client/online/CredentialStore.h"
#include "client/online/User.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class GameSave;
class SaveFile;

class Client
{
public:
	// Reads the preferences file of the working folder; the session comes from the desktop's
	// credential store, or is kept in memory for the run where none answers.
	Client();
	// The same with a credential store of the caller's choice.
	explicit Client(std::unique_ptr<CredentialStore> credentials);
	~Client();
	Client(const Client&) = delete;
	Client& operator=(const Client&) = delete;

	// [SECTION] Preferences
	// A preference is named by a dotted path: every component but the last names a nested
	// object. Empty components are dropped ("a..b" and ".a.b." are both a, b).

	// Writes the document to the preferences file, replacing the old file only once the new
	// one is whole. The signed-in user goes in without the session, which goes to the
	// credential store.
	void WritePrefs();

	// The element at the path; throws the JSON library's error when a component is missing or
	// an element on the way is not an object.
	nlohmann::json GetPref(const std::string& path) const;
	// The typed getters give the default when the path is missing or the value is of another
	// kind; integers are hexadecimal strings, and a text that is no such number (or does not fit
	// in 32 bits) gives the default too.
	std::string GetPrefString(const std::string& path, const std::string& defaultValue) const;
	int GetPrefInteger(const std::string& path, int defaultValue) const;
	unsigned int GetPrefUInteger(const std::string& path, unsigned int defaultValue) const;
	bool GetPrefBool(const std::string& path, bool defaultValue) const;
	// Empty when missing or not an array; an element of another kind reads as empty text or 0.
	std::vector<std::string> GetPrefStringArray(const std::string& path) const;
	std::vector<unsigned int> GetPrefUIntegerArray(const std::string& path) const;

	// Replaces the value at the path; an element on the way that is not an object becomes
	// one. A path without components changes nothing.
	void SetPref(const std::string& path, const nlohmann::json& value);
	void SetPref(const std::string& path, const std::string& value);
	void SetPref(const std::string& path, const char* value);
	// As its 32-bit pattern in hexadecimal: -1 is "ffffffff".
	void SetPref(const std::string& path, int value);
	void SetPref(const std::string& path, unsigned int value);
	void SetPref(const std::string& path, bool value);
	void SetPref(const std::string& path, const std::vector<unsigned int>& value);
	void SetPref(const std::string& path, const std::vector<std::string>& value);

	// [SECTION] Signed-in user
	// Replaces the signed-in user and tells every listener, in the order they were added.
	void SetAuthUser(const User& user);
	User GetAuthUser() const;

	// [SECTION] Listeners (not owned)
	void AddListener(ClientListener* listener);
	// Removes the first occurrence, if any. A listener removed while the listeners are being
	// told is not told any more.
	void RemoveListener(ClientListener* listener);

	// [SECTION] Stamps
	// A stamp is a save kept as "stamps/<id>.stm"; "stamps/stamps.def" lists the ids, newest
	// first. An id is 10 lower-case hexadecimal digits: the second it was made in (8) and a
	// count of the stamps made before it in that second (2). Only such ids are ever used in a
	// path.

	// Reads the list file, as far as it is sound (start-up does this once).
	void LoadStamps();
	// Writes the save as a new stamp, first in the list, and returns its id: one that no listed
	// stamp or stamp file has. Empty text, with nothing changed, when the save cannot be
	// written.
	std::string AddStamp(GameSave* save);
	// The stamp as a save file named by its id, or null when there is no such stamp file. A
	// file that does not parse gives a save file without a save.
	std::unique_ptr<SaveFile> GetStamp(const std::string& stampID) const;
	// The ids from start on, at most count, clipped to the list.
	std::vector<std::string> GetStamps(int start, int count) const;
	int GetStampsCount() const;
	// Removes the stamp's file and its first entry when it is listed; the list file is
	// rewritten either way.
	void DeleteStamp(const std::string& stampID);
	// Puts the id first, adding it when it was not listed.
	void MoveStampToFront(const std::string& stampID);
	// Rebuilds the list from the stamp files in the folder (the reverse of the listing's
	// order); a missing folder leaves the list as it was.
	void RescanStamps();
	// Where stamps take their time from (whole seconds); the wall clock unless replaced.
	void SetStampClock(std::function<int64_t()> clock);

	// [SECTION] Files
	// Paths are used as given; a relative path is relative to the working folder.

	// The whole file; empty when it cannot be opened or read (a read error is reported on
	// standard error).
	static std::vector<unsigned char> ReadFile(const std::string& path);
	// Creates or truncates the file and writes the bytes; false, with nothing written, when it
	// cannot be opened, and false after reporting a write error on standard error.
	static bool WriteFile(const std::vector<unsigned char>& data, const std::string& path);
	// Whether the file can be opened for reading.
	static bool FileExists(const std::string& path);
	// Creates one folder; 0 when done (mkdir's result).
	static int MakeDirectory(const std::string& path);
	// The full paths (directory + "/" + name) of the directory's entries of at least 5
	// characters that end with one of the extensions (any, when the list is empty) and hold the
	// search text (anywhere, case-sensitive; any, when it is empty), in the file system's order.
	static std::vector<std::string> DirectorySearch(const std::string& directory, const std::string& search,
	                                                const std::vector<std::string>& extensions);
	static std::vector<std::string> DirectorySearch(const std::string& directory, const std::string& search,
	                                                const std::string& extension);

private:
	static constexpr const char* PreferencesFile = "quarzel.pref";

	static std::vector<std::string> SplitPrefPath(const std::string& path);
	// The element at the path, or null.
	const nlohmann::json* FindPref(const std::string& path) const;
	void ReadPrefs();
	void ReadStoredUser();
	void SetPrefRecursive(const std::vector<std::string>& components, const nlohmann::json& value);
	// Moves an unreadable preferences file aside, so that the next write cannot destroy it.
	void KeepUnreadablePrefsAside();
	// Brings the credential store in line with the user about to be written.
	void StoreSession(const User& user);

	static constexpr const char* StampsFolder = "stamps";
	static constexpr const char* StampsListFile = "stamps/stamps.def";
	static constexpr size_t StampIDLength = 10;

	static bool IsStampID(const std::string& text);
	static std::string StampPath(const std::string& stampID);
	bool StampIDTaken(const std::string& stampID) const;
	// Writes the list file; every change of the list calls it.
	void WriteStamps();

	// Calls the operation on every listener still in the list, in list order.
	void ForEachListener(const std::function<void(ClientListener&)>& tell);

	// Guards the signed-in user, which request threads read.
	mutable std::mutex userMutex;
	User authUser;
	std::unique_ptr<nlohmann::json> preferences;
	std::vector<ClientListener*> listeners;

	std::vector<std::string> stampIDs;
	// The second and count of the last stamp id made; the second never goes back in a run.
	int64_t lastStampTime = 0;
	int lastStampCount = 0;
	std::function<int64_t()> stampClock;

	std::unique_ptr<CredentialStore> credentials;
	// The user whose session the credential store is known to hold (0: none), and that session.
	int storedSessionUser = 0;
	SessionCredentials storedSession;
	// False when an unreadable preferences file could not be moved aside: it is then never
	// replaced.
	bool preferencesWritable = true;
};
