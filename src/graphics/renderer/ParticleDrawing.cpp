// Particle drawing: the grid lines, then every live particle from its element's look (the
// graphics cache, the element's callback or a script's), overridden by the colour mode and the
// decoration and drawn with each pixel-mode bit the render modes allow; last it feeds the fire
// layers that the fire pass draws later in the frame.
//
// Index:
//   [SECTION] Helpers
//   [SECTION] Grid
//   [SECTION] Particles
//   [SECTION] Stick figures

#include "graphics/renderer/HeatColourTable.h"
#include "graphics/renderer/PixelRows.h"
#include "graphics/renderer/Renderer.h"

#include "simulation/ElementNumbers.h"
#include "simulation/ScriptHooks.h"
#include "simulation/Simulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace
{

constexpr int FRAME_WIDTH = Graphics::WIDTH;

// Every pixel of the simulation area but the top row and the left column has its whole blob
// halo, and the column beyond its right neighbour, inside the frame (the four-pixel rows of
// the halo reach that far).
static_assert(XRES + 2 <= FRAME_WIDTH && YRES + 1 <= Graphics::HEIGHT);
bool BlobHaloInsideFrame(int nx, int ny)
{
	return nx >= 1 && ny >= 1;
}

// [SECTION] Helpers

// int(value) for values the callers compute from particle fields, which scripts may set to
// anything: NaN gives 0 and the result is held inside the int range instead of being
// undefined. Ordinary values convert exactly as a plain cast does.
int ToInt(double value)
{
	if (!(value == value))
		return 0;
	return static_cast<int>(std::clamp(value, -2147483520.0, 2147483520.0));
}

// An alpha from a float strength for the additive and blended effects; past the additive cap
// every colour saturates, so larger strengths are held there.
int EffectAlpha(float value)
{
	if (!(value > 0.0f))
		return 0;
	return value >= ADDITIVE_ALPHA_LIMIT ? ADDITIVE_ALPHA_LIMIT : static_cast<int>(value);
}

// The pixel of a float position, or false when it lies off the simulation area.
bool PixelOnArea(float x, float y, int& nx, int& ny)
{
	float fx = x + 0.5f, fy = y + 0.5f;
#if defined(__SSE2__)
	// The processor's truncation gives INT_MIN for NaN and for values past the int range, so
	// one unsigned test per axis is the same as -1 < f < size: every other value truncates
	// into 0..size - 1 exactly when it lies there.
	nx = _mm_cvtt_ss2si(_mm_set_ss(fx));
	ny = _mm_cvtt_ss2si(_mm_set_ss(fy));
	return static_cast<unsigned int>(nx) < XRES && static_cast<unsigned int>(ny) < YRES;
#else
	if (!(fx > -1.0f && fx < XRES && fy > -1.0f && fy < YRES))
		return false;
	nx = static_cast<int>(fx);
	ny = static_cast<int>(fy);
	return true;
#endif
}

// The look of a particle before its element's callback: one opaque pixel of the element's
// colour and no fire.
ParticleLook DefaultLook(const Element& element)
{
	return {PMODE_FLAT, 255, (element.Colour >> 16) & 0xFF, (element.Colour >> 8) & 0xFF, element.Colour & 0xFF, 0, 0,
		0, 0};
}

// A script has installed an appearance for element t (through the simulation's hook table).
bool HasScriptGraphics(const Simulation& sim, int t)
{
	const ScriptHooks* hooks = sim.scriptHooks;
	return hooks && hooks->LuaElementGraphicsFunctions[t] && hooks->LuaRunElementGraphics;
}

// The script's appearance with the same nine values as an element callback; its cache flag
// is ignored, so nothing of it is ever cached.
void RunScriptGraphics(const Simulation& sim, RendererBase* renderer, Particle* particle, int x, int y,
	ParticleLook& look, int index)
{
	int mode = static_cast<int>(look.pixelMode);
	sim.scriptHooks->LuaRunElementGraphics(renderer, particle, x, y, &mode, &look.colourA, &look.colourR,
		&look.colourG, &look.colourB, &look.fireA, &look.fireR, &look.fireG, &look.fireB, index);
	look.pixelMode = static_cast<unsigned int>(mode);
}

void StoreInCache(GraphicsCacheEntry& entry, const ParticleLook& look)
{
	entry = {1, static_cast<int>(look.pixelMode), look.colourA, look.colourR, look.colourG, look.colourB, look.fireA,
		look.fireR, look.fireG, look.fireB};
}

ParticleLook FromCache(const GraphicsCacheEntry& entry)
{
	return {static_cast<unsigned int>(entry.pixelMode), entry.colourA, entry.colourR, entry.colourG, entry.colourB,
		entry.fireA, entry.fireR, entry.fireG, entry.fireB};
}

// Pixel modes the render modes do not allow fall back to ones they may, each test seeing the
// result of the one before; then the mode is cut to what the render modes allow.
unsigned int FallBack(unsigned int pixelMode, unsigned int renderFlags)
{
	if ((pixelMode & FIRE_ADD) && !(renderFlags & FIRE_ADD))
		pixelMode |= PMODE_GLOW;
	if ((pixelMode & FIRE_BLEND) && !(renderFlags & FIRE_BLEND))
		pixelMode |= PMODE_BLUR;
	if ((pixelMode & PMODE_BLUR) && !(renderFlags & PMODE_BLUR))
		pixelMode |= PMODE_FLAT;
	if ((pixelMode & PMODE_GLOW) && !(renderFlags & PMODE_GLOW))
		pixelMode |= PMODE_BLEND;
	if (renderFlags & PMODE_BLOB)
		pixelMode |= PMODE_BLOB;
	return pixelMode & renderFlags;
}

// A replaced colour cannot glow or burn: those bits become a blur.
unsigned int WithoutGlow(unsigned int pixelMode, bool flatWhenEmpty)
{
	if (pixelMode & (FIREMODE | PMODE_GLOW))
		return (pixelMode & ~(FIREMODE | PMODE_GLOW)) | PMODE_BLUR;
	if (flatWhenEmpty && !pixelMode)
		return PMODE_FLAT;
	return pixelMode;
}

int ClampChannel(int value)
{
	return std::clamp(value, 0, 255);
}

// The alpha and fire values alone, which hot glow leaves as they are.
void ClampAlphaAndFire(ParticleLook& look)
{
	for (int* value : {&look.colourA, &look.fireA, &look.fireR, &look.fireG, &look.fireB})
		*value = ClampChannel(*value);
}

void ClampLook(ParticleLook& look)
{
	for (int* value : {&look.colourA, &look.colourR, &look.colourG, &look.colourB, &look.fireA, &look.fireR,
			 &look.fireG, &look.fireB})
		*value = std::clamp(*value, 0, 255);
}

int ComputeLifeGrey(int life)
{
	int v = life >= 5 ? static_cast<int>(std::sqrt(static_cast<double>(life))) : life;
	return static_cast<int>(std::sin(0.4 * v) * 100 + 128);
}

// The common lives and whole-kelvin temperatures, looked up: the tables hold the results of
// the same expressions, so a lookup gives exactly what computing would.
constexpr int TABLED_LIVES = 4096;
constexpr int GRADIENT_FIRST = -40, GRADIENT_LAST = 9959; // temp - 40 for 0 .. 9999 K

int LifeGrey(int life)
{
	static const std::array<short, TABLED_LIVES> greys = [] {
		std::array<short, TABLED_LIVES> made{};
		for (int k = 0; k < TABLED_LIVES; k++)
			made[k] = static_cast<short>(ComputeLifeGrey(k));
		return made;
	}();
	return static_cast<unsigned>(life) < TABLED_LIVES ? greys[life] : ComputeLifeGrey(life);
}

// The heat gradient's shade of a particle: a sine of its whole kelvins.
double ComputeGradientShade(float temp)
{
	return std::sin(static_cast<float>(ToInt(temp - 40.0f)) * 0.05) * 16;
}

const double* GradientShades()
{
	static const std::vector<double> shades = [] {
		std::vector<double> made(GRADIENT_LAST - GRADIENT_FIRST + 1);
		for (int k = GRADIENT_FIRST; k <= GRADIENT_LAST; k++)
			made[k - GRADIENT_FIRST] = ComputeGradientShade(static_cast<float>(k) + 40.0f);
		return made;
	}();
	return shades.data();
}

inline double GradientShade(float temp)
{
	// Between GRADIENT_FIRST - 1 and GRADIENT_LAST + 1 (exclusive) the whole kelvins truncate
	// toward zero onto the table, as ToInt truncates them.
	static const double* const shades = GradientShades();
	const float kelvins = temp - 40.0f;
	if (kelvins > GRADIENT_FIRST - 1 && kelvins < GRADIENT_LAST + 1)
		return shades[static_cast<int>(kelvins) - GRADIENT_FIRST];
	return ComputeGradientShade(temp);
}

// The heat gradient's pixel of a particle whose colour before the shade is an integer c per
// channel: clamp(int(c + shade), 0, 255). Truncating and flooring differ only below 0, where
// both clamp to 0, and floor(c + shade) is c + floor(shade) for |c| up to 2^20 unless the
// shade lies within the rounding of the sum of a whole number; such shades are marked
// UNSURE_SHADE and take the full rule. So a pixel is the element's colour plus the shade's
// whole part, -16..16, clamped.
constexpr signed char UNSURE_SHADE = -128;
constexpr int GRADIENT_COLOUR_LIMIT = 1 << 20;

const signed char* WholeShades()
{
	static const std::vector<signed char> wholes = [] {
		const double* shades = GradientShades();
		std::vector<signed char> made(GRADIENT_LAST - GRADIENT_FIRST + 1);
		for (size_t k = 0; k < made.size(); k++)
		{
			const double shade = shades[k], whole = std::floor(shade);
			const bool sure = shade == whole || (shade - whole > 1e-6 && whole + 1 - shade > 1e-6);
			made[k] = sure ? static_cast<signed char>(whole) : UNSURE_SHADE;
		}
		return made;
	}();
	return wholes.data();
}

// One element's colours for the heat gradient in a frame, each channel held within -16..271
// (where the clamp after a shade of at most 16 ends the same): its colour without glow and
// after each whole span of hot glow, as 16-bit lanes (b, g, r, negative) for the final clamp.
struct GradientColours
{
	const signed char* wholes = nullptr; // WholeShades()
	float high = 0;
	bool glows = false;
	std::uint64_t plain = 0;
	std::uint64_t glowing[HotGlowShades::SPAN + 1];
};

std::uint64_t GradientLanes(int r, int g, int b)
{
	auto lane = [](int c, int shift) {
		return static_cast<std::uint64_t>(static_cast<std::uint16_t>(std::clamp(c, -16, 271))) << shift;
	};
	return lane(b, 0) | lane(g, 16) | lane(r, 32) | lane(-64, 48);
}

// The colours of a look, glowing with the element's terms (null: it does not glow) as
// ApplyHotGlow adds them; null where a channel lies too far out for the whole shades.
std::unique_ptr<GradientColours> MakeGradientColours(const ParticleLook& look, const HotGlowShades* shades)
{
	for (int c : {look.colourR, look.colourG, look.colourB})
		if (c < -GRADIENT_COLOUR_LIMIT || c > GRADIENT_COLOUR_LIMIT)
			return nullptr;
	auto colours = std::make_unique<GradientColours>();
	colours->wholes = WholeShades();
	colours->plain = GradientLanes(look.colourR, look.colourG, look.colourB);
	if (shades)
	{
		colours->glows = true;
		colours->high = shades->high;
		for (int k = 0; k <= HotGlowShades::SPAN; k++)
			colours->glowing[k] = GradientLanes(ToInt(shades->red[k] + look.colourR),
				ToInt(shades->green[k] + look.colourG), ToInt(shades->blue[k] + look.colourB));
	}
	return colours;
}

// The gradient pixel of a particle at temp, or false where only the full rule gives it.
inline bool GradientPixel(const GradientColours& colours, float temp, pixel& result)
{
	const float kelvins = temp - 40.0f;
	if (!(kelvins > GRADIENT_FIRST - 1 && kelvins < GRADIENT_LAST + 1))
		return false;
	const int whole = colours.wholes[static_cast<int>(kelvins) - GRADIENT_FIRST];
	if (whole == UNSURE_SHADE)
		return false;
	std::uint64_t lanes = colours.plain;
	if (colours.glows && temp > colours.high - 800)
	{
		const float glowSpan = std::min(temp, colours.high) - (colours.high - 800);
		if (!(glowSpan >= 0 && glowSpan < HotGlowShades::SPAN + 1))
			return false;
		lanes = colours.glowing[static_cast<int>(glowSpan)];
	}
#if QUARZEL_PIXEL_ROWS
	// The saturating pack to bytes is the clamp to 0..255; the top lane packs to 0.
	const __m128i shaded =
		_mm_adds_epi16(_mm_cvtsi64_si128(static_cast<long long>(lanes)), _mm_set1_epi16(static_cast<short>(whole)));
	result = static_cast<pixel>(_mm_cvtsi128_si32(_mm_packus_epi16(shaded, shaded)));
#else
	auto channel = [&](int shift) {
		return std::clamp(static_cast<std::int16_t>(lanes >> shift) + whole, 0, 255);
	};
	result = PixRGB(channel(32), channel(16), channel(0));
#endif
	return true;
}

// HotGlowPixel once its tests have passed for the element and its colour: the finished colour
// of the span, or false where it computes one.
inline bool SharedGlowPixel(const HotGlowShades& shades, float temp, pixel& result)
{
	const float high = shades.high;
	if (!(temp > high - 800))
	{
		result = shades.shadedBase;
		return true;
	}
	const float glowSpan = std::min(temp, high) - (high - 800);
	if (!(glowSpan >= 0 && glowSpan < HotGlowShades::SPAN + 1))
		return false;
	result = shades.shaded[static_cast<int>(glowSpan)];
	return true;
}

// A particle's decoration as drawn: its four bytes, or with black decorations alone only a
// near-black opaque one, drawn pure black; any other then has alpha 0.
struct DecorationColour
{
	int a, r, g, b;
};

inline DecorationColour Decoration(unsigned int dcolour, bool blackOnly)
{
	DecorationColour deco{static_cast<int>((dcolour >> 24) & 0xFF), static_cast<int>((dcolour >> 16) & 0xFF),
		static_cast<int>((dcolour >> 8) & 0xFF), static_cast<int>(dcolour & 0xFF)};
	if (blackOnly)
	{
		if (deco.a >= 250 && deco.r <= 5 && deco.g <= 5 && deco.b <= 5)
			deco = {255, 0, 0, 0};
		else
			deco.a = 0;
	}
	return deco;
}

// The drawing bits that make a particle one opaque pixel and nothing else.
constexpr unsigned int DRAWING_BITS = PMODE | EFFECT;

bool IsPlainPixel(const ParticleLook& look)
{
	return (look.pixelMode & DRAWING_BITS) == PMODE_FLAT && !(look.fireA && (look.pixelMode & FIREMODE));
}

} // namespace

