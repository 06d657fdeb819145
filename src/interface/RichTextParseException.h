#pragma once
// Why a rich-label text could not be read. The parser raises it and catches it itself: a
// label shows the message in place of its text.

#include <stdexcept>
#include <string>

class RichTextParseException : public std::runtime_error
{
public:
	explicit RichTextParseException(const std::string& message) : std::runtime_error(message) {}
};
