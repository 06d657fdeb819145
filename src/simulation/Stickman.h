#pragma once
// The state of one stick figure: its body is a particle, its legs and steering live here.

struct Stickman
{
	unsigned char command;         // 1 walk left, 2 walk right, 4 jump, 8 shoot
	unsigned char previousCommand; // facing for shooting (bits 1 and 2)
	int emitElement;               // the element the figure shoots
	// Left knee, left foot, right knee, right foot: each (x, y) followed by its (x, y) of the
	// previous frame.
	float legs[16];
	float accelerations[8]; // (x, y) for the same four points, cleared after each integration
	unsigned char spawned;  // 1 while the figure exists
	int shotTimer;          // frames since the last shot
};