namespace
{

// The three terms for a span already truncated to whole kelvins, computed as the table does.
void HotGlowTerms(float f, int span, float& red, double& green, double& blue)
{
	float q = static_cast<float>(span) * f;
	red = std::sin(q) * 226;
	green = std::sin(4.55 * q + 3.14) * 34;
	blue = std::sin(2.22 * q + 3.14) * 64;
}

} // namespace

void Renderer::ApplyHotGlow(int t, float temperature, int& colourR, int& colourG, int& colourB)
{
	const float high = sim->elements[t].HighTemperature;
	if (!(temperature > high - 800))
		return;
	float divisor = 2 * high - (high - 800);
	float glowSpan = std::min(temperature, high) - (high - 800);
	// The divisor is 0 for a melting point of -800 K, and a script can make both absurd; such
	// particles simply do not glow.
	if (!(divisor != 0 && std::isfinite(divisor) && glowSpan >= 0 && glowSpan <= 1e6f))
		return;
	int span = static_cast<int>(glowSpan);
	float red;
	double green, blue;
	if (span <= HotGlowShades::SPAN)
	{
		const HotGlowShades& shades = *HotGlowTable(t);
		red = shades.red[span], green = shades.green[span], blue = shades.blue[span];
	}
	else
		HotGlowTerms(static_cast<float>(3.1415 / divisor), span, red, green, blue);
	colourR = ToInt(red + colourR);
	colourG = ToInt(green + colourG);
	colourB = ToInt(blue + colourB);
}

