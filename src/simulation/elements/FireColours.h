#pragma once
// The fixed colour ramps of the cold flame (HFLM's graphics) and of firework bursts (FIRW, and
// the save readers' fix-up of old fireworks). Entry k of a ramp is bytes 3k, 3k + 1 and 3k + 2:
// red, green, blue.

#include <array>

constexpr int FIRE_COLOUR_COUNT = 200;
using FireColourRamp = std::array<unsigned char, FIRE_COLOUR_COUNT * 3>;

// From black to pale cyan.
extern const FireColourRamp coldFlameColours;
// Around the hue wheel from magenta through blue, cyan, green and yellow to red.
extern const FireColourRamp fireworkColours;
