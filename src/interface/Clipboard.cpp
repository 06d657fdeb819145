// The clipboard functions over the shell's system clipboard, with the program's own copy.
#include "interface/Clipboard.h"
#include "interface/Platform.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

std::string& OwnCopy()
{
	static std::string text;
	return text;
}

char* MallocCopy(const std::string& text)
{
	char* copy = static_cast<char*>(std::malloc(text.size() + 1));
	if (copy)
		std::memcpy(copy, text.c_str(), text.size() + 1);
	return copy;
}

} // namespace

void SetClipboardText(const char* text)
{
	OwnCopy() = text ? text : "";
	ui::CurrentPlatform().PutClipboardText(OwnCopy().c_str());
}

char* GetClipboardText()
{
	std::string text;
	if (ui::CurrentPlatform().TakeClipboardText(text))
		return MallocCopy(text);
	return MallocCopy(OwnCopy());
}
