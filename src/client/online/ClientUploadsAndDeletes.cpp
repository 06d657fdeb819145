// What a signed-in user does with saves of their own: uploading, deleting and unpublishing.

#include "client/GameSave.h"
#include "client/ParseException.h"
#include "client/SaveRecord.h"
#include "client/http/Http.h"
#include "client/online/Client.h"
#include "client/online/JsonMembers.h"
#include "client/online/ServiceRequest.h"
#include "common/Format.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace
{

using format::NumberToString;
using format::UrlEncode;

// The id of an upload's "OK" answer: a decimal number after the "OK" and one separator. 0 when
// there is none, or when it does not fit in an int (which would name another save).
int UploadedSaveID(const std::string& answer)
{
	if (answer.size() <= 3)
		return 0;
	const char* text = answer.c_str() + 3;
	char* end = nullptr;
	errno = 0;
	long id = std::strtol(text, &end, 10);
	if (end == text || errno == ERANGE || id < INT_MIN || id > INT_MAX)
		return 0;
	return static_cast<int>(id);
}

} // namespace

RequestStatus Client::UploadSave(SaveRecord& save)
{
	std::optional<User> signer = BeginServiceRequest(ServiceSignIn::Required);
	if (!signer)
		return RequestFailure;
	if (!save.GetGameSave())
	{
		SetLastServiceError("Empty game save");
		return RequestFailure;
	}
	save.SetID(0);
	std::vector<unsigned char> data;
	try
	{
		data = save.GetGameSave()->Serialise();
	}
	catch (const ParseException&)
	{
		// A collapsed save whose kept bytes no longer read; it is as unwritable as any other.
		data.clear();
	}
	if (data.empty())
	{
		SetLastServiceError("Cannot upload game save");
		return RequestFailure;
	}
	ServiceReply reply = ServicePost(ServiceUrl("/Save.api"),
	                                 {{"Name", save.GetName()},
	                                  {"Description", save.GetDescription()},
	                                  {"Data:save.bin", std::string(data.begin(), data.end())},
	                                  {"Publish", save.GetPublished() ? "Public" : "Private"}},
	                                 *signer);
	if (!IsReadable(reply))
	{
		SetLastServiceError(HttpStatusText(reply.status));
		return RequestFailure;
	}
	if (!IsOkayText(reply))
	{
		SetLastServiceError(reply.body);
		return RequestFailure;
	}
	int id = UploadedSaveID(reply.body);
	if (id == 0)
	{
		SetLastServiceError("Server did not return Save ID");
		return RequestFailure;
	}
	save.SetID(id);
	return RequestOkay;
}

RequestStatus Client::DeleteSave(int saveID)
{
	std::optional<nlohmann::json> reply = ChangeSave(saveID, "Delete");
	if (!reply)
		return RequestFailure;
	// A refused deletion says nothing: the service's "Error" is not read.
	return ReadMemberInt(*reply, "Status") == 1 ? RequestOkay : RequestFailure;
}

RequestStatus Client::UnpublishSave(int saveID)
{
	std::optional<nlohmann::json> reply = ChangeSave(saveID, "Unpublish");
	return reply ? StatusOneOrError(*reply) : RequestFailure;
}

std::optional<nlohmann::json> Client::ChangeSave(int saveID, const char* mode)
{
	std::optional<User> signer = BeginServiceRequest(ServiceSignIn::Required);
	if (!signer)
		return std::nullopt;
	std::string address =
	    "/Browse/Delete.json?ID=" + NumberToString(saveID) + "&Mode=" + mode + "&Key=" + UrlEncode(signer->SessionKey);
	return ReadReplyJson(ServiceGet(ServiceUrl(address), *signer));
}