HotGlowShades* Renderer::HotGlowTable(int t)
{
	const float high = sim->elements[t].HighTemperature;
	const float divisor = 2 * high - (high - 800);
	if (!(divisor != 0 && std::isfinite(divisor)))
		return nullptr;
	std::unique_ptr<HotGlowShades>& shades = hotGlowShades[t];
	if (!shades || shades->high != high)
	{
		if (!shades)
			shades = std::make_unique<HotGlowShades>();
		shades->high = high;
		shades->shadedReady = false;
		float f = static_cast<float>(3.1415 / divisor);
		for (int k = 0; k <= HotGlowShades::SPAN; k++)
			HotGlowTerms(f, k, shades->red[k], shades->green[k], shades->blue[k]);
	}
	return shades.get();
}

// The particles of a glowing element share its colour before the glow, so the finished
// colour is a lookup by the span once the element's table for that colour is built.
inline pixel Renderer::HotGlowPixel(int t, float temperature, int colourR, int colourG, int colourB)
{
	const float high = sim->elements[t].HighTemperature;
	const HotGlowShades* shades = hotGlowShades[t].get();
	if (shades && shades->shadedReady && shades->high == high && (colourR | colourG | colourB) >= 0 &&
		(colourR | colourG | colourB) <= 255 && shades->shadedBase == PixRGB(colourR, colourG, colourB))
	{
		if (!(temperature > high - 800))
			return shades->shadedBase;
		const float glowSpan = std::min(temperature, high) - (high - 800);
		if (glowSpan >= 0 && glowSpan < HotGlowShades::SPAN + 1)
			return shades->shaded[static_cast<int>(glowSpan)];
	}
	return ShadeAndKeepHotGlow(t, temperature, colourR, colourG, colourB);
}

pixel Renderer::ShadeAndKeepHotGlow(int t, float temperature, int colourR, int colourG, int colourB)
{
	const float high = sim->elements[t].HighTemperature;
	const bool glows = temperature > high - 800;
	const float glowSpan = glows ? std::min(temperature, high) - (high - 800) : 0;
	// The finished colours are kept for a colour of bytes, in the span the terms are tabled for
	// (they exist only for a melting point whose glow is well defined).
	const bool tabled = glows && glowSpan >= 0 && glowSpan < HotGlowShades::SPAN + 1 &&
		(colourR | colourG | colourB) >= 0 && (colourR | colourG | colourB) <= 255;
	const pixel base = PixRGB(colourR, colourG, colourB);
	HotGlowShades* shades = hotGlowShades[t].get();
	if (tabled && shades && shades->high == high && shades->shadedReady && shades->shadedBase == base)
		return shades->shaded[static_cast<int>(glowSpan)];

	int r = colourR, g = colourG, b = colourB;
	ApplyHotGlow(t, temperature, r, g, b);
	shades = hotGlowShades[t].get(); // built by the glow when its terms are tabled
	if (tabled && shades && shades->high == high)
	{
		for (int k = 0; k <= HotGlowShades::SPAN; k++)
			shades->shaded[k] = PixRGB(ClampChannel(ToInt(shades->red[k] + colourR)),
				ClampChannel(ToInt(shades->green[k] + colourG)), ClampChannel(ToInt(shades->blue[k] + colourB)));
		shades->shadedBase = base;
		shades->shadedReady = true;
	}
	return PixRGB(ClampChannel(r), ClampChannel(g), ClampChannel(b));
}

// [SECTION] Grid

void Renderer::DrawGrid()
{
	if (!gridSize)
		return;
	long long spacing = 4LL * gridSize;
	Canvas target = Target();
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
		{
			if (y % spacing == 0)
				target.BlendPixel(x, y, 100, 100, 100, 80);
			if (x % spacing == 0)
				target.BlendPixel(x, y, 100, 100, 100, 80);
		}
}

// [SECTION] Particles

