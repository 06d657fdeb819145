// The Renderer's construction, modes and frame composition, and the effects that are not
// layers of their own: fire, persistence, warp, the EMP flash, the zoom window and the
// marker drawing.
//
// Index:
//   [SECTION] Construction
//   [SECTION] Modes
//   [SECTION] Frame composition
//   [SECTION] Fire
//   [SECTION] Persistence and EMP flash
//   [SECTION] Zoom window and sampling
//   [SECTION] Drawing helpers

#include "graphics/renderer/Renderer.h"

#include "graphics/PixelBuffer.h"
#include "graphics/renderer/PixelRows.h"
#include "simulation/Simulation.h"
#include "simulation/Walls.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{

constexpr int FRAME_WIDTH = Graphics::WIDTH;
constexpr int FRAME_HEIGHT = Graphics::HEIGHT;

struct ColourStop
{
	pixel colour;
	float position;
};

// A 200-entry ramp through the stops, copied into the renderer's own array.
template <int Count>
void BuildGradient(unsigned char (&target)[RendererBase::GradientSize * 3], const ColourStop (&stops)[Count])
{
	pixel colours[Count];
	float positions[Count];
	for (int i = 0; i < Count; i++)
	{
		colours[i] = stops[i].colour;
		positions[i] = stops[i].position;
	}
	unsigned char* ramp = Graphics::BuildColourGradient(colours, positions, Count, RendererBase::GradientSize);
	if (ramp)
		std::memcpy(target, ramp, sizeof target);
	std::free(ramp);
}

void BuildPresets(RenderPreset (&presets)[Renderer::PRESET_COUNT])
{
	presets[0] = {"Alternative Velocity Display", {RENDER_EFFE, RENDER_BASC}, {DISPLAY_AIRC}, COLOUR_DEFAULT};
	presets[1] = {"Velocity Display", {RENDER_EFFE, RENDER_BASC}, {DISPLAY_AIRV}, COLOUR_DEFAULT};
	presets[2] = {"Pressure Display", {RENDER_EFFE, RENDER_BASC}, {DISPLAY_AIRP}, COLOUR_DEFAULT};
	presets[3] = {"Persistent Display", {RENDER_EFFE, RENDER_BASC}, {DISPLAY_PERS}, COLOUR_DEFAULT};
	presets[4] = {"Fire Display", {RENDER_FIRE, RENDER_EFFE, RENDER_BASC}, {}, COLOUR_DEFAULT};
	presets[5] = {"Blob Display", {RENDER_FIRE, RENDER_EFFE, RENDER_BLOB}, {}, COLOUR_DEFAULT};
	presets[6] = {"Heat Display", {RENDER_BASC}, {DISPLAY_AIRH}, COLOUR_HEAT};
	presets[7] = {"Fancy Display", {RENDER_FIRE, RENDER_GLOW, RENDER_BLUR, RENDER_EFFE, RENDER_BASC}, {DISPLAY_WARP},
		COLOUR_DEFAULT};
	presets[8] = {"Nothing Display", {RENDER_BASC}, {}, COLOUR_DEFAULT};
	presets[9] = {"Heat Gradient Display", {RENDER_BASC}, {}, COLOUR_GRAD};
	presets[10] = {"Life Gradient Display", {RENDER_BASC}, {}, COLOUR_LIFE};
}

unsigned int OrOf(const std::vector<unsigned int>& modes)
{
	unsigned int flags = 0;
	for (unsigned int mode : modes)
		flags |= mode;
	return flags;
}

// The marker colour rule: light grey over dark pixels, dark grey over light ones.
pixel MarkerOver(pixel old)
{
	return 3 * PixG(old) + 2 * PixR(old) + PixB(old) < 512 ? 0xC0C0C0 : 0x404040;
}

