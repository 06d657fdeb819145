#pragma once
// Air pressure, air velocity and ambient air heat over the cells of the grid. The Simulation
// owns one and reads and adds to the four public maps through its air pointers; walls act on the
// air only through the two block maps and through the FAN wall's velocity.
//
// All arithmetic is single precision, and which writes of a step go in place and which go to the
// scratch maps is part of the result: the steps follow a fixed order that must not be reshuffled.

#include "simulation/SimulationConstants.h"

class Simulation;

// Room temperature in Kelvin; the air edges and a cleared simulation hold it.
constexpr float ROOM_TEMPERATURE = 295.15f;

class AirField
{
public:
	using FloatMap = float[YCELLS][XCELLS];
	using ByteMap = unsigned char[YCELLS][XCELLS];

	// Air modes.
	static constexpr int AIR_ON = 0;
	static constexpr int AIR_PRESSURE_OFF = 1;
	static constexpr int AIR_VELOCITY_OFF = 2;
	static constexpr int AIR_OFF = 3;
	static constexpr int AIR_NO_UPDATE = 4;

	Simulation* sim; // the owner, not owned; may be null for a field used on its own
	int airMode;     // AIR_ON .. AIR_NO_UPDATE
	// The Simulation's per-cell maps, not owned.
	const unsigned char (*wallMap)[XCELLS];
	const unsigned char (*electricityMap)[XCELLS];
	const float (*fanVelocityX)[XCELLS];
	const float (*fanVelocityY)[XCELLS];
	FloatMap velocityX; // positive = right
	FloatMap nextVelocityX;
	FloatMap velocityY; // positive = down
	FloatMap nextVelocityY;
	FloatMap pressure;
	FloatMap nextPressure;
	FloatMap heat; // Kelvin
	FloatMap nextHeat;
	ByteMap blockAir;     // 1 = the cell blocks air
	ByteMap blockAirHeat; // 1 = the cell blocks air heat
	float kernel[9];      // 3x3 smoothing weights, rows dy = -1..1, columns dx = -1..1

	// The maps start at zero, the heat map included (0 K until the owner resets it). The field
	// is large: create it on the heap.
	AirField(Simulation* sim, const unsigned char (*wallMap)[XCELLS], const unsigned char (*electricityMap)[XCELLS],
	         const float (*fanVelocityX)[XCELLS], const float (*fanVelocityY)[XCELLS]);
	AirField(const AirField&) = delete;
	AirField& operator=(const AirField&) = delete;

	void MakeKernel();
	// Still air: pressure and velocity zero. The heat is left alone.
	void Clear();
	// Every heat cell at room temperature.
	void ResetHeat();
	// One pressure and velocity step in the current air mode.
	void Update();
	// One ambient-heat step; buoyancy follows the owner's gravity mode.
	void UpdateHeat();
	// The same with the gravity mode given (0 vertical, 1 off, 2 radial), for a field without
	// an owner.
	void UpdateHeat(int gravityMode);
	// Derives the block maps from the walls and their electricity as they stand now. The frame
	// calls it after counting the electricity down.
	void UpdateBlockMaps();

	using Float4 = float __attribute__((vector_size(16)));
	using Int4 = int __attribute__((vector_size(16)));

private:
	// -1 where the air flows (blockAir 0), else 0: lane masks for the smoothing.
	int openAir[YCELLS][XCELLS];
	void SmoothAirCell(int y, int x, float& dx, float& dy, float& dp) const;
	void SmoothAirFour(int y, int x, float* dx, float* dy, float* dp) const;
	void SmoothOpenAirFour(int y, int x, float* dx, float* dy, float* dp) const;
	void AdvectAirCell(int y, int x, float dx, float dy, float dp);
	// rowHasFan: whether a cell of row y is a FAN wall.
	void AdvectAirFour(int y, int x, const float* smoothX, const float* smoothY, const float* smoothP,
	                   bool rowHasFan);
	int openHeat[YCELLS][XCELLS]; // the same for blockAirHeat
	void SmoothHeatCell(int y, int x, const float* risen, float& dh, float& dx, float& dy) const;
	void SmoothHeatFour(int y, int x, const float* risen, float* dh, float* dx, float* dy) const;
	void SmoothOpenHeatFour(int y, int x, const float* risen, float* dh, float* dx, float* dy) const;
	void AdvectHeatCell(int y, int x, float dh, float dx, float dy);
	void AdvectHeatFour(int y, int x, const float* smoothH, const float* smoothX, const float* smoothY);
};
