#pragma once
// The renderer's mode values: render modes (which pixel-mode bits and effects are allowed),
// display modes (backgrounds and trails) and colour modes (how particle colours are replaced).
// The pixel-mode bits themselves are in simulation/PixelModes.h. The scripting table
// `renderer` exposes all of these under the same names.

#include "simulation/PixelModes.h"

constexpr unsigned int RENDER_BASC = 0xF381; // options, stick figures, blend, add, flat
constexpr unsigned int RENDER_BLOB = 0xF382; // options, stick figures, blend, add, blob
constexpr unsigned int RENDER_BLUR = 0xF384; // options, stick figures, blend, add, blur
constexpr unsigned int RENDER_GLOW = 0xF388; // options, stick figures, blend, add, glow
constexpr unsigned int RENDER_FIRE = 0x00FFF380; // all fire bits, options, stick figures, blend, add
constexpr unsigned int RENDER_EFFE = 0xFF00F270; // all effect bits, options, stick figures, spark, flares
constexpr unsigned int RENDER_NONE = 0xF201;     // options, stick figures, flat

constexpr unsigned int DISPLAY_AIRC = 1; // the alternative air colouring
constexpr unsigned int DISPLAY_AIRP = 2; // pressure
constexpr unsigned int DISPLAY_AIRV = 4; // velocity
constexpr unsigned int DISPLAY_AIRH = 8; // air heat
constexpr unsigned int DISPLAY_AIR = 15; // the four air displays; only one is listed at a time
constexpr unsigned int DISPLAY_WARP = 16; // gravity lensing
constexpr unsigned int DISPLAY_PERS = 32; // persistent trails
constexpr unsigned int DISPLAY_EFFE = 64; // kept for scripts; nothing draws differently for it

constexpr unsigned int COLOUR_DEFAULT = 0;
constexpr unsigned int COLOUR_HEAT = 1;
constexpr unsigned int COLOUR_LIFE = 2;
constexpr unsigned int COLOUR_GRAD = 4;
constexpr unsigned int COLOUR_BASC = 8;
