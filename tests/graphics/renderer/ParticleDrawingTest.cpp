// Particle drawing: what is skipped, the graphics cache, the colour modes, decorations, the
// pixel-mode fallbacks and draw branches, stick figures and the fire-layer feed.

#include "RendererFixture.h"

#include "graphics/renderer/HeatColourTable.h"
#include "simulation/ScriptHooks.h"

#include <climits>
#include <cmath>

namespace
{

// A graphics callback whose outputs and result a test chooses, counting its calls.
struct ScriptedLook
{
	// The defaults describe one opaque flat pixel of (10, 20, 30) with no fire, so a test sets
	// just the outputs it is about and compares with PixRGB(10, 20, 30).
	int pixelMode = PMODE_FLAT;
	int colourA = 255, colourR = 10, colourG = 20, colourB = 30;
	int fireA = 0, fireR = 0, fireG = 0, fireB = 0;
	// Handed back to the renderer: 0 has the callback run again for the next particle of the
	// element, 1 lets its outputs be stored in graphicsCache and reused.
	int result = 0;
	int calls = 0;
};
// Shared by the callback and the tests, because the callback is a plain function pointer and has
// no other way to reach a test's choices.
ScriptedLook scripted;

// Ignores the particle and its position and writes all nine outputs from the shared struct, so
// every particle of a scripted element looks the same. A test may change the struct between two
// draws to tell a fresh call from a cached look.
int ScriptedGraphics(RendererBase*, Particle*, int, int, int* pixelMode, int* colourA, int* colourR, int* colourG,
	int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	scripted.calls++;
	*pixelMode = scripted.pixelMode;
	*colourA = scripted.colourA, *colourR = scripted.colourR, *colourG = scripted.colourG, *colourB = scripted.colourB;
	*glowA = scripted.fireA, *glowR = scripted.fireR, *glowG = scripted.fireG, *glowB = scripted.fireB;
	return scripted.result;
}

class ParticleDrawingTest : public RendererTest
{
protected:
	void SetUp() override
	{
		// The base part comes first. The shared struct is then reset, since it outlives each test
		// and would otherwise carry over a look and a call count.
		RendererTest::SetUp();
		scripted = ScriptedLook{};
	}

	// DUST drawn by the scripted callback.
	void Script(int type = PT_DUST) { sim->elements[type].Graphics = &ScriptedGraphics; }
};

} // namespace

TEST_F(ParticleDrawingTest, DefaultLookIsTheElementColourAsOneOpaquePixel)
{
	Place(PT_DUST, 10, 20);
	renderer->DrawParticles();
	EXPECT_EQ(At(10, 20), ElementColour(PT_DUST));
	EXPECT_EQ(At(11, 20), 0u);
	EXPECT_EQ(renderer->graphicsCache[PT_DUST].ready, 1); // the default look is cacheable
}

TEST_F(ParticleDrawingTest, PositionsRoundToTheNearestPixelAndOffAreaParticlesAreSkipped)
{
	int i = Place(PT_DUST, 10, 10);
	// Half a pixel is added before truncation: 30.49 gives 30.99 and so column 30, while 40.5
	// gives 41.0 and so row 41.
	sim->particles[i].x = 30.49f;
	sim->particles[i].y = 40.5f;
	int j = Place(PT_DUST, 11, 10);
	sim->particles[j].x = -0.6f; // rounds to -0.1, truncated to 0: still on the area
	int k = Place(PT_DUST, 12, 10);
	// 611.6 becomes 612.1 and so column 612, the first one to the right of the 612-wide simulation
	// area.
	sim->particles[k].x = 611.6f;
	int n = Place(PT_DUST, 13, 10);
	// Converting NaN to an int is undefined in C++, so such a position has to be turned away
	// before the conversion.
	sim->particles[n].y = NAN;
	renderer->DrawParticles();
	EXPECT_EQ(At(30, 41), ElementColour(PT_DUST));
	EXPECT_EQ(At(0, 10), ElementColour(PT_DUST));
	EXPECT_EQ(At(612, 10), 0u);
}

