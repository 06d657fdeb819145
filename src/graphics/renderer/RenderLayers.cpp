// The layers of a frame other than the particles and the fire: the air display, the gravity
// field points, the walls with their streamlines, the gravity zones, the signs and the
// gravity lensing; and the wall menu icons, which paint the walls' patterns.
//
// Index:
//   [SECTION] Air
//   [SECTION] Gravity field and zones
//   [SECTION] Walls
//   [SECTION] Signs
//   [SECTION] Gravity lensing
//   [SECTION] Wall icons

#include "graphics/renderer/HeatColourTable.h"
#include "graphics/renderer/Renderer.h"

#include "common/MathUtil.h"
#include "graphics/PixelBuffer.h"
#include "graphics/renderer/PixelRows.h"
#include "simulation/AirField.h"
#include "simulation/GravityField.h"
#include "simulation/SignSurface.h"
#include "simulation/Simulation.h"
#include "simulation/Walls.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int FRAME_WIDTH = Graphics::WIDTH;
constexpr unsigned char STREAMLINE_GLYPH = 0x8D;
constexpr char streamlineText[] = {static_cast<char>(STREAMLINE_GLYPH), 0};

// Every pixel of cell (i, a) of the frame.
void FillCell(pixel* frame, int i, int a, pixel colour)
{
	pixel* row = frame + (4 * a) * FRAME_WIDTH + 4 * i;
	for (int y = 0; y < CELL; y++, row += FRAME_WIDTH)
		row[0] = row[1] = row[2] = row[3] = colour;
}

// An additive alpha worked out in floats. NaN adds nothing, and values past the point where
// every colour saturates are held there rather than converted out of the int range.
int AdditiveAlpha(float value)
{
	if (!(value > 0.0f))
		return 0;
	return value >= ADDITIVE_ALPHA_LIMIT ? ADDITIVE_ALPHA_LIMIT : static_cast<int>(value);
}

} // namespace

// [SECTION] Air

void Renderer::DrawAir()
{
	if (!sim || !(displayFlags & DISPLAY_AIR))
		return;
	if ((displayFlags & DISPLAY_AIRH) && !sim->ambientHeat)
		return;
	const AirField& air = *sim->air;
	for (int a = 0; a < YCELLS; a++)
		for (int i = 0; i < XCELLS; i++)
		{
			float p = air.pressure[a][i];
			float vx = std::fabs(air.velocityX[a][i]), vy = std::fabs(air.velocityY[a][i]);
			int r = 0, g = 0, b = 0;
			if (displayFlags & DISPLAY_AIRP)
			{
				if (p > 0)
					r = ScaleToByte(p, 0, 8);
				else
					b = ScaleToByte(-p, 0, 8);
			}
			else if (displayFlags & DISPLAY_AIRV)
			{
				r = ScaleToByte(vx, 0, 8);
				g = ScaleToByte(p, 0, 8);
				b = ScaleToByte(vy, 0, 8);
			}
			else if (displayFlags & DISPLAY_AIRH)
			{
				int index = HeatColourIndex(air.heat[a][i]);
				r = static_cast<int>(0.7 * HeatColourTable[index]);
				g = static_cast<int>(0.7 * HeatColourTable[index + 1]);
				b = static_cast<int>(0.7 * HeatColourTable[index + 2]);
			}
			else
			{
				r = b = ScaleToByte(vy, 0, 20) + ScaleToByte(vx, 0, 24);
				g = ScaleToByte(vy, 0, 24) + ScaleToByte(vx, 0, 20);
				if (p > 0)
					r += ScaleToByte(p, 0, 16);
				else
					b += ScaleToByte(-p, 0, 16);
				r = std::min(r, 255), g = std::min(g, 255), b = std::min(b, 255);
			}
			FillCell(frame, i, a, PixRGB(r, g, b));
		}
}

// [SECTION] Gravity field and zones

