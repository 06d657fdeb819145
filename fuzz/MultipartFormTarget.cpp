// Fuzz target for the multipart form builder: the boundary search and the body. The input's
// first byte gives the number of parts (1 to 8); each part but the last takes the length in
// the next two bytes (little-endian, cut to what is left), the last takes the rest. The
// promises: the boundary is 1 to 31 letters and digits and occurs in no part; the body
// frames every part so that a receiver finds exactly those bytes again; and a multipart
// request fails with 600 when no boundary can be built and otherwise gets as far as the
// stopped layer (604), never sending anything. Anything else aborts.

#include "client/http/Http.h"
#include "client/http/HttpMultipart.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace
{

const char* const FIELD_NAMES[] = {"Name", "Data:save.qzc", "Description", "Publish",
                                   "Key",  "Tags",          "Thumb:t.png", "X"};

void Check(bool promise)
{
	if (!promise)
		std::abort();
}

bool IsBoundaryCharacter(char c)
{
	return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void CheckBoundary(const std::string& boundary, const std::vector<std::string_view>& parts, size_t maxLength)
{
	Check(!boundary.empty() && boundary.size() <= maxLength);
	for (char c : boundary)
		Check(IsBoundaryCharacter(c));
	for (std::string_view part : parts)
		Check(part.find(boundary) == std::string_view::npos);
}

// Reads the body as a receiver does: every delimiter line starts a part, whose bytes end at
// the next delimiter.
void CheckBody(const std::string& body, const std::vector<std::string_view>& names,
               const std::vector<std::string_view>& parts, const std::string& boundary)
{
	const std::string delimiter = "\r\n--" + boundary;
	Check(body.starts_with("--" + boundary + "\r\n"));
	Check(body.ends_with(delimiter + "--\r\n"));
	size_t position = 0, found = 0;
	while ((position = body.find(delimiter, position)) != std::string::npos)
	{
		found++;
		position += delimiter.size();
	}
	Check(found == parts.size());
	size_t start = 0;
	for (size_t i = 0; i < parts.size(); i++)
	{
		size_t content = body.find("\r\n\r\n", start);
		Check(content != std::string::npos);
		content += 4;
		size_t end = body.find(delimiter, content);
		Check(std::string_view(body).substr(content, end - content) == parts[i]);
		Check(body.compare(start, 2 + boundary.size(), "--" + boundary) == 0);
		Check(body.find(names[i].substr(0, names[i].find(':')), start) < content);
		start = end + 2;
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size == 0)
		return 0;
	std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
	size_t count = data[0] % 8 + 1;
	std::vector<std::string_view> names, parts;
	for (size_t i = 0; i < count; i++)
	{
		size_t length = input.size();
		if (i + 1 < count && input.size() >= 2)
		{
			length = std::min<size_t>(static_cast<uint8_t>(input[0]) | static_cast<uint8_t>(input[1]) << 8,
			                          input.size() - 2);
			input.remove_prefix(2);
		}
		else if (i + 1 < count)
			length = 0;
		names.push_back(FIELD_NAMES[i]);
		parts.push_back(input.substr(0, length));
		input.remove_prefix(length);
	}

	std::optional<std::string> boundary = HttpMultipartBoundary(parts);
	if (boundary)
	{
		CheckBoundary(*boundary, parts, HTTP_BOUNDARY_MAX_LENGTH);
		CheckBody(HttpMultipartBody(names, parts, *boundary), names, parts, *boundary);
	}
	// With a short limit the search often runs out: then there is no boundary at all.
	for (size_t limit : {1, 2})
	{
		std::optional<std::string> shorter = HttpMultipartBoundary(parts, limit);
		if (shorter)
			CheckBoundary(*shorter, parts, limit);
	}

	// The layer is never started here, so a request that gets a body ends with 604 before
	// anything is sent; one without a boundary ends with 600.
	std::vector<const char*> nameList, partList;
	std::vector<int> lengths;
	for (size_t i = 0; i < count; i++)
	{
		nameList.push_back(FIELD_NAMES[i]);
		partList.push_back(parts[i].data());
		lengths.push_back(static_cast<int>(parts[i].size()));
	}
	nameList.push_back(nullptr);
	int status = 0, length = -1;
	char* reply = HttpMultipartPost("http://127.0.0.1:9/Save.api", nameList.data(), partList.data(), lengths.data(),
	                                "1", nullptr, "session", &status, &length);
	Check(reply == nullptr && length == 0 && status == (boundary ? 604 : 600));
	return 0;
}
