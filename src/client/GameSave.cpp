// GameSave's life: construction from a size, from bytes and by copy, collapsing and expanding,
// the reader dispatch, appending particles and the transform used for pasting.

#include "client/GameSave.h"

#include "simulation/SimulationConstants.h"
#include "simulation/Walls.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <new>

// Keeps a save in one of two states: expanded, with its arrays in memory, or collapsed, with only
// the bytes it was read from, as tracked by expanded and hasOriginalData. Kept bytes go through
// ExpandFromOriginalData to Read, which picks a reader by the first three bytes; Serialise and
// Transform take that path first when the save is collapsed. Both then work on the arrays and
// leave the kept bytes alone, so edits reach the output only while the save stays expanded. A save
// built from a size has no bytes to return to, so Collapse leaves it alone.
GameSave::GameSave(int width, int height)
{
	SetSize(width, height);
	expanded = true;
}

GameSave::GameSave(const unsigned char* data, std::size_t length)
{
	originalData.assign(data, data + length);
	hasOriginalData = true;
	// A failure passes to the caller, which reports it as it sees fit.
	ExpandFromOriginalData();
}

GameSave::GameSave(std::vector<unsigned char> data)
{
	originalData = std::move(data);
	hasOriginalData = true;
	ExpandFromOriginalData();
	Collapse();
}

GameSave::GameSave(const GameSave& other)
    : waterEEnabled(other.waterEEnabled), legacyEnable(other.legacyEnable), gravityEnable(other.gravityEnable),
      paused(other.paused), gravityMode(other.gravityMode), airMode(other.airMode), signs(other.signs),
      palette(other.palette), expanded(other.expanded), hasOriginalData(other.hasOriginalData),
      originalData(other.originalData)
{
	if (other.expanded)
	{
		// Allocates fresh arrays and sets particlesCount to 0, which is why the count is copied
		// only at the end.
		SetSize(other.blockWidth, other.blockHeight);
		std::copy_n(other.particles.get(), other.particlesCount, particles.get());
		std::size_t cells = std::size_t(blockWidth) * std::size_t(blockHeight);
		std::copy_n(other.blockMap.Data(), cells, blockMap.Data());
		std::copy_n(other.fanVelX.Data(), cells, fanVelX.Data());
		std::copy_n(other.fanVelY.Data(), cells, fanVelY.Data());
	}
	else
	{
		blockWidth = other.blockWidth;
		blockHeight = other.blockHeight;
	}
	particlesCount = other.particlesCount;
}

GameSave::~GameSave() = default;

void GameSave::Collapse()
{
	// Without kept bytes the arrays are the only copy of the content, so they stay.
	if (!expanded || !hasOriginalData)
		return;
	expanded = false;
	// Size, particle count, settings, signs and palette survive, so a collapsed save can still be
	// asked for them.
	Dealloc();
}

void GameSave::Expand()
{
	if (!hasOriginalData || expanded)
		return;
	ExpandFromOriginalData();
}

void GameSave::ExpandFromOriginalData()
{
	waterEEnabled = false;
	legacyEnable = false;
	gravityEnable = false;
	paused = false;
	gravityMode = 0;
	airMode = 0;
	signs.clear();
	expanded = true;
	try
	{
		Read(originalData.data(), originalData.size());
	}
	catch (...)
	{
		// Half-read arrays must never pass for the save.
		Dealloc();
		expanded = false;
		throw;
	}
}

void GameSave::Read(const unsigned char* data, std::size_t length)
{
	// At least 16 bytes are needed, which also makes the look at the first three below valid.
	if (length <= 15)
		throw ParseException(ParseException::Corrupt, "No data");
	try
	{
		if ((data[0] == 'f' && data[1] == 'u' && data[2] == 'C') ||
		    (data[0] == 'Q' && data[1] == 'Z' && data[2] == 'v'))
			ReadLegacyFormat(data, length);
		else if (data[0] == 'Q' && data[1] == 'Z' && data[2] == 'S')
			ReadCurrentFormat(data, length);
		else
		{
			std::cerr << "Got Magic number '";
			std::cerr.write(reinterpret_cast<const char*>(data), 3);
			std::cerr << "'" << std::endl;
			throw ParseException(ParseException::Corrupt, "Invalid save format");
		}
	}
	catch (const std::bad_alloc&)
	{
		// Turns memory exhaustion in a reader into the exception type that callers of the
		// constructors and Expand already handle.
		throw ParseException(ParseException::InternalError, "Unable to allocate memory");
	}
}

