// The air steps. Every constant is a float and every expression keeps the operand order of the
// model it reproduces, so that two builds give the same maps bit for bit.
//
// [SECTION] Construction and resets
// [SECTION] Block maps
// [SECTION] Pressure and velocity
// [SECTION] Ambient heat

#include "simulation/AirField.h"

#include "common/MathUtil.h"
#include "simulation/Simulation.h"
#include "simulation/Walls.h"

#include <bit>
#include <cmath>
#include <cstring>
#ifdef __SSE__
#include <xmmintrin.h>
#endif

static_assert(std::bit_cast<unsigned int>(ROOM_TEMPERATURE) == 0x43939333u);

namespace
{

// The advection sample (i, j) of a target position, when it lies where the bilinear read
// stays inside the grid: 2 <= i <= 149 and 2 <= j <= 92 for i, j the target truncated toward
// zero. Testing the float range first gives the same answer and never converts a huge or NaN
// target to int.
bool AdvectionSample(float tx, float ty, int& i, int& j)
{
	if (!(tx >= 2.0f && tx < 150.0f && ty >= 2.0f && ty < 93.0f))
		return false;
	i = static_cast<int>(tx);
	j = static_cast<int>(ty);
	return true;
}

using Float4 = AirField::Float4;
using Int4 = AirField::Int4;

Float4 LoadFour(const float* values)
{
	Float4 four;
	std::memcpy(&four, values, sizeof four);
	return four;
}

Int4 LoadMask(const int* masks)
{
	Int4 four;
	std::memcpy(&four, masks, sizeof four);
	return four;
}

// values[offsets[k]] in lane k.
Float4 GatherFour(const float* values, Int4 offsets)
{
	return Float4{values[offsets[0]], values[offsets[1]], values[offsets[2]], values[offsets[3]]};
}

Int4 GatherFour(const int* values, Int4 offsets)
{
	return Int4{values[offsets[0]], values[offsets[1]], values[offsets[2]], values[offsets[3]]};
}

// Whether the four offsets run on by one from the first, so that a gather is one load.
bool Consecutive(Int4 offsets)
{
	const Int4 first = {offsets[0], offsets[0], offsets[0], offsets[0]};
	const Int4 steps = {0, 1, 2, 3};
	const Int4 same = (offsets - first) == steps;
	uint64_t halves[2];
	std::memcpy(halves, &same, sizeof halves);
	return (halves[0] & halves[1]) == ~uint64_t(0);
}

// GatherFour, one load where the offsets are consecutive.
template <typename Four, typename Value>
Four SampleFour(const Value* values, Int4 offsets, bool consecutive)
{
	if (!consecutive)
		return GatherFour(values, offsets);
	Four four;
	std::memcpy(&four, values + offsets[0], sizeof four);
	return four;
}

bool AnyLane(Int4 mask)
{
	uint64_t halves[2];
	std::memcpy(halves, &mask, sizeof halves);
	return (halves[0] | halves[1]) != 0;
}

// ClampFloat in each lane.
Float4 ClampFour(Float4 value, float min, float max)
{
	const Float4 low = {min, min, min, min}, high = {max, max, max, max};
#ifdef __SSE__
	// maxps(a, b) is a > b ? a : b and minps(a, b) is a < b ? a : b, NaN and zeros included:
	// the same choice as below in two instructions.
	return _mm_min_ps(high, _mm_max_ps(low, value));
#else
	return value < low ? low : (value > high ? high : value);
#endif
}

// AdvectionSample for the targets of four cells: -1 in the lanes that have a sample, whose
// offset in a map of XCELLS columns goes to offsets and whose fractions go to fx and fy.
// The other lanes get the sample (2, 2), which is safe to read and then dropped.
Int4 AdvectionSamples(Float4 tx, Float4 ty, Int4& offsets, Float4& fx, Float4& fy)
{
	const Int4 inside = (tx >= 2.0f) & (tx < 150.0f) & (ty >= 2.0f) & (ty < 93.0f);
	const Float4 corner = {2.0f, 2.0f, 2.0f, 2.0f};
	const Int4 i = __builtin_convertvector(inside ? tx : corner, Int4);
	const Int4 j = __builtin_convertvector(inside ? ty : corner, Int4);
	fx = tx - __builtin_convertvector(i, Float4);
	fy = ty - __builtin_convertvector(j, Float4);
	offsets = j * XCELLS + i;
	return inside;
}

// For each row of a block map, whether a cell of the columns 1..XCELLS-2 blocks: the columns
// that the 3x3 blocks of the cells taken four at a time reach.
void RowsThatBlock(const unsigned char (*block)[XCELLS], bool* rows)
{
	for (int y = 0; y < YCELLS; ++y)
	{
		unsigned char any = 0;
		for (int x = 1; x <= XCELLS - 2; ++x)
			any |= block[y][x];
		rows[y] = any != 0;
	}
}

// The columns x..x+3 as floats.
Float4 ColumnsFrom(int x)
{
	// Whole numbers this small add exactly.
	return static_cast<float>(x) + Float4{0.0f, 1.0f, 2.0f, 3.0f};
}

} // namespace