void Renderer::DrawGravityField()
{
	if (!sim || !gravityFieldEnabled)
		return;
	const GravityField& gravity = *sim->gravity;
	Canvas target = Target();
	for (int a = 0; a < YCELLS; a++)
		for (int i = 0; i < XCELLS; i++)
		{
			float gx = gravity.fieldX[a][i], gy = gravity.fieldY[a][i];
			if (std::fabs(gx) <= 0.001f && std::fabs(gy) <= 0.001f)
				continue;
			int alpha = AdditiveAlpha((std::fabs(gx) + std::fabs(gy)) * 20);
			float x = static_cast<float>(4 * i), y = static_cast<float>(4 * a);
			for (int step = 0; step < 4; step++)
			{
				x -= 0.5f * gx;
				y -= 0.5f * gy;
				// A field beyond any sensible strength puts the points far off the surface.
				if (std::fabs(x) < 1e6f && std::fabs(y) < 1e6f)
					target.AddPixel(PixelOf(x), PixelOf(y), 255, 255, 255, alpha);
			}
		}
}

void Renderer::DrawGravityZones()
{
	if (!sim || !gravityZonesEnabled)
		return;
	const GravityField& gravity = *sim->gravity;
	Canvas target = Target();
	for (int a = 0; a < YCELLS; a++)
		for (int i = 0; i < XCELLS; i++)
		{
			if (!gravity.mask[a][i])
				continue;
			for (int v = 0; v < CELL; v++)
				for (int u = 0; u < CELL; u++)
				{
					if (u == v)
						target.BlendPixel(4 * i + u, 4 * a + v, 255, 200, 0, 120);
					else
						target.BlendPixel(4 * i + u, 4 * a + v, 32, 32, 32, 120);
				}
		}
}

// [SECTION] Walls

void Renderer::TraceStreamline(int cellX, int cellY)
{
	const AirField& air = *sim->air;
	float x = static_cast<float>(4 * cellX + 2), y = static_cast<float>(4 * cellY + 2);
	for (int step = 0; step < 1024; step++)
	{
		// A position that became NaN or left the int range is off the area too.
		if (!(std::fabs(x) < 1e6f && std::fabs(y) < 1e6f))
			break;
		int px = PixelOf(x), py = PixelOf(y);
		if (px < 0 || px >= XRES || py < 0 || py >= YRES)
			break;
		AddPixel(px, py, 255, 255, 255, 64);
		int cx = static_cast<int>(px * 0.25f), cy = static_cast<int>(py * 0.25f);
		x += 0.125f * air.velocityX[cy][cx];
		y += 0.125f * air.velocityY[cy][cx];
		if (sim->wallMap[cy][cx] == WL_STREAM && cx != cellX && cy != cellY)
			break;
	}
}

