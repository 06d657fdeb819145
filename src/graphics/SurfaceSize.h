#pragma once
// The size of the window's drawing surface, and the part of it the simulation fills.

constexpr int SURFACE_WIDTH = 629;  // scripts see it as graphics.WIDTH
constexpr int SURFACE_HEIGHT = 424; // scripts see it as graphics.HEIGHT

// The simulation area is the surface's top-left 612 x 384 pixels: the simulation library's
// XRES and YRES, which sit above this library and cannot be included here.
constexpr int SIMULATION_AREA_WIDTH = 612;
constexpr int SIMULATION_AREA_HEIGHT = 384;
