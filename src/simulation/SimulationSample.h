#pragma once
// What lies under one pixel: the game screen shows it for the pixel under the cursor.

#include "simulation/Particle.h"

struct SimulationSample
{
	Particle particle;     // copy of the particle found there, all zero when none
	int particleIndex;     // its index, 0 when none
	int x, y;              // the pixel asked about
	float airPressure;
	float airTemperature;  // Kelvin
	float airVelocityX, airVelocityY;
	int wallType;          // 0 none
	float gravityMagnitude, gravityX, gravityY; // 0 while Newtonian gravity is off
	int particleCount;     // live particles found by the last map rebuild

	SimulationSample()
		: particle(), particleIndex(0), x(0), y(0), airPressure(0), airTemperature(0), airVelocityX(0),
		  airVelocityY(0), wallType(0), gravityMagnitude(0), gravityX(0), gravityY(0), particleCount(0)
	{
	}
};
