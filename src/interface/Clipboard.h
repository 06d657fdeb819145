#pragma once
// The program's clipboard. Text put here goes to the system clipboard through the shell and
// is also kept as the program's own copy, which answers whenever the system clipboard
// cannot be read or holds no text.

// Puts the text on the clipboard; null counts as the empty text.
void SetClipboardText(const char* text);
// A copy of the clipboard's text allocated with malloc (release it with free); the empty
// text when nothing was ever put there.
char* GetClipboardText();
