#pragma once
// What every save reader throws: a message for the user and a code that says what kind of
// trouble it was.

#include <exception>
#include <string>

struct ParseException : public std::exception
{
	enum ParseResult : int
	{
		Corrupt = 1,           // bad or missing data, unknown magic, decompression failure
		WrongVersion = 2,      // a save from a newer version
		InvalidDimensions = 3, // larger than the world, or a wrong cell size
		InternalError = 4,     // no memory for the decompressed document
	};

	std::string message;
	ParseResult result;

	ParseException(ParseResult result, std::string message) : message(std::move(message)), result(result) {}

	const char* what() const noexcept override { return message.c_str(); }
};
