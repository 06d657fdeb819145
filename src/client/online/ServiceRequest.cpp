/*
 * Sends signed or unsigned requests and turns each raw reply into a ServiceReply that owns its
 * bytes. Callers then pass that reply to the readers, which check status and body before they look
 * at the content. ReadReplyJson and StatusOneOrError leave the reason for a failure in a string
 * kept per thread, so it has to be read on the thread that made the request.
 */
#include "client/online/ServiceRequest.h"
#include "client/http/Http.h"
#include "client/online/JsonMembers.h"
#include "common/Format.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace
{

thread_local std::string lastServiceError;

} // namespace

ServiceReply TakeServiceReply(char* body, int status, int length)
{
	ServiceReply reply;
	reply.status = status;
	if (body)
	{
		reply.hasBody = true;
		// A length of zero or less gives an empty text while hasBody stays true, so a 200 like
		// this still counts as readable.
		reply.body.assign(body, length > 0 ? static_cast<size_t>(length) : 0);
		std::free(body);
	}
	return reply;
}

ServiceReply ServiceGet(const std::string& address, const User& signer)
{
	int status = 0, length = 0;
	char* body;
	if (signer.ID != 0)
	{
		std::string user = format::NumberToString(signer.ID);
		body = HttpAuthGet(address.c_str(), user.c_str(), nullptr, signer.SessionID.c_str(), &status, &length);
	}
	else
		body = HttpGet(address.c_str(), &status, &length);
	return TakeServiceReply(body, status, length);
}

ServiceReply ServicePost(const std::string& address, const std::vector<FormField>& fields, const User& signer)
{
	// These arrays only borrow pointers into the fields, which stay unchanged until the call
	// returns. The separate lengths let a value contain zero bytes.
	std::vector<const char*> names, parts;
	std::vector<int> lengths;
	for (const FormField& field : fields)
	{
		names.push_back(field.name.c_str());
		parts.push_back(field.value.data());
		lengths.push_back(static_cast<int>(field.value.size()));
	}
	// No field count is passed; the null name marks the end.
	names.push_back(nullptr);
	int status = 0, length = 0;
	// Named here so that its characters outlive the call that gets the pointer.
	std::string user = format::NumberToString(signer.ID);
	bool signs = signer.ID != 0;
	char* body =
	    HttpMultipartPost(address.c_str(), names.data(), parts.data(), lengths.data(), signs ? user.c_str() : nullptr,
	                      nullptr, signs ? signer.SessionID.c_str() : nullptr, &status, &length);
	return TakeServiceReply(body, status, length);
}

bool IsReadable(const ServiceReply& reply)
{
	return reply.status == 200 && reply.hasBody;
}

std::optional<nlohmann::json> ParseReplyBody(const ServiceReply& reply, ReplyShape shape)
{
	std::optional<nlohmann::json> document = ParseOutsideJson(reply.body.data(), reply.body.data() + reply.body.size());
	// Valid JSON of the wrong shape counts as unreadable too: {"Status":1} gives nothing when an
	// array is asked for.
	if (!document || (shape == ReplyShape::Object ? !document->is_object() : !document->is_array()))
		return std::nullopt;
	return document;
}

std::optional<nlohmann::json> ReadReplyJson(const ServiceReply& reply, ReplyShape shape)
{
	if (!IsReadable(reply))
	{
		SetLastServiceError(HttpStatusText(reply.status));
		return std::nullopt;
	}
	std::optional<nlohmann::json> document = ParseReplyBody(reply, shape);
	if (!document)
		SetLastServiceError("Could not read response");
	return document;
}

bool IsOkayText(const ServiceReply& reply)
{
	// Searching backwards from position 0 can match only at the very start, so the rest of the
	// body is never scanned.
	return IsReadable(reply) && reply.body.rfind("OK", 0) == 0;
}

RequestStatus StatusOneOrError(const nlohmann::json& reply)
{
	if (ReadMemberInt(reply, "Status") == 1)
		return RequestOkay;
	SetLastServiceError(ReadMemberText(reply, "Error"));
	return RequestFailure;
}

const std::string& LastServiceError()
{
	// A reference to this thread's string: the next SetLastServiceError here changes it, so copy
	// it to keep it.
	return lastServiceError;
}

void SetLastServiceError(std::string text)
{
	lastServiceError = std::move(text);
}
