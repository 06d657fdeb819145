#include "client/online/JsonMembers.h"

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

namespace
{

const nlohmann::json* Member(const nlohmann::json& object, const char* name)
{
	if (!object.is_object())
		return nullptr;
	auto found = object.find(name);
	return found == object.end() ? nullptr : &*found;
}

} // namespace

int ReadMemberInt(const nlohmann::json& object, const char* name, int fallback)
{
	const nlohmann::json* member = Member(object, name);
	if (!member)
		return fallback;
	if (member->is_number_unsigned())
	{
		auto value = member->get<nlohmann::json::number_unsigned_t>();
		return value <= static_cast<nlohmann::json::number_unsigned_t>(INT_MAX) ? static_cast<int>(value) : fallback;
	}
	if (member->is_number_integer())
	{
		auto value = member->get<nlohmann::json::number_integer_t>();
		return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : fallback;
	}
	if (member->is_number_float())
	{
		double value = std::trunc(member->get<double>());
		return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : fallback;
	}
	return fallback;
}

std::string ReadMemberText(const nlohmann::json& object, const char* name)
{
	const nlohmann::json* member = Member(object, name);
	return member && member->is_string() ? member->get<std::string>() : std::string();
}