std::vector<unsigned char> GameSave::Serialise()
{
	if (!expanded)
	{
		if (!hasOriginalData)
			return {};
		ExpandFromOriginalData();
	}
	return SerialiseCurrentFormat();
}

std::unique_ptr<unsigned char[]> GameSave::Serialise(int& length)
{
	// Set first, so that an empty result or an exception from reading leaves the length at 0.
	length = 0;
	std::vector<unsigned char> bytes = Serialise();
	if (bytes.empty())
		return nullptr;
	auto buffer = std::make_unique_for_overwrite<unsigned char[]>(bytes.size());
	std::memcpy(buffer.get(), bytes.data(), bytes.size());
	length = int(bytes.size());
	return buffer;
}

GameSave& GameSave::operator<<(Particle particle)
{
	// A collapsed save has no particle array, so the record is ignored there too. The position is
	// not checked here, but one outside the save makes SerialiseCurrentFormat fail.
	if (particle.type == 0 || particlesCount >= PARTICLE_CAPACITY || !particles)
		return *this;
	particles[particlesCount++] = particle;
	return *this;
}

void GameSave::SetSize(int width, int height)
{
	blockWidth = std::clamp(width, 0, XCELLS);
	blockHeight = std::clamp(height, 0, YCELLS);
	particlesCount = 0;
	// The records start uninitialised, so nothing at or beyond particlesCount may be read.
	particles = std::make_unique_for_overwrite<Particle[]>(PARTICLE_CAPACITY);
	blockMap.Create(blockWidth, blockHeight);
	fanVelX.Create(blockWidth, blockHeight);
	fanVelY.Create(blockWidth, blockHeight);
}

void GameSave::Dealloc()
{
	// Leaves expanded untouched; each caller clears it itself.
	particles.reset();
	blockMap.Release();
	fanVelX.Release();
	fanVelY.Release();
}

namespace
{

// Rounding of the transform: the nearest whole number, halves up, in float.
float RoundHalfUp(float value)
{
	return std::floor(value + 0.5f);
}

bool IsFinite(matrix2d m, vector2d v)
{
	return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(v.x) &&
	       std::isfinite(v.y);
}

} // namespace