// The look of each element for one frame when it depends on the element alone (a cached
// look, or the basic colour mode), worked out by the first particle that needs it. What
// depends on the particle (heat and life colours, hot glow) is filled in per particle;
// decorated particles and the heat gradient take the full path.
namespace
{
enum MemoState : unsigned char
{
	UNKNOWN,
	SHARED, // memo holds the look; the particle may still change its colour
	// The heat gradient's memo: the cached look with its final pixel mode, alpha and fire, the
	// colour not yet glowing or shaded.
	GRADIENT,
	// The states from here on are drawn straight from the memo (the walk tests >= PLAIN).
	PLAIN,  // every particle of the element is the single pixel memoPixel
	GLOWING, // every particle is one pixel of the memo's colour shaded by its own heat
	FLAT_FIRE, // every particle is the memo, one flat pixel (memoPixel) or none, and fire
	BLURRED, // every particle is the memo, a blur (on a flat pixel or not), perhaps fire
	BLOBBED, // every particle is the memo, a blob (on a flat pixel or not), perhaps fire
	GLOWING_BLOB, // as BLOBBED, in the memo's colour shaded by the particle's heat
	GRADIENT_FLAT, // every undecorated particle is one pixel of the gradient memo's colour
};
} // namespace

struct Renderer::FrameLooks
{
	unsigned char memoState[PT_NUM] = {};
	std::unique_ptr<GradientColours> gradientColours[PT_NUM]; // of GRADIENT_FLAT elements, where usable
	// The finished glow colours of an element whose memo glows, once HotGlowPixel has built
	// them for the memo's colour and the element's melting point: the rest of the frame's
	// particles look them up without its tests.
	const HotGlowShades* glowShades[PT_NUM] = {};
	bool memoGlows[PT_NUM];
	pixel memoPixel[PT_NUM];
	ParticleLook memo[PT_NUM];
	// What the memo's look gives the fire layers, worked out with the memo; whether it gives
	// anything, apart, for the walk's test.
	FireFeed fireFeeds[PT_NUM];
	bool feedsFire[PT_NUM] = {};
	bool sharedColourMode;
};

inline pixel Renderer::SharedGlow(FrameLooks& looks, int t, float temp, const ParticleLook& look)
{
	pixel shaded;
	if (looks.glowShades[t] && SharedGlowPixel(*looks.glowShades[t], temp, shaded))
		return shaded;
	return SharedGlowFirst(looks, t, temp, look);
}

pixel Renderer::SharedGlowFirst(FrameLooks& looks, int t, float temp, const ParticleLook& look)
{
	const pixel shaded = HotGlowPixel(t, temp, look.colourR, look.colourG, look.colourB);
	const HotGlowShades* shades = hotGlowShades[t].get();
	const int r = look.colourR, g = look.colourG, b = look.colourB;
	if (shades && shades->shadedReady && shades->high == sim->elements[t].HighTemperature && (r | g | b) >= 0 &&
		(r | g | b) <= 255 && shades->shadedBase == PixRGB(r, g, b))
		looks.glowShades[t] = shades;
	return shaded;
}

// A particle of a SHARED element (not in its own colour): the memo's look with the colour of
// its heat, life or glow. The commonest drawings are done here, and true returned; for the
// others `look` holds what DrawParticleLook is to draw.
inline bool Renderer::DrawSharedLook(FrameLooks& looks, Particle& part, int t, int nx, int ny, ParticleLook& look)
{
	pixel* const out = frame;
	look = looks.memo[t];
	if (looks.memoGlows[t])
	{
		pixel shaded = SharedGlow(looks, t, part.temp, look);
		look.colourR = PixR(shaded), look.colourG = PixG(shaded), look.colourB = PixB(shaded);
	}
	else if (colourMode == COLOUR_HEAT)
	{
		int index = HeatColourIndex(part.temp);
		look.fireA = 255;
		look.fireR = look.colourR = HeatColourTable[index];
		look.fireG = look.colourG = HeatColourTable[index + 1];
		look.fireB = look.colourB = HeatColourTable[index + 2];
	}
	else if (colourMode == COLOUR_LIFE)
		look.colourR = look.colourG = look.colourB = LifeGrey(part.life);
	// One flat pixel or none, or a blur on one, and perhaps fire: nothing else of the
	// drawing applies.
	unsigned int drawing = look.pixelMode & DRAWING_BITS;
	if (drawing == PMODE_FLAT || drawing == 0)
	{
		if (drawing)
		{
			if (AnyQueued())
				FlushQueued();
			out[ny * FRAME_WIDTH + nx] = PixRGB(look.colourR, look.colourG, look.colourB);
		}
		if (look.fireA && (look.pixelMode & FIREMODE))
			FeedFire(nx, ny, look);
		return true;
	}
	if (drawing == PMODE_BLUR || drawing == (PMODE_FLAT | PMODE_BLUR))
	{
		QueueBlur(nx, ny, look.colourR, look.colourG, look.colourB, drawing & PMODE_FLAT);
		if (look.fireA && (look.pixelMode & FIREMODE))
			FeedFire(nx, ny, look);
		return true;
	}
	// A blob whose colour is the particle's own (a glowing one): as DrawParticleLook
	// draws it.
	if (drawing == PMODE_BLOB || drawing == (PMODE_FLAT | PMODE_BLOB))
	{
		if (AnyQueued())
			FlushQueued();
		DrawBlob(nx, ny, look.colourR, look.colourG, look.colourB);
		if (look.fireA && (look.pixelMode & FIREMODE))
			FeedFire(nx, ny, look);
		return true;
	}
	return false;
}

