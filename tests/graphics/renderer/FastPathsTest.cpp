// The renderer's fast paths against the plain rules: the fire spots and their decay, the blur
// diamonds, and the per-frame sharing of element looks must draw exactly what the plain
// per-pixel, per-particle rules draw, on random scenes.

#include "RendererFixture.h"

#include "simulation/AirField.h"
#include "simulation/GravityField.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

namespace
{

std::vector<pixel> RandomPixels(std::mt19937& random, int count)
{
	std::vector<pixel> pixels(count);
	for (pixel& p : pixels)
		p = random() & 0xFFFFFF;
	return pixels;
}

// The blur diamond by its plain rule, one blend at a time.
void BlendPlainBlur(Canvas& target, int nx, int ny, int r, int g, int b)
{
	for (int dx = -3; dx <= 3; dx++)
		for (int dy = -3; dy <= 3; dy++)
		{
			int d = std::abs(dx) + std::abs(dy);
			if (d <= 1)
				target.BlendPixel(nx + dx, ny + dy, r, g, b, 30);
			if (d >= 1 && d <= 3)
				target.BlendPixel(nx + dx, ny + dy, r, g, b, 20);
			if (d == 2)
				target.BlendPixel(nx + dx, ny + dy, r, g, b, 10);
		}
}

} // namespace

TEST_F(RendererTest, FireSpotsAndDecayMatchThePlainRule)
{
	std::mt19937 random(7);
	for (float intensity : {1.0f, 0.3f, 1.5f})
	{
		renderer->BuildFireKernel(4, intensity);
		renderer->SetRenderModes({RENDER_FIRE});
		std::vector<pixel> start = RandomPixels(random, Graphics::WIDTH * Graphics::HEIGHT);
		unsigned char layers[3][YCELLS][XCELLS];
		for (auto& layer : layers)
			for (auto& row : layer)
				for (unsigned char& value : row)
					value = random() % 3 ? 0 : static_cast<unsigned char>(random());
		std::copy(start.begin(), start.end(), renderer->frame);
		std::memcpy(renderer->fireR, layers[0], sizeof layers[0]);
		std::memcpy(renderer->fireG, layers[1], sizeof layers[1]);
		std::memcpy(renderer->fireB, layers[2], sizeof layers[2]);
		renderer->Render();

		// The plain rule: cell by cell, the 12 x 12 spot of AddPixel, then the decay in place.
		Canvas expected(start.data(), Graphics::WIDTH, Graphics::HEIGHT);
		for (int a = 0; a < YCELLS; a++)
			for (int i = 0; i < XCELLS; i++)
			{
				int r = layers[0][a][i], g = layers[1][a][i], b = layers[2][a][i];
				if (r || g || b)
					for (int j = -4; j < 8; j++)
						for (int k = -4; k < 8; k++)
							expected.AddPixel(4 * i + k, 4 * a + j, r, g, b, renderer->fireKernel[j + 4][k + 4]);
				for (auto& layer : layers)
				{
					int sum = 8 * layer[a][i];
					for (int dy = -1; dy <= 1; dy++)
						for (int dx = -1; dx <= 1; dx++)
							if ((dx || dy) && a + dy >= 0 && a + dy < YCELLS && i + dx >= 0 && i + dx < XCELLS)
								sum += layer[a + dy][i + dx];
					layer[a][i] = static_cast<unsigned char>(sum / 16 < 5 ? 0 : sum / 16 - 4);
				}
			}
		int differing = 0;
		for (int p = 0; p < Graphics::WIDTH * Graphics::HEIGHT; p++)
			differing += renderer->frame[p] != start[p];
		EXPECT_EQ(differing, 0) << "intensity " << intensity;
		EXPECT_EQ(std::memcmp(renderer->fireR, layers[0], sizeof layers[0]), 0);
		EXPECT_EQ(std::memcmp(renderer->fireG, layers[1], sizeof layers[1]), 0);
		EXPECT_EQ(std::memcmp(renderer->fireB, layers[2], sizeof layers[2]), 0);
	}
}

