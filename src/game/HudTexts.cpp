/*
 * Builds the HUD's strings from one sample of the simulation and mixes the colours of the
 * wavelength bar. For the line under the mouse, SampleText takes the name from ParticleName and
 * the temperature from Celsius, and the decimals go through FixedTwo so that the numbers read
 * alike. Nothing is kept between calls; element and wall names come from the caller's HudNames.
 */
#include "game/HudTexts.h"

#include "simulation/ElementNumbers.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace
{

constexpr double ZERO_CELSIUS = 273.15;
// The recording marker's glyph: a filled circle.
constexpr char RECORDING_GLYPH = char(0x8E);

bool IsPipe(int type)
{
	return type == PT_PIPE || type == PT_PPIP;
}

std::string Celsius(float kelvin)
{
	return FixedTwo(kelvin - ZERO_CELSIUS);
}

// The particle's name as the HUD gives it: molten for lava, with the pipe's content, and in
// the debug overlay with the second type in brackets.
std::string ParticleName(const Particle& particle, bool debug, const HudNames& names)
{
	int type = particle.type;
	if (!debug)
	{
		if (type == PT_LAVA && particle.ctype > 0 && particle.ctype < PT_NUM)
			return "Molten " + names.element(particle.ctype);
		if (IsPipe(type) && particle.tmp > 0 && particle.tmp < PT_NUM)
			return names.element(type) + " with " + names.element(particle.tmp);
		return names.element(type);
	}
	// A pipe has its content in tmp, the other types their second type in ctype. A number of 0 or
	// above 255 counts as unnamed and leaves empty brackets.
	int second = IsPipe(type) ? particle.tmp : particle.ctype;
	bool named = second >= 1 && second <= 255;
	if (type == PT_LAVA && named)
		return "Molten " + names.element(second);
	if (IsPipe(type) && named)
		return names.element(type) + " with " + names.element(second);
	return names.element(type) + (named ? " (" + names.element(second) + ")" : " ()");
}

} // namespace

std::string FixedTwo(double value)
{
	char text[64];
	// snprintf cuts what does not fit; the longest float needs 43 characters: a sign, 39 digits,
	// the point and two decimals.
	std::snprintf(text, sizeof text, "%.2f", value);
	return text;
}

std::string SampleText(const SimulationSample& sample, bool debug, const HudNames& names)
{
	const Particle& particle = sample.particle;
	std::string pressure = ", Pressure: " + FixedTwo(sample.airPressure);
	if (!particle.type)
		return (sample.wallType ? names.wall(sample.wallType) : std::string("Empty")) + pressure;
	std::string text = ParticleName(particle, debug, names) + ", Temp: " + Celsius(particle.temp);
	if (debug)
		text += ", Life: " + std::to_string(particle.life) + ", Tmp: " + std::to_string(particle.tmp);
	return text + pressure;
}

std::string DebugPositionText(const SimulationSample& sample)
{
	std::string text;
	if (sample.particle.type)
		text = "#" + std::to_string(sample.particleIndex) + ", ";
	text += "X:" + std::to_string(sample.x) + " Y:" + std::to_string(sample.y);
	if (sample.gravityMagnitude != 0)
		text += " GX: " + FixedTwo(sample.gravityX) + " GY: " + FixedTwo(sample.gravityY);
	return text;
}

std::string FrameRateText(float fps, bool debug, int particleCount, int gridSize)
{
	std::string text = "FPS: " + FixedTwo(fps);
	if (debug)
		text += " Parts: " + std::to_string(particleCount);
	if (gridSize)
		text += " [GRID: " + std::to_string(gridSize) + "]";
	return text;
}

std::string RecordingText(int frameCounter)
{
	return std::to_string(frameCounter) + ". " + RECORDING_GLYPH + " REC";
}

ui::Colour WavelengthColour(int bit)
{
	// The five wavelengths around the bit, as a mask of the 30.
	unsigned window = bit >= 2 ? 0x1Fu << (bit - 2) : 0x1Fu >> (2 - bit);
	auto among = [&](int low, int high)
	{
		// This makes high - low + 1 ones and moves them up to low: for 9 to 21, thirteen ones
		// starting at bit 9.
		unsigned band = ((1u << (high - low + 1)) - 1) << low;
		return std::popcount(window & band);
	};
	// The bands overlap: bits 9 to 11 count for green and blue, bits 18 to 21 for red and green.
	int r = among(18, 29), g = among(9, 21), b = among(0, 11);
	// Bit 20 has the window 18 to 22, so r = 5, g = 4, b = 0 and k = 624 / 10 = 62, which gives
	// red 310 capped to 255, green 248 and blue 0.
	int k = 624 / (r + g + b + 1);
	return ui::Colour(std::min(255, r * k), std::min(255, g * k), std::min(255, b * k), 255);
}
