/*
 * Duplicates text with malloc, terminator included ("abc" takes 4 bytes); a failed allocation
 * gives null.
 */
#include "client/http/DuplicateString.h"

#include <cstdlib>
#include <cstring>

char* DuplicateString(const char* text)
{
	if (!text)
		return nullptr;
	size_t length = std::strlen(text) + 1;
	char* copy = static_cast<char*>(std::malloc(length));
	if (copy)
		std::memcpy(copy, text, length);
	return copy;
}
