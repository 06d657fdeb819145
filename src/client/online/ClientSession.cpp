// The Client's life with the service outside single save requests: start-up and its request,
// the main loop's tick (which also hands out finished thumbnails), signing in, the service's
// notifications and shutdown. All of it runs
// on the main thread.

#include "client/http/Http.h"
#include "client/http/Md5.h"
#include "client/online/Client.h"
#include "client/online/ExecutableSwap.h"
#include "client/online/JsonMembers.h"
#include "client/online/ServiceRequest.h"
#include "client/online/ThumbnailBroker.h"
#include "common/Format.h"

#include <nlohmann/json.hpp>

namespace
{

using nlohmann::json;

// The MD5 of username-MD5(password), both as lower-case hexadecimal; empty when libcrypto fails.
std::string SignInHash(const std::string& username, const std::string& password)
{
	char passwordHash[33], hash[33];
	if (!Md5HexDigest(passwordHash, password.data(), password.size()))
		return "";
	std::string credentials = username + "-" + passwordHash;
	if (!Md5HexDigest(hash, credentials.data(), credentials.size()))
		return "";
	return hash;
}

// The notices of a start-up or sign-in reply, each a text and the link it leads to.
void AddNotificationsOf(Client& client, const json& reply)
{
	for (const json& notification : ReadMemberArray(reply, "Notifications"))
		client.AddServerNotification({ReadMemberText(notification, "Text"), ReadMemberText(notification, "Link")});
}

} // namespace

void Client::Initialise(const std::string& proxy)
{
	if (GetPrefBool("version.update", false))
	{
		// An update was installed by the run before this one, which may still be ending: its
		// program file goes. Start-up goes on whatever comes of it.
		SetPref("version.update", false);
		DeleteOldExecutable();
	}
	HttpInit(proxy.empty() ? nullptr : proxy.c_str());
	LoadStamps();

	if (startupRequest)
		HttpRequestClose(startupRequest);
	startupRequestUser = GetAuthUser();
	startupRequest = HttpRequestStart(nullptr, ServiceUrl("/Startup.json").c_str(), nullptr, 0, false);
	if (startupRequestUser.ID != 0)
	{
		std::string user = format::NumberToString(startupRequestUser.ID);
		HttpAddAuthHeaders(startupRequest, user.c_str(), nullptr, startupRequestUser.SessionID.c_str());
	}
}

void Client::Tick()
{
	// Thumbnails finished since the last tick go to their listeners; without a broker nobody
	// has asked for one yet.
	if (ThumbnailBroker* broker = ThumbnailBroker::Existing())
		broker->FlushThumbQueue();
	if (!startupRequest || !HttpRequestPoll(startupRequest))
		return;
	int status = 0, length = 0;
	char* body = HttpRequestFinish(startupRequest, &status, &length);
	startupRequest = nullptr;
	ServiceReply reply = TakeServiceReply(body, status, length);
	// Any failure of the start-up request is let go: the user stays signed in and no message
	// of the day comes.
	if (!IsReadable(reply))
		return;
	if (std::optional<json> document = ParseReplyBody(reply, ReplyShape::Object))
		ReadStartupReply(*document);
}

bool Client::StartupRequestStillSpeaksForUser() const
{
	User user = GetAuthUser();
	return user.ID == startupRequestUser.ID && user.SessionID == startupRequestUser.SessionID;
}

void Client::ReadStartupReply(const json& reply)
{
	// A user who signed in while the request was on its way has a session the reply knows
	// nothing of.
	if (!ReadMemberBool(reply, "Session") && StartupRequestStillSpeaksForUser())
		SetAuthUser(User(0, ""));
	AddNotificationsOf(*this, reply);
	messageOfTheDay = ReadMemberText(reply, "MessageOfTheDay");
	ForEachListener([this](ClientListener& listener) { listener.NotifyMessageOfTheDay(this); });
	ReadUpdateOffer(reply);
}

void Client::ReadUpdateOffer(const json& reply)
{
	// The service offers an update by naming its package; the update screen checks the path
	// before anything is fetched.
	const json& offer = ReadMemberObject(reply, "Update");
	std::string file = ReadMemberText(offer, "File");
	if (file.empty())
		return;
	updateInfo.File = file;
	updateInfo.Major = ReadMemberInt(offer, "Major");
	updateInfo.Minor = ReadMemberInt(offer, "Minor");
	updateInfo.Build = ReadMemberInt(offer, "Build");
	updateInfo.Time = ReadMemberInt(offer, "Time");
	updateInfo.Type = ReadMemberInt(offer, "Type");
	ForEachListener([this](ClientListener& listener) { listener.NotifyUpdateAvailable(this); });
}

void Client::Shutdown()
{
	// The thumbnail worker first: it may still be downloading through the HTTP layer.
	if (ThumbnailBroker* broker = ThumbnailBroker::Existing())
		broker->Shutdown();
	if (startupRequest)
	{
		HttpRequestClose(startupRequest);
		startupRequest = nullptr;
	}
	HttpDone();
	WritePrefs();
}

RequestStatus Client::Login(const std::string& username, const std::string& password, User& user)
{
	SetLastServiceError("");
	user = User(0, "");
	std::string hash = SignInHash(username, password);
	if (hash.empty())
	{
		SetLastServiceError(HttpStatusText(HttpInternalClientError));
		return RequestFailure;
	}
	ServiceReply reply = ServicePost(ServiceUrl("/Login.json"), {{"Username", username}, {"Hash", hash}}, User());
	if (!IsReadable(reply))
	{
		SetLastServiceError(HttpStatusText(reply.status));
		return RequestFailure;
	}
	std::optional<json> document = ParseReplyBody(reply, ReplyShape::Object);
	if (!document)
	{
		SetLastServiceError("Server responded with crap");
		return RequestFailure;
	}
	if (ReadMemberInt(*document, "Status") != 1)
	{
		SetLastServiceError(ReadMemberText(*document, "Error"));
		return RequestFailure;
	}
	AddNotificationsOf(*this, *document);
	user.Username = username;
	user.ID = ReadMemberInt(*document, "UserID");
	user.SessionID = ReadMemberText(*document, "SessionID");
	user.SessionKey = ReadMemberText(*document, "SessionKey");
	user.UserElevation = ElevationFromText(ReadMemberText(*document, "Elevation"));
	return RequestOkay;
}

void Client::AddServerNotification(std::pair<std::string, std::string> notification)
{
	serverNotifications.push_back(notification);
	ForEachListener([this, &notification](ClientListener& listener)
	                { listener.NotifyNewNotification(this, notification); });
}
