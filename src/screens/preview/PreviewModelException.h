#pragma once
// Why the preview could not show its save; the text is shown to the user as it is.

#include <stdexcept>
#include <string>

class PreviewModelException : public std::runtime_error
{
public:
	explicit PreviewModelException(const std::string& message) : std::runtime_error(message) {}
};
