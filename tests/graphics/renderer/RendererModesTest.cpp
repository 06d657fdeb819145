// Modes, presets, the gradients and the flag transitions that clear the accumulated effects.

#include "RendererFixture.h"

#include <vector>

using Modes = std::vector<unsigned int>;

// The fixture builds a new Renderer for each test, so these are the values its constructor leaves.
// Mode lists are compared as vectors, so the order of the modes counts as well as which ones are
// there.
TEST_F(RendererTest, StartsWithBasicAndFireModesAndTheDocumentedSettings)
{
	EXPECT_EQ(renderer->GetRenderModes(), (Modes{RENDER_BASC, RENDER_FIRE}));
	EXPECT_EQ(renderer->renderFlags, RENDER_BASC | RENDER_FIRE);
	EXPECT_TRUE(renderer->GetDisplayModes().empty());
	EXPECT_EQ(renderer->displayFlags, 0u);
	EXPECT_EQ(renderer->colourMode, COLOUR_DEFAULT);
	EXPECT_EQ(renderer->sampleColour, 0xFFFFFFFFu);
	EXPECT_EQ(renderer->mouseX, -1);
	EXPECT_EQ(renderer->mouseY, -1);
	EXPECT_EQ(renderer->zoomScopeSize, 32);
	EXPECT_EQ(renderer->zoomFactor, 8);
	EXPECT_EQ(renderer->zoomEnabled, 0);
	EXPECT_EQ(renderer->decorations, 1);
	// The renderer draws straight into the surface's own memory, so pixels read through either
	// pointer are the same ones.
	EXPECT_EQ(renderer->frame, graphics->pixels);
	EXPECT_EQ(renderer->sim, sim);
}

TEST_F(RendererTest, PresetsHoldTheirNamesAndModes)
{
	struct Expected
	{
		const char* name;
		Modes render, display;
		unsigned int colour;
	};
	// The array is sized by the renderer's own count, so an extra row here would not compile. The
	// row number is the preset number, so reordering the presets fails this test.
	const Expected expected[Renderer::PRESET_COUNT] = {
		{"Alternative Velocity Display", {RENDER_EFFE, RENDER_BASC}, {DISPLAY_AIRC}, 0},
		{"Velocity Display", {RENDER_EFFE, RENDER_BASC}, {DISPLAY_AIRV}, 0},
		{"Pressure Display", {RENDER_EFFE, RENDER_BASC}, {DISPLAY_AIRP}, 0},
		{"Persistent Display", {RENDER_EFFE, RENDER_BASC}, {DISPLAY_PERS}, 0},
		{"Fire Display", {RENDER_FIRE, RENDER_EFFE, RENDER_BASC}, {}, 0},
		{"Blob Display", {RENDER_FIRE, RENDER_EFFE, RENDER_BLOB}, {}, 0},
		{"Heat Display", {RENDER_BASC}, {DISPLAY_AIRH}, COLOUR_HEAT},
		{"Fancy Display", {RENDER_FIRE, RENDER_GLOW, RENDER_BLUR, RENDER_EFFE, RENDER_BASC}, {DISPLAY_WARP}, 0},
		{"Nothing Display", {RENDER_BASC}, {}, 0},
		{"Heat Gradient Display", {RENDER_BASC}, {}, COLOUR_GRAD},
		{"Life Gradient Display", {RENDER_BASC}, {}, COLOUR_LIFE},
	};
	for (int p = 0; p < Renderer::PRESET_COUNT; p++)
	{
		SCOPED_TRACE(p);
		EXPECT_EQ(renderer->presets[p].name, expected[p].name);
		EXPECT_EQ(renderer->presets[p].renderModes, expected[p].render);
		EXPECT_EQ(renderer->presets[p].displayModes, expected[p].display);
		EXPECT_EQ(renderer->presets[p].colourMode, expected[p].colour);
	}
}