TEST_F(ParticleDrawingTest, PositionsJustInsideTheEdgesDrawAndAllOthersDrawNothing)
{
	struct Case
	{
		float x, y;
		int pixelX, pixelY; // -1: nothing drawn
	};
	// Truncation goes towards zero, which makes the low edges wider than the high ones: -1.49 +
	// 0.5 = -0.99 still gives 0, but -1.5 + 0.5 = -1 is outside. At the other end 611.49 gives 611
	// and 611.5 gives 612, which is outside. The values around 3e9 and the infinities do not fit
	// an int at all, so the range must be tested on the floating-point value.
	const Case cases[] = {
		{-1.49f, 5.0f, 0, 5}, {-1.5f, 5.0f, -1, -1}, {611.49f, 5.0f, 611, 5}, {611.5f, 5.0f, -1, -1},
		{5.0f, -1.49f, 5, 0}, {5.0f, -1.5f, -1, -1}, {5.0f, 383.49f, 5, 383}, {5.0f, 383.5f, -1, -1},
		{3e9f, 5.0f, -1, -1}, {-3e9f, 5.0f, -1, -1}, {5.0f, 3e9f, -1, -1}, {5.0f, -3e9f, -1, -1},
		{INFINITY, 5.0f, -1, -1}, {-INFINITY, 5.0f, -1, -1}, {NAN, 5.0f, -1, -1}, {5.0f, -INFINITY, -1, -1},
		{4294967296.0f, 5.0f, -1, -1}, // truncates past the int range, not to 0
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "at (" << c.x << ", " << c.y << ")");
		sim->Clear();
		FillFrame(0);
		// The particle is created at a valid place and then moved by writing its coordinates,
		// because Place takes the position of a normal particle and could not express these.
		int i = Place(PT_DUST, 5, 5);
		sim->particles[i].x = c.x;
		sim->particles[i].y = c.y;
		renderer->DrawParticles();
		// The whole frame is counted, not just the expected pixel, so a particle that lands in a
		// wrong place, such as the sidebar or a wrapped row, also fails the case.
		int drawn = 0;
		for (int p = 0; p < Graphics::WIDTH * Graphics::HEIGHT; p++)
			drawn += renderer->frame[p] != 0;
		EXPECT_EQ(drawn, c.pixelX < 0 ? 0 : 1);
		if (c.pixelX >= 0)
		{
			EXPECT_EQ(At(c.pixelX, c.pixelY), ElementColour(PT_DUST));
		}
	}
}

TEST_F(ParticleDrawingTest, ParticlesUnderAPhotonAreHiddenButFiguresAreNot)
{
	// Until the figures' own look arrives with their behaviour, script it.
	Script(PT_STKM);
	scripted.pixelMode = PSPEC_STICKMAN;
	Place(PT_DUST, 50, 50);
	Place(PT_PHOT, 50, 50);
	// The figure gets a photon on top just as the dust does, so the two pairs differ only in the
	// element underneath.
	Place(PT_STKM, 80, 50);
	Place(PT_PHOT, 80, 50);
	renderer->SetRenderModes({RENDER_BASC});
	renderer->DrawParticles();
	EXPECT_NE(At(50, 50), ElementColour(PT_DUST));
	// The figure's head outline is drawn around its pixel.
	EXPECT_NE(At(78, 48), 0u);
}

TEST_F(ParticleDrawingTest, HeatColoursFollowTheTemperature)
{
	renderer->SetColourMode(COLOUR_HEAT);
	int cold = Place(PT_DUST, 10, 10);
	int hot = Place(PT_DUST, 11, 10);
	int mid = Place(PT_DUST, 12, 10);
	sim->particles[cold].temp = 0;
	// 9999 * 0.11111111 is about 1110, past the end of the table, so the index has to be held to
	// the last entry, 1023.
	sim->particles[hot].temp = 9999;
	sim->particles[mid].temp = 2700;
	renderer->DrawParticles();
	auto entry = [](int e) {
		// The table is a flat run of bytes with three per entry, so entry 299 starts at byte 897.
		return PixRGB(HeatColourTable[e * 3], HeatColourTable[e * 3 + 1], HeatColourTable[e * 3 + 2]);
	};
	EXPECT_EQ(At(10, 10), entry(0));
	EXPECT_EQ(At(11, 10), entry(1023));
	EXPECT_EQ(At(12, 10), entry(299)); // int(2700 * 0.11111111) = 299
}

TEST_F(ParticleDrawingTest, LifeColoursAreGreysFromTheLife)
{
	renderer->SetColourMode(COLOUR_LIFE);
	struct Case
	{
		int life, grey;
	};
	// The expected grey is sin(0.4 * n) * 100 + 128, where n is the life itself below 5 and its
	// whole square root from 5 on. Lives 4 and 16 therefore share n = 4 and the grey 227, and life
	// 1000 has n = 31, not 31.6. The sine keeps the grey between 28 and 228 for any life.
	const Case cases[] = {
		{0, 128},
		{4, int(std::sin(1.6) * 100 + 128)},
		{16, int(std::sin(0.4 * 4) * 100 + 128)},   // from 5 on, the square root
		{1000, int(std::sin(0.4 * 31) * 100 + 128)},
	};
	int x = 10;
	for (const Case& c : cases)
		sim->particles[Place(PT_DUST, x++, 10)].life = c.life;
	renderer->DrawParticles();
	x = 10;
	for (const Case& c : cases)
		EXPECT_EQ(At(x++, 10), PixRGB(c.grey, c.grey, c.grey)) << c.life;
}

