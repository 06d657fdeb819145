#pragma once
// The undo record: plain copies of the Simulation's air, particles, portal store, WIFI
// channels, gravity, walls, electricity, fans and stick figures. Signs, settings, element
// counts, the maps and the free list are not kept: they are settings or are derived.

#include "simulation/Particle.h"
#include "simulation/Stickman.h"

#include <vector>

class Snapshot
{
public:
	std::vector<float> pressure;
	std::vector<float> velocityX;
	std::vector<float> velocityY;
	std::vector<float> heat;
	std::vector<Particle> particles;
	std::vector<Particle> portalStore; // channel, direction, slot; row-major
	std::vector<int> wireless;         // channel, then this frame / the next
	std::vector<float> gravityX;
	std::vector<float> gravityY;
	std::vector<float> gravityMagnitude;
	std::vector<float> gravityMass;
	std::vector<unsigned char> wallMap;
	std::vector<unsigned char> electricityMap;
	std::vector<float> fanVelocityX;
	std::vector<float> fanVelocityY;
	std::vector<Stickman> stickmen; // the fighters, then player2, then player

	virtual ~Snapshot() = default;
};
