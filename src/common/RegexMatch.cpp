#include "common/RegexMatch.h"

#include <regex.h>

int RegexMatch(const char* text, const char* pattern)
{
	// Basic syntax matters: in extended syntax the bars of the sign-link pattern would be
	// alternations and it would match nearly anything.
	regex_t expression;
	if (regcomp(&expression, pattern, 0) != 0)
		return 1;
	int result = regexec(&expression, text, 0, nullptr, 0);
	regfree(&expression);
	return result;
}
