// Render equivalence: whole frames of full grids in every preset, with a CRC of the whole
// surface after each frame compared against values recorded from a known-good build. The
// frame code of the renderer is tuned for speed; every such change must leave each pixel
// exactly as it was, and this is the check that it does. Three frames per case, so the fire
// layers and the persistence image carry over and their decay shows too.
//
// When a change is meant to alter the picture (a fixed fault, a new look), run
//   QUARZEL_RECORD_RENDER_HASHES=1 build/sanitize/tests/graphics/renderer/renderer_tests
//       --gtest_filter='RenderEquivalence*'
// on the new code and paste the printed table over the one below, after checking that the
// tuned drawing code itself is unchanged in that commit.
//
// Index:
// [SECTION] Scenes
// [SECTION] Recorded hashes
// [SECTION] The check

#include "common/Crc32.h"
#include "common/Random.h"
#include "graphics/Graphics.h"
#include "graphics/renderer/Renderer.h"
#include "simulation/AirField.h"
#include "simulation/ElementNumbers.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

namespace
{

constexpr int FRAMES = 3;

// [SECTION] Scenes

// The benchmark's grid: vertical bands of a powder, a liquid, a hot-glowing metal and a gas
// 16 pixels wide, every pixel filled, with patterned air and gravity fields.
void BuildBands(Simulation& sim)
{
	const int bands[] = {PT_DUST, PT_WATR, PT_METL, PT_GAS};
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
		{
			int i = sim.CreateParticle(CREATE_ANYWHERE, x, y, bands[(x / 16) % 4]);
			if (i >= 0)
				sim.particles[i].temp = 300.0f + x * 1.5f;
		}
	sim.ambientHeat = 1;
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
		{
			sim.air->pressure[y][x] = 6.0f * std::sin(x * 0.1f) * std::cos(y * 0.13f);
			sim.air->velocityX[y][x] = 3.0f * std::cos(y * 0.2f);
			sim.air->velocityY[y][x] = 2.0f * std::sin(x * 0.17f);
			sim.air->heat[y][x] = 300.0f + 20.0f * x;
			sim.gravity->fieldX[y][x] = 2.0f * std::sin(y * 0.3f);
			sim.gravity->fieldY[y][x] = 2.0f * std::cos(x * 0.3f);
		}
}

// Runs of random length of many looks along every row (flat, blurred, glowing, burning,
// flaring, hot metals, energy particles over others), some decorated, with random
// temperatures, lives and velocities; a strong gravity field that pulls samples off the area,
// an absurd and a NaN cell, and a sign.
void BuildMixed(Simulation& sim)
{
	const int looks[] = {PT_DUST, PT_WATR, PT_SLTW, PT_OIL, PT_ACID, PT_LAVA, PT_FIRE, PT_PLSM, PT_SMKE, PT_GAS,
		PT_WTRV, PT_URAN, PT_METL, PT_IRON, PT_GLAS, PT_BRCK, PT_COAL, PT_PHOT, PT_NEUT, PT_ELEC, PT_GLOW, PT_BOMB,
		PT_EMBR, PT_DEUT, PT_BIZR, PT_EXOT, PT_SOAP, PT_WOOD, PT_INVIS, PT_FILT, PT_QRTZ, PT_WATR, PT_WATR, PT_DSTW};
	constexpr int LOOK_COUNT = sizeof looks / sizeof looks[0];
	RandomGenerator layout(77);
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES;)
		{
			int type = looks[layout() % LOOK_COUNT];
			int length = 1 + layout() % 24;
			bool empty = layout() % 8 == 0;
			unsigned int decoration = 0;
			if (layout() % 6 == 0)
				decoration = static_cast<unsigned int>(layout() % 256) << 24 | (layout() & 0xFF) << 16 |
					(layout() & 0xFF) << 8 | (layout() & 0xFF);
			for (int k = 0; k < length && x < XRES; k++, x++)
			{
				if (empty)
					continue;
				int i = sim.CreateParticle(CREATE_ANYWHERE, x, y, type);
				if (i < 0)
					continue;
				Particle& part = sim.particles[i];
				part.temp = static_cast<float>(layout() % 3600);
				part.life = layout() % 300;
				part.vx = (layout() % 200 - 100) * 0.05f;
				part.vy = (layout() % 200 - 100) * 0.05f;
				part.dcolour = decoration;
			}
		}
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
		{
			sim.air->pressure[y][x] = 40.0f * std::sin(x * 0.21f + y * 0.05f);
			sim.air->velocityX[y][x] = 12.0f * std::cos(y * 0.33f);
			sim.air->velocityY[y][x] = 9.0f * std::sin(x * 0.27f);
			sim.air->heat[y][x] = 100.0f + 35.0f * (x + y);
			sim.gravity->fieldX[y][x] = 9.0f * std::sin(y * 0.41f + x * 0.07f);
			sim.gravity->fieldY[y][x] = 9.0f * std::cos(x * 0.37f);
		}
	sim.gravity->fieldX[10][10] = 3e7f;
	sim.gravity->fieldY[20][30] = NAN;
	sim.signs.emplace_back("Equivalence", 300, 200, Sign::Centre);
}

// Each scene is built once and shared by its cases; rendering changes nothing of it.
Simulation& World(bool mixed)
{
	static std::unique_ptr<Simulation> worlds[2];
	std::unique_ptr<Simulation>& world = worlds[mixed ? 1 : 0];
	if (!world)
	{
		world = std::make_unique<Simulation>();
		world->rng.Seed(4242);
		if (mixed)
			BuildMixed(*world);
		else
			BuildBands(*world);
	}
	return *world;
}

// [SECTION] Recorded hashes

enum class SceneKind
{
	Bands,
	Mixed,
	Fire, // the bands' fire layers alone, every cell burning, nothing else drawn
};

