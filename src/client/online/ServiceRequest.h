#pragma once
// The one pattern that every request of the Client to the online service follows: it is signed
// by the signed-in user (always, when signed in, or never), sent as a GET or a multipart POST,
// and its reply is read as JSON only when it is a 200 with a body. The reply's body is copied
// out and freed as soon as it arrives, so no path can leak it.
//
// The last error of these requests is kept per thread: each caller reads the text of its own
// failure, whatever other threads' requests did meanwhile.

#include "client/online/RequestStatus.h"
#include "client/online/User.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

// Who signs a request: the signed-in user, who must be there; the signed-in user when there is
// one; nobody.
enum class ServiceSignIn : int
{
	Required,
	IfSignedIn,
	None
};

struct ServiceReply
{
	int status = 0;
	bool hasBody = false; // false when not one byte came back
	std::string body;
};

// A field of a form; the name "field:file" makes it a file part with that file name.
struct FormField
{
	std::string name;
	std::string value;
};

// Takes over a body that a request function handed out (null: none) and frees it.
ServiceReply TakeServiceReply(char* body, int status, int length);

// A signer of ID 0 sends no sign-in headers; any other sends its ID and session id.
ServiceReply ServiceGet(const std::string& address, const User& signer);
ServiceReply ServicePost(const std::string& address, const std::vector<FormField>& fields, const User& signer);

enum class ReplyShape
{
	Object,
	Array
};

// Whether the reply is a 200 with a body, the only kind whose body is read.
bool IsReadable(const ServiceReply& reply);
// The body as JSON of the shape, or nothing.
std::optional<nlohmann::json> ParseReplyBody(const ServiceReply& reply, ReplyShape shape);

// The JSON of a 200 reply with a body, when it is of the shape asked for. Otherwise nothing, and
// the last error says why: "Could not read response", or the HTTP status text of a reply with
// another status or without a body.
std::optional<nlohmann::json> ReadReplyJson(const ServiceReply& reply, ReplyShape shape = ReplyShape::Object);

// Whether a 200 reply's body begins with "OK", as the vote and upload replies do to say yes.
bool IsOkayText(const ServiceReply& reply);

// The test of most replies: "Status" 1 (the number truncated to an int) is success; otherwise
// the reply's "Error" becomes the last error.
RequestStatus StatusOneOrError(const nlohmann::json& reply);

// The text of the last failed request made on this thread; empty after one that went well.
const std::string& LastServiceError();
void SetLastServiceError(std::string text);