void Renderer::DrawParticles()
{
	if (!sim || !frame)
		return;
	DrawGrid();
	Simulation& s = *sim;

	FrameLooks looks;
	looks.sharedColourMode = shareElementLooks && (colourMode == COLOUR_DEFAULT || colourMode == COLOUR_HEAT ||
		colourMode == COLOUR_LIFE || colourMode == COLOUR_BASC);

	pixel* const out = frame; // held in a register across the calls below
	const int last = std::min(s.lastActiveParticle, PARTICLE_CAPACITY - 1);
	for (int i = 0; i <= last; i++)
	{
		Particle& part = s.particles[i];
		// The walk is bound by memory: ask for the particles a little ahead in time (a prefetch
		// past the array's end is harmless; it never faults).
		__builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(&part) + 24 * sizeof(Particle)));
		const int t = part.type;
		if (t <= 0 || t >= PT_NUM)
			continue;
		int nx, ny;
		if (!PixelOnArea(part.x, part.y, nx, ny))
			continue;
		const Element& element = s.elements[t];
		if (s.photonMap[ny][nx] && !(element.Properties & TYPE_ENERGY) && t != PT_STKM && t != PT_STKM2 &&
			t != PT_FIGH)
			continue;

		// The decoration counts only while decorations are drawn.
		const bool decorated = part.dcolour && decorations && Decoration(part.dcolour, blackDecorations).a;
		const bool ownColour = decorated && (colourMode == COLOUR_DEFAULT || colourMode == COLOUR_GRAD);

		// The looks no particle changes but by its heat for a glow: drawn straight from the memo,
		// as the shared path below would draw them.
		if (!ownColour)
		{
			const ParticleLook& look = looks.memo[t];
			bool fromMemo = true;
			switch (looks.memoState[t])
			{
			case PLAIN:
				if (AnyQueued())
					FlushQueued();
				out[ny * FRAME_WIDTH + nx] = looks.memoPixel[t];
				continue;
			case GRADIENT_FLAT:
			{
				pixel shaded;
				if (looks.gradientColours[t] && GradientPixel(*looks.gradientColours[t], part.temp, shaded))
				{
					if (AnyQueued())
						FlushQueued();
					out[ny * FRAME_WIDTH + nx] = shaded;
					continue;
				}
				int r = look.colourR, g = look.colourG, b = look.colourB;
				if (looks.memoGlows[t])
					ApplyHotGlow(t, part.temp, r, g, b);
				const double shade = GradientShade(part.temp);
				if (AnyQueued())
					FlushQueued();
				out[ny * FRAME_WIDTH + nx] =
					PixRGB(ClampChannel(ToInt(r + shade)), ClampChannel(ToInt(g + shade)), ClampChannel(ToInt(b + shade)));
				continue;
			}
			case GLOWING:
			{
				// The shade comes back built from three channels, as the pixel of the full look is.
				const pixel shaded = SharedGlow(looks, t, part.temp, look);
				if (AnyQueued())
					FlushQueued();
				out[ny * FRAME_WIDTH + nx] = shaded;
				continue;
			}
			case BLURRED:
				QueueBlur(nx, ny, look.colourR, look.colourG, look.colourB, (look.pixelMode & PMODE_FLAT) != 0);
				break;
			case BLOBBED:
			case GLOWING_BLOB:
			{
				const pixel colour = looks.memoState[t] == BLOBBED ? looks.memoPixel[t] : SharedGlow(looks, t, part.temp, look);
				if (BlobHaloInsideFrame(nx, ny))
					QueueBlob(nx, ny, colour);
				else
				{
					if (AnyQueued())
						FlushQueued();
					DrawBlob(nx, ny, PixR(colour), PixG(colour), PixB(colour));
				}
				break;
			}
			case FLAT_FIRE:
				if (look.pixelMode & DRAWING_BITS)
				{
					if (AnyQueued())
						FlushQueued();
					out[ny * FRAME_WIDTH + nx] = looks.memoPixel[t];
				}
				break;
			case SHARED:
			{
				ParticleLook shared;
				if (DrawSharedLook(looks, part, t, nx, ny, shared))
					continue;
				fromMemo = false;
				break;
			}
			default:
				fromMemo = false;
				break;
			}
			if (fromMemo)
			{
				if (looks.feedsFire[t])
					FeedFire(nx, ny, looks.fireFeeds[t]);
				continue;
			}
		}

		DrawParticleFully(looks, i, nx, ny, ownColour);
	}
	FlushQueued();
}

