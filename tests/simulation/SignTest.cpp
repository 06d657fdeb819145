// Sign texts: the two readouts, link labels, the 255-character rule and the text box.

#include "SimulationFixture.h"

#include "graphics/Graphics.h"
#include "simulation/AirField.h"

#include <climits>

using SignTest = SimulationTest;

TEST_F(SignTest, PressureReadoutReadsTheCellUnderTheAnchor)
{
	sim->air->pressure[10 / CELL][100 / CELL] = 1.5f;
	EXPECT_EQ(Sign("{p}", 100, 10, Sign::Left).GetDisplayText(*sim), "Pressure: 1.50");
	EXPECT_EQ(Sign("{p}", -5, 10, Sign::Left).GetDisplayText(*sim), "Pressure: 0.00");
	EXPECT_EQ(Sign("{p}", 612, 10, Sign::Left).GetDisplayText(*sim), "Pressure: 0.00");
	sim->air->pressure[0][0] = -256.0f;
	EXPECT_EQ(Sign("{p}", 0, 0, Sign::Left).GetDisplayText(*sim), "Pressure: -256.00");
}

TEST_F(SignTest, TemperatureReadoutReadsTheParticleAtTheAnchor)
{
	int i = Place(PT_DUST, 40, 40);
	sim->particles[i].temp = 295.15f;
	EXPECT_EQ(Sign("{t}", 40, 40, Sign::Centre).GetDisplayText(*sim), "Temp: 22.00");
	EXPECT_EQ(Sign("{t}", 41, 40, Sign::Centre).GetDisplayText(*sim), "Temp: 0.00");
	EXPECT_EQ(Sign("{t}", 40, 384, Sign::Centre).GetDisplayText(*sim), "Temp: 0.00");
	// Energy particles are not looked at.
	Place(PT_PHOT, 50, 50);
	EXPECT_EQ(Sign("{t}", 50, 50, Sign::Centre).GetDisplayText(*sim), "Temp: 0.00");
}

TEST_F(SignTest, LinkSignsShowTheirLabelAndOtherTextsShowThemselves)
{
	struct Case
	{
		const char* text;
		const char* shown;
		bool link;
	};
	const Case cases[] = {
		{"{c:123|My save}", "My save", true},
		{"{t:42|Thread}", "Thread", true},
		{"{c:|x}", "x", true},
		{"{c:1|a}b}", "a", true},
		{"{|:7|bar letter}", "bar letter", true}, // the bracket admits a bar too
		{"{x:1|y}", "{x:1|y}", false},
		{"{c:12|abc", "{c:12|abc", false},
		{"{c:1a|b}", "{c:1a|b}", false},
		{"Pressure {p}", "Pressure {p}", false},
		{"{p} ", "{p} ", false},
		{"", "", false},
	};
	for (const Case& c : cases)
	{
		Sign sign(c.text, 10, 10, Sign::Left);
		EXPECT_EQ(sign.GetDisplayText(*sim), c.shown) << c.text;
		EXPECT_EQ(sign.IsLink(), c.link) << c.text;
	}
}

TEST_F(SignTest, OnlyTheFirst255CharactersCount)
{
	std::string longText(300, 'a');
	EXPECT_EQ(Sign(longText, 0, 0, Sign::Left).GetDisplayText(*sim), std::string(255, 'a'));
	// "{p}" followed by more is not the readout, however long.
	EXPECT_EQ(Sign("{p}" + std::string(400, ' '), 0, 0, Sign::Left).GetDisplayText(*sim).size(), 255u);
	// A link whose closing brace lies beyond the cut is shown as plain (cut) text.
	std::string farLink = "{c:1|" + std::string(260, 'b') + "}";
	EXPECT_EQ(Sign(farLink, 0, 0, Sign::Left).GetDisplayText(*sim), farLink.substr(0, 255));
}

TEST_F(SignTest, TextBoxFollowsTheJustificationAndHangsBelowNearTheTop)
{
	const std::string text = "Some text";
	int width = Graphics::TextWidth(text) + 5;
	struct Case
	{
		int x, y;
		Sign::Justification justification;
		int x0, y0;
	};
	const Case cases[] = {
		{100, 10, Sign::Left, 100, 14},
		{100, 50, Sign::Right, 100 - width, 32},
		{100, 50, Sign::Centre, 100 - width / 2, 32},
		{100, 18, Sign::Left, 100, 22},
		{100, 19, Sign::Left, 100, 1},
		// Anchors at the ends of the int range: the box is exact where it fits and stops at
		// the end of the range where it would pass it.
		{INT_MIN, INT_MIN, Sign::Right, INT_MIN, INT_MIN + 4},
		{INT_MIN, INT_MAX, Sign::Centre, INT_MIN, INT_MAX - 18},
		{INT_MIN + 3, 0, Sign::Right, INT_MIN, 4},
		{INT_MAX, INT_MAX, Sign::Left, INT_MAX, INT_MAX - 18},
		{INT_MAX, INT_MIN, Sign::Right, INT_MAX - width, INT_MIN + 4},
		{INT_MAX, 0, Sign::Centre, INT_MAX - width / 2, 4},
	};
	for (const Case& c : cases)
	{
		int x0, y0, w, h;
		Sign(text, c.x, c.y, c.justification).GetTextBox(text, x0, y0, w, h);
		EXPECT_EQ(x0, c.x0) << c.justification << " at " << c.y;
		EXPECT_EQ(y0, c.y0) << c.justification << " at " << c.y;
		EXPECT_EQ(w, width);
		EXPECT_EQ(h, 15);
	}
}
