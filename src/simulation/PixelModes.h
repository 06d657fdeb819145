#pragma once
// Pixel-mode bits: how one particle is drawn. Element graphics callbacks set them and the
// renderer masks them with its render modes. The scripting table `renderer` exposes the names.

constexpr unsigned int PMODE = 0xFFF; // mask of the drawing bits
constexpr unsigned int PMODE_NONE = 0;
constexpr unsigned int PMODE_FLAT = 0x1;
constexpr unsigned int PMODE_BLOB = 0x2;
constexpr unsigned int PMODE_BLUR = 0x4;
constexpr unsigned int PMODE_GLOW = 0x8;
constexpr unsigned int PMODE_SPARK = 0x10;
constexpr unsigned int PMODE_FLARE = 0x20;
constexpr unsigned int PMODE_LFLARE = 0x40;
constexpr unsigned int PMODE_ADD = 0x80;
constexpr unsigned int PMODE_BLEND = 0x100;
constexpr unsigned int PSPEC_STICKMAN = 0x200;

constexpr unsigned int OPTIONS = 0xF000;
constexpr unsigned int NO_DECO = 0x1000;   // the particle ignores its decoration
constexpr unsigned int DECO_FIRE = 0x2000; // the decoration also colours the fire layer

constexpr unsigned int FIREMODE = 0xFF0000;
constexpr unsigned int FIRE_ADD = 0x10000;
constexpr unsigned int FIRE_BLEND = 0x20000;

constexpr unsigned int EFFECT = 0xFF000000;
constexpr unsigned int EFFECT_GRAVIN = 0x1000000;
constexpr unsigned int EFFECT_GRAVOUT = 0x2000000;
constexpr unsigned int EFFECT_LINES = 0x4000000;
constexpr unsigned int EFFECT_DBGLINES = 0x8000000;