// A particle that the walk does not draw straight from the memo: its look worked out in full
// (and remembered for the frame where it can be), then drawn.
void Renderer::DrawParticleFully(FrameLooks& looks, int i, int nx, int ny, bool ownColour)
{
	Simulation& s = *sim;
	Particle& part = s.particles[i];
	const int t = part.type;
	const Element& element = s.elements[t];
	const bool decorated = part.dcolour && decorations && Decoration(part.dcolour, blackDecorations).a;
	pixel* const out = frame;
	if (looks.memoState[t] == UNKNOWN && looks.sharedColourMode)
	{
		// An element whose look is not cached yet is asked again by its next particle.
		if (colourMode == COLOUR_BASC || graphicsCache[t].ready)
		{
			ParticleLook look = graphicsCache[t].ready ? FromCache(graphicsCache[t]) : DefaultLook(element);
			look.pixelMode = FallBack(look.pixelMode, renderFlags);
			if (colourMode == COLOUR_BASC)
			{
				look.colourR = (element.Colour >> 16) & 0xFF;
				look.colourG = (element.Colour >> 8) & 0xFF;
				look.colourB = element.Colour & 0xFF;
				look.pixelMode = PMODE_FLAT;
			}
			else if (colourMode != COLOUR_DEFAULT)
			{
				look.colourA = 255;
				look.pixelMode = WithoutGlow(look.pixelMode, true);
			}
			// Hot glow adds to the colour before the clamp, so such a look keeps its colour
			// unclamped.
			looks.memoGlows[t] = colourMode == COLOUR_DEFAULT && (element.Properties & PROP_HOT_GLOW);
			if (looks.memoGlows[t])
				ClampAlphaAndFire(look);
			else
				ClampLook(look);
			looks.memo[t] = look;
			looks.fireFeeds[t] = MakeFireFeed(look);
			looks.feedsFire[t] = looks.fireFeeds[t].blend || looks.fireFeeds[t].add;
			bool constant = !looks.memoGlows[t] && (colourMode == COLOUR_DEFAULT || colourMode == COLOUR_BASC);
			const unsigned int drawing = look.pixelMode & DRAWING_BITS;
			if (IsPlainPixel(look))
				looks.memoState[t] = constant ? PLAIN : looks.memoGlows[t] ? GLOWING : SHARED;
			else if (constant && (drawing == PMODE_FLAT || drawing == 0))
				looks.memoState[t] = FLAT_FIRE;
			else if (constant && (drawing == PMODE_BLUR || drawing == (PMODE_FLAT | PMODE_BLUR)))
				looks.memoState[t] = BLURRED;
			else if (looks.memoGlows[t] && (drawing == PMODE_BLOB || drawing == (PMODE_FLAT | PMODE_BLOB)))
				looks.memoState[t] = GLOWING_BLOB;
			else if (constant && (drawing == PMODE_BLOB || drawing == (PMODE_FLAT | PMODE_BLOB)))
				looks.memoState[t] = BLOBBED;
			else
				looks.memoState[t] = SHARED;
			looks.memoPixel[t] = PixRGB(look.colourR, look.colourG, look.colourB);
			if (looks.memoState[t] == PLAIN && !ownColour)
			{
				FlushQueued();
				out[ny * FRAME_WIDTH + nx] = looks.memoPixel[t];
				return;
			}
		}
	}

	ParticleLook look;
	if (looks.sharedColourMode && looks.memoState[t] != UNKNOWN && !ownColour)
	{
		if (DrawSharedLook(looks, part, t, nx, ny, look))
			return;
	}
	else
	{
		GraphicsCacheEntry& cache = graphicsCache[t];
		// The heat gradient of an undecorated particle whose element's look is cached: all
		// but the hot glow and the shade is the element's, worked out once per frame as the
		// lines below would.
		if (shareElementLooks && colourMode == COLOUR_GRAD && !decorated && cache.ready)
		{
			if (looks.memoState[t] != GRADIENT && looks.memoState[t] != GRADIENT_FLAT)
			{
				ParticleLook shared = FromCache(cache);
				shared.pixelMode = WithoutGlow(FallBack(shared.pixelMode, renderFlags), false);
				ClampAlphaAndFire(shared);
				looks.memo[t] = shared;
				looks.fireFeeds[t] = MakeFireFeed(shared);
				looks.feedsFire[t] = looks.fireFeeds[t].blend || looks.fireFeeds[t].add;
				looks.memoGlows[t] = element.Properties & PROP_HOT_GLOW;
				looks.memoState[t] = IsPlainPixel(shared) ? GRADIENT_FLAT : GRADIENT;
				looks.gradientColours[t].reset();
				if (looks.memoState[t] == GRADIENT_FLAT)
					looks.gradientColours[t] = MakeGradientColours(shared, looks.memoGlows[t] ? HotGlowTable(t) : nullptr);
			}
			look = looks.memo[t];
			if (looks.memoGlows[t])
				ApplyHotGlow(t, part.temp, look.colourR, look.colourG, look.colourB);
			const double shade = GradientShade(part.temp);
			look.colourR = ClampChannel(ToInt(look.colourR + shade));
			look.colourG = ClampChannel(ToInt(look.colourG + shade));
			look.colourB = ClampChannel(ToInt(look.colourB + shade));
		}
		else
		{
			look = DefaultLook(element);
			// The look: cached, the defaults, a script's or the element's own.
			if (cache.ready)
				look = FromCache(cache);
			else if (colourMode & COLOUR_BASC)
			{
			}
			else if (!element.Graphics)
				StoreInCache(cache, look);
			else if (HasScriptGraphics(s, t))
			{
				FlushQueued(); // the script may draw
				RunScriptGraphics(s, this, &part, nx, ny, look, i);
				// A script may reset cache entries; nothing worked out from them stays.
				std::fill(std::begin(looks.memoState), std::end(looks.memoState), UNKNOWN);
				std::fill(std::begin(looks.glowShades), std::end(looks.glowShades), nullptr);
			}
			else
			{
				FlushQueued();
				int mode = static_cast<int>(look.pixelMode);
				if (element.Graphics(this, &part, nx, ny, &mode, &look.colourA, &look.colourR, &look.colourG,
						&look.colourB, &look.fireA, &look.fireR, &look.fireG, &look.fireB))
				{
					look.pixelMode = static_cast<unsigned int>(mode);
					StoreInCache(cache, look);
				}
				look.pixelMode = static_cast<unsigned int>(mode);
			}

			if (element.Properties & PROP_HOT_GLOW)
				ApplyHotGlow(t, part.temp, look.colourR, look.colourG, look.colourB);

			look.pixelMode = FallBack(look.pixelMode, renderFlags);

			// Colour modes.
			if (colourMode & COLOUR_HEAT)
			{
				int index = HeatColourIndex(part.temp);
				look.fireA = 255;
				look.fireR = look.colourR = HeatColourTable[index];
				look.fireG = look.colourG = HeatColourTable[index + 1];
				look.fireB = look.colourB = HeatColourTable[index + 2];
				look.colourA = 255;
				look.pixelMode = WithoutGlow(look.pixelMode, true);
			}
			else if (colourMode & COLOUR_LIFE)
			{
				look.colourR = look.colourG = look.colourB = LifeGrey(part.life);
				look.colourA = 255;
				look.pixelMode = WithoutGlow(look.pixelMode, true);
			}
			else if (colourMode & COLOUR_BASC)
			{
				look.colourR = (element.Colour >> 16) & 0xFF;
				look.colourG = (element.Colour >> 8) & 0xFF;
				look.colourB = element.Colour & 0xFF;
				look.pixelMode = PMODE_FLAT;
			}

			if ((colourMode == COLOUR_DEFAULT || colourMode == COLOUR_GRAD) && decorated)
			{
				const DecorationColour deco = Decoration(part.dcolour, blackDecorations);
				const int decoA = deco.a, decoR = deco.r, decoG = deco.g, decoB = deco.b;
				auto mix = [decoA](int c, int d) { return (c * (255 - decoA) + d * decoA) >> 8; };
				if (!(look.pixelMode & NO_DECO))
				{
					look.colourR = mix(look.colourR, decoR);
					look.colourG = mix(look.colourG, decoG);
					look.colourB = mix(look.colourB, decoB);
				}
				if (look.pixelMode & DECO_FIRE)
				{
					look.fireR = mix(look.fireR, decoR);
					look.fireG = mix(look.fireG, decoG);
					look.fireB = mix(look.fireB, decoB);
				}
			}

			if (colourMode & COLOUR_GRAD)
			{
				const double shade = GradientShade(part.temp);
				look.colourR = ToInt(look.colourR + shade);
				look.colourG = ToInt(look.colourG + shade);
				look.colourB = ToInt(look.colourB + shade);
				look.pixelMode = WithoutGlow(look.pixelMode, false);
			}

			ClampLook(look);
		}
	}
	// One opaque pixel: what DrawParticleLook would do, without the call.
	if (IsPlainPixel(look))
	{
		if (AnyQueued())
			FlushQueued();
		out[ny * FRAME_WIDTH + nx] = PixRGB(look.colourR, look.colourG, look.colourB);
		return;
	}
	DrawParticleLook(part, t, nx, ny, look);
}

// The particle's pixel and its halo: the side neighbours blended at 223, the corners at 112.
void Renderer::DrawBlob(int nx, int ny, int r, int g, int b)
{
	const pixel own = PixRGB(r, g, b);
	frame[ny * FRAME_WIDTH + nx] = own;
#if QUARZEL_PIXEL_ROWS
	if (BlobHaloInsideFrame(nx, ny) && (r | g | b) >= 0 && (r | g | b) <= 255)
	{
		pixelrows::BlendBlobHalo(
			frame + ny * FRAME_WIDTH + nx, FRAME_WIDTH, pixelrows::MakeBlobHaloProducts(pixelrows::PixelLanes(own)));
		return;
	}
#endif
	BlendHalo(nx, ny, r, g, b, 223, 112);
}