void Renderer::DrawWalls()
{
	if (!sim)
		return;
	const bool blob = renderFlags & PMODE_BLOB;
	constexpr pixel stripeGround = 0x202020;
	for (int a = 0; a < YCELLS; a++)
		for (int i = 0; i < XCELLS; i++)
		{
			int w = sim->wallMap[a][i];
			if (w < 1 || w >= WALL_TYPE_COUNT)
				continue;
			const WallType& wall = sim->wallTypes[w];
			pixel colour = static_cast<pixel>(wall.colour) & 0xFFFFFF;
			pixel glow = static_cast<pixel>(wall.glowColour) & 0xFFFFFF;
			int e = sim->electricityMap[a][i];
			int x0 = 4 * i, y0 = 4 * a;
			auto put = [&](int u, int v, pixel value) { frame[(y0 + v) * FRAME_WIDTH + x0 + u] = value; };
			auto blend = [&](int u, int v, pixel value) { BlendBlob(x0 + u, y0 + v, PixR(value), PixG(value), PixB(value)); };

			// The four-pixel patterns of styles 1 and 2, as (column, row) pairs.
			static constexpr int styleOne[4][2] = {{0, 0}, {2, 0}, {1, 2}, {3, 2}};
			static constexpr int evenEven[4][2] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
			auto stripe = [&](int u, int v) { return u == v ? colour : (u == v + 1 || (u == 0 && v == 3)) ? glow : stripeGround; };
			switch (wall.drawStyle)
			{
			case 1:
				for (const auto& at : styleOne)
					put(at[0], at[1], colour);
				break;
			case 2:
				for (const auto& at : evenEven)
					put(at[0], at[1], colour);
				break;
			case 3:
				FillCell(frame, i, a, colour);
				break;
			case 4:
				for (int v = 0; v < CELL; v++)
					for (int u = 0; u < CELL; u++)
						put(u, v, stripe(u, v));
				break;
			default:
				break;
			}

			auto odd = [](int u, int v) { return (u & 1) && (v & 1); };
			auto even = [](int u, int v) { return !(u & 1) && !(v & 1); };
			switch (w)
			{
			case WL_WALLELEC:
				for (int v = 0; v < CELL; v++)
					for (int u = 0; u < CELL; u++)
						put(u, v, even(u, v) ? colour : 0x808080);
				break;
			case WL_EWALL:
				for (int v = 0; v < CELL; v++)
					for (int u = 0; u < CELL; u++)
						if (odd(u, v) == (e != 0))
							put(u, v, colour);
				break;
			case WL_EHOLE:
				if (e)
				{
					FillCell(frame, i, a, 0x242424);
					for (const auto& at : evenEven)
						put(at[0], at[1], 0);
				}
				else
					for (const auto& at : evenEven)
						put(at[0], at[1], 0x242424);
				break;
			case WL_STREAM:
				TraceStreamline(i, a);
				DrawText(x0, y0 - 2, streamlineText, 255, 255, 255, 128);
				break;
			default:
				break;
			}

			if (blob)
			{
				switch (wall.drawStyle)
				{
				case 1:
					for (const auto& at : styleOne)
						blend(at[0], at[1], colour);
					break;
				case 2:
					for (const auto& at : evenEven)
						blend(at[0], at[1], colour);
					break;
				case 3:
					for (int v = 0; v < CELL; v++)
						for (int u = 0; u < CELL; u++)
							blend(u, v, colour);
					break;
				case 4:
					for (int v = 0; v < CELL; v++)
						for (int u = 0; u < CELL; u++)
						{
							pixel value = stripe(u, v);
							blend(u, v, value == stripeGround ? PixRGB(32, 32, 32) : value);
						}
					break;
				default:
					break;
				}
				constexpr pixel grey = PixRGB(128, 128, 128), hole = PixRGB(36, 36, 36);
				switch (w)
				{
				case WL_WALLELEC:
					for (int v = 0; v < CELL; v++)
						for (int u = 0; u < CELL; u++)
							blend(u, v, even(u, v) ? colour : grey);
					break;
				case WL_EWALL:
					for (int v = 0; v < CELL; v++)
						for (int u = 0; u < CELL; u++)
							if (odd(u, v) == (e != 0))
								blend(u, v, grey);
					break;
				case WL_EHOLE:
					if (e)
					{
						for (int v = 0; v < CELL; v++)
							for (int u = 0; u < CELL; u++)
								blend(u, v, hole);
						for (const auto& at : evenEven)
							put(at[0], at[1], 0);
					}
					else
						for (const auto& at : evenEven)
							blend(at[0], at[1], hole);
					break;
				default:
					break;
				}
			}

			if (glow && e)
			{
				fireR[a][i] = static_cast<unsigned char>(std::min(255, fireR[a][i] + PixR(glow)));
				fireG[a][i] = static_cast<unsigned char>(std::min(255, fireG[a][i] + PixG(glow)));
				fireB[a][i] = static_cast<unsigned char>(std::min(255, fireB[a][i] + PixB(glow)));
			}
		}
}

// [SECTION] Signs

void Renderer::DrawSigns()
{
	if (!sim)
		return;
	Canvas target = Target();
	for (const Sign& sign : sim->signs)
	{
		if (sign.text.empty())
			continue;
		std::string text = sign.GetDisplayText(*sim);
		int x, y, w, h;
		sign.GetTextBox(text, x, y, w, h);
		if (!SignReachesSurface(sign, x, y, w, h, Graphics::WIDTH, Graphics::HEIGHT))
			continue;
		ClearRect(x, y, w + 1, h);
		DrawRect(x, y, w + 1, h, 192, 192, 192, 255);
		if (sign.IsLink())
			DrawText(x + 3, y + 3, text, 0, 191, 255, 255);
		else
			DrawText(x + 3, y + 3, text, 255, 255, 255, 255);

		int dx = 1 - sign.justification;
		int dy = sign.y < 19 ? 1 : -1;
		for (int k = 0; k < 4; k++)
		{
			int px = sign.x + k * dx, py = sign.y + k * dy;
			if (target.Contains(px, py))
				target.At(px, py) = 0xC0C0C0;
		}
	}
}