TEST_F(ParticleDrawingTest, BasicColourModeRunsNoCallbackAndDrawsFlatElementColours)
{
	Script();
	// A glow would spread to the neighbouring pixels, so the black pixel at (11, 10) shows that
	// this mode was not used.
	scripted.pixelMode = PMODE_GLOW;
	renderer->SetColourMode(COLOUR_BASC);
	Place(PT_DUST, 10, 10);
	renderer->DrawParticles();
	EXPECT_EQ(scripted.calls, 0);
	EXPECT_EQ(At(10, 10), ElementColour(PT_DUST));
	EXPECT_EQ(At(11, 10), 0u);
	// The flat look of this colour mode must not be stored as the element's look: with the entry
	// marked ready, the callback would be passed over after a switch back to another mode.
	EXPECT_EQ(renderer->graphicsCache[PT_DUST].ready, 0);
}

TEST_F(ParticleDrawingTest, CallbacksAreCachedOnlyWhenTheySaySo)
{
	Script();
	Place(PT_DUST, 10, 10);
	Place(PT_DUST, 11, 10);
	renderer->DrawParticles();
	// With result 0 each of the two particles asks the callback anew.
	EXPECT_EQ(scripted.calls, 2);
	EXPECT_EQ(renderer->graphicsCache[PT_DUST].ready, 0);

	scripted.result = 1;
	renderer->DrawParticles();
	// The first particle makes the third call and fills the cache, and the second one already
	// reads from it.
	EXPECT_EQ(scripted.calls, 3);
	EXPECT_EQ(renderer->graphicsCache[PT_DUST].ready, 1);
	EXPECT_EQ(renderer->graphicsCache[PT_DUST].colourG, 20);
	// The callback would now answer with red 200, so a pixel that still has red 10 can only come
	// from the cache.
	scripted.colourR = 200;
	renderer->DrawParticles();
	EXPECT_EQ(scripted.calls, 3);
	EXPECT_EQ(At(11, 10), PixRGB(10, 20, 30)); // still the cached look

	sim->elements[PT_DUST].Graphics = nullptr; // no callback: the defaults, cached
	// A ready entry is used without looking at the element, so after the callback is taken away
	// the entry must be marked stale by hand or the old look would stay.
	renderer->graphicsCache[PT_DUST].ready = 0;
	renderer->DrawParticles();
	EXPECT_EQ(renderer->graphicsCache[PT_DUST].ready, 1);
	EXPECT_EQ(renderer->graphicsCache[PT_DUST].pixelMode, static_cast<int>(PMODE_FLAT));
}

TEST_F(ParticleDrawingTest, PixelModesTheRenderModesLackFallBack)
{
	renderer->SetRenderModes({RENDER_BASC});
	Script();
	scripted.colourA = 128;
	scripted.pixelMode = PMODE_GLOW; // becomes a blended pixel
	Place(PT_DUST, 10, 10);
	FillFrame(0x000000);
	renderer->DrawParticles();
	EXPECT_EQ(At(10, 10), BlendedPixel(0, 10, 20, 30, 128));
	EXPECT_EQ(At(11, 10), 0u);

	scripted.pixelMode = FIRE_BLEND; // becomes blur, then flat
	scripted.fireA = 200;
	graphics->Clear();
	renderer->DrawParticles();
	// The full colour is expected although the scripted alpha is still 128: a flat pixel replaces
	// what is below it and ignores alpha.
	EXPECT_EQ(At(10, 10), PixRGB(10, 20, 30));
	EXPECT_EQ(At(11, 10), 0u);
	// Fire cells are 4 x 4 pixels, so the particle at (10, 10) feeds cell [10 / 4][10 / 4] =
	// [2][2].
	EXPECT_EQ(renderer->fireR[2][2], 0); // no fire bits survive without the fire modes

	renderer->SetRenderModes({RENDER_BLOB}); // every particle gains the blob
	scripted.pixelMode = PMODE_FLAT;
	graphics->Clear();
	renderer->DrawParticles();
	// The blob covers the neighbours unevenly, with alpha 223 beside the particle and 112 at its
	// diagonals. The frame is cleared before the draw because both are blended with what is
	// already there.
	EXPECT_EQ(At(11, 10), BlendedPixel(0, 10, 20, 30, 223));
	EXPECT_EQ(At(11, 11), BlendedPixel(0, 10, 20, 30, 112));
}