void GameSave::Transform(matrix2d transform, vector2d translate)
{
	// Tested before expanding, so a rejected call leaves a collapsed save collapsed.
	if (!IsFinite(transform, translate))
		return;
	if (!expanded)
	{
		if (!hasOriginalData)
			return;
		ExpandFromOriginalData();
	}

	const float width = float(blockWidth * CELL);
	const float height = float(blockHeight * CELL);
	// Corners are the outermost pixels, hence width - 1 here and + 1 in the new size. For 8 by 4
	// pixels under x' = -y, y' = x, x runs from -3 to 0 and y from 0 to 7, giving 4 by 8 and a
	// shift of 3 to the right.
	const vector2d corners[4] = {Vec2New(0, 0), Vec2New(width - 1, 0), Vec2New(0, height - 1),
	                             Vec2New(width - 1, height - 1)};
	vector2d first = Mat2MultiplyVec2(transform, corners[0]);
	float minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
	for (const vector2d& corner : corners)
	{
		vector2d p = Mat2MultiplyVec2(transform, corner);
		minX = std::min(minX, p.x);
		maxX = std::max(maxX, p.x);
		minY = std::min(minY, p.y);
		maxY = std::max(maxY, p.y);
	}
	// Removes the small errors of a rotation matrix: an extent of 7.9999995 would be cut to 7
	// pixels and cost a whole column of cells.
	minX = RoundHalfUp(minX);
	minY = RoundHalfUp(minY);
	maxX = RoundHalfUp(maxX);
	maxY = RoundHalfUp(maxY);
	// The content starts at the top-left corner, then the translation moves it.
	translate = Vec2Subtract(translate.x, translate.y, Vec2New(minX, minY));

	// Sizes are worked out in float and cut before they become integers, so that a huge matrix
	// cannot overflow them.
	const int newWidth = int(std::min(maxX - minX + 1, float(XRES)));
	const int newHeight = int(std::min(maxY - minY + 1, float(YRES)));
	// A partial cell is dropped: with four-pixel cells, 10 pixels give 2 cells, and particles at x
	// = 8 or 9 are lost.
	const int newBlockWidth = newWidth / CELL;
	const int newBlockHeight = newHeight / CELL;

	// Allocated before signs or particles change, so a failed allocation leaves the content as it
	// was. Separate maps are needed because the wall loop still reads the old cells.
	SaveCellMap<unsigned char> newBlockMap;
	SaveCellMap<float> newFanVelX, newFanVelY;
	newBlockMap.Create(newBlockWidth, newBlockHeight);
	newFanVelX.Create(newBlockWidth, newBlockHeight);
	newFanVelY.Create(newBlockWidth, newBlockHeight);

	for (Sign& sign : signs)
	{
		vector2d p =
		    Vec2Add(Mat2MultiplyVec2(transform, Vec2New(float(sign.x), float(sign.y))), translate.x, translate.y);
		float x = RoundHalfUp(p.x), y = RoundHalfUp(p.y);
		// A sign that falls outside only loses its text; it stays in the list, and the writer
		// skips signs with empty text.
		if (x >= 0 && x < newWidth && y >= 0 && y < newHeight)
		{
			sign.x = int(x);
			sign.y = int(y);
		}
		else
			sign.text.clear();
	}

	// Particles must stay inside whole cells of the new save (the writer relies on it); for
	// quarter turns, mirrors and whole-pixel moves that is the new pixel size itself.
	const float particleWidth = float(newBlockWidth * CELL);
	const float particleHeight = float(newBlockHeight * CELL);
	// Dropped particles become type 0 slots and the array is not compacted, because a SOAP link in
	// tmp is an array index. The writer gives a link to an empty slot position 0.
	for (int i = 0; i < particlesCount; i++)
	{
		Particle& part = particles[i];
		if (!part.type)
			continue;
		vector2d p = Vec2Add(Mat2MultiplyVec2(transform, Vec2New(part.x, part.y)), translate.x, translate.y);
		float x = RoundHalfUp(p.x), y = RoundHalfUp(p.y);
		if (x >= 0 && x < particleWidth && y >= 0 && y < particleHeight)
		{
			part.x = x;
			part.y = y;
			// Velocity is a direction, so it takes the matrix but not the translation.
			vector2d velocity = Mat2MultiplyVec2(transform, Vec2New(part.vx, part.vy));
			part.vx = velocity.x;
			part.vy = velocity.y;
		}
		else
			part.type = 0;
	}

	for (int by = 0; by < blockHeight; by++)
	{
		for (int bx = 0; bx < blockWidth; bx++)
		{
			unsigned char wall = blockMap[by][bx];
			if (!wall)
				continue;
			// A sample point inside the cell, truncated toward zero, so that a point just above
			// or left of the corner still lands in row or column 0.
			vector2d p = Vec2Add(Mat2MultiplyVec2(transform, Vec2New(bx * CELL + 1.6f, by * CELL + 1.6f)), translate.x,
			                     translate.y);
			// Mirroring two four-pixel cells with x' = -x shifts by 7: cell 0 samples 1.6, which
			// becomes 5.4 and lands in column 1, while cell 1 samples 5.6, which becomes 1.4 and
			// lands in column 0.
			float cellX = std::trunc(p.x * 0.25f), cellY = std::trunc(p.y * 0.25f);
			if (!(cellX >= 0 && cellX < newBlockWidth && cellY >= 0 && cellY < newBlockHeight))
				continue;
			int nx = int(cellX), ny = int(cellY);
			// When a shrinking matrix sends several cells here, the last one in row order wins.
			newBlockMap[ny][nx] = wall;
			if (wall == WL_FAN)
			{
				vector2d velocity = Mat2MultiplyVec2(transform, Vec2New(fanVelX[by][bx], fanVelY[by][bx]));
				newFanVelX[ny][nx] = velocity.x;
				newFanVelY[ny][nx] = velocity.y;
			}
		}
	}

	// Replaced only now, since the loops above need the old size and maps.
	blockWidth = newBlockWidth;
	blockHeight = newBlockHeight;
	blockMap = std::move(newBlockMap);
	fanVelX = std::move(newFanVelX);
	fanVelY = std::move(newFanVelY);
}
