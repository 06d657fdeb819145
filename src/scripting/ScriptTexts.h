#pragma once
// Texts that scripts give element records (names, descriptions). The records hold plain
// pointers that the menus and the renderer read at any time, so each text is kept for the
// rest of the run.

#include <string>

const char* KeepScriptText(const std::string& text);