TEST_F(ParticleDrawingTest, DecorationsMixIntoTheColourInTheDefaultAndGradientModesOnly)
{
	int i = Place(PT_DUST, 10, 10);
	// The top byte is the decoration's alpha, followed by red, green and blue.
	sim->particles[i].dcolour = 0xFF102030;
	int j = Place(PT_DUST, 11, 10);
	sim->particles[j].dcolour = 0x80FFFFFF;
	renderer->DrawParticles();
	// Alpha 255: only the decoration counts, (d * 255) >> 8.
	EXPECT_EQ(At(10, 10), PixRGB(0x10 * 255 >> 8, 0x20 * 255 >> 8, 0x30 * 255 >> 8));
	pixel dust = ElementColour(PT_DUST);
	// Alpha 0x80 is 128, which leaves 255 - 128 = 127 for the element colour. The weights add up
	// to 255 but the shift divides by 256, so even white mixed with white comes out as 254.
	auto mix = [](int c, int d) { return (c * 127 + d * 128) >> 8; };
	EXPECT_EQ(At(11, 10), PixRGB(mix(PixR(dust), 255), mix(PixG(dust), 255), mix(PixB(dust), 255)));

	for (unsigned int mode : {COLOUR_HEAT, COLOUR_LIFE, COLOUR_BASC})
	{
		// The first draw has the decoration and the second has none, so equal pixels mean that the
		// mode ignores it. The frame needs no clearing in between because the flat pixel
		// overwrites the old one, and the decoration is put back for the next mode.
		renderer->SetColourMode(mode);
		renderer->DrawParticles();
		pixel undecorated = At(10, 10);
		sim->particles[i].dcolour = 0;
		renderer->DrawParticles();
		EXPECT_EQ(At(10, 10), undecorated) << mode;
		sim->particles[i].dcolour = 0xFF102030;
	}

	renderer->SetColourMode(COLOUR_DEFAULT);
	renderer->decorations = 0;
	renderer->DrawParticles();
	EXPECT_EQ(At(10, 10), dust);
}

TEST_F(ParticleDrawingTest, BlackDecorationsKeepOnlyNearBlackOpaqueOnes)
{
	renderer->blackDecorations = true;
	// This one sits exactly on both limits, alpha 250 and channels of 5. The next has a red of 6
	// and the third an alpha of 249, each one step past a limit.
	sim->particles[Place(PT_DUST, 10, 10)].dcolour = 0xFA050505;
	sim->particles[Place(PT_DUST, 11, 10)].dcolour = 0xFF060000;
	sim->particles[Place(PT_DUST, 12, 10)].dcolour = 0xF9000000;
	renderer->DrawParticles();
	// The pixel is fully black, not a mix: mixing would leave at least 5 * 250 >> 8 = 4 in each
	// channel.
	EXPECT_EQ(At(10, 10), 0u);
	EXPECT_EQ(At(11, 10), ElementColour(PT_DUST));
	EXPECT_EQ(At(12, 10), ElementColour(PT_DUST));
}

TEST_F(ParticleDrawingTest, NoDecoAndDecoFireChooseWhatTheDecorationColours)
{
	Script();
	// NO_DECO keeps the decoration off the pixel, while DECO_FIRE mixes it into the fire colour.
	// The scripted fire is black, so any red in the cell comes from the decoration.
	scripted.pixelMode = PMODE_FLAT | NO_DECO | DECO_FIRE | FIRE_ADD;
	scripted.fireA = 255, scripted.fireR = 0, scripted.fireG = 0, scripted.fireB = 0;
	sim->particles[Place(PT_DUST, 10, 10)].dcolour = 0xFFFF0000;
	renderer->DrawParticles();
	EXPECT_EQ(At(10, 10), PixRGB(10, 20, 30));
	// The fire colour became (254, 0, 0); added with 255 / 8 = 31: 254 * 31 >> 8 = 30.
	EXPECT_EQ(renderer->fireR[2][2], 30);
	EXPECT_EQ(renderer->fireG[2][2], 0);
}

