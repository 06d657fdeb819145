// The HUD's texts for what lies under the mouse, the debug line, the frame rate and the
// photon's wavelength colours.

#include "game/HudTexts.h"
#include "simulation/ElementNumbers.h"

#include <gtest/gtest.h>

namespace
{

// Fixed names let the texts be tested without an element table. A number that is not listed gives
// a name such as E300, which would show up in a text that looked up an element it should not have.
const HudNames NAMES{[](int element)
                     {
	                     switch (element)
	                     {
	                     case PT_LAVA:
		                     return std::string("LAVA");
	                     case PT_DUST:
		                     return std::string("DUST");
	                     case PT_PIPE:
		                     return std::string("PIPE");
	                     case PT_PPIP:
		                     return std::string("PPIP");
	                     case PT_WATR:
		                     return std::string("WATR");
	                     case PT_PHOT:
		                     return std::string("PHOT");
	                     default:
		                     return std::string("E") + std::to_string(element);
	                     }
                     },
                     [](int wall) { return "W" + std::to_string(wall); }};

// The default temperature of 283.15 K reads as 10.00 degrees in the texts. Life and pressure are
// set to nonzero values so that each can be recognised wherever it is printed.
SimulationSample SampleOf(int type, int ctype = 0, int tmp = 0, float kelvin = 283.15f)
{
	SimulationSample sample;
	sample.particle.type = type;
	sample.particle.ctype = ctype;
	sample.particle.tmp = tmp;
	sample.particle.temp = kelvin;
	sample.particle.life = 7;
	sample.airPressure = 1.5f;
	return sample;
}

} // namespace

TEST(HudTexts, TheSampleLineNamesWhatLiesUnderTheMouse)
{
	// The debug text puts the ctype in brackets, left empty for 0, except where the name already
	// tells it, as with lava and pipes. Lava with ctype 300 keeps its plain name. The Tmp of 2 on
	// the pipe line is the number of WATR, which the pipe holds in tmp.
	struct Case
	{
		SimulationSample sample;
		bool debug;
		const char* text;
	} cases[] = {
	    {SampleOf(PT_DUST, 0, 0, 295.15f), false, "DUST, Temp: 22.00, Pressure: 1.50"},
	    {SampleOf(PT_LAVA, PT_DUST), false, "Molten DUST, Temp: 10.00, Pressure: 1.50"},
	    {SampleOf(PT_LAVA, 300), false, "LAVA, Temp: 10.00, Pressure: 1.50"},
	    {SampleOf(PT_PIPE, 0, PT_WATR), false, "PIPE with WATR, Temp: 10.00, Pressure: 1.50"},
	    {SampleOf(PT_PPIP, 0, 0), false, "PPIP, Temp: 10.00, Pressure: 1.50"},
	    {SampleOf(PT_DUST, PT_WATR), true, "DUST (WATR), Temp: 10.00, Life: 7, Tmp: 0, Pressure: 1.50"},
	    {SampleOf(PT_DUST, 0), true, "DUST (), Temp: 10.00, Life: 7, Tmp: 0, Pressure: 1.50"},
	    {SampleOf(PT_LAVA, PT_DUST), true, "Molten DUST, Temp: 10.00, Life: 7, Tmp: 0, Pressure: 1.50"},
	    {SampleOf(PT_PIPE, PT_DUST, PT_WATR), true, "PIPE with WATR, Temp: 10.00, Life: 7, Tmp: 2, Pressure: 1.50"},
	    {SampleOf(0), false, "Empty, Pressure: 1.50"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(SampleText(c.sample, c.debug, NAMES), c.text);

	SimulationSample wall = SampleOf(0);
	// A wall with no particle on it takes the place of "Empty", and there is no temperature even
	// in the debug form.
	wall.wallType = 5;
	EXPECT_EQ(SampleText(wall, true, NAMES), "W5, Pressure: 1.50");
}

TEST(HudTexts, DebugAndFrameRateLines)
{
	SimulationSample sample = SampleOf(PT_DUST);
	sample.particleIndex = 42;
	sample.x = 10;
	sample.y = 20;
	EXPECT_EQ(DebugPositionText(sample), "#42, X:10 Y:20");
	// The gravity components appear only once the magnitude is nonzero, even though both have
	// values of their own.
	sample.gravityMagnitude = 1;
	sample.gravityX = 0.25f;
	sample.gravityY = -1;
	EXPECT_EQ(DebugPositionText(sample), "#42, X:10 Y:20 GX: 0.25 GY: -1.00");
	// With no particle under the mouse the index is left out and the position remains.
	EXPECT_EQ(DebugPositionText(SampleOf(0)), "X:0 Y:0");

	// The particle count is passed in each call but printed only with the second argument set, and
	// the grid only when its size is not 0.
	EXPECT_EQ(FrameRateText(59.5f, false, 100, 0), "FPS: 59.50");
	EXPECT_EQ(FrameRateText(60, true, 100, 0), "FPS: 60.00 Parts: 100");
	EXPECT_EQ(FrameRateText(60, true, 100, 4), "FPS: 60.00 Parts: 100 [GRID: 4]");
	EXPECT_EQ(RecordingText(12), "12. \x8E REC");
}

// The counts of red, green and blue bits nearby are each multiplied by k, which is 624 divided by
// their sum plus 1, and capped at 255. At bit 0, 3 * 156 = 468 becomes 255; at bit 20, 5 * 62 =
// 310 becomes 255 while 4 * 62 = 248 stays.
TEST(HudTexts, EachWavelengthBitHasTheColourOfItsNeighbourhood)
{
	// Bit 0 sees bits 0 to 2, all blue: 3 of them, k = 624 / 4.
	EXPECT_EQ(WavelengthColour(0), ui::Colour(0, 0, 255, 255));
	// Bit 29 sees bits 27 to 29, all red.
	EXPECT_EQ(WavelengthColour(29), ui::Colour(255, 0, 0, 255));
	// Bit 10 sees bits 8 to 12: blue 8..11, green 9..12; k = 624 / 9 = 69.
	EXPECT_EQ(WavelengthColour(10), ui::Colour(0, 255, 255, 255));
	// Bit 20 sees 18 to 22: red 18..22 (5), green 18..21 (4); k = 624 / 10 = 62.
	EXPECT_EQ(WavelengthColour(20), ui::Colour(255, 248, 0, 255));
}