TEST_F(RendererTest, BlurMatchesThePlainRuleEverywhereOnTheSurface)
{
	std::mt19937 random(11);
	renderer->SetRenderModes({RENDER_BLUR});
	// Liquids blur; decorations give every particle its own colour. The positions cover the
	// corners and edges as well as runs of neighbours whose diamonds overlap.
	std::vector<int> placed;
	auto place = [&](int x, int y) {
		int i = sim->CreateParticle(CREATE_ANYWHERE, x, y, PT_WATR);
		if (i >= 0)
		{
			sim->particles[i].dcolour = 0xFF000000 | (random() & 0xFFFFFF);
			placed.push_back(i);
		}
	};
	for (int x = 0; x < XRES; x += 1 + static_cast<int>(random() % 3))
		for (int y : {0, 1, 2, 3, 4, 190, 191, 379, 380, 381, 382, 383})
			place(x, y);
	for (int y = 0; y < YRES; y += 1 + static_cast<int>(random() % 3))
		for (int x : {0, 1, 2, 3, 300, 301, 302, 608, 609, 610, 611})
			place(x, y);

	std::vector<pixel> start = RandomPixels(random, Graphics::WIDTH * Graphics::HEIGHT);
	std::copy(start.begin(), start.end(), renderer->frame);
	renderer->DrawParticles();

	Canvas expected(start.data(), Graphics::WIDTH, Graphics::HEIGHT);
	for (int i = 0; i <= sim->lastActiveParticle; i++)
	{
		const Particle& part = sim->particles[i];
		if (part.type != PT_WATR)
			continue;
		int nx = int(part.x + 0.5f), ny = int(part.y + 0.5f);
		int dA = part.dcolour >> 24;
		pixel water = ElementColour(PT_WATR);
		auto mix = [dA](int c, int d) { return (c * (255 - dA) + d * dA) >> 8; };
		int r = mix(PixR(water), (part.dcolour >> 16) & 0xFF), g = mix(PixG(water), (part.dcolour >> 8) & 0xFF),
			b = mix(PixB(water), part.dcolour & 0xFF);
		BlendPlainBlur(expected, nx, ny, r, g, b);
	}
	int differing = 0;
	for (int p = 0; p < Graphics::WIDTH * Graphics::HEIGHT; p++)
		differing += renderer->frame[p] != start[p];
	EXPECT_EQ(differing, 0);
	EXPECT_GT(placed.size(), 1000u);
}

// Neighbours along a row in one colour are drawn together; every pixel must still take the
// same blends in the same order as one particle after another gives it, with each particle's
// flat pixel (when the modes draw it) just before its own blur, and a particle of another look
// drawn in between seeing the blurs before it and none after it.
TEST_F(RendererTest, BlurRunsMatchOneParticleAfterAnother)
{
	struct Row
	{
		int y, x, length;
	};
	// Runs of every short length, runs at the surface's edges and corners, a whole row, runs
	// broken by a gap or by another colour, and rows close enough that their diamonds overlap.
	std::vector<Row> rows = {{0, 0, 40}, {1, 5, 7}, {2, 0, 3}, {383, 0, 612}, {382, 600, 12}, {381, 590, 5},
		{200, 100, 16}, {201, 100, 16}, {203, 96, 24}, {150, 300, 5}, {150, 306, 9}, {100, 2, 1}};
	for (int length = 1; length <= 20; length++)
		rows.push_back({10 + 7 * length, 13 + 3 * length, length});
	for (const std::vector<unsigned int>& modes :
		{std::vector<unsigned int>{RENDER_BLUR}, std::vector<unsigned int>{RENDER_BASC, RENDER_BLUR}})
	{
		SCOPED_TRACE(modes.size() == 1 ? "blur alone" : "flat pixel and blur");
		sim->Clear();
		std::mt19937 random(17);
		for (const Row& row : rows)
			for (int k = 0; k < row.length; k++)
			{
				int x = row.x + k;
				if (k == 9)
					continue; // a gap: the run goes on two pixels along
				int i = Place(PT_WATR, x, row.y);
				// One particle of a run in its own colour, and a powder pixel right under a run
				// drawn between its neighbours.
				if (k == 12)
					sim->particles[i].dcolour = 0xFF804020;
				if (k == 14 && row.y + 1 < YRES)
					Place(PT_DUST, x - 2, row.y + 1);
			}
		renderer->SetRenderModes(modes);
		const bool flat = modes.size() == 2;

		// Every top byte set: a blended pixel loses it, a pixel nobody touches keeps it.
		std::vector<pixel> start(Graphics::WIDTH * Graphics::HEIGHT);
		for (pixel& p : start)
			p = random();
		std::copy(start.begin(), start.end(), renderer->frame);
		renderer->DrawParticles();

		Canvas expected(start.data(), Graphics::WIDTH, Graphics::HEIGHT);
		for (int i = 0; i <= sim->lastActiveParticle; i++)
		{
			const Particle& part = sim->particles[i];
			int nx = int(part.x + 0.5f), ny = int(part.y + 0.5f);
			if (part.type == PT_DUST)
			{
				if (flat)
					expected.At(nx, ny) = ElementColour(PT_DUST);
				continue;
			}
			if (part.type != PT_WATR)
				continue;
			// An opaque decoration: each channel d * 255 >> 8.
			pixel colour = part.dcolour ? PixRGB(0x7F, 0x3F, 0x1F) : ElementColour(PT_WATR);
			int r = PixR(colour), g = PixG(colour), b = PixB(colour);
			if (flat)
				expected.At(nx, ny) = colour;
			BlendPlainBlur(expected, nx, ny, r, g, b);
		}
		int differing = 0;
		for (int p = 0; p < Graphics::WIDTH * Graphics::HEIGHT; p++)
			differing += renderer->frame[p] != start[p];
		EXPECT_EQ(differing, 0);
	}
}