TEST_F(ParticleDrawingTest, FireAlphaBlendsAndAddsIntoTheCell)
{
	Script();
	scripted.pixelMode = PMODE_FLAT | FIRE_BLEND | FIRE_ADD;
	scripted.fireA = 255, scripted.fireR = 200, scripted.fireG = 100, scripted.fireB = 0;
	// The fire grids are indexed by row first: pixel (41, 22) belongs to cell [22 / 4][41 / 4] =
	// [5][10].
	Place(PT_DUST, 41, 22);
	// The old blue shows what the blend leaves of the cell: the particle's fire has no blue, so
	// 100 * 128 >> 8 = 50 remains. DrawParticles only feeds the cells; a full Render would also
	// decay them before they could be read.
	renderer->fireB[5][10] = 100;
	renderer->DrawParticles();
	// Blended with weight 127, then added with weight 127 / 8 = 15.
	EXPECT_EQ(renderer->fireR[5][10], ((200 * 127) >> 8) + ((15 * 200) >> 8));
	EXPECT_EQ(renderer->fireG[5][10], ((100 * 127) >> 8) + ((15 * 100) >> 8));
	EXPECT_EQ(renderer->fireB[5][10], (100 * 128) >> 8);
}

TEST_F(ParticleDrawingTest, HeatGradientShadesByTemperatureAndTurnsGlowIntoBlur)
{
	renderer->SetColourMode(COLOUR_GRAD);
	int i = Place(PT_DUST, 10, 10);
	sim->particles[i].temp = 71.4f; // int(31.4) = 31: sin(1.55) * 16 = 15.99...
	renderer->DrawParticles();
	pixel dust = ElementColour(PT_DUST);
	// The angle is the whole number of degrees above 40 times 0.05. The shade stays just under 16,
	// so truncation raises each channel by 15.
	double shade = std::sin(31 * 0.05) * 16;
	EXPECT_EQ(At(10, 10), PixRGB(std::min(255, int(PixR(dust) + shade)), int(PixG(dust) + shade), int(PixB(dust) + shade)));
}

TEST_F(ParticleDrawingTest, HotGlowReddensNearTheMeltingPoint)
{
	int cold = Place(PT_METL, 10, 10);
	int hot = Place(PT_METL, 11, 10);
	// The threshold itself, 473, does not glow: the comparison is strict.
	sim->particles[cold].temp = 1273.0f - 800.0f; // not above H - 800
	sim->particles[hot].temp = 1273.0f;
	renderer->DrawParticles();
	pixel metal = ElementColour(PT_METL);
	EXPECT_EQ(At(10, 10), metal);
	// The divisor is H + 800 = 2073 for a melting point H of 1273. At the melting point the
	// particle is 800 above the threshold, so q is about 1.21 and red rises by about 211, which is
	// why the sums need clamping.
	float f = static_cast<float>(3.1415 / (2 * 1273.0f - (1273.0f - 800)));
	float q = 800.0f * f;
	int r = std::clamp(int(std::sin(q) * 226 + PixR(metal)), 0, 255);
	int g = std::clamp(int(std::sin(4.55 * q + 3.14) * 34 + PixG(metal)), 0, 255);
	int b = std::clamp(int(std::sin(2.22 * q + 3.14) * 64 + PixB(metal)), 0, 255);
	EXPECT_EQ(At(11, 10), PixRGB(r, g, b));
}

// The finished glow colours are kept from frame to frame; a changed melting point or element
// colour must still show at once, and the same particles must not glow differently across the
// kept range (every whole kelvin below the melting point) and beyond it.
TEST_F(ParticleDrawingTest, HotGlowFollowsTheMeltingPointAndColourFromFrameToFrame)
{
	// Works the glow out afresh for each particle, as a yardstick for colours the renderer keeps.
	// The temperature is held to the melting point and its distance from the threshold is cut to
	// whole kelvins: with 1273, a temperature of 900.25 lies 427.25 above 473 and counts as 427.
	auto expected = [&](float high, float temperature, pixel base) {
		if (!(temperature > high - 800))
			return base;
		float f = static_cast<float>(3.1415 / (2 * high - (high - 800)));
		float q = static_cast<float>(static_cast<int>(std::min(temperature, high) - (high - 800))) * f;
		return PixRGB(std::clamp(int(std::sin(q) * 226 + PixR(base)), 0, 255),
			std::clamp(int(std::sin(4.55 * q + 3.14) * 34 + PixG(base)), 0, 255),
			std::clamp(int(std::sin(2.22 * q + 3.14) * 64 + PixB(base)), 0, 255));
	};
	// Against 1273 these cover a particle below the threshold, one less than a kelvin above it,
	// the first whole step, the last steps and values past the melting point. 1399 and 1500 are
	// held to 1273 at first but fall inside the range once the melting point is 1500.
	const float temperatures[] = {400.0f, 473.5f, 474.0f, 900.25f, 1272.9f, 1273.0f, 5000.0f, 1399.0f, 1500.0f};
	for (size_t k = 0; k < std::size(temperatures); k++)
		sim->particles[Place(PT_METL, 10 + static_cast<int>(k), 10)].temp = temperatures[k];
	struct Frame
	{
		float high;
		pixel colour;
	};
	// The second frame repeats the first and so reads colours that were kept. The third changes
	// the melting point alone and the fourth the element colour alone, so each change has to
	// refresh them by itself.
	for (const Frame& frame : {Frame{1273.0f, ElementColour(PT_METL)}, Frame{1273.0f, ElementColour(PT_METL)},
			 Frame{1500.0f, ElementColour(PT_METL)}, Frame{1500.0f, PixRGB(250, 5, 128)}})
	{
		sim->elements[PT_METL].HighTemperature = frame.high;
		sim->elements[PT_METL].Colour = static_cast<int>(frame.colour);
		renderer->graphicsCache[PT_METL].ready = 0; // as a script that changes the colour does
		renderer->DrawParticles();
		for (size_t k = 0; k < std::size(temperatures); k++)
			EXPECT_EQ(At(10 + static_cast<int>(k), 10), expected(frame.high, temperatures[k], frame.colour))
				<< "melting point " << frame.high << ", temperature " << temperatures[k];
	}
}

