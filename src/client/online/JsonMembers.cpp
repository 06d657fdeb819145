/*
 * Parses JSON text and reads single members from it without throwing on a wrong kind.
 * ParseOutsideJson first looks for numbers too large for a double, then parses with a depth limit
 * and turns exceptions into an empty result. The readers look a member up through one helper,
 * which gives null for an absent member or a parent that is no object, and they check the kind
 * before converting. The array and object readers return references, so the document must outlive
 * their use.
 */
#include "client/online/JsonMembers.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

namespace
{

using nlohmann::json;

// Far deeper than any preference or reply.
constexpr int MaxOutsideDepth = 64;

// Derives from std::exception so that the handler in ParseOutsideJson catches it together with the
// parser's own errors.
struct TooDeep : std::exception
{
	const char* what() const noexcept override { return "the document is nested too deeply"; }
};

bool IsNumberCharacter(char c)
{
	return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Where the text holds numbers beyond the range of a double, outside strings: the parser would
// refuse the whole document for one such member, which must read as 0 like any other number
// that does not fit.
std::vector<std::pair<size_t, size_t>> OverflowingNumbers(const char* begin, const char* end)
{
	// Each pair holds a number's offset from `begin` and its length.
	std::vector<std::pair<size_t, size_t>> found;
	bool inString = false, escaped = false;
	for (const char* at = begin; at < end;)
	{
		char c = *at;
		if (inString)
		{
			// The character after a backslash is skipped, so an escaped quote does not end the
			// string.
			if (escaped)
				escaped = false;
			else if (c == '\\')
				escaped = true;
			else if (c == '"')
				inString = false;
			at++;
		}
		else if (c == '"')
		{
			inString = true;
			at++;
		}
		else if (c == '-' || (c >= '0' && c <= '9'))
		{
			const char* tokenEnd = at;
			while (tokenEnd < end && IsNumberCharacter(*tokenEnd))
				tokenEnd++;
			// strtod needs a terminated string, which the range need not be.
			std::string token(at, tokenEnd);
			char* parsedEnd = nullptr;
			double value = std::strtod(token.c_str(), &parsedEnd);
			// Only a token that strtod reads to its end counts: "1e999" is noted, while "1e999-"
			// is left for the parser to refuse.
			if (parsedEnd == token.c_str() + token.size() && !std::isfinite(value))
				found.emplace_back(at - begin, tokenEnd - at);
			at = tokenEnd;
		}
		else
			at++;
	}
	return found;
}

const json* Member(const json& object, const char* name)
{
	if (!object.is_object())
		return nullptr;
	auto found = object.find(name);
	return found == object.end() ? nullptr : &*found;
}

} // namespace

std::optional<json> ParseOutsideJson(const char* begin, const char* end, std::string* message)
{
	auto limitDepth = [](int depth, json::parse_event_t event, json&)
	{
		// The outermost container has depth 0, so 65 nested ones pass and the 66th throws.
		if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
		    depth > MaxOutsideDepth)
			throw TooDeep();
		return true;
	};
	try
	{
		std::vector<std::pair<size_t, size_t>> overflowing = OverflowingNumbers(begin, end);
		if (overflowing.empty())
			return json::parse(begin, end, limitDepth);
		std::string text(begin, end);
		// Replacing from the back keeps the earlier offsets valid: in "[1e999,2e999]" the number
		// at 7 goes first, and the one at 1 has not moved.
		for (auto number = overflowing.rbegin(); number != overflowing.rend(); ++number)
			text.replace(number->first, number->second, "0");
		return json::parse(text, limitDepth);
	}
	catch (const std::exception& error)
	{
		if (message)
		{
			*message = error.what();
			size_t lastRead = message->find("; last read:");
			if (lastRead != std::string::npos)
				message->erase(lastRead);
		}
		return std::nullopt;
	}
}

int ReadMemberInt(const json& object, const char* name, int fallback)
{
	const json* member = Member(object, name);
	if (!member)
		return fallback;
	// Tested first, because is_number_integer is true for unsigned values too, and
	// 18446744073709551615 read as signed would become -1.
	if (member->is_number_unsigned())
	{
		auto value = member->get<json::number_unsigned_t>();
		return value <= static_cast<json::number_unsigned_t>(INT_MAX) ? static_cast<int>(value) : fallback;
	}
	if (member->is_number_integer())
	{
		auto value = member->get<json::number_integer_t>();
		return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : fallback;
	}
	if (member->is_number_float())
	{
		// Truncating before the check lets 2147483647.9 read as 2147483647. The check must precede
		// the cast, which is undefined for a double outside the int range; NaN fails both
		// comparisons.
		double value = std::trunc(member->get<double>());
		return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : fallback;
	}
	return fallback;
}

double ReadMemberNumber(const json& object, const char* name)
{
	const json* member = Member(object, name);
	if (!member || !member->is_number())
		return 0;
	double value = member->get<double>();
	return std::isfinite(value) ? value : 0;
}

bool ReadMemberBool(const json& object, const char* name)
{
	const json* member = Member(object, name);
	return member && member->is_boolean() && member->get<bool>();
}

std::string ReadMemberText(const json& object, const char* name)
{
	const json* member = Member(object, name);
	return member && member->is_string() ? member->get<std::string>() : std::string();
}

const json& ReadMemberArray(const json& object, const char* name)
{
	// Static, so that the returned reference stays valid after the call.
	static const json empty = json::array();
	const json* member = Member(object, name);
	return member && member->is_array() ? *member : empty;
}

const json& ReadMemberObject(const json& object, const char* name)
{
	static const json empty = json::object();
	const json* member = Member(object, name);
	return member && member->is_object() ? *member : empty;
}

std::vector<std::string> ReadMemberTexts(const json& object, const char* name)
{
	std::vector<std::string> texts;
	// Elements of another kind keep their place, so positions match the array's: ["a", 1, "b"]
	// gives "a", "" and "b".
	for (const json& element : ReadMemberArray(object, name))
		texts.push_back(element.is_string() ? element.get<std::string>() : std::string());
	return texts;
}