void Renderer::DrawParticleLook(Particle& part, int t, int nx, int ny, const ParticleLook& look)
{
	Simulation& s = *sim;
	Canvas target = Target();
	const unsigned int pixelMode = look.pixelMode;
	const int a = look.colourA, r = look.colourR, g = look.colourG, b = look.colourB;

	const unsigned int drawing = pixelMode & DRAWING_BITS;
	if (drawing == PMODE_BLUR || drawing == (PMODE_FLAT | PMODE_BLUR))
	{
		QueueBlur(nx, ny, r, g, b, drawing & PMODE_FLAT);
		FeedFire(nx, ny, look);
		return;
	}
	FlushQueued();

	// A blob on a flat pixel or alone, the blob preset's usual look: nothing else applies.
	if (drawing == PMODE_BLOB || drawing == (PMODE_FLAT | PMODE_BLOB))
	{
		DrawBlob(nx, ny, r, g, b);
		FeedFire(nx, ny, look);
		return;
	}

	// Drawing, bit by bit; several may apply.
	if ((pixelMode & EFFECT_LINES) && t == PT_SOAP && (part.ctype & 7) == 7)
	{
		// A link is followed only to a live SOAP slot: a broken tmp draws nothing.
		int linked = part.tmp;
		int lx, ly;
		if (linked >= 0 && linked < PARTICLE_CAPACITY && s.particles[linked].type == PT_SOAP &&
			PixelOnArea(s.particles[linked].x, s.particles[linked].y, lx, ly))
			DrawLine(nx, ny, lx, ly, r, g, b, a);
	}
	if (pixelMode & PSPEC_STICKMAN)
	{
		if (t != PT_STKM && t != PT_STKM2 && t != PT_FIGH)
			return;
		DrawStickman(part, nx, ny, r, g, b);
	}
	if (pixelMode & PMODE_FLAT)
		frame[ny * FRAME_WIDTH + nx] = PixRGB(r, g, b);
	if (pixelMode & PMODE_BLEND)
		target.BlendPixel(nx, ny, r, g, b, a);
	if (pixelMode & PMODE_ADD)
		target.AddPixel(nx, ny, r, g, b, a);
	if (pixelMode & PMODE_BLOB)
		DrawBlob(nx, ny, r, g, b);
	if (pixelMode & PMODE_GLOW)
	{
		int centre = a * 192 / 255, side = a * 96 / 255, rim = a * 5 / 255;
		target.AddPixel(nx, ny, r, g, b, centre);
		target.AddPixel(nx + 1, ny, r, g, b, side);
		target.AddPixel(nx - 1, ny, r, g, b, side);
		target.AddPixel(nx, ny + 1, r, g, b, side);
		target.AddPixel(nx, ny - 1, r, g, b, side);
		for (int k = 1; k <= 5; k++)
		{
			target.AddPixel(nx + k, ny, r, g, b, rim);
			target.AddPixel(nx - k, ny, r, g, b, rim);
			target.AddPixel(nx, ny + k, r, g, b, rim);
			target.AddPixel(nx, ny - k, r, g, b, rim);
		}
		for (int dx = 1; dx <= 5; dx++)
			for (int dy = 1; dy <= 5 && dx + dy <= 7; dy++)
			{
				target.AddPixel(nx + dx, ny + dy, r, g, b, rim);
				target.AddPixel(nx - dx, ny + dy, r, g, b, rim);
				target.AddPixel(nx + dx, ny - dy, r, g, b, rim);
				target.AddPixel(nx - dx, ny - dy, r, g, b, rim);
			}
	}
	if (pixelMode & PMODE_BLUR)
		DrawBlur(nx, ny, r, g, b);
	if (pixelMode & PMODE_SPARK)
	{
		float v = static_cast<float>(4LL * part.life) + static_cast<float>(s.rng() % 20);
		for (int k = 0; v > 0.5f; k++)
		{
			int alpha = EffectAlpha(v);
			target.AddPixel(nx + k, ny, r, g, b, alpha);
			target.AddPixel(nx - k, ny, r, g, b, alpha);
			target.AddPixel(nx, ny + k, r, g, b, alpha);
			target.AddPixel(nx, ny - k, r, g, b, alpha);
			v *= 0.6666667f;
		}
	}
	for (unsigned int flare : {PMODE_FLARE, PMODE_LFLARE})
	{
		if (!(pixelMode & flare))
			continue;
		float v = std::fabs(part.vx) * 17 + static_cast<float>(s.rng() % 20) + std::fabs(part.vy) * 17;
		float factor = flare == PMODE_FLARE ? 0.8333333f : 0.990099f;
		int centre = 4 * v > 255 ? 255 : EffectAlpha(4 * v);
		int side = 2 * v > 255 ? 255 : EffectAlpha(2 * v);
		target.BlendPixel(nx, ny, r, g, b, centre);
		target.BlendPixel(nx + 1, ny, r, g, b, side);
		target.BlendPixel(nx - 1, ny, r, g, b, side);
		target.BlendPixel(nx, ny + 1, r, g, b, side);
		target.BlendPixel(nx, ny - 1, r, g, b, side);
		v = std::min(v, 255.0f);
		int corner = EffectAlpha(v);
		target.BlendPixel(nx + 1, ny - 1, r, g, b, corner);
		target.BlendPixel(nx - 1, ny - 1, r, g, b, corner);
		target.BlendPixel(nx + 1, ny + 1, r, g, b, corner);
		target.BlendPixel(nx - 1, ny + 1, r, g, b, corner);
		for (int k = 1; v > 0.5f; k++)
		{
			int alpha = EffectAlpha(v);
			target.AddPixel(nx + k, ny, r, g, b, alpha);
			target.AddPixel(nx - k, ny, r, g, b, alpha);
			target.AddPixel(nx, ny + k, r, g, b, alpha);
			target.AddPixel(nx, ny - k, r, g, b, alpha);
			v *= factor;
		}
	}
	for (unsigned int orbit : {EFFECT_GRAVIN, EFFECT_GRAVOUT})
	{
		if (!(pixelMode & orbit))
			continue;
		int excluded = orbit == EFFECT_GRAVIN ? PT_PRTI : PT_PRTO;
		for (int k = 0; k < 4; k++)
		{
			int distanceByte = (static_cast<unsigned int>(part.life) >> (8 * k)) & 0xFF;
			int angleByte = (static_cast<unsigned int>(part.ctype) >> (8 * k)) & 0xFF;
			float distance = distanceByte * 0.0625f;
			float angle = angleByte * 3.1415927f * 0.0055555557f * 1.41f;
			int px = nx + static_cast<int>(std::cos(angle) * distance);
			int py = ny + static_cast<int>(std::sin(angle) * distance);
			if (px > 0 && px < XRES && py > 0 && py < YRES && MapType(s.particleMap[py][px]) != excluded)
				target.AddPixel(px, py, r, g, b, 255 - distanceByte);
		}
	}
	if ((pixelMode & EFFECT_DBGLINES) && debugLines && mouseX == nx && mouseY == ny)
	{
		int partner = t == PT_PRTI ? PT_PRTO : t == PT_PRTO ? PT_PRTI : t;
		for (int j = 0; j < PARTICLE_CAPACITY; j++)
		{
			const Particle& other = s.particles[j];
			int ox, oy;
			if (other.type == partner && other.tmp == part.tmp && PixelOnArea(other.x, other.y, ox, oy))
				XorLine(nx, ny, ox, oy);
		}
	}

	FeedFire(nx, ny, look);
}

// The fire layers of the particle's cell take its fire colour: blended at half its alpha,
// then added at an eighth of what is left.
inline void Renderer::FeedFire(int nx, int ny, const ParticleLook& look)
{
	const unsigned int pixelMode = look.pixelMode;
	int fireA = look.fireA;
	if (fireA)
	{
		// The pixel lies on the simulation area, so its cell is the unsigned quotient.
		const unsigned int row = static_cast<unsigned int>(ny) / CELL, column = static_cast<unsigned int>(nx) / CELL;
		unsigned char& red = fireR[row][column];
		unsigned char& green = fireG[row][column];
		unsigned char& blue = fireB[row][column];
		if (pixelMode & FIRE_BLEND)
		{
			fireA /= 2;
			const int keep = 255 - fireA;
			red = static_cast<unsigned char>((red * keep + fireA * look.fireR) >> 8);
			green = static_cast<unsigned char>((green * keep + fireA * look.fireG) >> 8);
			blue = static_cast<unsigned char>((blue * keep + fireA * look.fireB) >> 8);
		}
		if (fireA && (pixelMode & FIRE_ADD))
		{
			fireA /= 8;
			red = static_cast<unsigned char>(std::min(255, red + ((fireA * look.fireR) >> 8)));
			green = static_cast<unsigned char>(std::min(255, green + ((fireA * look.fireG) >> 8)));
			blue = static_cast<unsigned char>(std::min(255, blue + ((fireA * look.fireB) >> 8)));
		}
	}
}