TEST_F(ParticleDrawingTest, HotGlowWithAMeltingPointOfMinus800DoesNotDivideByZero)
{
	// The glow divides by H + 800, which is 0 here, and 300 is above the threshold of -1600, so
	// the division would be reached.
	sim->elements[PT_METL].HighTemperature = -800.0f;
	sim->particles[Place(PT_METL, 10, 10)].temp = 300.0f;
	sim->elements[PT_DUST].Properties |= PROP_HOT_GLOW;
	// With an infinite melting point the divisor becomes infinity minus infinity, which is NaN and
	// not 0, so a test for zero alone would miss it.
	sim->elements[PT_DUST].HighTemperature = -INFINITY;
	sim->particles[Place(PT_DUST, 11, 10)].temp = INFINITY;
	renderer->DrawParticles();
	EXPECT_EQ(At(10, 10), ElementColour(PT_METL));
	EXPECT_EQ(At(11, 10), ElementColour(PT_DUST));
}

TEST_F(ParticleDrawingTest, SoapLinksAreDrawnOnlyToLiveSoap)
{
	renderer->SetRenderModes({RENDER_BASC, RENDER_EFFE});
	Script(PT_SOAP);
	scripted.pixelMode = PMODE_FLAT | EFFECT_LINES;
	int a = Place(PT_SOAP, 100, 100);
	int b = Place(PT_SOAP, 110, 100);
	int dust = Place(PT_DUST, 100, 200);
	sim->particles[a].ctype = 7;
	// The link is stored as a particle index, so it can go stale or hold any number.
	sim->particles[a].tmp = b;
	renderer->DrawParticles();
	EXPECT_EQ(At(105, 100), PixRGB(10, 20, 30));

	// These are negative indices, indices at and far past the capacity, the index of a particle
	// that is not soap, and a slot in range that no particle uses. Each must be refused before a
	// line is drawn.
	for (int broken : {-1, -100000, INT_MAX, PARTICLE_CAPACITY, dust, PARTICLE_CAPACITY - 1})
	{
		graphics->Clear();
		sim->particles[a].tmp = broken;
		renderer->DrawParticles();
		EXPECT_EQ(At(105, 100), 0u) << broken;
		// The point halfway between the soap at (100, 100) and the dust at (100, 200), where a
		// link to the wrong element would show.
		EXPECT_EQ(At(100, 150), 0u) << broken;
	}
}

TEST_F(ParticleDrawingTest, OtherElementsWithTheStickFigureBitAreNotDrawnAtAll)
{
	Script();
	scripted.pixelMode = PMODE_FLAT | PSPEC_STICKMAN | FIRE_ADD;
	// Full fire alpha would leave a clear mark in the cell, so the zero below shows that the fire
	// is skipped along with the pixel.
	scripted.fireA = 255, scripted.fireR = 255;
	Place(PT_DUST, 10, 10);
	renderer->DrawParticles();
	EXPECT_EQ(At(10, 10), 0u);
	EXPECT_EQ(renderer->fireR[2][2], 0);
}

