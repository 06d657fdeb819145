#pragma once
// One comment on an online save, as the service lists them.

#include <string>

struct SaveComment
{
	int authorID = 0;
	std::string authorNameFormatted; // the author's name as the service formats it for showing
	std::string comment;
};
