#pragma once
// A tag change that the service refused, with the Client's text of why.

#include <stdexcept>
#include <string>

class TagsModelException : public std::runtime_error
{
public:
	explicit TagsModelException(const std::string& message) : std::runtime_error(message) {}
};