// Modes share bits: OPTIONS and PSPEC_STICKMAN are in each of them. Removing a mode therefore
// cannot just mask its bits out of the flags, as a mode still listed may need them.
TEST_F(RendererTest, ModeValuesAreTheDocumentedBits)
{
	EXPECT_EQ(RENDER_BASC, OPTIONS | PSPEC_STICKMAN | PMODE_BLEND | PMODE_ADD | PMODE_FLAT);
	EXPECT_EQ(RENDER_BLOB, OPTIONS | PSPEC_STICKMAN | PMODE_BLEND | PMODE_ADD | PMODE_BLOB);
	EXPECT_EQ(RENDER_BLUR, OPTIONS | PSPEC_STICKMAN | PMODE_BLEND | PMODE_ADD | PMODE_BLUR);
	EXPECT_EQ(RENDER_GLOW, OPTIONS | PSPEC_STICKMAN | PMODE_BLEND | PMODE_ADD | PMODE_GLOW);
	EXPECT_EQ(RENDER_FIRE, FIREMODE | OPTIONS | PSPEC_STICKMAN | PMODE_BLEND | PMODE_ADD);
	EXPECT_EQ(RENDER_EFFE, EFFECT | OPTIONS | PSPEC_STICKMAN | PMODE_SPARK | PMODE_FLARE | PMODE_LFLARE);
	EXPECT_EQ(RENDER_NONE, OPTIONS | PSPEC_STICKMAN | PMODE_FLAT);
}

TEST_F(RendererTest, AddingADisplayModeDropsTheListedAirDisplays)
{
	struct Case
	{
		Modes before;
		unsigned int added;
		Modes after;
	};
	// In the first case AIRC goes, PERS stays and AIRV ends up listed once. In the last, AIRP
	// goes, the walk stops at PERS, and the AIRV behind it survives with nothing appended.
	const Case cases[] = {
		{{DISPLAY_AIRC, DISPLAY_PERS, DISPLAY_AIRV}, DISPLAY_AIRV, {DISPLAY_PERS, DISPLAY_AIRV}},
		{{DISPLAY_AIRC, DISPLAY_PERS}, DISPLAY_AIRP, {DISPLAY_PERS, DISPLAY_AIRP}},
		{{}, DISPLAY_WARP, {DISPLAY_WARP}},
		{{DISPLAY_WARP}, DISPLAY_WARP, {DISPLAY_WARP}},
		// The walk drops air displays whatever is added, and stops at the mode once met.
		{{DISPLAY_AIRP}, DISPLAY_PERS, {DISPLAY_PERS}},
		{{DISPLAY_AIRP, DISPLAY_PERS, DISPLAY_AIRV}, DISPLAY_PERS, {DISPLAY_PERS, DISPLAY_AIRV}},
	};
	for (const Case& c : cases)
	{
		renderer->SetDisplayModes(c.before);
		renderer->AddDisplayMode(c.added);
		EXPECT_EQ(renderer->GetDisplayModes(), c.after);
		// The flags are rebuilt from the expected list, so a bit left behind by a dropped display
		// fails here even when the list itself is right.
		unsigned int flags = 0;
		for (unsigned int mode : c.after)
			flags |= mode;
		EXPECT_EQ(renderer->displayFlags, flags);
	}
}

TEST_F(RendererTest, RenderModeListsKeepTheirFlagsInStep)
{
	renderer->AddRenderMode(RENDER_BASC); // already listed
	EXPECT_EQ(renderer->GetRenderModes(), (Modes{RENDER_BASC, RENDER_FIRE}));
	renderer->SetRenderModes({RENDER_EFFE, RENDER_BLOB, RENDER_EFFE});
	EXPECT_EQ(renderer->renderFlags, RENDER_EFFE | RENDER_BLOB);
	// One call removes both occurrences of the mode, and the flags fall back to exactly those of
	// RENDER_BLOB, shared bits included.
	renderer->RemoveRenderMode(RENDER_EFFE);
	EXPECT_EQ(renderer->GetRenderModes(), (Modes{RENDER_BLOB}));
	EXPECT_EQ(renderer->renderFlags, RENDER_BLOB);
	renderer->SetDisplayModes({DISPLAY_PERS, DISPLAY_WARP, DISPLAY_PERS});
	renderer->RemoveDisplayMode(DISPLAY_PERS);
	EXPECT_EQ(renderer->GetDisplayModes(), (Modes{DISPLAY_WARP}));
	renderer->SetColourMode(COLOUR_LIFE);
	EXPECT_EQ(renderer->GetColourMode(), COLOUR_LIFE);
}

