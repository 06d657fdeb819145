#pragma once
// The texts of the game screen's HUD: what lies under the mouse, the debug position line, the
// frame rate, the recording marker, and the colours of a photon's wavelength bar. Temperatures
// are shown in Celsius, numbers with decimals with two of them.

#include "common/Colour.h"
#include "simulation/SimulationSample.h"

#include <functional>
#include <string>

// The names the HUD shows, by element number and by wall type; empty text for a number outside
// the tables.
struct HudNames
{
	std::function<std::string(int)> element;
	std::function<std::string(int)> wall;
};

// The particle (or wall, or empty space) under the mouse with its temperature and pressure.
std::string SampleText(const SimulationSample& sample, bool debug, const HudNames& names);
// The particle's index, the position and, where there is some, the Newtonian gravity.
std::string DebugPositionText(const SimulationSample& sample);
std::string FrameRateText(float fps, bool debug, int particleCount, int gridSize);
std::string RecordingText(int frameCounter);
// The colour of bit `bit` (0..29) of a photon's wavelength mask.
ui::Colour WavelengthColour(int bit);
// Two decimals in fixed notation.
std::string FixedTwo(double value);