// The products of the blend and the add depend on the look alone; an element's memo keeps
// them for the frame, and FeedFire below gives what the one above gives.
inline Renderer::FireFeed Renderer::MakeFireFeed(const ParticleLook& look)
{
	FireFeed feed;
	int fireA = look.fireA;
	if (!fireA || !(look.pixelMode & FIREMODE))
		return feed;
	if (look.pixelMode & FIRE_BLEND)
	{
		fireA /= 2;
		feed.blend = true;
		feed.keep = 255 - fireA;
		feed.blendR = fireA * look.fireR;
		feed.blendG = fireA * look.fireG;
		feed.blendB = fireA * look.fireB;
	}
	if (fireA && (look.pixelMode & FIRE_ADD))
	{
		fireA /= 8;
		feed.add = true;
		feed.addR = (fireA * look.fireR) >> 8;
		feed.addG = (fireA * look.fireG) >> 8;
		feed.addB = (fireA * look.fireB) >> 8;
	}
	return feed;
}

inline void Renderer::FeedFire(int nx, int ny, const FireFeed& feed)
{
	// The pixel lies on the simulation area, so its cell is the unsigned quotient.
	const unsigned int row = static_cast<unsigned int>(ny) / CELL, column = static_cast<unsigned int>(nx) / CELL;
	unsigned char& red = fireR[row][column];
	unsigned char& green = fireG[row][column];
	unsigned char& blue = fireB[row][column];
	if (feed.blend)
	{
		red = static_cast<unsigned char>((red * feed.keep + feed.blendR) >> 8);
		green = static_cast<unsigned char>((green * feed.keep + feed.blendG) >> 8);
		blue = static_cast<unsigned char>((blue * feed.keep + feed.blendB) >> 8);
	}
	if (feed.add)
	{
		red = static_cast<unsigned char>(std::min(255, red + feed.addR));
		green = static_cast<unsigned char>(std::min(255, green + feed.addG));
		blue = static_cast<unsigned char>(std::min(255, blue + feed.addB));
	}
}

// Holds a blur back while the next particle may extend its run (see BlurDrawing.cpp).
inline void Renderer::QueueBlur(int nx, int ny, int r, int g, int b, bool flat)
{
	BlurRun& run = pendingBlurs;
	if (run.count && ny == run.y && nx == run.x0 + run.count && r == run.r && g == run.g && b == run.b &&
		flat == run.flat)
	{
		run.count++;
		return;
	}
	FlushQueued();
	run = {nx, ny, 1, r, g, b, flat};
}

// Holds a blob back while the next particle may extend its run (see BlobDrawing.cpp); its
// whole halo must lie on the frame.
inline void Renderer::QueueBlob(int nx, int ny, pixel colour)
{
	BlobRun& run = pendingBlobs;
	if (run.count && ny == run.y && nx == run.x0 + run.count)
	{
		run.colours[run.count++] = colour;
		return;
	}
	FlushQueued();
	run.x0 = nx;
	run.y = ny;
	run.count = 1;
	run.colours[0] = colour;
}

// [SECTION] Stick figures

void Renderer::DrawStickman(const Particle& particle, int nx, int ny, int colourR, int colourG, int colourB)
{
	const Simulation& s = *sim;
	const Stickman& figure = particle.type == PT_STKM ? s.player
		: particle.type == PT_STKM2                     ? s.player2
														: s.fighters[particle.tmp & 0xFF];

	if (mouseX > nx - 3 && mouseX < nx + 3 && mouseY > ny - 3 && mouseY < ny + 3)
	{
		int life = particle.life;
		char health[16];
		std::snprintf(health, sizeof health, "%3d", life);
		DrawText(mouseX - 2 * (4 + (life < 10) + (life < 100)), mouseY - 12, health, 255, 255, 255, 255);
	}

	int headR = colourR, headG = colourG, headB = colourB;
	int legR, legG, legB;
	if (colourMode != COLOUR_HEAT)
	{
		if (figure.emitElement > 0 && figure.emitElement < PT_NUM)
		{
			int emitted = s.elements[figure.emitElement].Colour;
			headR = (emitted >> 16) & 0xFF, headG = (emitted >> 8) & 0xFF, headB = emitted & 0xFF;
		}
		else
			headR = 128, headG = 128, headB = 255;
		if (particle.type == PT_STKM2)
			legR = 100, legG = 100, legB = 255;
		else
			legR = legG = legB = 255;
	}
	else
		legR = headR, legG = headG, legB = headB;

	if (particle.type == PT_FIGH)
	{
		DrawLine(nx, ny + 2, nx + 2, ny, headR, headG, headB, 255);
		DrawLine(nx + 2, ny, nx, ny - 2, headR, headG, headB, 255);
		DrawLine(nx, ny - 2, nx - 2, ny, headR, headG, headB, 255);
		DrawLine(nx - 2, ny, nx, ny + 2, headR, headG, headB, 255);
	}
	else
	{
		DrawLine(nx - 2, ny - 2, nx + 2, ny - 2, headR, headG, headB, 255);
		DrawLine(nx + 2, ny - 2, nx + 2, ny + 2, headR, headG, headB, 255);
		DrawLine(nx + 2, ny + 2, nx - 2, ny + 2, headR, headG, headB, 255);
		DrawLine(nx - 2, ny + 2, nx - 2, ny - 2, headR, headG, headB, 255);
	}

	// Leg point k is (legs[2k], legs[2k + 1]): 0 the left knee, 2 the left foot, 4 the right
	// knee, 6 the right foot. A line walks every step from its nearer end, so a point thrown
	// absurdly far (NaN, or millions of pixels off) is not drawn rather than walked to.
	auto point = [&](int k, int& x, int& y) {
		float fx = figure.legs[2 * k], fy = figure.legs[2 * k + 1];
		x = ToInt(std::clamp(fx, -1e7f, 1e7f)); // NaN passes the clamp
		y = ToInt(std::clamp(fy, -1e7f, 1e7f));
		return std::fabs(fx) < 65536 && std::fabs(fy) < 65536;
	};
	int kneeX, kneeY, footX, footY;
	for (int leg : {0, 4})
	{
		bool knee = point(leg, kneeX, kneeY);
		bool foot = point(leg + 2, footX, footY);
		if (knee)
			DrawLine(nx, ny + 3, kneeX, kneeY, legR, legG, legB, 255);
		if (knee && foot)
			DrawLine(kneeX, kneeY, footX, footY, legR, legG, legB, 255);
	}
}