TEST_F(ParticleDrawingTest, StickFiguresShowHeadLegsAndHealthNearTheMouse)
{
	Script(PT_STKM);
	scripted.pixelMode = PSPEC_STICKMAN;
	int i = Place(PT_STKM, 100, 100);
	ASSERT_GE(i, 0);
	// The head takes the colour of this element, which sets it apart from the white legs.
	sim->player.emitElement = PT_WATR;
	renderer->SetRenderModes({RENDER_BASC});
	renderer->DrawParticles();
	EXPECT_EQ(At(98, 98), ElementColour(PT_WATR));  // a corner of the head square
	EXPECT_EQ(At(100, 103), PixRGB(255, 255, 255)); // the hip, where both legs start
	// The first two leg values are a knee's x and y. They are floats, and the drawing truncates
	// them to pixels.
	int knee = int(sim->player.legs[0]), kneeY = int(sim->player.legs[1]);
	EXPECT_EQ(At(knee, kneeY), PixRGB(255, 255, 255));

	// The health number: only while the mouse is within two pixels of the figure's pixel.
	auto textDrawn = [&] {
		// The searched block ends above the hip at row 103, and the part of the head inside it has
		// the water colour, so white found here can only be the number.
		for (int y = 80; y < 100; y++)
			for (int x = 85; x < 115; x++)
				if (At(x, y) == PixRGB(255, 255, 255))
					return true;
		return false;
	};
	// Three columns away is just too far; (102, 98), two away in both directions, is still near
	// enough.
	renderer->mouseX = 103, renderer->mouseY = 100;
	graphics->Clear();
	renderer->DrawParticles();
	EXPECT_FALSE(textDrawn());
	renderer->mouseX = 102, renderer->mouseY = 98;
	graphics->Clear();
	renderer->DrawParticles();
	EXPECT_TRUE(textDrawn());

	renderer->SetColourMode(COLOUR_HEAT);
	graphics->Clear();
	renderer->DrawParticles();
	// In this mode the head loses its element colour and the legs lose their white.
	EXPECT_EQ(At(98, 98), At(100, 103)); // head and legs in the heat colour
}

TEST_F(ParticleDrawingTest, StickFigureLegsThrownAbsurdlyFarAreLeftOut)
{
	// A line walks every step from its nearer end: a knee two billion pixels off would take
	// seconds, so such a leg is not drawn. The other leg still is.
	Script(PT_STKM);
	scripted.pixelMode = PSPEC_STICKMAN;
	ASSERT_GE(Place(PT_STKM, 100, 100), 0);
	sim->player.legs[0] = -2e9f; // left knee
	// The second damaged value is in the lower half of the same leg, so both of its segments have
	// to be left out.
	sim->player.legs[5] = NAN;   // left foot
	renderer->DrawParticles();
	// Values 8 and 9 are the other leg's knee, which is untouched and must still be drawn.
	int kneeX = int(sim->player.legs[8]), kneeY = int(sim->player.legs[9]);
	EXPECT_EQ(At(kneeX, kneeY), PixRGB(255, 255, 255));
	EXPECT_EQ(At(100, 103), PixRGB(255, 255, 255));
	// A line from the hip to a knee that far left would be almost level and would run along row
	// 103 to the frame's edge.
	EXPECT_EQ(At(0, 103), 0u);
}

TEST_F(ParticleDrawingTest, SparksAndFlaresSurviveAbsurdLivesAndVelocities)
{
	renderer->SetRenderModes({RENDER_EFFE});
	Script();
	scripted.pixelMode = PMODE_SPARK | PMODE_FLARE | PMODE_LFLARE | EFFECT_GRAVIN | EFFECT_GRAVOUT;
	int i = Place(PT_DUST, 300, 200);
	sim->particles[i].life = INT_MAX;
	// Squaring this velocity overflows a float to infinity, and the largest int as a life
	// overflows if anything is added to it. The second particle brings the opposite extremes, the
	// smallest int and NaN; no pixel of it is read, it only has to be drawn without going wrong.
	sim->particles[i].vx = 3e38f;
	int j = Place(PT_DUST, 100, 100);
	sim->particles[j].life = INT_MIN;
	sim->particles[j].vy = NAN;
	renderer->DrawParticles();
	// The flares store the colour around the centre; further out the spark's huge alpha saturates.
	EXPECT_EQ(At(300, 200), PixRGB(10, 20, 30));
	EXPECT_EQ(PixR(At(305, 200)), 255);
}

TEST_F(ParticleDrawingTest, SparkArmsFadeFromTheCentre)
{
	renderer->SetRenderModes({RENDER_EFFE});
	Script();
	scripted.pixelMode = PMODE_SPARK;
	scripted.colourR = 255, scripted.colourG = scripted.colourB = 0;
	sim->particles[Place(PT_DUST, 300, 200)].life = 10;
	// The spark's strength contains a random number. Scripting the one it draws makes the arm's
	// alpha, and so the exact value 29, predictable.
	sim->rng.Script({5}); // v = 40 + 5 = 45
	renderer->DrawParticles();
	// k = 1 adds alpha int(45 * 0.6666667) = 30 once: 255 * 30 >> 8 = 29.
	EXPECT_EQ(At(301, 200), PixRGB(29, 0, 0));
	EXPECT_EQ(At(300, 199), PixRGB(29, 0, 0));
	EXPECT_GT(PixR(At(300, 200)), PixR(At(301, 200)));
}

