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
#include "graphics/renderer/Renderer.h"

#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{

constexpr int FRAME_WIDTH = Graphics::WIDTH;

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
	if (!(fx > -1.0f && fx < XRES && fy > -1.0f && fy < YRES))
		return false;
	nx = static_cast<int>(fx);
	ny = static_cast<int>(fy);
	return true;
}

// The appearance values of one particle while it is worked out.
struct Look
{
	int pixelMode;
	int colourA, colourR, colourG, colourB;
	int fireA, fireR, fireG, fireB;
};

void StoreInCache(GraphicsCacheEntry& entry, const Look& look)
{
	entry = {1, look.pixelMode, look.colourA, look.colourR, look.colourG, look.colourB, look.fireA, look.fireR,
		look.fireG, look.fireB};
}

// FIXME: scripts install appearances through the per-Simulation hook table of the frame
// driver, which has not landed yet; until it does no script appearance is ever found.
bool HasScriptGraphics(const Simulation&, int)
{
	return false;
}
int RunScriptGraphics(const Simulation&, RendererBase*, Particle*, int, int, Look&, int)
{
	return 0;
}

} // namespace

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

void Renderer::DrawParticles()
{
	if (!sim || !frame)
		return;
	DrawGrid();
	Canvas target = Target();
	Simulation& s = *sim;
	const int last = std::min(s.lastActiveParticle, PARTICLE_CAPACITY - 1);
	for (int i = 0; i <= last; i++)
	{
		Particle& part = s.particles[i];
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

		Look look = {static_cast<int>(PMODE_FLAT), 255, (element.Colour >> 16) & 0xFF, (element.Colour >> 8) & 0xFF,
			element.Colour & 0xFF, 0, 0, 0, 0};
		int decoA = (part.dcolour >> 24) & 0xFF, decoR = (part.dcolour >> 16) & 0xFF,
			decoG = (part.dcolour >> 8) & 0xFF, decoB = part.dcolour & 0xFF;
		if (decorations && blackDecorations)
		{
			if (decoA >= 250 && decoR <= 5 && decoG <= 5 && decoB <= 5)
				decoA = 255, decoR = decoG = decoB = 0;
			else
				decoA = 0;
		}

		// The look: cached, the defaults, a script's or the element's own.
		GraphicsCacheEntry& cache = graphicsCache[t];
		if (cache.ready)
			look = {cache.pixelMode, cache.colourA, cache.colourR, cache.colourG, cache.colourB, cache.fireA,
				cache.fireR, cache.fireG, cache.fireB};
		else if (colourMode & COLOUR_BASC)
		{
		}
		else if (!element.Graphics)
			StoreInCache(cache, look);
		else if (HasScriptGraphics(s, t))
			RunScriptGraphics(s, this, &part, nx, ny, look, i);
		else if (element.Graphics(this, &part, nx, ny, &look.pixelMode, &look.colourA, &look.colourR, &look.colourG,
					 &look.colourB, &look.fireA, &look.fireR, &look.fireG, &look.fireB))
			StoreInCache(cache, look);

		// Hot glow: metals and the like redden as they near their melting point.
		if (element.Properties & PROP_HOT_GLOW)
		{
			float high = element.HighTemperature, temperature = part.temp;
			if (temperature > high - 800)
			{
				float divisor = 2 * high - (high - 800);
				float glowSpan = std::min(temperature, high) - (high - 800);
				// The divisor is 0 for a melting point of -800 K, and a script can make both
				// absurd; such particles simply do not glow.
				if (divisor != 0 && std::isfinite(divisor) && glowSpan >= 0 && glowSpan <= 1e6f)
				{
					float f = static_cast<float>(3.1415 / divisor);
					float q = static_cast<float>(static_cast<int>(glowSpan)) * f;
					look.colourR = ToInt(std::sin(q) * 226 + look.colourR);
					look.colourG = ToInt(std::sin(4.55 * q + 3.14) * 34 + look.colourG);
					look.colourB = ToInt(std::sin(2.22 * q + 3.14) * 64 + look.colourB);
				}
			}
		}

		// Pixel modes the render modes do not allow fall back to ones they may.
		unsigned int pixelMode = static_cast<unsigned int>(look.pixelMode);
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
		pixelMode &= renderFlags;

		// Colour modes.
		bool replaced = false;
		if (colourMode & COLOUR_HEAT)
		{
			int index = HeatColourIndex(part.temp);
			look.fireA = 255;
			look.fireR = look.colourR = HeatColourTable[index];
			look.fireG = look.colourG = HeatColourTable[index + 1];
			look.fireB = look.colourB = HeatColourTable[index + 2];
			replaced = true;
		}
		else if (colourMode & COLOUR_LIFE)
		{
			int v = part.life >= 5 ? static_cast<int>(std::sqrt(static_cast<double>(part.life))) : part.life;
			look.colourR = look.colourG = look.colourB = static_cast<int>(std::sin(0.4 * v) * 100 + 128);
			replaced = true;
		}
		else if (colourMode & COLOUR_BASC)
		{
			look.colourR = (element.Colour >> 16) & 0xFF;
			look.colourG = (element.Colour >> 8) & 0xFF;
			look.colourB = element.Colour & 0xFF;
			pixelMode = PMODE_FLAT;
		}
		if (replaced)
		{
			look.colourA = 255;
			if (pixelMode & (FIREMODE | PMODE_GLOW))
				pixelMode = (pixelMode & ~(FIREMODE | PMODE_GLOW)) | PMODE_BLUR;
			else if (!pixelMode)
				pixelMode = PMODE_FLAT;
		}

		if ((colourMode == COLOUR_DEFAULT || colourMode == COLOUR_GRAD) && decorations && decoA)
		{
			auto mix = [decoA](int c, int d) { return (c * (255 - decoA) + d * decoA) >> 8; };
			if (!(pixelMode & NO_DECO))
			{
				look.colourR = mix(look.colourR, decoR);
				look.colourG = mix(look.colourG, decoG);
				look.colourB = mix(look.colourB, decoB);
			}
			if (pixelMode & DECO_FIRE)
			{
				look.fireR = mix(look.fireR, decoR);
				look.fireG = mix(look.fireG, decoG);
				look.fireB = mix(look.fireB, decoB);
			}
		}

		if (colourMode & COLOUR_GRAD)
		{
			double shade = std::sin(static_cast<float>(ToInt(part.temp - 40.0f)) * 0.05) * 16;
			look.colourR = ToInt(look.colourR + shade);
			look.colourG = ToInt(look.colourG + shade);
			look.colourB = ToInt(look.colourB + shade);
			if (pixelMode & (FIREMODE | PMODE_GLOW))
				pixelMode = (pixelMode & ~(FIREMODE | PMODE_GLOW)) | PMODE_BLUR;
		}

		const int a = std::clamp(look.colourA, 0, 255);
		const int r = std::clamp(look.colourR, 0, 255);
		const int g = std::clamp(look.colourG, 0, 255);
		const int b = std::clamp(look.colourB, 0, 255);
		int fireA = std::clamp(look.fireA, 0, 255);
		const int fireRed = std::clamp(look.fireR, 0, 255);
		const int fireGreen = std::clamp(look.fireG, 0, 255);
		const int fireBlue = std::clamp(look.fireB, 0, 255);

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
				continue;
			DrawStickman(part, nx, ny, r, g, b);
		}
		if (pixelMode & PMODE_FLAT)
			frame[ny * FRAME_WIDTH + nx] = PixRGB(r, g, b);
		if (pixelMode & PMODE_BLEND)
			target.BlendPixel(nx, ny, r, g, b, a);
		if (pixelMode & PMODE_ADD)
			target.AddPixel(nx, ny, r, g, b, a);
		if (pixelMode & PMODE_BLOB)
		{
			frame[ny * FRAME_WIDTH + nx] = PixRGB(r, g, b);
			target.BlendPixel(nx + 1, ny, r, g, b, 223);
			target.BlendPixel(nx - 1, ny, r, g, b, 223);
			target.BlendPixel(nx, ny + 1, r, g, b, 223);
			target.BlendPixel(nx, ny - 1, r, g, b, 223);
			target.BlendPixel(nx + 1, ny - 1, r, g, b, 112);
			target.BlendPixel(nx - 1, ny - 1, r, g, b, 112);
			target.BlendPixel(nx + 1, ny + 1, r, g, b, 112);
			target.BlendPixel(nx - 1, ny + 1, r, g, b, 112);
		}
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
				if (other.type == partner && other.tmp == part.tmp)
				{
					ox = ToInt(other.x + 0.5f);
					oy = ToInt(other.y + 0.5f);
					XorLine(nx, ny, ox, oy);
				}
			}
		}

		// The fire layers of the particle's cell.
		if (fireA)
		{
			unsigned char* layers[3] = {&fireR[ny / CELL][nx / CELL], &fireG[ny / CELL][nx / CELL],
				&fireB[ny / CELL][nx / CELL]};
			const int colour[3] = {fireRed, fireGreen, fireBlue};
			if (pixelMode & FIRE_BLEND)
			{
				fireA /= 2;
				for (int c = 0; c < 3; c++)
					*layers[c] = static_cast<unsigned char>((*layers[c] * (255 - fireA) + fireA * colour[c]) >> 8);
			}
			if (fireA && (pixelMode & FIRE_ADD))
			{
				fireA /= 8;
				for (int c = 0; c < 3; c++)
					*layers[c] = static_cast<unsigned char>(std::min(255, *layers[c] + ((fireA * colour[c]) >> 8)));
			}
		}
	}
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
	// knee, 6 the right foot.
	auto point = [&](int k, int& x, int& y) {
		x = ToInt(figure.legs[2 * k]);
		y = ToInt(figure.legs[2 * k + 1]);
	};
	int kneeX, kneeY, footX, footY;
	for (int leg : {0, 4})
	{
		point(leg, kneeX, kneeY);
		point(leg + 2, footX, footY);
		DrawLine(nx, ny + 3, kneeX, kneeY, legR, legG, legB, 255);
		DrawLine(kneeX, kneeY, footX, footY, legR, legG, legB, 255);
	}
}