// [SECTION] Gravity lensing

namespace
{

// Where a cell's four pixel columns (or rows) take their three channels' samples, and which
// of those lie in 1..limit: bit k of inside[c] for column k of channel c. `consecutive` says
// every channel samples four neighbouring pixels, which a weak or even field gives nearly
// everywhere, so a row of the cell is three plain four-pixel loads.
struct CellSamples
{
	int at[3][CELL];
	int inside[3];
	bool allInside;
	bool consecutive;
};

// From the cell's first pixel `start` and the field component g: start + k - 0.75 g + 0.5 and
// start + k - 0.875 g + 0.5 in double precision, and start + k - g + 0.5 with a
// single-precision difference, each cut to an int. |g| < 1e6, so every value fits an int.
void FindSamples(int start, float g, int limit, CellSamples& samples)
{
	static_assert(CELL == 4);
#if QUARZEL_PIXEL_ROWS
	// Two columns per conversion; the same operations in the same precision as one at a time.
	const __m128d half = _mm_set1_pd(0.5);
	const __m128d low = _mm_setr_pd(start, start + 1), high = _mm_setr_pd(start + 2, start + 3);
	const double offsets[2] = {0.75 * g, 0.875 * g};
	__m128i positions[3];
	for (int c = 0; c < 2; c++)
	{
		const __m128d offset = _mm_set1_pd(offsets[c]);
		__m128i first = _mm_cvttpd_epi32(_mm_add_pd(_mm_sub_pd(low, offset), half));
		__m128i second = _mm_cvttpd_epi32(_mm_add_pd(_mm_sub_pd(high, offset), half));
		positions[c] = _mm_unpacklo_epi64(first, second);
	}
	const __m128 difference = _mm_sub_ps(_mm_setr_ps(static_cast<float>(start), static_cast<float>(start + 1),
											 static_cast<float>(start + 2), static_cast<float>(start + 3)),
		_mm_set1_ps(g));
	__m128i first = _mm_cvttpd_epi32(_mm_add_pd(_mm_cvtps_pd(difference), half));
	__m128i second = _mm_cvttpd_epi32(_mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(difference, difference)), half));
	positions[2] = _mm_unpacklo_epi64(first, second);
	const __m128i zero = _mm_setzero_si128(), beyond = _mm_set1_epi32(limit + 1);
	const __m128i steps = _mm_setr_epi32(0, 1, 2, 3);
	int all = 0xF, inStep = 0xF;
	for (int c = 0; c < 3; c++)
	{
		_mm_storeu_si128(reinterpret_cast<__m128i*>(samples.at[c]), positions[c]);
		__m128i inside = _mm_and_si128(_mm_cmpgt_epi32(positions[c], zero), _mm_cmplt_epi32(positions[c], beyond));
		samples.inside[c] = _mm_movemask_ps(_mm_castsi128_ps(inside));
		all &= samples.inside[c];
		const __m128i first = _mm_shuffle_epi32(positions[c], 0);
		inStep &= _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(positions[c], _mm_add_epi32(first, steps))));
	}
	samples.allInside = all == 0xF;
	samples.consecutive = inStep == 0xF;
#else
	const double offsets[2] = {0.75 * g, 0.875 * g};
	int all = 0xF;
	for (int c = 0; c < 3; c++)
	{
		samples.inside[c] = 0;
		for (int k = 0; k < CELL; k++)
		{
			int x = start + k;
			int at = c < 2 ? static_cast<int>(x - offsets[c] + 0.5) : static_cast<int>(static_cast<double>(x - g) + 0.5);
			samples.at[c][k] = at;
			if (at >= 1 && at <= limit)
				samples.inside[c] |= 1 << k;
		}
		all &= samples.inside[c];
	}
	samples.allInside = all == 0xF;
	samples.consecutive = true;
	for (int c = 0; c < 3; c++)
		for (int k = 1; k < CELL; k++)
			samples.consecutive = samples.consecutive && samples.at[c][k] == samples.at[c][0] + k;
