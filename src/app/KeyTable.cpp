// The one table from SDL2's key codes to SDL 1.2's key numbers.
#include "app/KeyTable.h"

namespace
{

// Two codes may share a number, as SDLK_MENU and SDLK_APPLICATION share 319, so the table cannot
// be read backwards without ambiguity.
struct KeyPair
{
	SDL_Keycode code;
	int legacy;
};

// SDL 1.2's numbers of the keys whose SDL2 codes are made from scan codes.
constexpr KeyPair KEY_TABLE[] = {
    {SDLK_CLEAR, 12},         {SDLK_PAUSE, 19},        {SDLK_RETURN2, 13},

    {SDLK_KP_0, 256},         {SDLK_KP_1, 257},        {SDLK_KP_2, 258},
    {SDLK_KP_3, 259},         {SDLK_KP_4, 260},        {SDLK_KP_5, 261},
    {SDLK_KP_6, 262},         {SDLK_KP_7, 263},        {SDLK_KP_8, 264},
    {SDLK_KP_9, 265},         {SDLK_KP_PERIOD, 266},   {SDLK_KP_DIVIDE, 267},
    {SDLK_KP_MULTIPLY, 268},  {SDLK_KP_MINUS, 269},    {SDLK_KP_PLUS, 270},
    {SDLK_KP_ENTER, 271},     {SDLK_KP_EQUALS, 272},

    {SDLK_UP, 273},           {SDLK_DOWN, 274},        {SDLK_RIGHT, 275},
    {SDLK_LEFT, 276},         {SDLK_INSERT, 277},      {SDLK_HOME, 278},
    {SDLK_END, 279},          {SDLK_PAGEUP, 280},      {SDLK_PAGEDOWN, 281},

    {SDLK_F1, 282},           {SDLK_F2, 283},          {SDLK_F3, 284},
    {SDLK_F4, 285},           {SDLK_F5, 286},          {SDLK_F6, 287},
    {SDLK_F7, 288},           {SDLK_F8, 289},          {SDLK_F9, 290},
    {SDLK_F10, 291},          {SDLK_F11, 292},         {SDLK_F12, 293},
    {SDLK_F13, 294},          {SDLK_F14, 295},         {SDLK_F15, 296},

    {SDLK_NUMLOCKCLEAR, 300}, {SDLK_CAPSLOCK, 301},    {SDLK_SCROLLLOCK, 302},
    {SDLK_RSHIFT, 303},       {SDLK_LSHIFT, 304},      {SDLK_RCTRL, 305},
    {SDLK_LCTRL, 306},        {SDLK_RALT, 307},        {SDLK_LALT, 308},
    {SDLK_LGUI, 311},         {SDLK_RGUI, 312},        {SDLK_MODE, 313},

    {SDLK_HELP, 315},         {SDLK_PRINTSCREEN, 316}, {SDLK_SYSREQ, 317},
    {SDLK_MENU, 319},         {SDLK_APPLICATION, 319}, {SDLK_POWER, 320},
    {SDLK_UNDO, 322},         {0x20AC, 321}, // a key that types the euro sign
};

} // namespace

// Tries the direct range first, then scans the table from the top and takes the first match:
// SDLK_a (97) stays 97, SDLK_F1 becomes 282, and a code found in neither gives 0.
int LegacyKeyNumber(SDL_Keycode code)
{
	// SDL2 sets bit 30 in codes made from scan codes, so they lie far above 255 and cannot be
	// mistaken for characters here.
	if (code >= 0 && code < 256)
		return code;
	for (const KeyPair& pair : KEY_TABLE)
	{
		if (pair.code == code)
			return pair.legacy;
	}
	return 0;
}

// Expects a number from LegacyKeyNumber, not an SDL2 code: keypad Enter must already be 271 to
// come out as 13, the same character as Return.
std::uint16_t ControlCharacter(int legacyKey)
{
	switch (legacyKey)
	{
	case 8:
	case 9:
	case 13:
	case 27:
	case 127:
		return static_cast<std::uint16_t>(legacyKey);
	case 271:
		return 13;
	default:
		return 0;
	}
}

unsigned LegacyButtonNumber(Uint8 button)
{
	// The sum is unsigned, wider than Uint8, so 255 gives 257 instead of wrapping round to 1.
	return button >= 4 ? button + 2u : button;
}
