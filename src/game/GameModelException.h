#pragma once
// A failure of a game model operation, carrying the message the screen shows.

#include <stdexcept>
#include <string>

class GameModelException : public std::runtime_error
{
public:
	explicit GameModelException(const std::string& message) : std::runtime_error(message) {}
};