#endif
}

} // namespace

void Renderer::DrawGravityLensing(const pixel* source)
{
	if (!sim || !source)
		return;
	const GravityField& gravity = *sim->gravity;
	// The field is constant over a cell, and a sample's column depends only on the pixel's
	// column and its row only on the pixel's row: each is worked out once per cell, and then
	// the cell's four rows of pixels are drawn (each pixel is written once, from the source
	// alone, so the order does not matter).
	CellSamples columns, rows;
	for (int a = 0; a < YCELLS; a++)
		for (int i = 0; i < XCELLS; i++)
		{
			float gx = gravity.fieldX[a][i], gy = gravity.fieldY[a][i];
			// A field this strong samples far off the area, and NaN samples nothing.
			if (!(std::fabs(gx) < 1e6f && std::fabs(gy) < 1e6f))
				continue;
			FindSamples(CELL * a, gy, YRES - 1, rows);
			const int rowsInside = rows.inside[0] & rows.inside[1] & rows.inside[2];
			if (!rowsInside)
				continue;
			FindSamples(CELL * i, gx, XRES - 1, columns);
			pixel* const cell = frame + CELL * a * FRAME_WIDTH + CELL * i;
#if QUARZEL_PIXEL_ROWS
			if (columns.allInside)
			{
				// Each channel from its own sample, added to the four pixels with the same cap at
				// 255; the result has no top byte, as PixRGB builds it.
				const __m128i red = _mm_set1_epi32(0xFF0000), green = _mm_set1_epi32(0x00FF00),
							  blue = _mm_set1_epi32(0x0000FF), noTop = _mm_set1_epi32(0x00FFFFFF);
				for (int v = 0; v < CELL; v++)
				{
					if (!(rowsInside & (1 << v)))
						continue;
					const pixel* redRow = source + rows.at[0][v] * FRAME_WIDTH;
					const pixel* greenRow = source + rows.at[1][v] * FRAME_WIDTH;
					const pixel* blueRow = source + rows.at[2][v] * FRAME_WIDTH;
					__m128i sampled;
					if (columns.consecutive)
					{
						auto four = [](const pixel* from, __m128i mask) {
							return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)), mask);
						};
						sampled = _mm_or_si128(_mm_or_si128(four(redRow + columns.at[0][0], red),
												   four(greenRow + columns.at[1][0], green)),
							four(blueRow + columns.at[2][0], blue));
					}
					else
					{
						pixel samples[CELL];
						for (int u = 0; u < CELL; u++)
							samples[u] = (redRow[columns.at[0][u]] & 0xFF0000) | (greenRow[columns.at[1][u]] & 0x00FF00) |
								(blueRow[columns.at[2][u]] & 0x0000FF);
						sampled = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples));
					}
					pixel* row = cell + v * FRAME_WIDTH;
					__m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
					_mm_storeu_si128(reinterpret_cast<__m128i*>(row), _mm_and_si128(_mm_adds_epu8(old, sampled), noTop));
				}
				continue;
			}
#endif
			const int columnsInside = columns.inside[0] & columns.inside[1] & columns.inside[2];
			for (int v = 0; v < CELL; v++)
			{
				if (!(rowsInside & (1 << v)))
					continue;
				pixel* row = cell + v * FRAME_WIDTH;
				const pixel* redRow = source + rows.at[0][v] * FRAME_WIDTH;
				const pixel* greenRow = source + rows.at[1][v] * FRAME_WIDTH;
				const pixel* blueRow = source + rows.at[2][v] * FRAME_WIDTH;
				for (int u = 0; u < CELL; u++)
				{
					if (!(columnsInside & (1 << u)))
						continue;
					pixel old = row[u];
					int r = std::min(255, PixR(old) + PixR(redRow[columns.at[0][u]]));
					int g = std::min(255, PixG(old) + PixG(greenRow[columns.at[1][u]]));
					int b = std::min(255, PixB(old) + PixB(blueRow[columns.at[2][u]]));
					row[u] = PixRGB(r, g, b);
				}
			}
		}
}