// The blob's halo by its plain rule: the side neighbours blended at 223, the corners at 112, on
// a surface whose every top byte is set, with particles along every edge and corner and in
// overlapping clusters, in one colour and each in its own.
TEST_F(RendererTest, BlobMatchesThePlainRuleEverywhereOnTheSurface)
{
	std::mt19937 random(23);
	renderer->SetRenderModes({RENDER_BLOB});
	auto place = [&](int x, int y) {
		int i = sim->CreateParticle(CREATE_ANYWHERE, x, y, PT_DUST);
		if (i >= 0 && random() % 3 == 0)
			sim->particles[i].dcolour = 0xFF000000 | (random() & 0xFFFFFF);
	};
	for (int x = 0; x < XRES; x += 1 + static_cast<int>(random() % 3))
		for (int y : {0, 1, 2, 190, 191, 381, 382, 383})
			place(x, y);
	for (int y = 0; y < YRES; y += 1 + static_cast<int>(random() % 3))
		for (int x : {0, 1, 2, 300, 301, 609, 610, 611})
			place(x, y);

	std::vector<pixel> start(Graphics::WIDTH * Graphics::HEIGHT);
	for (pixel& p : start)
		p = random();
	std::copy(start.begin(), start.end(), renderer->frame);
	renderer->DrawParticles();

	Canvas expected(start.data(), Graphics::WIDTH, Graphics::HEIGHT);
	int drawn = 0;
	for (int i = 0; i <= sim->lastActiveParticle; i++)
	{
		const Particle& part = sim->particles[i];
		if (part.type != PT_DUST)
			continue;
		int nx = int(part.x + 0.5f), ny = int(part.y + 0.5f);
		// An opaque decoration: each channel d * 255 >> 8.
		pixel colour = ElementColour(PT_DUST);
		if (part.dcolour)
			colour = PixRGB(PixR(part.dcolour) * 255 >> 8, PixG(part.dcolour) * 255 >> 8, PixB(part.dcolour) * 255 >> 8);
		int r = PixR(colour), g = PixG(colour), b = PixB(colour);
		expected.At(nx, ny) = PixRGB(r, g, b);
		for (int dy = -1; dy <= 1; dy++)
			for (int dx = -1; dx <= 1; dx++)
				if (dx || dy)
					expected.BlendPixel(nx + dx, ny + dy, r, g, b, dx && dy ? 112 : 223);
		drawn++;
	}
	int differing = 0;
	for (int p = 0; p < Graphics::WIDTH * Graphics::HEIGHT; p++)
		differing += renderer->frame[p] != start[p];
	EXPECT_EQ(differing, 0);
	EXPECT_GT(drawn, 1000);
}