TEST_F(ParticleDrawingTest, GridLinesBlendEveryFourCellsAndTwiceAtCrossings)
{
	renderer->gridSize = 2;
	renderer->DrawParticles();
	pixel once = BlendedPixel(0, 100, 100, 100, 80);
	EXPECT_EQ(At(8, 3), once);
	EXPECT_EQ(At(3, 16), once);
	EXPECT_EQ(At(8, 16), BlendedPixel(once, 100, 100, 100, 80));
	EXPECT_EQ(At(3, 3), 0u);
	// 612 is no multiple of 8, so only a row line that runs on past the simulation area could
	// colour this pixel.
	EXPECT_EQ(At(612, 0), 0u);
}

TEST_F(ParticleDrawingTest, DebugLinesLinkPortalsOfOneChannelUnderTheMouse)
{
	renderer->SetRenderModes({RENDER_BASC, RENDER_EFFE});
	renderer->debugLines = true;
	Script(PT_PRTI);
	scripted.pixelMode = PMODE_FLAT | EFFECT_DBGLINES;
	int in = Place(PT_PRTI, 100, 100);
	int out = Place(PT_PRTO, 140, 100);
	int other = Place(PT_PRTO, 100, 140);
	// Portals pair up by equal tmp. The third portal has another value, and the pixel halfway to
	// it must stay black.
	sim->particles[in].tmp = sim->particles[out].tmp = 3;
	sim->particles[other].tmp = 4;
	// The lines belong to the particle under the mouse, so the pointer is put on the entry portal.
	renderer->mouseX = 100, renderer->mouseY = 100;
	renderer->DrawParticles();
	EXPECT_EQ(At(120, 100), 0xC0C0C0u);
	EXPECT_EQ(At(100, 120), 0u);
}

namespace
{

int scriptCalls = 0;
int scriptLastIndex = -1;

// Stands in for a script's look and records the particle index it is given as the extra last
// argument. It leaves the alpha and glow outputs unwritten, so the renderer must have filled in
// defaults before the call; the test counts on an opaque pixel.
int ScriptAppearance(RendererBase*, Particle*, int, int, int* pixelMode, int*, int* colourR, int* colourG,
	int* colourB, int*, int*, int*, int*, int index)
{
	scriptCalls++;
	scriptLastIndex = index;
	*pixelMode = PMODE_FLAT;
	*colourR = 1, *colourG = 2, *colourB = 3;
	return 1; // asks for caching, which a script look never gets
}

} // namespace

TEST_F(ParticleDrawingTest, ScriptAppearancesReplaceTheElementCallbackAndAreNeverCached)
{
	ScriptHooks hooks;
	hooks.LuaElementGraphicsFunctions[PT_DUST] = 7;
	hooks.LuaElementGraphicsFunctions[PT_WATR] = 8;
	hooks.LuaRunElementGraphics = &ScriptAppearance;
	// The hooks live on this test's stack, so the simulation must let go of them before the test
	// ends, as the last statement does.
	sim->scriptHooks = &hooks;
	scriptCalls = 0;
	Script(PT_DUST);
	sim->elements[PT_WATR].Graphics = nullptr; // no callback of its own: no script look either
	Place(PT_DUST, 10, 10);
	int second = Place(PT_DUST, 11, 10);
	Place(PT_WATR, 12, 10);
	renderer->DrawParticles();
	renderer->DrawParticles();
	// Two dust particles in two frames make four calls; the water adds none although it has an
	// entry in the hooks.
	EXPECT_EQ(scriptCalls, 4);
	// Particles are walked in index order, so the last call belongs to the dust placed second.
	EXPECT_EQ(scriptLastIndex, second);
	EXPECT_EQ(scripted.calls, 0);
	EXPECT_EQ(renderer->graphicsCache[PT_DUST].ready, 0);
	EXPECT_EQ(At(10, 10), PixRGB(1, 2, 3));
	EXPECT_EQ(At(12, 10), ElementColour(PT_WATR));

	// A look already in the cache wins over the script.
	renderer->graphicsCache[PT_DUST] = {1, static_cast<int>(PMODE_FLAT), 255, 9, 9, 9, 0, 0, 0, 0};
	// The entry is ready, so neither the script nor the element's callback is asked and the count
	// stays at 4.
	renderer->DrawParticles();
	EXPECT_EQ(scriptCalls, 4);
	EXPECT_EQ(At(10, 10), PixRGB(9, 9, 9));
	sim->scriptHooks = nullptr;
}