// One row of cells of the fire layers' decay, in place.
void DecayFireRow(unsigned char (*const (&layers)[3])[XCELLS], int a)
{
	// Of a cell's weighted sum, all but its left neighbour is known before the row starts:
	// the row above is already decayed, the cell, its right neighbour and the row below are
	// not yet. Only the left neighbour's new value chains one cell to the next, and the three
	// layers' chains run side by side.
	// A sum is at most 15 * 255; the rows have room for whole blocks of eight.
	constexpr int BLOCKED = (XCELLS + 7) / 8 * 8;
	short known[3][BLOCKED];
#if QUARZEL_PIXEL_ROWS
	// The known sums eight cells at a time, from copies of the three rows with a cell of 0 on
	// either side (cell i at i + 1) and room for the last block's reads.
	constexpr int PADDED = BLOCKED + 16;
	const __m128i zero = _mm_setzero_si128();
	for (int c = 0; c < 3; c++)
	{
		unsigned char rows[3][PADDED] = {}; // above, the row, below
		if (a > 0)
			std::memcpy(rows[0] + 1, layers[c][a - 1], XCELLS);
		std::memcpy(rows[1] + 1, layers[c][a], XCELLS);
		if (a + 1 < YCELLS)
			std::memcpy(rows[2] + 1, layers[c][a + 1], XCELLS);
		for (int i = 0; i < XCELLS; i += 8)
		{
			auto cells = [&](int row, int from) {
				return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(rows[row] + i + from)), zero);
			};
			__m128i sum = _mm_add_epi16(_mm_slli_epi16(cells(1, 1), 3), cells(1, 2));
			for (int other : {0, 2})
				sum = _mm_add_epi16(sum, _mm_add_epi16(_mm_add_epi16(cells(other, 0), cells(other, 1)), cells(other, 2)));
			_mm_storeu_si128(reinterpret_cast<__m128i*>(known[c] + i), sum);
		}
	}
#else
	for (int c = 0; c < 3; c++)
	{
		const unsigned char* above = a > 0 ? layers[c][a - 1] : nullptr;
		const unsigned char* row = layers[c][a];
		const unsigned char* below = a + 1 < YCELLS ? layers[c][a + 1] : nullptr;
		for (int i = 0; i < XCELLS; i++)
		{
			int sum = 8 * row[i] + (i + 1 < XCELLS ? row[i + 1] : 0);
			for (const unsigned char* other : {above, below})
				if (other)
					sum += (i > 0 ? other[i - 1] : 0) + other[i] + (i + 1 < XCELLS ? other[i + 1] : 0);
			known[c][i] = static_cast<short>(sum);
		}
	}
#endif
	for (int i = 0; i < XCELLS; i++)
		for (int c = 0; c < 3; c++)
		{
			unsigned char* row = layers[c][a];
			int value = (known[c][i] + (i > 0 ? row[i - 1] : 0)) / 16;
			row[i] = static_cast<unsigned char>(value < 5 ? 0 : value - 4);
		}
}

#if QUARZEL_PIXEL_ROWS
using FireKernelLanes = __m128i[Renderer::FIRE_KERNEL_SIZE][Renderer::FIRE_KERNEL_SIZE / 2];