// Blobs side by side along a row are drawn together too, each in its own colour; each pixel
// must take the halo's blends and the particles' own pixels in the order one blob after
// another gives them: runs of every short length, at the surface's edges and corners, broken
// by a gap, by a particle in its own colour or by a flat pixel drawn between them, and rows
// close enough that their halos overlap; in one colour (a powder) and in a colour that changes
// along the run (a metal glowing more with every particle).
TEST_F(RendererTest, BlobRunsMatchOneParticleAfterAnother)
{
	struct Row
	{
		int y, x, length;
	};
	std::vector<Row> rows = {{0, 0, 40}, {1, 5, 7}, {2, 0, 3}, {383, 0, 612}, {382, 600, 12}, {381, 590, 5},
		{200, 100, 16}, {201, 100, 16}, {203, 96, 24}, {150, 300, 5}, {150, 306, 9}, {100, 2, 1}, {60, 609, 3}};
	for (int length = 1; length <= 12; length++)
		rows.push_back({10 + 4 * length, 13 + 3 * length, length});
	for (int type : {PT_DUST, PT_METL})
		for (int frame = 0; frame < 2; frame++) // the second with the element's look cached
		{
			SCOPED_TRACE(type == PT_DUST ? "powder" : "glowing metal");
			sim->Clear();
			const float melting = sim->elements[PT_METL].HighTemperature;
			for (const Row& row : rows)
				for (int k = 0; k < row.length; k++)
				{
					if (k == 9)
						continue;
					int i = Place(type, row.x + k, row.y);
					sim->particles[i].temp = melting - 790.0f + 13.0f * static_cast<float>((row.x + k) % 61);
					if (k == 12)
						sim->particles[i].dcolour = 0xFF804020;
					if (k == 14 && row.y + 1 < YRES)
						Place(PT_STNE, row.x + k - 2, row.y + 1);
				}
			std::mt19937 random(29);
			std::vector<pixel> start(Graphics::WIDTH * Graphics::HEIGHT);
			for (pixel& p : start)
				p = random();
			std::copy(start.begin(), start.end(), renderer->frame);
			renderer->SetRenderModes({RENDER_BLOB});
			renderer->DrawParticles();
			const std::vector<pixel> drawn(renderer->frame, renderer->frame + start.size());
			// Each particle's colour: its pixel where it is drawn as one flat pixel (the stone
			// under a run may lie under a particle of the next row: its own colour).
			renderer->SetRenderModes({RENDER_BASC});
			renderer->DrawParticles();

			Canvas expected(start.data(), Graphics::WIDTH, Graphics::HEIGHT);
			for (int i = 0; i <= sim->lastActiveParticle; i++)
			{
				const Particle& part = sim->particles[i];
				if (!part.type)
					continue;
				int nx = int(part.x + 0.5f), ny = int(part.y + 0.5f);
				pixel colour =
					part.type == PT_STNE ? ElementColour(PT_STNE) : renderer->frame[ny * Graphics::WIDTH + nx];
				int r = PixR(colour), g = PixG(colour), b = PixB(colour);
				expected.At(nx, ny) = colour;
				for (int dy = -1; dy <= 1; dy++)
					for (int dx = -1; dx <= 1; dx++)
						if (dx || dy)
							expected.BlendPixel(nx + dx, ny + dy, r, g, b, dx && dy ? 112 : 223);
			}
			int differing = 0;
			for (size_t p = 0; p < start.size(); p++)
				differing += drawn[p] != start[p];
			EXPECT_EQ(differing, 0) << "frame " << frame + 1;
		}
}

// The heat gradient's shade is a sine of the particle's whole kelvins above 40; the common
// temperatures are looked up, the rest computed, and both must give the sine itself, at the
// ends of the looked-up range too.
TEST_F(RendererTest, HeatGradientShadeIsTheSineOfTheWholeKelvins)
{
	const float temps[] = {-1000.0f, -0.99f, 0.0f, 0.5f, 39.5f, 40.0f, 41.0f, 295.15f, 1234.56f, 9998.99f, 9999.0f,
		9999.99f, 10000.0f, 10001.0f, 1e9f, -1e9f, 1e30f, NAN};
	renderer->SetRenderModes({RENDER_BASC});
	renderer->SetColourMode(COLOUR_GRAD);
	for (int frame = 0; frame < 2; frame++) // the second with the element's look cached
	{
		sim->Clear();
		for (int k = 0; k < static_cast<int>(std::size(temps)); k++)
			sim->particles[Place(PT_DUST, 10 + k, 10)].temp = temps[k];
		renderer->DrawParticles();
		pixel dust = ElementColour(PT_DUST);
		for (int k = 0; k < static_cast<int>(std::size(temps)); k++)
		{
			float kelvins = temps[k] - 40.0f;
			double whole = kelvins == kelvins ? std::clamp<double>(kelvins, -2147483520.0, 2147483520.0) : 0.0;
			double shade = std::sin(static_cast<float>(static_cast<int>(whole)) * 0.05) * 16;
			auto channel = [shade](int c) { return std::clamp(static_cast<int>(c + shade), 0, 255); };
			EXPECT_EQ(At(10 + k, 10), PixRGB(channel(PixR(dust)), channel(PixG(dust)), channel(PixB(dust))))
				<< "at " << temps[k] << " K, frame " << frame + 1;
		}
	}
}

