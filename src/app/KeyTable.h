#pragma once
// SDL2's key codes as the SDL 1.2 key numbers that windows and scripts see.

#include <SDL.h>

#include <cstdint>

// Keys that type ASCII or Latin-1 keep their code (letters in lower case); the keypad, the
// arrows and editing keys, the function keys and the modifiers get SDL 1.2's numbers from 256
// on. Any other key is 0, SDL 1.2's unknown key.
int LegacyKeyNumber(SDL_Keycode code);

// The character SDL 1.2 reported for a key that types no text (Backspace, Tab, Return,
// Escape, Delete, keypad Enter); 0 for every other key.
std::uint16_t ControlCharacter(int legacyKey);

// SDL 1.2's button number for an SDL2 mouse button: 4 and 5 are the wheel there, so the side
// buttons become 6 and 7.
unsigned LegacyButtonNumber(Uint8 button);
