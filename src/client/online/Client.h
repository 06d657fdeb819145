#pragma once
// The Client: the one process-wide object through which the program reaches what lies outside
// it. It keeps the preferences document ("quarzel.pref" in the working folder,
// dotted paths, integers as lower-case hexadecimal text), the signed-in user with the session
// kept in the credential store, the stamps and the plain file helpers, and it talks to the
// online service: the start-up request that the main loop's tick polls, signing in, and the
// blocking save requests.
// Almost everything reaches it through Singleton<Client>::Instance(), which reads the
// preferences on first use.
//
// The preferences, the stamp list, the listener list and the start-up request belong to the
// main thread. The file helpers touch no member and run on any thread. The save requests run on
// any thread at once: they read the signed-in user and the service addresses under locks, and
// each thread has its own last error.

#include "client/online/ClientListener.h"
#include "client/online/CredentialStore.h"
#include "client/online/RequestStatus.h"
#include "client/online/SaveComment.h"
#include "client/online/ServiceAddresses.h"
#include "client/online/UpdateInfo.h"
#include "client/online/User.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class GameSave;
class SaveFile;
class SaveRecord;
struct HttpRequest;
enum class ServiceSignIn : int;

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

	// [SECTION] Session and start-up
	// Once, after the Client exists: clears the marker of an installed update and removes the
	// program file the update replaced, starts the HTTP layer (through the proxy, "host" or
	// "host:port", unless it is empty), reads the stamp list and starts the start-up request,
	// signed when a user is signed in.
	void Initialise(const std::string& proxy);
	// Every 250 ms from the main loop: once the start-up request has finished, its reply says
	// whether the session is still valid (signing the user out when not), brings the service's
	// notifications, sets the message of the day and may offer an update.
	void Tick();
	// Whether the start-up request is still on its way (a tick has not yet taken its reply).
	bool IsStartupRequestRunning() const { return startupRequest != nullptr; }
	// Once, at the end: stops the HTTP layer and writes the preferences.
	void Shutdown();

	// Blocking. Sends the name and a hash made with the password, never the password itself,
	// and fills `user` from the service's answer (the name as typed); the signed-in user stays
	// as it was, for the caller to hand on to SetAuthUser.
	RequestStatus Login(const std::string& username, const std::string& password, User& user);

	// Replaces the signed-in user and tells every listener, in the order they were added.
	void SetAuthUser(const User& user);
	User GetAuthUser() const;

	// Stores a notice of the service (its text and link) and tells every listener.
	void AddServerNotification(std::pair<std::string, std::string> notification);
	std::vector<std::pair<std::string, std::string>> GetServerNotifications() const { return serverNotifications; }
	std::string GetMessageOfTheDay() const { return messageOfTheDay; }
	UpdateInfo GetUpdateInfo() const { return updateInfo; }

	// The text of the last failed service request or sign-in made on the calling thread. A task
	// or fetch thread reads its own failure, and hands the text on with its result when another
	// thread is to show it.
	std::string GetLastError() const;

	// Where the service is; the build's addresses, or those of the environment (see
	// ServiceAddresses.h). Tests point a Client at a stand-in of the service with the setter.
	ServiceAddresses GetServiceAddresses() const;
	void SetServiceAddresses(ServiceAddresses addresses);

	// [SECTION] Save service requests
	// Each blocks its thread until the reply is complete, never throws, and on failure leaves
	// the reason in GetLastError: "Not authenticated" (with nothing sent) when it needs a
	// signed-in user and nobody is, "Could not read response" for a reply that is no JSON, the
	// service's "Error" text, or the HTTP status text. A list request that fails gives what it
	// read before the failure, usually nothing, and a count of 0.

	// One page of the saves matching the query; sort "date" sorts by date. `resultCount`
	// receives the number of matches of the whole search.
	std::vector<std::unique_ptr<SaveRecord>> SearchSaves(int start, int count, const std::string& query,
	                                                     const std::string& sort, const std::string& category,
	                                                     int& resultCount);
	// The save's record (of that version, when the date is not 0), or null.
	std::unique_ptr<SaveRecord> GetSaveInfo(int saveID, int saveDate);
	// The save's data from the static content host; null (length 0) for any reply but a 200 with
	// a body, and the last error stays empty.
	std::unique_ptr<unsigned char[]> GetSaveData(int saveID, int saveDate, int& length);
	// The same as a vector, empty on failure.
	std::vector<unsigned char> GetSaveData(int saveID, int saveDate);
	std::vector<SaveComment> GetComments(int saveID, int start, int count);
	RequestStatus AddComment(int saveID, const std::string& comment);
	// Direction 1 votes up, any other value down.
	RequestStatus Vote(int saveID, int direction);
	RequestStatus FavouriteSave(int saveID, bool favourite);
	RequestStatus ReportSave(int saveID, const std::string& reason);
	// A refusal leaves the last error empty.
	RequestStatus DeleteSave(int saveID);
	RequestStatus UnpublishSave(int saveID);
	// Tags and how many saves carry each; `total` receives the number of tags.
	std::vector<std::pair<std::string, int>> GetTags(int start, int count, const std::string& query, int& total);
	// The save's tags after the change, or nothing.
	std::optional<std::vector<std::string>> AddTag(int saveID, const std::string& tag);
	std::optional<std::vector<std::string>> RemoveTag(int saveID, const std::string& tag);
	// Uploads the record's save with its name, description and published flag; on success the
	// record takes the id the service gave it.
	RequestStatus UploadSave(SaveRecord& save);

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
	// rewritten either way. False when the file is there and could not be removed: the stamp
	// then stays listed.
	bool DeleteStamp(const std::string& stampID);
	// Puts the id first, adding it when it was not listed.
	void MoveStampToFront(const std::string& stampID);
	// Rebuilds the list from the stamp files in the folder (the reverse of the listing's
	// order); a missing folder leaves the list as it was.
	void RescanStamps();
	// Where stamps take their time from (whole seconds); the wall clock unless replaced.
	void SetStampClock(std::function<int64_t()> clock);

	// [SECTION] Desktop
	// Registers the program with the desktop for the current user, so that "qzsave:" links and
	// save and stamp files open in it (FileAssociations.h says where everything goes). False when
	// the program's path, the working folder or the user's data folder is unknown, or anything
	// could not be written.
	bool InstallFileAssociations();

	// [SECTION] Files
	// Paths are used as given; a relative path is relative to the working folder.

	// The whole file; empty when it cannot be opened or read (a read error is reported on
	// standard error).
	static std::vector<unsigned char> ReadFile(const std::string& path);
	// The whole file into data; false, quietly, when it cannot be opened or read (a folder, say),
	// so that a failed read is told apart from an empty file.
	static bool ReadFile(const std::string& path, std::vector<unsigned char>& data);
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

	// Whether the start-up reply may sign the user out: only while the user it was sent for is
	// still the signed-in one.
	bool StartupRequestStillSpeaksForUser() const;
	void ReadStartupReply(const nlohmann::json& reply);
	// The member "Update" of the start-up reply: when it names a package ("File"), it becomes
	// the update information and every listener hears of it.
	void ReadUpdateOffer(const nlohmann::json& reply);
	// The first steps of every service request: the last error emptied, and who signs the
	// request (ID 0: nobody). Nothing, with "Not authenticated", when the request needs a
	// signed-in user and nobody is.
	std::optional<User> BeginServiceRequest(ServiceSignIn signIn) const;
	std::string ServiceUrl(const std::string& pathAndQuery) const;
	std::string StaticUrl(const std::string& path) const;
	// The tag edit of the operation ("add" or "delete").
	std::optional<std::vector<std::string>> EditTag(int saveID, const char* operation, const std::string& tag);
	// The reply of the save change of the mode ("Delete" or "Unpublish"), or nothing.
	std::optional<nlohmann::json> ChangeSave(int saveID, const char* mode);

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

	std::string messageOfTheDay;
	std::vector<std::pair<std::string, std::string>> serverNotifications;
	// Null when none is running. It is sent for the user of that moment.
	HttpRequest* startupRequest = nullptr;
	User startupRequestUser;
	UpdateInfo updateInfo;

	// Guards the signed-in user, which request threads read.
	mutable std::mutex userMutex;
	User authUser;
	mutable std::mutex addressesMutex;
	ServiceAddresses addresses;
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