// [SECTION] Construction and resets

AirField::AirField(Simulation* sim, const unsigned char (*wallMap)[XCELLS],
                   const unsigned char (*electricityMap)[XCELLS], const float (*fanVelocityX)[XCELLS],
                   const float (*fanVelocityY)[XCELLS])
    : sim(sim), airMode(AIR_ON), wallMap(wallMap), electricityMap(electricityMap), fanVelocityX(fanVelocityX),
      fanVelocityY(fanVelocityY)
{
	MakeKernel();
	std::memset(blockAir, 0, sizeof(blockAir));
	std::memset(blockAirHeat, 0, sizeof(blockAirHeat));
	std::memset(velocityX, 0, sizeof(velocityX));
	std::memset(nextVelocityX, 0, sizeof(nextVelocityX));
	std::memset(velocityY, 0, sizeof(velocityY));
	std::memset(nextVelocityY, 0, sizeof(nextVelocityY));
	std::memset(pressure, 0, sizeof(pressure));
	std::memset(nextPressure, 0, sizeof(nextPressure));
	std::memset(heat, 0, sizeof(heat));
	std::memset(nextHeat, 0, sizeof(nextHeat));
}

void AirField::MakeKernel()
{
	float sum = 0.0f;
	for (int dy = -1; dy <= 1; ++dy)
		for (int dx = -1; dx <= 1; ++dx)
		{
			float weight = expf(static_cast<float>(-2.0 * (dx * dx + dy * dy)));
			kernel[(dy + 1) * 3 + (dx + 1)] = weight;
			sum += weight;
		}
	float scale = 1.0f / sum;
	for (float& weight : kernel)
		weight *= scale;
}

void AirField::Clear()
{
	std::memset(pressure, 0, sizeof(pressure));
	std::memset(velocityY, 0, sizeof(velocityY));
	std::memset(velocityX, 0, sizeof(velocityX));
}

void AirField::ResetHeat()
{
	for (auto& row : heat)
		for (float& cell : row)
			cell = ROOM_TEMPERATURE;
}

// [SECTION] Block maps

void AirField::UpdateBlockMaps()
{
	// Without branches, so that a row goes many cells at a time.
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
		{
			const unsigned char wall = wallMap[y][x];
			const unsigned char blocks =
			    (wall == WL_WALL) | (wall == WL_WALLELEC) | ((wall == WL_EWALL) & (electricityMap[y][x] == 0));
			blockAir[y][x] = blocks;
			blockAirHeat[y][x] = blocks | (wall == WL_GRAV);
		}
}

// [SECTION] Pressure and velocity

