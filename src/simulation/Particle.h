#pragma once
// One slot of the particle array. The layout is part of the data model: fields in this order,
// each 32 bits, 56 bytes in all. Free slots have type 0 and chain the free list through life.

#include "simulation/PropertyDescriptor.h"

#include <vector>

struct Particle
{
	int type;           // element number 1..255; 0 marks a free slot
	int life;           // element-specific counter; in a free slot the next free index, -1 at the end
	int ctype;          // element-specific second type or state
	float x, y;         // position in pixels; the fraction is kept between frames
	float vx, vy;       // velocity in pixels per frame, +x right, +y down
	float temp;         // Kelvin, 0..9999
	float aux1;         // working values without property names (see the elements that use them)
	float aux2;
	unsigned int flags; // FLAG_* bits below
	int tmp;            // element-specific
	int tmp2;           // element-specific
	unsigned int dcolour; // decoration 0xAARRGGBB; 0 = none

	// The twelve named fields, in their fixed order; the position is the field number that
	// scripts (FIELD_TYPE = 0 .. FIELD_DCOLOUR = 11) and particle programs use.
	static std::vector<PropertyDescriptor> GetProperties();
};

static_assert(sizeof(Particle) == 14 * 4, "the particle record is fourteen 32-bit fields");

// Bits of Particle::flags.
constexpr unsigned int FLAG_STAGNANT = 0x1;       // found no place to move last time
constexpr unsigned int FLAG_SKIPMOVE = 0x2;       // a PHOT skips one movement step
constexpr unsigned int FLAG_WATER_VISITED = 0x4;  // visit mark of the liquid-levelling flood
constexpr unsigned int FLAG_MOVABLE = 0x8;        // SPNG keeps its velocity
constexpr unsigned int FLAG_PIPE_RECEIVED = 0x10000; // a pipe segment took a particle this frame
