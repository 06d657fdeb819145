// Questions about one position, element lookup by name, and the edge mode.

#include "simulation/Simulation.h"

#include "simulation/ElementNumbers.h"
#include "simulation/GravityField.h"

#include <cctype>
#include <cmath>
#include <string_view>

namespace {

// The whole of both texts: a name typed with a zero byte inside is not the name before it.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
	if (a.size() != b.size())
		return false;
	// The length test above lets one index serve both texts without running past the end of
	// either.
	for (std::size_t i = 0; i < a.size(); ++i)
	{
		// The casts matter: std::tolower is undefined for negative values other than EOF, which a
		// plain char above 127 can become.
		if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
			return false;
	}
	return true;
}

} // namespace

// Outside the grid the sample still carries the asked coordinates and the particle count, and
// everything else keeps the zeros from its constructor.
SimulationSample Simulation::GetSample(int x, int y)
{
	SimulationSample sample;
	sample.x = x;
	sample.y = y;
	sample.particleCount = particleCount;
	if (x < 0 || x >= XRES || y < 0 || y >= YRES)
		return sample;
	// Where both maps have an entry, the one in photonMap wins. Index 0 is also a valid slot, so
	// tell "no particle" by a zero particle type, not by particleIndex.
	int entry = photonMap[y][x] ? photonMap[y][x] : particleMap[y][x];
	if (entry)
	{
		sample.particle = particles[MapIndex(entry)];
		sample.particleIndex = MapIndex(entry);
	}
	int cx = x / CELL, cy = y / CELL;
	sample.wallType = wallMap[cy][cx];
	sample.airPressure = airPressure[cy][cx];
	sample.airTemperature = airHeat[cy][cx];
	sample.airVelocityX = airVelocityX[cy][cx];
	sample.airVelocityY = airVelocityY[cy][cx];
	if (gravity->enabled)
	{
		sample.gravityMagnitude = gravityMagnitude[cy][cx];
		sample.gravityX = gravityX[cy][cx];
		sample.gravityY = gravityY[cy][cx];
	}
	return sample;
}

// Sums the cell's Newtonian pull, scaled by newtonianFactor, and the pull of the current
// gravityMode. Outside the grid only the Newtonian part is dropped.
void Simulation::GetGravityField(int x, int y, float particleGravity, float newtonianFactor, float& outX, float& outY)
{
	outX = 0;
	outY = 0;
	if (x >= 0 && x < XRES && y >= 0 && y < YRES)
	{
		outX = gravityX[y / CELL][x / CELL] * newtonianFactor;
		outY = gravityY[y / CELL][x / CELL] * newtonianFactor;
	}
	switch (gravityMode)
	{
	case 1: // off
		break;
	case 2: // radial, toward the centre of the grid
	{
		// At the centre pixel (306, 192) the distance is 0 and the division below would give no
		// usable direction.
		if (x == XRES / 2 && y == YRES / 2)
			break;
		int dx = x - XRES / 2, dy = y - YRES / 2;
		float distance = std::sqrt(float(dx * dx + dy * dy));
		// Dividing by the distance makes the pull equally strong everywhere. With particleGravity
		// 1 at (309, 196), dx is 3, dy is 4, distance is 5 and pull is 0.2, so (-0.6, -0.8) is
		// added.
		float pull = particleGravity / distance;
		outX -= float(dx) * pull;
		outY -= float(dy) * pull;
		break;
	}
	default: // vertical
		outY += particleGravity;
		break;
	}
}

// The fixed names are tried before the element table, so they win over an element of the same
// name. The result is -1 when nothing matches.
int Simulation::GetParticleType(const std::string& name)
{
	if (EqualsIgnoringCase(name, "C4"))
		return PT_PLEX;
	if (EqualsIgnoringCase(name, "C5"))
		return PT_C5;
	if (EqualsIgnoringCase(name, "NONE"))
		return PT_NONE;
	if (name.empty())
		return -1;
	// Slot 0 is skipped, which is why NONE is handled above. If enabled elements share a name, the
	// lowest number is returned.
	for (int i = 1; i < PT_NUM; ++i)
	{
		const char* elementName = elements[i].Name;
		if (elements[i].Enabled && elementName && *elementName && EqualsIgnoringCase(elementName, name))
			return i;
	}
	return -1;
}

// Only particleMap is consulted for occupancy, so an entry that is in photonMap alone does not
// block the pixel.
bool Simulation::IsPositionBlocked(int x, int y, int type)
{
	if (x < 0 || x >= XRES || y < 0 || y >= YRES)
		return true;
	if (particleMap[y][x])
		return true;
	// A type outside 0..255 keeps these zeros, so it is stopped by all four walls below that admit
	// only one kind of element.
	int properties = 0, falldown = 0;
	if (type >= 0 && type < PT_NUM)
	{
		properties = elements[type].Properties;
		falldown = elements[type].Falldown;
	}
	int cx = x / CELL, cy = y / CELL;
	switch (wallMap[cy][cx])
	{
	case WL_WALLELEC:
	case WL_WALL:
	case WL_ALLOWAIR:
		return true;
	case WL_EWALL:
		// This wall ignores the type: it is open while its cell has a nonzero electricityMap
		// value.
		return !electricityMap[cy][cx];
	case WL_ALLOWLIQUID:
		return falldown != 2;
	case WL_ALLOWPOWDER:
		return falldown != 1;
	case WL_ALLOWGAS:
		return !(properties & TYPE_GAS);
	case WL_ALLOWENERGY:
		return !(properties & TYPE_ENERGY);
	default:
		return false;
	}
}

// Overwrites the outermost ring of cells, whatever walls stood there. A mode other than 1 is
// stored as 0 and erases the ring.
void Simulation::SetEdgeMode(int mode)
{
	edgeMode = mode == 1 ? 1 : 0;
	unsigned char wall = edgeMode ? WL_WALL : WL_ERASE;
	auto set = [&](int cx, int cy) {
		// Tested before the overwrite, since afterwards the old wall is lost. Corner cells are
		// visited twice, and the flag stays set from the first visit.
		if (wallMap[cy][cx] == WL_GRAV)
			gravityWallChanged = true;
		wallMap[cy][cx] = wall;
	};
	for (int cx = 0; cx < XCELLS; ++cx)
	{
		set(cx, 0);
		set(cx, YCELLS - 1);
	}
	for (int cy = 0; cy < YCELLS; ++cy)
	{
		set(0, cy);
		set(XCELLS - 1, cy);
	}
}