// The smoothed velocity and pressure of one cell: the kernel's weighted sum over its 3x3
// block, in which walls and the outer ring mirror the cell itself.
inline void AirField::SmoothAirCell(int y, int x, float& dx, float& dy, float& dp) const
{
	dx = 0.0f;
	dy = 0.0f;
	dp = 0.0f;
	for (int j = -1; j <= 1; ++j)
		for (int i = -1; i <= 1; ++i)
		{
			float weight = kernel[(j + 1) * 3 + (i + 1)];
			int sy = y + j, sx = x + i;
			if (sy >= 1 && sy <= YCELLS - 2 && sx >= 1 && sx <= XCELLS - 2 && !blockAir[sy][sx])
			{
				dx += weight * velocityX[sy][sx];
				dy += weight * velocityY[sy][sx];
				dp += weight * pressure[sy][sx];
			}
			else
			{
				dx += weight * velocityX[y][x];
				dy += weight * velocityY[y][x];
				dp += weight * pressure[y][x];
			}
		}
}

// SmoothAirCell for the four cells x..x+3 of row y, whose blocks lie inside the ring
// (2 <= y <= YCELLS - 3, 2 <= x, x + 3 <= XCELLS - 3): each lane adds the same products in
// the same order as the single cell, so the sums are the same bit for bit.
inline void AirField::SmoothAirFour(int y, int x, float* dx, float* dy, float* dp) const
{
	const Float4 ownX = LoadFour(velocityX[y] + x), ownY = LoadFour(velocityY[y] + x), ownP = LoadFour(pressure[y] + x);
	Float4 sumX = {0.0f, 0.0f, 0.0f, 0.0f}, sumY = sumX, sumP = sumX;
#pragma GCC unroll 9
	for (int k = 0; k < 9; ++k)
	{
		const float weight = kernel[k];
		const int sy = y + k / 3 - 1, sx = x + k % 3 - 1;
		Int4 open;
		std::memcpy(&open, openAir[sy] + sx, sizeof open);
		sumX += weight * (open ? LoadFour(velocityX[sy] + sx) : ownX);
		sumY += weight * (open ? LoadFour(velocityY[sy] + sx) : ownY);
		sumP += weight * (open ? LoadFour(pressure[sy] + sx) : ownP);
	}
	std::memcpy(dx, &sumX, sizeof sumX);
	std::memcpy(dy, &sumY, sizeof sumY);
	std::memcpy(dp, &sumP, sizeof sumP);
}

// SmoothAirFour where no cell of the four blocks blocks air: every sample is the neighbour's
// own, the same products added in the same order.
inline void AirField::SmoothOpenAirFour(int y, int x, float* dx, float* dy, float* dp) const
{
	Float4 sumX = {0.0f, 0.0f, 0.0f, 0.0f}, sumY = sumX, sumP = sumX;
#pragma GCC unroll 9
	for (int k = 0; k < 9; ++k)
	{
		const float weight = kernel[k];
		const int sy = y + k / 3 - 1, sx = x + k % 3 - 1;
		sumX += weight * LoadFour(velocityX[sy] + sx);
		sumY += weight * LoadFour(velocityY[sy] + sx);
		sumP += weight * LoadFour(pressure[sy] + sx);
	}
	std::memcpy(dx, &sumX, sizeof sumX);
	std::memcpy(dy, &sumY, sizeof sumY);
	std::memcpy(dp, &sumP, sizeof sumP);
}