// The fire spots, pixel block by pixel block instead of spot by spot. A block of four pixels
// lies under the spots of at most nine cells, the three rows of cells around its band of
// four pixel rows and the three cells around its column, and takes their additions in the
// cells' own order: by rows of cells, then along the row. All nine go on the block in
// registers, so the frame is read and stored once per block rather than once per spot, and
// a block no burning cell reaches is not touched, just as the skipped spots leave it.
void DrawFireBlocks(Canvas& target, const unsigned char (*const (&layers)[3])[XCELLS], const FireKernelLanes& kernel)
{
	// Cell i of a row of cells at index i + 1, with cells that do not burn on either side:
	// one to the left, two to the right for the block past the last cell's own.
	constexpr int PADDED = XCELLS + 3;
	// Three rows of cells in turn, row a in slot a mod 3 (a >= -1): each band brings in one
	// new row below and keeps the two it shares with the band above.
	__m128i colours[3][PADDED];
	bool burning[3][PADDED];
	bool reached[PADDED];
	const __m128i zero = _mm_setzero_si128();
	auto bringIn = [&](int a) {
		const int slot = (a + 3) % 3;
		const bool inside = a >= 0 && a < YCELLS;
		burning[slot][0] = burning[slot][PADDED - 2] = burning[slot][PADDED - 1] = false;
		for (int i = 0; i < XCELLS; i++)
		{
			const int r = inside ? layers[0][a][i] : 0, g = inside ? layers[1][a][i] : 0,
					  b = inside ? layers[2][a][i] : 0;
			burning[slot][i + 1] = (r | g | b) != 0;
			colours[slot][i + 1] = pixelrows::ColourLanes(r, g, b);
		}
	};
	bringIn(-1);
	bringIn(0);
	for (int band = 0; band <= YCELLS; band++)
	{
		// Rows of cells band - 1, band and band + 1 reach this band with their spots' rows
		// 8..11, 4..7 and 0..3.
		bringIn(band + 1);
		const int slots[3] = {(band + 2) % 3, (band + 3) % 3, (band + 4) % 3};
		for (int p = 0; p < PADDED; p++)
			reached[p] = burning[0][p] || burning[1][p] || burning[2][p];
		// The four pixel rows of the band go side by side: they lie under the same cells, and
		// their additions are independent of each other.
		pixel* const rows = &target.At(0, 4 * band);
		// Block q lies under cells q - 1, q and q + 1 (padded q .. q + 2), their spots' columns
		// 8..11, 4..7 and 0..3.
		for (int q = 0; q <= XCELLS; q++)
		{
			if (!(reached[q] || reached[q + 1] || reached[q + 2]))
				continue;
			__m128i low[4], high[4];
			for (int v = 0; v < 4; v++)
			{
				__m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows + v * FRAME_WIDTH + 4 * q));
				low[v] = _mm_unpacklo_epi8(old, zero);
				high[v] = _mm_unpackhi_epi8(old, zero);
			}
			for (int t = 0; t < 3; t++)
				for (int s = 0; s < 3; s++)
				{
					if (!burning[slots[t]][q + s])
						continue;
					const __m128i colour = colours[slots[t]][q + s];
					const int pair = (8 - 4 * s) / 2;
					for (int v = 0; v < 4; v++)
					{
						const __m128i* kernelRow = kernel[v + 8 - 4 * t];
						low[v] = pixelrows::AddStep(low[v], _mm_mullo_epi16(colour, kernelRow[pair]));
						high[v] = pixelrows::AddStep(high[v], _mm_mullo_epi16(colour, kernelRow[pair + 1]));
					}
				}
			for (int v = 0; v < 4; v++)
			{
				__m128i result = _mm_and_si128(_mm_packus_epi16(low[v], high[v]), _mm_set1_epi32(0x00FFFFFF));
				_mm_storeu_si128(reinterpret_cast<__m128i*>(rows + v * FRAME_WIDTH + 4 * q), result);
			}
		}
	}
}
#endif

} // namespace

// [SECTION] Construction

Renderer::Renderer(Graphics* graphics, Simulation* simulation)
	: renderFlags(0), colourMode(COLOUR_DEFAULT), displayFlags(0), gravityZonesEnabled(false),
	  gravityFieldEnabled(false), blackDecorations(false), debugLines(false), graphics(graphics),
	  sampleColour(0xFFFFFFFF), mouseX(-1), mouseY(-1), zoomWindowPosition(0, 0), zoomScopePosition(0, 0),
	  zoomScopeSize(32), zoomEnabled(0), zoomFactor(8), frame(graphics ? graphics->pixels : nullptr),
	  persistentBuffer(new pixel[FRAME_WIDTH * YRES]()), warpBuffer(new pixel[FRAME_WIDTH * FRAME_HEIGHT]()),
	  gridSize(0)
{
	sim = simulation;
	decorations = 1;
	std::memset(fireR, 0, sizeof fireR);
	std::memset(fireG, 0, sizeof fireG);
	std::memset(fireB, 0, sizeof fireB);
	std::memset(graphicsCache, 0, sizeof graphicsCache);

	BuildPresets(presets);
	BuildGradient(flameGradient,
		{{0xAF9F0F, 1.0f}, {0xDFBF6F, 0.9f}, {0x60300F, 0.5f}, {0x000000, 0.0f}});
	BuildGradient(plasmaGradient,
		{{0xAFFFFF, 1.0f}, {0xAFFFFF, 0.9f}, {0x301060, 0.5f}, {0x301040, 0.25f}, {0x000000, 0.0f}});

	AddRenderMode(RENDER_BASC);
	AddRenderMode(RENDER_FIRE);
	BuildFireKernel(4, 1.0f);

	SetWallIconMaker(&Renderer::MakeWallIcon);
}

Renderer::~Renderer() = default;

// [SECTION] Modes

void Renderer::RecomputeRenderFlags()
{
	unsigned int old = renderFlags;
	renderFlags = OrOf(renderModes);
	if ((old & FIREMODE) && !(renderFlags & FIREMODE))
		ClearAccumulatedEffects();
}

void Renderer::RecomputeDisplayFlags()
{
	unsigned int old = displayFlags;
	displayFlags = OrOf(displayModes);
	if ((old & DISPLAY_PERS) && !(displayFlags & DISPLAY_PERS))
		ClearAccumulatedEffects();
}

