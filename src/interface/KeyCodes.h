#pragma once
// The SDL 1.2 key numbers the widgets and the game screen react to; key events carry them with
// the typed character.

namespace ui
{

constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_RETURN = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_DELETE = 127;
constexpr int KEY_KEYPAD_ENTER = 271;
constexpr int KEY_UP = 273;
constexpr int KEY_DOWN = 274;
constexpr int KEY_RIGHT = 275;
constexpr int KEY_LEFT = 276;
constexpr int KEY_HOME = 278;
constexpr int KEY_END = 279;
constexpr int KEY_F1 = 282;
constexpr int KEY_LSHIFT = 304;
constexpr int KEY_LCTRL = 306;
constexpr int KEY_LALT = 308;
// Letters are their lower-case character codes.
constexpr int KEY_A = 'a';
constexpr int KEY_C = 'c';
constexpr int KEY_V = 'v';
constexpr int KEY_X = 'x';

} // namespace ui