// The advected velocity and pressure of one cell from its smoothed ones: the air moves along
// its velocity, bilinearly sampled; then fans, the limits and the air mode.
inline void AirField::AdvectAirCell(int y, int x, float dx, float dy, float dp)
{
	float tx = x - dx * 0.7f;
	float ty = y - dy * 0.7f;
	int i, j;
	if (AdvectionSample(tx, ty, i, j))
	{
		float fx = tx - i;
		float fy = ty - j;
		dx = velocityX[j][i] * ((1 - fx) * 0.3f * (1 - fy)) + dx * 0.7f +
		     velocityX[j][i + 1] * (fx * 0.3f * (1 - fy)) + velocityX[j + 1][i] * ((1 - fx) * 0.3f * fy) +
		     velocityX[j + 1][i + 1] * (fx * 0.3f * fy);
		dy = velocityY[j][i] * ((1 - fx) * 0.3f * (1 - fy)) + dy * 0.7f +
		     velocityY[j][i + 1] * (fx * 0.3f * (1 - fy)) + velocityY[j + 1][i] * ((1 - fx) * 0.3f * fy) +
		     velocityY[j + 1][i + 1] * (fx * 0.3f * fy);
	}

	if (wallMap[y][x] == WL_FAN)
	{
		dx += fanVelocityX[y][x];
		dy += fanVelocityY[y][x];
	}

	dp = ClampFloat(dp, -256.0f, 256.0f);
	dx = ClampFloat(dx, -256.0f, 256.0f);
	dy = ClampFloat(dy, -256.0f, 256.0f);

	switch (airMode)
	{
	case AIR_PRESSURE_OFF:
		dp = 0.0f;
		break;
	case AIR_VELOCITY_OFF:
		dx = 0.0f;
		dy = 0.0f;
		break;
	case AIR_OFF:
		dx = 0.0f;
		dy = 0.0f;
		dp = 0.0f;
		break;
	default:
		break;
	}

	nextVelocityX[y][x] = dx;
	nextVelocityY[y][x] = dy;
	nextPressure[y][x] = dp;
}

// AdvectAirCell for the four cells x..x+3 of row y, each lane with the single cell's
// operations in its order.
inline void AirField::AdvectAirFour(int y, int x, const float* smoothX, const float* smoothY, const float* smoothP,
                                    bool rowHasFan)
{
	Float4 dx = LoadFour(smoothX), dy = LoadFour(smoothY), dp = LoadFour(smoothP);
	const Float4 tx = ColumnsFrom(x) - dx * 0.7f;
	const Float4 ty = static_cast<float>(y) - dy * 0.7f;
	Int4 offsets;
	Float4 fx, fy;
	const Int4 inside = AdvectionSamples(tx, ty, offsets, fx, fy);
	if (AnyLane(inside))
	{
		const Float4 w00 = (1.0f - fx) * 0.3f * (1.0f - fy), w01 = fx * 0.3f * (1.0f - fy);
		const Float4 w10 = (1.0f - fx) * 0.3f * fy, w11 = fx * 0.3f * fy;
		const float* vx = &velocityX[0][0];
		const float* vy = &velocityY[0][0];
		const bool run = Consecutive(offsets);
		const auto sample = [&](const float* values) { return SampleFour<Float4>(values, offsets, run); };
		const Float4 sampledX = sample(vx) * w00 + dx * 0.7f + sample(vx + 1) * w01 + sample(vx + XCELLS) * w10 +
		                        sample(vx + XCELLS + 1) * w11;
		const Float4 sampledY = sample(vy) * w00 + dy * 0.7f + sample(vy + 1) * w01 + sample(vy + XCELLS) * w10 +
		                        sample(vy + XCELLS + 1) * w11;
		dx = inside ? sampledX : dx;
		dy = inside ? sampledY : dy;
	}

	const unsigned char* walls = wallMap[y] + x;
	const Int4 fan = {walls[0] == WL_FAN ? -1 : 0, walls[1] == WL_FAN ? -1 : 0, walls[2] == WL_FAN ? -1 : 0,
	                  walls[3] == WL_FAN ? -1 : 0};
	if (rowHasFan && AnyLane(fan))
	{
		dx = fan ? dx + LoadFour(fanVelocityX[y] + x) : dx;
		dy = fan ? dy + LoadFour(fanVelocityY[y] + x) : dy;
	}

	dp = ClampFour(dp, -256.0f, 256.0f);
	dx = ClampFour(dx, -256.0f, 256.0f);
	dy = ClampFour(dy, -256.0f, 256.0f);

	const Float4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
	switch (airMode)
	{
	case AIR_PRESSURE_OFF:
		dp = zero;
		break;
	case AIR_VELOCITY_OFF:
		dx = zero;
		dy = zero;
		break;
	case AIR_OFF:
		dx = zero;
		dy = zero;
		dp = zero;
		break;
	default:
		break;
	}

	std::memcpy(nextVelocityX[y] + x, &dx, sizeof dx);
	std::memcpy(nextVelocityY[y] + x, &dy, sizeof dy);
	std::memcpy(nextPressure[y] + x, &dp, sizeof dp);
}