void Renderer::AddRenderMode(unsigned int mode)
{
	if (std::find(renderModes.begin(), renderModes.end(), mode) == renderModes.end())
		renderModes.push_back(mode);
	RecomputeRenderFlags();
}

void Renderer::RemoveRenderMode(unsigned int mode)
{
	std::erase(renderModes, mode);
	RecomputeRenderFlags();
}

void Renderer::SetRenderModes(std::vector<unsigned int> modes)
{
	renderModes = std::move(modes);
	RecomputeRenderFlags();
}

void Renderer::AddDisplayMode(unsigned int mode)
{
	bool listed = false;
	for (auto entry = displayModes.begin(); entry != displayModes.end();)
	{
		if (*entry == mode)
		{
			listed = true;
			break;
		}
		if (*entry & DISPLAY_AIR)
			entry = displayModes.erase(entry);
		else
			++entry;
	}
	if (!listed)
		displayModes.push_back(mode);
	RecomputeDisplayFlags();
}

void Renderer::RemoveDisplayMode(unsigned int mode)
{
	std::erase(displayModes, mode);
	RecomputeDisplayFlags();
}

void Renderer::SetDisplayModes(std::vector<unsigned int> modes)
{
	displayModes = std::move(modes);
	RecomputeDisplayFlags();
}

void Renderer::BuildFireKernel(int size, float intensity)
{
	(void)size;
	float k[FIRE_KERNEL_SIZE][FIRE_KERNEL_SIZE] = {};
	for (int dx = 0; dx < 4; dx++)
		for (int dy = 0; dy < 4; dy++)
			for (int i = -4; i < 4; i++)
				for (int j = -4; j < 4; j++)
					k[dy + j + 4][dx + i + 4] += static_cast<float>(std::exp(-0.1 * (i * i + j * j)));
	for (int y = 0; y < FIRE_KERNEL_SIZE; y++)
		for (int x = 0; x < FIRE_KERNEL_SIZE; x++)
		{
			// A script may pass any intensity; the kernel stays within what an int can hold.
			double value = k[y][x] * (intensity * 255) * 0.0625;
			fireKernel[y][x] = std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -1e9, 1e9));
		}
}

// [SECTION] Frame composition

void Renderer::ClearFrame()
{
	if (graphics)
		graphics->Clear();
}

void Renderer::Render()
{
	if (!frame)
		return;
	if (displayFlags & DISPLAY_PERS)
		std::memcpy(frame, persistentBuffer.get(), sizeof(pixel) * FRAME_WIDTH * YRES);

	pixel* screenFrame = frame;
	if (displayFlags & DISPLAY_WARP)
	{
		frame = warpBuffer.get();
		std::memset(frame, 0, sizeof(pixel) * FRAME_WIDTH * FRAME_HEIGHT);
	}

	DrawAir();
	DrawGravityField();
	DrawWalls();
	DrawParticles();
	if (displayFlags & DISPLAY_PERS)
		StorePersistence();
	if (renderFlags & FIREMODE)
		DrawFire();
	if (renderFlags & EFFECT)
		DrawEmpFlash();
	DrawGravityZones();
	DrawSigns();

	if (frame != screenFrame)
	{
		frame = screenFrame;
		DrawGravityLensing(warpBuffer.get());
	}
}

// [SECTION] Fire

