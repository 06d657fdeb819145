#pragma once
// SDL2's event queue as the toolkit's events. A key press carries the character of the text
// input SDL2 sends right after it (SDL 1.2 put both in one event); SDL2's own key repeats are
// dropped, because the text box repeats keys itself; text that arrives without a key comes as
// a press and release of key 0 per character. Only the left-hand Shift, Ctrl and Alt count as
// modifiers. The wheel comes as steps of +1 and -1 at the last mouse position.
//
// Mouse positions arrive on the 629 x 424 surface already: the renderer's logical size maps
// the window's pixels at any scale.

#include "app/MainLoop.h"

#include <SDL.h>

#include <deque>
#include <string>

class SdlEventSource
{
public:
	// The next event; false when SDL's queue is empty.
	bool Poll(ShellEvent& event);

private:
	void Translate(const SDL_Event& event);
	void PushText(const char* utf8, size_t skip, int modifiers);

	std::deque<ShellEvent> pending;
	int lastX = 0;
	int lastY = 0;
};

// The UTF-16 code units of the characters in UTF-8 text that fit one unit; anything else
// (characters beyond U+FFFF, broken sequences) is left out.
std::u16string DecodeText(const char* utf8);