void AirField::Update()
{
	if (airMode == AIR_NO_UPDATE)
		return;

	// The edges leak: pressure fades and velocity is copied outward, damped.
	for (int y = 0; y < YCELLS; ++y)
	{
		for (int x : {0, 1, 2, XCELLS - 2, XCELLS - 1})
			pressure[y][x] *= 0.8f;
		for (FloatMap* map : {&velocityX, &velocityY})
		{
			float* row = (*map)[y];
			row[0] = row[1] * 0.9f;
			row[1] = row[2] * 0.9f;
			row[XCELLS - 2] = row[XCELLS - 3] * 0.9f;
			row[XCELLS - 1] = row[XCELLS - 2] * 0.9f;
		}
	}
	for (int x = 0; x < XCELLS; ++x)
	{
		for (int y : {0, 1, 2, YCELLS - 2, YCELLS - 1})
			pressure[y][x] *= 0.8f;
		for (FloatMap* map : {&velocityX, &velocityY})
		{
			FloatMap& v = *map;
			v[0][x] = v[1][x] * 0.9f;
			v[1][x] = v[2][x] * 0.9f;
			v[YCELLS - 2][x] = v[YCELLS - 3][x] * 0.9f;
			v[YCELLS - 1][x] = v[YCELLS - 2][x] * 0.9f;
		}
	}

	// No air flows into or out of a blocking cell. The writes are all zeros: eight open cells
	// in a row go at once.
	for (int y = 1; y < YCELLS; ++y)
		for (int x = 1; x < XCELLS; ++x)
		{
			uint64_t eight;
			if (x + 8 <= XCELLS && (std::memcpy(&eight, blockAir[y] + x, sizeof eight), eight == 0))
			{
				x += 7;
				continue;
			}
			if (blockAir[y][x])
			{
				velocityX[y][x] = 0.0f;
				velocityX[y][x - 1] = 0.0f;
				velocityY[y][x] = 0.0f;
				velocityY[y - 1][x] = 0.0f;
			}
		}

	// Pressure builds where the air converges, in place.
	for (int y = 1; y < YCELLS; ++y)
		for (int x = 1; x < XCELLS; ++x)
			pressure[y][x] =
			    ((velocityY[y - 1][x] - velocityY[y][x]) + (velocityX[y][x - 1] - velocityX[y][x])) * 0.3f +
			    pressure[y][x] * 0.9999f;

	// The block maps do not change during the step.
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
			openAir[y][x] = blockAir[y][x] ? 0 : -1;

	// The pressure gradient accelerates the air, in place; blocked faces carry nothing. Each
	// cell reads only its own velocity, so four cells go at a time.
	static_assert((XCELLS - 1) % 4 == 0, "the gradient step takes a row four cells at a time");
	const Float4 still = {0.0f, 0.0f, 0.0f, 0.0f};
	for (int y = 0; y < YCELLS - 1; ++y)
		for (int x = 0; x < XCELLS - 1; x += 4)
		{
			const Float4 here = LoadFour(pressure[y] + x);
			const Float4 vx = LoadFour(velocityX[y] + x) * 0.999f + (here - LoadFour(pressure[y] + x + 1)) * 0.4f;
			const Float4 vy = (here - LoadFour(pressure[y + 1] + x)) * 0.4f + LoadFour(velocityY[y] + x) * 0.999f;
			const Int4 open = LoadMask(openAir[y] + x);
			const Float4 keptX = (open & LoadMask(openAir[y] + x + 1)) ? vx : still;
			const Float4 keptY = (open & LoadMask(openAir[y + 1] + x)) ? vy : still;
			std::memcpy(velocityX[y] + x, &keptX, sizeof keptX);
			std::memcpy(velocityY[y] + x, &keptY, sizeof keptY);
		}

	// Smoothing and advection read the maps as they stand now and write only the scratch maps.
	bool rowBlocks[YCELLS];
	RowsThatBlock(blockAir, rowBlocks);
	for (int y = 0; y < YCELLS; ++y)
	{
		float smoothX[XCELLS], smoothY[XCELLS], smoothP[XCELLS];
		int x = 0;
		if (y >= 2 && y <= YCELLS - 3)
		{
			for (; x < 2; ++x)
				SmoothAirCell(y, x, smoothX[x], smoothY[x], smoothP[x]);
			// Where the whole 3x3 block lies inside the ring, four cells at a time; without a
			// blocking cell in reach, without the masks.
			if (rowBlocks[y - 1] || rowBlocks[y] || rowBlocks[y + 1])
				for (; x + 3 <= XCELLS - 3; x += 4)
					SmoothAirFour(y, x, smoothX + x, smoothY + x, smoothP + x);
			else
				for (; x + 3 <= XCELLS - 3; x += 4)
					SmoothOpenAirFour(y, x, smoothX + x, smoothY + x, smoothP + x);
		}
		for (; x < XCELLS; ++x)
			SmoothAirCell(y, x, smoothX[x], smoothY[x], smoothP[x]);

		// The advection reads the maps at any cell, four cells at a time.
		unsigned char fans = 0;
		for (x = 0; x < XCELLS; ++x)
			fans |= wallMap[y][x] == WL_FAN;
		const bool rowHasFan = fans != 0;
		for (x = 0; x + 4 <= XCELLS; x += 4)
			AdvectAirFour(y, x, smoothX + x, smoothY + x, smoothP + x, rowHasFan);
		for (; x < XCELLS; ++x)
			AdvectAirCell(y, x, smoothX[x], smoothY[x], smoothP[x]);
	}

	std::memcpy(velocityX, nextVelocityX, sizeof(velocityX));
	std::memcpy(velocityY, nextVelocityY, sizeof(velocityY));
	std::memcpy(pressure, nextPressure, sizeof(pressure));
}