void Renderer::DrawFire()
{
	// The spot of a cell covers pixels 4i - 4 .. 4i + 7 across and 4a - 4 .. 4a + 7 down; it
	// never reaches past the surface's right or bottom edge, only past its left and top.
	static_assert(4 * (XCELLS - 1) + 7 < FRAME_WIDTH && 4 * (YCELLS - 1) + 7 < FRAME_HEIGHT);
	// (The same bound keeps the last block of four pixels, 4 XCELLS .. 4 XCELLS + 3, and the
	// last band of pixel rows on the surface.)
	static_assert(4 * XCELLS + 3 < FRAME_WIDTH && 4 * YCELLS + 3 < FRAME_HEIGHT);
	Canvas target = Target();
#if QUARZEL_PIXEL_ROWS
	// Four pixels at a time, for the kernels the vector form is exact for (every kernel of
	// intensity up to 1.33; a script may build stronger ones).
	bool vectorKernel = true;
	FireKernelLanes kernelLanes;
	for (int j = 0; j < FIRE_KERNEL_SIZE; j++)
		for (int k = 0; k < FIRE_KERNEL_SIZE; k += 2)
		{
			vectorKernel = vectorKernel && fireKernel[j][k] >= 0 && fireKernel[j][k] <= 257 &&
				fireKernel[j][k + 1] >= 0 && fireKernel[j][k + 1] <= 257;
			kernelLanes[j][k / 2] = pixelrows::AlphaLanes(fireKernel[j][k], fireKernel[j][k + 1]);
		}
	const unsigned char (*const spotLayers[3])[XCELLS] = {fireR, fireG, fireB};
	if (vectorKernel)
		DrawFireBlocks(target, spotLayers, kernelLanes);
	else
#endif
	for (int a = 0; a < YCELLS; a++)
		for (int i = 0; i < XCELLS; i++)
		{
			int r = fireR[a][i], g = fireG[a][i], b = fireB[a][i];
			if (!(r | g | b))
				continue;
			int firstRow = a == 0 ? 4 : 0, firstColumn = i == 0 ? 4 : 0;
			for (int j = firstRow; j < FIRE_KERNEL_SIZE; j++)
			{
				pixel* row = &target.At(4 * i, 4 * a - 4 + j); // the spot's column 4
				const int* kernelRow = fireKernel[j];
				for (int k = firstColumn; k < FIRE_KERNEL_SIZE; k++)
					row[k - 4] = AddedPixel(row[k - 4], r, g, b, kernelRow[k]);
			}
		}

	// Drawing never changes the layers, so decaying them after all cells are drawn is the
	// same as decaying each cell right after its own spot: the walk order, which lets each
	// cell see its upper and left neighbours' new values, is what matters.
	unsigned char (*layers[3])[XCELLS] = {fireR, fireG, fireB};
	for (int a = 0; a < YCELLS; a++)
		DecayFireRow(layers, a);
}

// [SECTION] Persistence and EMP flash

void Renderer::StorePersistence()
{
	pixel* trail = persistentBuffer.get();
	for (int p = 0; p < FRAME_WIDTH * YRES; p++)
	{
		pixel value = frame[p];
		// Lower each non-zero channel by one.
		pixel nonZero = 0;
		if (value & 0xFF0000)
			nonZero |= 0x010000;
		if (value & 0x00FF00)
			nonZero |= 0x000100;
		if (value & 0x0000FF)
			nonZero |= 0x000001;
		trail[p] = value - nonZero;
	}
}

void Renderer::DrawEmpFlash()
{
	if (!sim)
		return;
	int v = std::clamp(sim->empFlash, 0, 40);
	if (v <= 0)
		return;
	int r = std::min(255, static_cast<int>(2.5 * v));
	int g = std::min(255, static_cast<int>(1.5 * v + 100));
	int a = std::min(255, static_cast<int>(v * 0.00909090909090909 * 255));
	FillRect(0, 0, XRES, YRES, r, g, 255, a);
}

// [SECTION] Zoom window and sampling

void Renderer::DrawZoomWindow()
{
	if (!zoomEnabled || !frame)
		return;
	int s = zoomScopeSize, f = zoomFactor;
	int wx = zoomWindowPosition.X, wy = zoomWindowPosition.Y;
	int sx = zoomScopePosition.X, sy = zoomScopePosition.Y;
	ClearRect(wx - 1, wy - 1, f * s + 1, f * s + 1);
	DrawRect(wx - 2, wy - 2, f * s + 3, f * s + 3, 192, 192, 192, 255);
	DrawRect(wx - 1, wy - 1, f * s + 1, f * s + 1, 0, 0, 0, 255);

	// The caller is meant to keep both squares on the surface; a source pixel off it is left
	// out and a block is cut at the surface's edges, so a misplaced window cannot reach outside
	// the frame.
	Canvas target = Target();
	for (int g = 0; g < s; g++)
		for (int k = 0; k < s; k++)
		{
			if (!target.Contains(sx + k, sy + g))
				continue;
			pixel colour = target.At(sx + k, sy + g);
			long long left = wx + static_cast<long long>(k) * f, top = wy + static_cast<long long>(g) * f;
			long long x0 = std::max(left, 0LL), x1 = std::min(left + f - 1, static_cast<long long>(FRAME_WIDTH));
			long long y0 = std::max(top, 0LL), y1 = std::min(top + f - 1, static_cast<long long>(FRAME_HEIGHT));
			for (long long y = y0; y < y1; y++)
				for (long long x = x0; x < x1; x++)
					frame[y * FRAME_WIDTH + x] = colour;
		}

	for (int x = sx - 1; x <= sx + s; x++)
	{
		XorPixel(x, sy - 1);
		XorPixel(x, sy + s);
	}
	for (int y = sy; y < sy + s; y++)
	{
		XorPixel(sx - 1, y);
		XorPixel(sx + s, y);
	}
}

