// The blocking requests the service calls use: GET, GET with the sign-in headers, and the
// multipart form POST.

#include "client/http/Http.h"
#include "client/http/HttpMultipart.h"
#include "client/http/Md5.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// The sign-in headers; `objects`, when given, goes first as "X-Auth-Objects" (a form's
// field names) and only together with a password.
bool AddSignInHeaders(HttpRequest* request, const char* user, const char* password, const char* sessionId,
                      const std::string* objects)
{
	// No user means an anonymous request, which counts as success.
	if (!user)
		return true;
	// Each later call stands before "&& ok", so the remaining headers are still added after one
	// fails, while the failure is kept for the result.
	bool ok = true;
	if (password)
	{
		if (objects)
			ok = HttpAddHeader(request, "X-Auth-Objects", objects->c_str()) && ok;
		// User "ann" with password "x" is hashed as "ann-x".
		std::string credentials = std::string(user) + "-" + password;
		// An MD5 digest is 32 hex digits, plus the terminator.
		char hash[33];
		ok = Md5HexDigest(hash, credentials.data(), credentials.size()) && ok;
		ok = HttpAddHeader(request, "X-Auth-Hash", hash) && ok;
	}
	if (sessionId)
	{
		ok = HttpAddHeader(request, "X-Auth-User-Id", user) && ok;
		ok = HttpAddHeader(request, "X-Auth-Session-Key", sessionId) && ok;
	}
	else
		ok = HttpAddHeader(request, "X-Auth-User", user) && ok;
	return ok;
}

// Fills the caller's results when a call ends before any request was started; either pointer may
// be null.
void Report(int* status, int* length, int statusValue)
{
	if (status)
		*status = statusValue;
	if (length)
		*length = 0;
}

} // namespace

bool HttpAddAuthHeaders(HttpRequest* request, const char* user, const char* password, const char* sessionId)
{
	return AddSignInHeaders(request, user, password, sessionId, nullptr);
}

char* HttpGet(const char* url, int* status, int* length)
{
	HttpRequest* request = HttpRequestStart(nullptr, url, nullptr, 0, false);
	return HttpRequestFinish(request, status, length);
}

char* HttpAuthGet(const char* url, const char* user, const char* password, const char* sessionId, int* status,
                  int* length)
{
	HttpRequest* request = HttpRequestStart(nullptr, url, nullptr, 0, false);
	// The result can be ignored: a refused header makes the request itself end with an error
	// status, which HttpRequestFinish hands over.
	HttpAddAuthHeaders(request, user, password, sessionId);
	return HttpRequestFinish(request, status, length);
}

char* HttpMultipartPost(const char* url, const char* const* names, const char* const* parts, const int* partLengths,
                        const char* user, const char* password, const char* sessionId, int* status, int* length)
{
	std::vector<std::string_view> fieldNames, fieldParts;
	// A null list and a list that starts with its null terminator both leave the fields empty,
	// which leads to a GET below.
	for (size_t i = 0; names && names[i]; i++)
	{
		fieldNames.emplace_back(names[i]);
		// A negative length counts as 0. Without lengths a part ends at its first zero byte, so
		// binary parts need partLengths.
		size_t partLength = partLengths ? static_cast<size_t>(std::max(partLengths[i], 0)) : std::strlen(parts[i]);
		fieldParts.emplace_back(parts[i], partLength);
	}
	std::string boundary, body;
	if (!fieldNames.empty())
	{
		std::optional<std::string> found = HttpMultipartBoundary(fieldParts);
		if (!found)
		{
			Report(status, length, HttpInternalClientError);
			return nullptr;
		}
		boundary = *found;
		body = HttpMultipartBody(fieldNames, fieldParts, boundary);
		// The request takes its length as an int, so a longer body could not survive the cast
		// below.
		if (body.size() > INT_MAX)
		{
			Report(status, length, HttpInternalClientError);
			return nullptr;
		}
	}
	// The size is passed along because the parts may hold zero bytes, where a measured text length
	// would stop short.
	HttpRequest* request =
	    HttpRequestStart(nullptr, url, body.empty() ? nullptr : body.data(), static_cast<int>(body.size()), false);
	std::string objects;
	// Joins the field names with spaces and drops file names: "Name" and "Data:save.bin" give
	// "Name Data".
	for (size_t i = 0; i < fieldNames.size(); i++)
		objects.append(i ? " " : "").append(fieldNames[i].substr(0, fieldNames[i].find(':')));
	AddSignInHeaders(request, user, password, sessionId, &objects);
	// The receiver can only split the body with the boundary that was used to build it; a GET has
	// neither.
	if (!body.empty())
		HttpAddHeader(request, "Content-type", ("multipart/form-data, boundary=" + boundary).c_str());
	return HttpRequestFinish(request, status, length);
}