// [SECTION] Ambient heat

// The smoothed heat and velocity of one cell for the heat step: the kernel's weighted sum over
// its 3x3 block, in which blocking cells and the held edges mirror the cell itself. The vertical
// velocity of the cell to the left is already the risen one (risen, this row's).
inline void AirField::SmoothHeatCell(int y, int x, const float* risen, float& dh, float& dx, float& dy) const
{
	dh = 0.0f;
	dx = 0.0f;
	dy = 0.0f;
	for (int j = -1; j <= 1; ++j)
		for (int i = -1; i <= 1; ++i)
		{
			float weight = kernel[(j + 1) * 3 + (i + 1)];
			int sy = y + j, sx = x + i;
			if (sy >= 1 && sy <= YCELLS - 3 && sx >= 1 && sx <= XCELLS - 3 && !blockAirHeat[sy][sx])
			{
				dh += weight * heat[sy][sx];
				dx += weight * velocityX[sy][sx];
				dy += weight * (j == 0 && i == -1 ? risen[sx] : velocityY[sy][sx]);
			}
			else
			{
				dh += weight * heat[y][x];
				dx += weight * velocityX[y][x];
				dy += weight * velocityY[y][x];
			}
		}
}

// SmoothHeatCell for the four cells x..x+3 of row y, whose blocks lie inside the held edges
// (2 <= y <= YCELLS - 4, 2 <= x, x + 3 <= XCELLS - 4), each lane in the single cell's order.
inline void AirField::SmoothHeatFour(int y, int x, const float* risen, float* dh, float* dx, float* dy) const
{
	const Float4 ownH = LoadFour(heat[y] + x), ownX = LoadFour(velocityX[y] + x), ownY = LoadFour(velocityY[y] + x);
	Float4 sumH = {0.0f, 0.0f, 0.0f, 0.0f}, sumX = sumH, sumY = sumH;
#pragma GCC unroll 9
	for (int k = 0; k < 9; ++k)
	{
		const float weight = kernel[k];
		const int sy = y + k / 3 - 1, sx = x + k % 3 - 1;
		Int4 open;
		std::memcpy(&open, openHeat[sy] + sx, sizeof open);
		sumH += weight * (open ? LoadFour(heat[sy] + sx) : ownH);
		sumX += weight * (open ? LoadFour(velocityX[sy] + sx) : ownX);
		sumY += weight * (open ? LoadFour(k == 3 ? risen + sx : velocityY[sy] + sx) : ownY);
	}
	std::memcpy(dh, &sumH, sizeof sumH);
	std::memcpy(dx, &sumX, sizeof sumX);
	std::memcpy(dy, &sumY, sizeof sumY);
}