void Renderer::SampleColourAt(int x, int y)
{
	bool inside = x >= 0 && x < FRAME_WIDTH && y >= 0 && y < FRAME_HEIGHT && frame;
	sampleColour = inside ? frame[y * FRAME_WIDTH + x] : 0;
}

PixelBuffer* Renderer::CopySimulationArea() const
{
	auto* copy = new PixelBuffer(XRES, YRES);
	if (frame)
		for (int y = 0; y < YRES; y++)
			std::memcpy(copy->pixels + y * XRES, frame + y * FRAME_WIDTH, sizeof(pixel) * XRES);
	return copy;
}

void Renderer::ClearAccumulatedEffects()
{
	std::memset(fireR, 0, sizeof fireR);
	std::memset(fireG, 0, sizeof fireG);
	std::memset(fireB, 0, sizeof fireB);
	std::memset(persistentBuffer.get(), 0, sizeof(pixel) * FRAME_WIDTH * YRES);
}

// [SECTION] Drawing helpers

void Renderer::BlendHalo(int x, int y, int r, int g, int b, int sideAlpha, int cornerAlpha)
{
	Canvas target = Target();
	target.BlendPixel(x + 1, y, r, g, b, sideAlpha);
	target.BlendPixel(x - 1, y, r, g, b, sideAlpha);
	target.BlendPixel(x, y + 1, r, g, b, sideAlpha);
	target.BlendPixel(x, y - 1, r, g, b, sideAlpha);
	target.BlendPixel(x + 1, y - 1, r, g, b, cornerAlpha);
	target.BlendPixel(x - 1, y - 1, r, g, b, cornerAlpha);
	target.BlendPixel(x + 1, y + 1, r, g, b, cornerAlpha);
	target.BlendPixel(x - 1, y + 1, r, g, b, cornerAlpha);
}

void Renderer::DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a)
{
	Target().DrawLine(x1, y1, x2, y2, r, g, b, a);
}

void Renderer::DrawRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	Target().DrawRect(x, y, w, h, r, g, b, a);
}

void Renderer::FillRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	Target().FillRect(x, y, w, h, r, g, b, a);
}

void Renderer::ClearRect(int x, int y, int w, int h)
{
	Target().ClearRect(x, y, w, h);
}

void Renderer::DrawImage(const pixel* data, int x, int y, int w, int h, int a)
{
	Target().DrawImage(data, x, y, w, h, a);
}

int Renderer::DrawCharacter(int x, int y, unsigned char character, int r, int g, int b, int a)
{
	return Target().DrawCharacter(x, y, character, r, g, b, a);
}

void Renderer::DrawText(int x, int y, const char* text, int r, int g, int b, int a)
{
	Target().DrawText(x, y, text, r, g, b, a);
}

void Renderer::DrawText(int x, int y, const std::string& text, int r, int g, int b, int a)
{
	Target().DrawText(x, y, text.c_str(), r, g, b, a);
}

void Renderer::XorPixel(int x, int y)
{
	if (x < 0 || x >= XRES || y < 0 || y >= YRES)
		return;
	pixel& target = frame[y * FRAME_WIDTH + x];
	target = MarkerOver(target);
}

void Renderer::XorLine(int x1, int y1, int x2, int y2)
{
	Target().XorLine(x1, y1, x2, y2);
}

void Renderer::XorBitmap(const unsigned char* bitmap, int x, int y, int w, int h)
{
	if (!bitmap)
		return;
	for (int j = 0; j < h; j++)
		for (int i = 0; i < w; i++)
			if (bitmap[j * w + i])
				XorPixel(x + i, y + j);
}

void Renderer::XorDottedRect(int x, int y, int w, int h)
{
	for (int i = x; i < x + w; i += 2)
		XorPixel(i, y);
	if (h != 1)
		for (int i = x + (h % 2 ? 2 : 1); i < x + w; i += 2)
			XorPixel(i, y + h - 1);
	if (h > 2)
		for (int j = y + 2; j < y + h - 1; j += 2)
			XorPixel(x, j);
	if (w != 1)
		for (int j = y + (w % 2 ? 2 : 1); j < y + h - 1; j += 2)
			XorPixel(x + w - 1, j);
}
