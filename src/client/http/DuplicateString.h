#pragma once
// A heap copy of a zero-terminated text, the caller's to free(); null stays null.

char* DuplicateString(const char* text);