// The heat gradient draws an element's flat particles from a per-frame table of its colours
// and the shade's whole part; this compares it with the full rule at the edges of that table:
// the ends of the looked-up kelvins, the start and end of hot glow (and a melting point
// whose glow is not defined), and cached colours far outside 0..255, up to where the table
// is not used.
TEST_F(RendererTest, HeatGradientTableMatchesTheFullRule)
{
	const float high = sim->elements[PT_METL].HighTemperature;
	const float temps[] = {-41.0f, -0.99f, -0.5f, 0.0f, 39.99f, 40.0f, 295.15f, 9998.99f, 9999.0f, 9999.99f,
		10000.0f, 1e30f, -1e30f, NAN, INFINITY, high - 800.5f, high - 800.0f, high - 799.5f, high - 1.0f, high,
		high + 0.5f, high + 5000.0f};
	struct Cached
	{
		int type, r, g, b;
	};
	const Cached cached[] = {{PT_DUST, 300, -20, 128}, {PT_WATR, (1 << 20), -(1 << 20), 271},
		{PT_GAS, (1 << 20) + 1, 0, 0}, {PT_STNE, -5000, 272, -17}, {PT_METL, 260, -5, 100},
		{PT_BRMT, 0, 255, 16}};
	Graphics reference;
	Renderer plain(&reference, sim);
	plain.shareElementLooks = false;
	for (Renderer* r : {renderer.get(), &plain})
	{
		r->SetRenderModes({RENDER_BASC});
		r->SetColourMode(COLOUR_GRAD);
	}
	for (float metalMelts : {high, -800.0f})
	{
		sim->elements[PT_METL].HighTemperature = metalMelts;
		for (bool cache : {false, true})
		{
			sim->Clear();
			int x = 1;
			for (const Cached& entry : cached)
			{
				for (float temp : temps)
				{
					sim->particles[Place(entry.type, x, 10)].temp = temp;
					sim->particles[Place(entry.type, x, 11)].temp = temp + 0.25f;
					x++;
				}
				// Every whole kelvin of the looked-up range, a row of particles apiece.
				for (int k = 0; k < 10000; k++)
					sim->particles[Place(entry.type, k % XRES, 20 + (k / XRES) + 20 * (&entry - cached))].temp =
						static_cast<float>(k) + 0.75f;
				if (cache)
					for (Renderer* r : {renderer.get(), &plain})
						r->graphicsCache[entry.type] = {1, PMODE_FLAT, 255, entry.r, entry.g, entry.b, 0, 0, 0, 0};
			}
			renderer->ClearFrame();
			plain.ClearFrame();
			renderer->Render();
			plain.Render();
			int differing = 0;
			for (int p = 0; p < Graphics::WIDTH * Graphics::HEIGHT; p++)
				differing += renderer->frame[p] != plain.frame[p];
			EXPECT_EQ(differing, 0) << "metal melting at " << metalMelts << (cache ? ", odd cached colours" : "");
		}
	}
}