struct Case
{
	SceneKind scene;
	int preset; // unused by Fire
	uint32_t expected[FRAMES];
};

const char* SceneName(SceneKind scene)
{
	return scene == SceneKind::Bands ? "Bands" : scene == SceneKind::Mixed ? "Mixed" : "Fire";
}

std::string CaseName(const Case& c)
{
	std::string name = SceneName(c.scene);
	return c.scene == SceneKind::Fire ? name : name + "Preset" + std::to_string(c.preset);
}

// clang-format off
const Case CASES[] = {
	{SceneKind::Bands, 0, {0x709AFA03U, 0x709AFA03U, 0x709AFA03U}},
	{SceneKind::Bands, 1, {0x709AFA03U, 0x709AFA03U, 0x709AFA03U}},
	{SceneKind::Bands, 2, {0x709AFA03U, 0x709AFA03U, 0x709AFA03U}},
	{SceneKind::Bands, 3, {0x709AFA03U, 0x709AFA03U, 0x709AFA03U}},
	{SceneKind::Bands, 4, {0x04D1644CU, 0x646D97F5U, 0x6421D63EU}},
	{SceneKind::Bands, 5, {0x9DA033A2U, 0xF0E07F8DU, 0x2D6EC4D6U}},
	{SceneKind::Bands, 6, {0x961E6EF8U, 0x961E6EF8U, 0x961E6EF8U}},
	{SceneKind::Bands, 7, {0x8B84A100U, 0xD564089AU, 0x4AFFC653U}},
	{SceneKind::Bands, 8, {0x709AFA03U, 0x709AFA03U, 0x709AFA03U}},
	{SceneKind::Bands, 9, {0x9F6E57A6U, 0x9F6E57A6U, 0x9F6E57A6U}},
	{SceneKind::Bands, 10, {0xD53B522EU, 0xD53B522EU, 0xD53B522EU}},
	{SceneKind::Mixed, 0, {0x3495033FU, 0x71356FF9U, 0xBF1A72EFU}},
	{SceneKind::Mixed, 1, {0x7A1AB121U, 0x21FA80AAU, 0xA5A42268U}},
	{SceneKind::Mixed, 2, {0x90A94BA3U, 0x09C543B2U, 0x190777F2U}},
	{SceneKind::Mixed, 3, {0xE0A2B573U, 0x9D949390U, 0xB7BADBDDU}},
	{SceneKind::Mixed, 4, {0x629C8455U, 0x8A4BD00EU, 0xCCD3DE59U}},
	{SceneKind::Mixed, 5, {0x10B969EBU, 0x32519D9CU, 0x7D25089CU}},
	{SceneKind::Mixed, 6, {0xE2D73C1CU, 0xE2D73C1CU, 0xE2D73C1CU}},
	{SceneKind::Mixed, 7, {0x0DC009D6U, 0x9621217AU, 0xA03F8106U}},
	{SceneKind::Mixed, 8, {0xC77B5A04U, 0xC77B5A04U, 0xC77B5A04U}},
	{SceneKind::Mixed, 9, {0x6054D544U, 0x6054D544U, 0x6054D544U}},
	{SceneKind::Mixed, 10, {0x94767502U, 0x94767502U, 0x94767502U}},
	{SceneKind::Fire, 0, {0x8C0E64F6U, 0x0B331F04U, 0x668E020AU}},
};
// clang-format on

// [SECTION] The check

void PrintTo(const Case& c, std::ostream* out)
{
	*out << CaseName(c);
}

class RenderEquivalence : public ::testing::TestWithParam<Case>
{
};

TEST_P(RenderEquivalence, SurfaceAfterEachFrameMatchesRecordedHashes)
{
	const Case& c = GetParam();
	Simulation& sim = World(c.scene == SceneKind::Mixed);
	sim.rng.Seed(99);
	Graphics graphics;
	Renderer renderer(&graphics, &sim);
	const int lastActive = sim.lastActiveParticle;
	if (c.scene == SceneKind::Fire)
	{
		renderer.SetRenderModes({RENDER_FIRE});
		std::memset(renderer.fireR, 200, sizeof renderer.fireR);
		std::memset(renderer.fireG, 120, sizeof renderer.fireG);
		std::memset(renderer.fireB, 40, sizeof renderer.fireB);
		sim.lastActiveParticle = -1;
	}
	else
	{
		renderer.SetRenderModes(renderer.presets[c.preset].renderModes);
		renderer.SetDisplayModes(renderer.presets[c.preset].displayModes);
		renderer.SetColourMode(renderer.presets[c.preset].colourMode);
	}

	uint32_t got[FRAMES];
	for (int frame = 0; frame < FRAMES; frame++)
	{
		renderer.ClearFrame();
		renderer.Render();
		got[frame] = Crc32(reinterpret_cast<const uint8_t*>(graphics.pixels),
			static_cast<int>(sizeof(pixel) * Graphics::WIDTH * Graphics::HEIGHT));
	}
	sim.lastActiveParticle = lastActive;

	if (std::getenv("QUARZEL_RECORD_RENDER_HASHES"))
	{
		std::printf("\t{SceneKind::%s, %d, {0x%08XU, 0x%08XU, 0x%08XU}},\n", SceneName(c.scene), c.preset, got[0],
			got[1], got[2]);
		return;
	}
	for (int frame = 0; frame < FRAMES; frame++)
		EXPECT_EQ(got[frame], c.expected[frame]) << "surface differs after frame " << frame + 1;
}

INSTANTIATE_TEST_SUITE_P(Scenes, RenderEquivalence, ::testing::ValuesIn(CASES),
	[](const ::testing::TestParamInfo<Case>& info) { return CaseName(info.param); });

} // namespace