TEST_F(RendererTest, LosingTheLastFireModeOrPersistenceClearsTheAccumulatedEffects)
{
	// Marks both fire layers and the persistence image. Column 152 is the last cell column (pixels
	// 608 to 611), so a clear that stops short of it is noticed.
	auto dirty = [&] {
		renderer->fireR[10][10] = 200;
		renderer->fireB[95][152] = 9;
		renderer->persistentBuffer[1000] = 0x123456;
	};
	// True only when all three marks are gone. A false result therefore shows that at least one
	// survived, not that all did.
	auto clean = [&] {
		return renderer->fireR[10][10] == 0 && renderer->fireB[95][152] == 0 && renderer->persistentBuffer[1000] == 0;
	};

	dirty();
	renderer->RemoveRenderMode(RENDER_BASC); // fire bits remain
	EXPECT_FALSE(clean());
	// No listed mode has fire bits after this, and the persistence image is cleared together with
	// the fire layers.
	renderer->RemoveRenderMode(RENDER_FIRE);
	EXPECT_TRUE(clean());

	renderer->SetDisplayModes({DISPLAY_PERS, DISPLAY_PERS});
	dirty();
	// DISPLAY_WARP is not listed, so persistence stays on and removing it must not clear anything.
	renderer->RemoveDisplayMode(DISPLAY_WARP);
	EXPECT_FALSE(clean());
	renderer->RemoveDisplayMode(DISPLAY_PERS); // removes both occurrences
	EXPECT_TRUE(clean());
	EXPECT_TRUE(renderer->GetDisplayModes().empty());

	dirty();
	// Neither fire nor persistence is on by now, so the direct call has to clear without looking
	// at the flags.
	renderer->ClearAccumulatedEffects();
	EXPECT_TRUE(clean());
}

TEST_F(RendererTest, GradientsRunThroughTheirStops)
{
	// Entry 199 sits at position 0.995, between the stops at 0.9 and 1.0.
	EXPECT_EQ(renderer->flameGradient[0], 0);
	EXPECT_EQ(renderer->plasmaGradient[0], 0);
	// Position 0.5 is the third stop of both ramps.
	EXPECT_EQ(renderer->flameGradient[100 * 3], 0x60);
	// Each entry is three bytes, and entry i of 200 sits at i / 200. Entry 100 lands exactly on a
	// stop, so no interpolation blurs the expected values.
	EXPECT_EQ(renderer->flameGradient[100 * 3 + 1], 0x30);
	EXPECT_EQ(renderer->flameGradient[100 * 3 + 2], 0x0F);
	EXPECT_EQ(renderer->plasmaGradient[100 * 3], 0x30);
	EXPECT_EQ(renderer->plasmaGradient[100 * 3 + 1], 0x10);
	EXPECT_EQ(renderer->plasmaGradient[100 * 3 + 2], 0x60);
	// The plasma ramp is flat between its two top stops.
	EXPECT_EQ(renderer->plasmaGradient[190 * 3], 0xAF);
	// Entries 190 and 195 are at 0.95 and 0.975, both on the flat stretch, so each can check a
	// different channel.
	EXPECT_EQ(renderer->plasmaGradient[195 * 3 + 1], 0xFF);
}

TEST_F(RendererTest, FireKernelPeaksAtTheCentreAndLeavesTheLastRowAndColumnEmpty)
{
	for (auto [y, x] : {std::pair{5, 5}, {5, 6}, {6, 5}, {6, 6}})
		EXPECT_EQ(renderer->fireKernel[y][x], 193);
	// The scan over the whole kernel shows that nothing exceeds the four middle entries.
	int peak = 0;
	for (int k = 0; k < Renderer::FIRE_KERNEL_SIZE; k++)
	{
		EXPECT_EQ(renderer->fireKernel[11][k], 0);
		EXPECT_EQ(renderer->fireKernel[k][11], 0);
		for (int j = 0; j < Renderer::FIRE_KERNEL_SIZE; j++)
			peak = std::max(peak, renderer->fireKernel[k][j]);
	}
	EXPECT_EQ(peak, 193);

	// Twice the strength gives 2 * 193 = 386. A rebuild that added to the old kernel would give
	// 579.
	renderer->BuildFireKernel(4, 2.0f);
	EXPECT_EQ(renderer->fireKernel[5][5], 386);
	// Any intensity a script passes gives a kernel, never an undefined conversion.
	renderer->BuildFireKernel(4, 1e30f);
	// Converting a float beyond the int range is undefined in C++, so the value must be limited
	// first. Only its sign is checked, which leaves the limit itself open.
	EXPECT_GT(renderer->fireKernel[5][5], 0);
}
