/*
 * Builds the body of a multipart form POST in two steps. HttpMultipartBoundary finds a short text
 * that occurs in none of the parts, then HttpMultipartBody writes the parts between lines carrying
 * it. The caller must announce that same boundary in its content type header.
 */
#include "client/http/HttpMultipart.h"

#include <array>
#include <utility>

namespace
{

// The order must match CharacterIndex: digits are 0 to 9, capitals 10 to 35, small letters 36 to
// 61. The count leaves out the terminator.
constexpr char BOUNDARY_CHARACTERS[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr size_t BOUNDARY_CHARACTER_COUNT = sizeof(BOUNDARY_CHARACTERS) - 1;

int CharacterIndex(unsigned char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'A' && c <= 'Z')
		return 10 + (c - 'A');
	if (c >= 'a' && c <= 'z')
		return 36 + (c - 'a');
	return -1;
}

// Where the boundary so far starts: a part and a position in it.
using Occurrence = std::pair<size_t, size_t>;

} // namespace

std::optional<std::string> HttpMultipartBoundary(const std::vector<std::string_view>& parts, size_t maxLength)
{
	// The occurrences of the next, longer boundary are those of the current one followed by
	// the chosen character, so each step only looks at the survivors of the one before. The
	// empty boundary occurs everywhere: the first step looks at every byte.
	std::string boundary;
	std::vector<Occurrence> occurrences;
	// Taking the rarest next character cuts the occurrences to at most 1/62 per step: 3844 bytes
	// leave at most 62, then 1, then 0, so three characters are enough. Reaching maxLength without
	// a free text gives nullopt.
	while (boundary.size() < maxLength)
	{
		std::array<size_t, BOUNDARY_CHARACTER_COUNT> counts{};
		auto countNext = [&](size_t part, size_t position)
		{
			int index = CharacterIndex(static_cast<unsigned char>(parts[part][position]));
			if (index >= 0)
				counts[index]++;
		};
		if (boundary.empty())
		{
			for (size_t part = 0; part < parts.size(); part++)
			{
				for (size_t position = 0; position < parts[part].size(); position++)
					countNext(part, position);
			}
		}
		else
		{
			for (auto [part, position] : occurrences)
			{
				// An occurrence that ends with its part has no next character and drops out.
				if (position + boundary.size() < parts[part].size())
					countNext(part, position + boundary.size());
			}
		}
		size_t best = 0;
		for (size_t index = 1; index < BOUNDARY_CHARACTER_COUNT; index++)
		{
			// Ties keep the lower index, so the same parts give the same boundary: the single part
			// "0a" yields "1".
			if (counts[index] < counts[best])
				best = index;
		}
		char chosen = BOUNDARY_CHARACTERS[best];
		// Nothing continues with this character, so the extended text occurs in no part.
		if (counts[best] == 0)
			return boundary + chosen;

		std::vector<Occurrence> longer;
		longer.reserve(counts[best]);
		if (boundary.empty())
		{
			for (size_t part = 0; part < parts.size(); part++)
			{
				for (size_t position = 0; position < parts[part].size(); position++)
				{
					if (parts[part][position] == chosen)
						longer.emplace_back(part, position);
				}
			}
		}
		else
		{
			for (auto [part, position] : occurrences)
			{
				size_t next = position + boundary.size();
				if (next < parts[part].size() && parts[part][next] == chosen)
					longer.emplace_back(part, position);
			}
		}
		occurrences = std::move(longer);
		// Appended only now, because the positions above are computed from the length of the old
		// boundary.
		boundary += chosen;
	}
	return std::nullopt;
}

std::string HttpMultipartBody(const std::vector<std::string_view>& names, const std::vector<std::string_view>& parts,
                              const std::string& boundary)
{
	std::string body;
	for (size_t i = 0; i < names.size() && i < parts.size(); i++)
	{
		std::string_view name = names[i];
		body.append("--").append(boundary).append("\r\n");
		body.append("Content-transfer-encoding: binary\r\n");
		// "Data:save.bin" splits at its first colon into the field "Data" and the file name
		// "save.bin".
		size_t colon = name.find(':');
		if (colon != std::string_view::npos)
		{
			body.append("content-disposition: form-data; name=\"").append(name.substr(0, colon)).append("\"; ");
			body.append("filename=\"").append(name.substr(colon + 1)).append("\"\r\n\r\n");
		}
		else
			body.append("content-disposition: form-data; name=\"").append(name).append("\"\r\n\r\n");
		body.append(parts[i]).append("\r\n");
	}
	// The two dashes after the boundary mark the end of the whole body, not the start of another
	// part.
	body.append("--").append(boundary).append("--\r\n");
	return body;
}