// SmoothHeatFour where no cell of the four blocks blocks air heat: every sample is the
// neighbour's own, the same products added in the same order.
inline void AirField::SmoothOpenHeatFour(int y, int x, const float* risen, float* dh, float* dx, float* dy) const
{
	Float4 sumH = {0.0f, 0.0f, 0.0f, 0.0f}, sumX = sumH, sumY = sumH;
#pragma GCC unroll 9
	for (int k = 0; k < 9; ++k)
	{
		const float weight = kernel[k];
		const int sy = y + k / 3 - 1, sx = x + k % 3 - 1;
		sumH += weight * LoadFour(heat[sy] + sx);
		sumX += weight * LoadFour(velocityX[sy] + sx);
		sumY += weight * LoadFour(k == 3 ? risen + sx : velocityY[sy] + sx);
	}
	std::memcpy(dh, &sumH, sizeof sumH);
	std::memcpy(dx, &sumX, sizeof sumX);
	std::memcpy(dy, &sumY, sizeof sumY);
}

// The advected heat of one cell from its smoothed heat and velocity.
inline void AirField::AdvectHeatCell(int y, int x, float dh, float dx, float dy)
{
	float tx = x - dx * 0.7f;
	float ty = y - dy * 0.7f;
	int i, j;
	if (AdvectionSample(tx, ty, i, j))
	{
		float fx = tx - i;
		float fy = ty - j;
		// Heat does not flow out of a blocking cell: its samples take the smoothed value.
		float h00 = blockAirHeat[j][i] ? dh : heat[j][i];
		float h01 = blockAirHeat[j][i + 1] ? dh : heat[j][i + 1];
		float h10 = blockAirHeat[j + 1][i] ? dh : heat[j + 1][i];
		float h11 = blockAirHeat[j + 1][i + 1] ? dh : heat[j + 1][i + 1];
		dh = fx * 0.3f * fy * h11 + (1 - fx) * 0.3f * fy * h10 + fx * 0.3f * (1 - fy) * h01 +
		     (1 - fy) * (1 - fx) * 0.3f * h00 + dh * 0.7f;
	}
	nextHeat[y][x] = dh;
}

// AdvectHeatCell for the four cells x..x+3 of row y, each lane with the single cell's
// operations in its order.
inline void AirField::AdvectHeatFour(int y, int x, const float* smoothH, const float* smoothX, const float* smoothY)
{
	Float4 dh = LoadFour(smoothH);
	const Float4 tx = ColumnsFrom(x) - LoadFour(smoothX) * 0.7f;
	const Float4 ty = static_cast<float>(y) - LoadFour(smoothY) * 0.7f;
	Int4 offsets;
	Float4 fx, fy;
	const Int4 inside = AdvectionSamples(tx, ty, offsets, fx, fy);
	if (AnyLane(inside))
	{
		// openHeat is blockAirHeat's mask, unchanged since the pass began.
		const float* h = &heat[0][0];
		const int* open = &openHeat[0][0];
		const bool run = Consecutive(offsets);
		const auto sample = [&](int corner)
		{ return SampleFour<Int4>(open + corner, offsets, run) ? SampleFour<Float4>(h + corner, offsets, run) : dh; };
		const Float4 h00 = sample(0), h01 = sample(1), h10 = sample(XCELLS), h11 = sample(XCELLS + 1);
		const Float4 sampled = fx * 0.3f * fy * h11 + (1.0f - fx) * 0.3f * fy * h10 + fx * 0.3f * (1.0f - fy) * h01 +
		                       (1.0f - fy) * (1.0f - fx) * 0.3f * h00 + dh * 0.7f;
		dh = inside ? sampled : dh;
	}
	std::memcpy(nextHeat[y] + x, &dh, sizeof dh);
}