// [SECTION] Wall icons

PixelBuffer* Renderer::MakeWallIcon(int wallType, int width, int height)
{
	const std::vector<WallType>& walls = ProcessWallTypes();
	if (wallType < 0 || wallType >= static_cast<int>(walls.size()))
		return nullptr;
	const WallType& wall = walls[wallType];
	auto* icon = new PixelBuffer(width, height);
	width = icon->width, height = icon->height;
	int r = (wall.colour >> 16) & 0xFF, g = (wall.colour >> 8) & 0xFF, b = wall.colour & 0xFF;
	int gr = (wall.glowColour >> 16) & 0xFF, gg = (wall.glowColour >> 8) & 0xFF, gb = wall.glowColour & 0xFF;
	auto put = [&](int x, int y) { icon->SetPixel(x, y, r, g, b, 255); };
	auto putColour = [&](int x, int y, int cr, int cg, int cb) { icon->SetPixel(x, y, cr, cg, cb, 255); };
	auto bothOdd = [](int x, int y) { return (x & 1) && (y & 1); };

	switch (wall.drawStyle)
	{
	case 1:
		for (int y = 0; y < height; y += 2)
			for (int x = (y / 2) % 2 ? 1 : 0; x < width; x += 2)
				put(x, y);
		break;
	case 2:
		for (int y = 0; y < height; y += 2)
			for (int x = 0; x < width; x += 2)
				put(x, y);
		break;
	case 3:
		for (int y = 0; y < height; y++)
			for (int x = 0; x < width; x++)
				put(x, y);
		break;
	case 4:
		for (int y = 0; y < height; y++)
			for (int x = 0; x < width; x++)
			{
				int u = x % 4, v = y % 4;
				if (u == v)
					put(x, y);
				else if (u == v + 1 || (u == 0 && v == 3))
					putColour(x, y, gr, gg, gb);
				else
					putColour(x, y, 32, 32, 32);
			}
		break;
	default:
		break;
	}

	switch (wallType)
	{
	case WL_ERASE:
		for (int y = 0; y < height; y += 2)
			for (int x = (y / 2) % 2 ? 2 : 1; x < width / 2; x += 2)
				put(x, y);
		for (int y = 0; y < height; y++)
			for (int x = std::max(width / 2, 0); x < width; x++)
				put(x, y);
		for (int k = 3; k < (width - 4) / 2; k++)
		{
			putColour(k + 6, k, 255, 0, 0);
			putColour(k + 7, k, 255, 0, 0);
			putColour(19 - k, k, 255, 0, 0);
			putColour(20 - k, k, 255, 0, 0);
		}
		break;
	case WL_WALLELEC:
		for (int y = 0; y < height; y++)
			for (int x = 0; x < width; x++)
				if (!(x & 1) && !(y & 1))
					put(x, y);
				else
					putColour(x, y, 128, 128, 128);
		break;
	case WL_EWALL:
		for (int y = 0; y < height; y++)
			for (int x = 0; x < width; x++)
				if (x < width / 4 + y ? !bothOdd(x, y) : bothOdd(x, y))
					put(x, y);
		break;
	case WL_EHOLE:
		for (int y = 0; y < height; y++)
			for (int x = 0; x < width; x++)
				if (x < width / 4 + y ? bothOdd(x, y) : !bothOdd(x, y))
					put(x, y);
		break;
	case WL_STREAM:
		for (int y = 0; y < height; y++)
			for (int x = 0; x < width; x++)
			{
				bool border = x == 0 || x == width - 1 || y == 0 || y == height - 1;
				if (border)
					putColour(x, y, 0xA0, 0xA0, 0xA0);
				else
					putColour(x, y, 0, 0, 0);
			}
		icon->SetCharacter(4, 2, STREAMLINE_GLYPH, 255, 255, 255, 255);
		for (int x = width / 3; x < width; x++)
			putColour(x, 7 - static_cast<int>(-3.9 * std::cos(0.3 * x)), 255, 255, 255);
		break;
	default:
		break;
	}
	return icon;
}
