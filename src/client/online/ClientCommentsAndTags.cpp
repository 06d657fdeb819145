// What a signed-in user writes onto a save: comments and tags.

#include "client/online/Client.h"
#include "client/online/JsonMembers.h"
#include "client/online/ServiceRequest.h"
#include "common/Format.h"

#include <nlohmann/json.hpp>

using format::NumberToString;
using format::UrlEncode;

RequestStatus Client::AddComment(int saveID, const std::string& comment)
{
	std::optional<User> signer = BeginServiceRequest(ServiceSignIn::Required);
	if (!signer)
		return RequestFailure;
	std::string address =
	    "/Browse/Comments.json?ID=" + NumberToString(saveID) + "&Key=" + UrlEncode(signer->SessionKey);
	std::optional<nlohmann::json> reply =
	    ReadReplyJson(ServicePost(ServiceUrl(address), {{"Comment", comment}}, *signer));
	return reply ? StatusOneOrError(*reply) : RequestFailure;
}

std::optional<std::vector<std::string>> Client::AddTag(int saveID, const std::string& tag)
{
	return EditTag(saveID, "add", tag);
}

std::optional<std::vector<std::string>> Client::RemoveTag(int saveID, const std::string& tag)
{
	return EditTag(saveID, "delete", tag);
}

std::optional<std::vector<std::string>> Client::EditTag(int saveID, const char* operation, const std::string& tag)
{
	std::optional<User> signer = BeginServiceRequest(ServiceSignIn::Required);
	if (!signer)
		return std::nullopt;
	// The tag is the user's text: encoded, it can add no member, blank or line break.
	std::string address = "/Browse/EditTag.json?Op=" + std::string(operation) + "&ID=" + NumberToString(saveID) +
	                      "&Tag=" + UrlEncode(tag) + "&Key=" + UrlEncode(signer->SessionKey);
	std::optional<nlohmann::json> reply = ReadReplyJson(ServiceGet(ServiceUrl(address), *signer));
	if (!reply)
		return std::nullopt;
	// Unlike the other requests' test, any "Status" but 0 is success.
	if (ReadMemberNumber(*reply, "Status") == 0)
	{
		SetLastServiceError(ReadMemberText(*reply, "Error"));
		return std::nullopt;
	}
	return ReadMemberTexts(*reply, "Tags");
}