void AirField::UpdateHeat()
{
	UpdateHeat(sim->gravityMode);
}

void AirField::UpdateHeat(int gravityMode)
{
	// The edges are held at room temperature before the pass, which then smooths them like
	// every other cell.
	for (int y = 0; y < YCELLS; ++y)
		for (int x : {0, 1, XCELLS - 3, XCELLS - 2, XCELLS - 1})
			heat[y][x] = ROOM_TEMPERATURE;
	for (int x = 0; x < XCELLS; ++x)
		for (int y : {0, 1, YCELLS - 3, YCELLS - 2, YCELLS - 1})
			heat[y][x] = ROOM_TEMPERATURE;

	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
			openHeat[y][x] = blockAirHeat[y][x] ? 0 : -1;
	bool rowBlocks[YCELLS];
	RowsThatBlock(blockAirHeat, rowBlocks);
	for (int y = 0; y < YCELLS; ++y)
	{
		// Warm air rises: a warmer cell above pulls this one's air upward, in the live map,
		// right after the cell is smoothed; so each cell smooths with the changed velocity of
		// the row above and of the cell to its left. The heat does not change during the pass,
		// so the row's changed velocities are worked out first and written when it is done.
		float risen[XCELLS];
		std::memcpy(risen, velocityY[y], sizeof risen);
		if (gravityMode == 0 && y >= 1)
		{
			int x = 0;
			for (; x + 4 <= XCELLS; x += 4)
			{
				const Float4 difference = LoadFour(heat[y - 1] + x) - LoadFour(heat[y] + x);
				const Int4 lifts = (difference > 0.0f) & LoadMask(openHeat[y - 1] + x);
				if (AnyLane(lifts))
				{
					const Float4 before = LoadFour(risen + x);
					const Float4 after = lifts ? before - difference * 0.0002f : before;
					std::memcpy(risen + x, &after, sizeof after);
				}
			}
			for (; x < XCELLS; ++x)
			{
				float difference = heat[y - 1][x] - heat[y][x];
				if (difference > 0 && !blockAirHeat[y - 1][x])
					risen[x] -= difference * 0.0002f;
			}
		}

		float smoothH[XCELLS], smoothX[XCELLS], smoothY[XCELLS];
		int x = 0;
		if (y >= 2 && y <= YCELLS - 4)
		{
			for (; x < 2; ++x)
				SmoothHeatCell(y, x, risen, smoothH[x], smoothX[x], smoothY[x]);
			// Where the whole 3x3 block lies inside the held edges, four cells at a time;
			// without a blocking cell in reach, without the masks.
			if (rowBlocks[y - 1] || rowBlocks[y] || rowBlocks[y + 1])
				for (; x + 3 <= XCELLS - 4; x += 4)
					SmoothHeatFour(y, x, risen, smoothH + x, smoothX + x, smoothY + x);
			else
				for (; x + 3 <= XCELLS - 4; x += 4)
					SmoothOpenHeatFour(y, x, risen, smoothH + x, smoothX + x, smoothY + x);
		}
		for (; x < XCELLS; ++x)
			SmoothHeatCell(y, x, risen, smoothH[x], smoothX[x], smoothY[x]);

		// The advection reads the maps at any cell, four cells at a time.
		for (x = 0; x + 4 <= XCELLS; x += 4)
			AdvectHeatFour(y, x, smoothH + x, smoothX + x, smoothY + x);
		for (; x < XCELLS; ++x)
			AdvectHeatCell(y, x, smoothH[x], smoothX[x], smoothY[x]);
		std::memcpy(velocityY[y], risen, sizeof risen);
	}

	std::memcpy(heat, nextHeat, sizeof(heat));
}
