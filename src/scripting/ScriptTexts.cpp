// The store of texts that scripts have put into element records.
#include "scripting/ScriptTexts.h"

#include <deque>

const char* KeepScriptText(const std::string& text)
{
	// A deque never moves its elements, so the pointers stay valid.
	static std::deque<std::string> texts;
	texts.push_back(text);
	return texts.back().c_str();
}