TEST_F(RendererTest, SharingElementLooksChangesNoPixelInAnyPresetOrColourMode)
{
	std::mt19937 random(3);
	const int elements[] = {PT_DUST, PT_WATR, PT_METL, PT_GAS, PT_URAN, PT_FIRE, PT_PLSM, PT_NBLE};
	for (int y = 0; y < YRES; y += 2)
		for (int x = 0; x < XRES; x += 1 + static_cast<int>(random() % 2))
		{
			int i = sim->CreateParticle(CREATE_ANYWHERE, x, y, elements[random() % std::size(elements)]);
			if (i < 0)
				continue;
			Particle& part = sim->particles[i];
			part.temp = static_cast<float>(random() % 10000);
			part.life = static_cast<int>(random() % 3000) - 100;
			if (random() % 5 == 0)
				part.dcolour = static_cast<unsigned int>(random());
		}
	sim->ambientHeat = 1;
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
			sim->air->pressure[y][x] = static_cast<float>(random() % 200) / 10 - 10;

	Graphics reference;
	Renderer plain(&reference, sim);
	plain.shareElementLooks = false;
	auto compare = [&](const char* what) {
		renderer->ClearFrame();
		plain.ClearFrame();
		sim->rng.Seed(5);
		renderer->Render();
		sim->rng.Seed(5);
		plain.Render();
		int differing = 0;
		for (int p = 0; p < Graphics::WIDTH * Graphics::HEIGHT; p++)
			differing += renderer->frame[p] != plain.frame[p];
		EXPECT_EQ(differing, 0) << what;
	};
	for (int preset = 0; preset < Renderer::PRESET_COUNT; preset++)
		for (Renderer* r : {renderer.get(), &plain})
		{
			r->SetRenderModes(r->presets[preset].renderModes);
			r->SetDisplayModes(r->presets[preset].displayModes);
			r->SetColourMode(r->presets[preset].colourMode);
		}
	for (int preset = 0; preset < Renderer::PRESET_COUNT; preset++)
	{
		for (Renderer* r : {renderer.get(), &plain})
		{
			r->SetRenderModes(r->presets[preset].renderModes);
			r->SetDisplayModes(r->presets[preset].displayModes);
			r->SetColourMode(r->presets[preset].colourMode);
		}
		compare(renderer->presets[preset].name.c_str());
		compare(renderer->presets[preset].name.c_str()); // with every look cached
	}
	for (bool black : {false, true})
	{
		renderer->blackDecorations = plain.blackDecorations = black;
		for (unsigned int mode : {COLOUR_BASC, COLOUR_HEAT | COLOUR_LIFE})
		{
			renderer->SetColourMode(mode);
			plain.SetColourMode(mode);
			compare("combined colour modes");
		}
	}
	sim->ambientHeat = 0;
}

TEST_F(RendererTest, LensingMatchesThePlainRule)
{
	std::mt19937 random(13);
	std::vector<pixel> source = RandomPixels(random, Graphics::WIDTH * Graphics::HEIGHT);
	std::vector<pixel> start = RandomPixels(random, Graphics::WIDTH * Graphics::HEIGHT);
	std::uniform_real_distribution<float> field(-12.0f, 12.0f);
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
		{
			// Still cells, gentle and strong pulls, and exact half-pixel offsets.
			int kind = static_cast<int>(random() % 4);
			sim->gravity->fieldX[y][x] = kind == 0 ? 0.0f : kind == 1 ? field(random) : 2.0f / 3.0f;
			sim->gravity->fieldY[y][x] = kind == 0 ? 0.0f : kind == 3 ? -4.0f / 7.0f : field(random);
		}
	std::copy(start.begin(), start.end(), renderer->frame);
	renderer->DrawGravityLensing(source.data());

	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
		{
			float gx = sim->gravity->fieldX[y / CELL][x / CELL], gy = sim->gravity->fieldY[y / CELL][x / CELL];
			int rx = int(x - 0.75 * gx + 0.5), ry = int(y - 0.75 * gy + 0.5);
			int gxs = int(x - 0.875 * gx + 0.5), gys = int(y - 0.875 * gy + 0.5);
			int bx = int(x - gx + 0.5), by = int(y - gy + 0.5);
			auto inside = [](int px, int py) { return px >= 1 && px <= 611 && py >= 1 && py <= 383; };
			if (!inside(rx, ry) || !inside(gxs, gys) || !inside(bx, by))
				continue;
			pixel& p = start[y * Graphics::WIDTH + x];
			p = PixRGB(std::min(255, PixR(p) + PixR(source[ry * Graphics::WIDTH + rx])),
				std::min(255, PixG(p) + PixG(source[gys * Graphics::WIDTH + gxs])),
				std::min(255, PixB(p) + PixB(source[by * Graphics::WIDTH + bx])));
		}
	int differing = 0;
	for (int p = 0; p < Graphics::WIDTH * Graphics::HEIGHT; p++)
		differing += renderer->frame[p] != start[p];
	EXPECT_EQ(differing, 0);
	sim->gravity->Clear();
}
