// One particle's attempt to enter a pixel, with the type-specific outcomes (swapping, being
// eaten, heating, filtering, portal capture, photon spawning), the map bookkeeping of a
// completed move, and the small surface geometry that refracts and reflects photons.
//
// [SECTION] Attempting a move
// [SECTION] Completing a move
// [SECTION] Photons spawned by moves
// [SECTION] Surface geometry

#include "simulation/Simulation.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/elements/ElementClasses.h"

#include <cmath>

namespace {

bool InsideGrid(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

// Surface walk directions, clockwise from the right, and the masks that allow a direction
// with its two neighbours.
constexpr int surfaceDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int surfaceDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int surfaceNeighbourMask[8] = {131, 7, 14, 28, 56, 112, 224, 193};

} // namespace

// [SECTION] Attempting a move

void Simulation::CapturePortal(int i, int portal, int x, int y, int nx, int ny)
{
	Particle& entrance = particles[portal];
	int channel = Element_PRTI::channelOf(entrance.temp);
	entrance.tmp = channel;
	int direction = 0;
	int sx = FloatSign(float(x - nx)), sy = FloatSign(float(y - ny));
	for (int k = 0; k < 8; ++k)
	{
		if (FloatSign(float(neighbourDx[k])) == sx && FloatSign(float(neighbourDy[k])) == sy)
		{
			direction = k;
			break;
		}
	}
	for (int slot = 0; slot < PORTAL_SLOTS; ++slot)
	{
		Particle& stored = portalStore[channel][direction][slot];
		if (!stored.type)
		{
			stored = particles[i];
			// The next map rebuild returns the slot to the free list.
			particles[i].type = 0;
			return;
		}
	}
}

int Simulation::TryMove(int i, int x, int y, int nx, int ny)
{
	if ((x == nx && y == ny) || !InsideGrid(nx, ny))
		return 1;
	Particle& mover = particles[i];
	unsigned entry = 0;
	int e = EvaluateMove(mover.type, nx, ny, &entry);
	int j = int(entry >> 8);
	int rt = int(entry & 0xFF);
	auto typeAt = [&](int px, int py) {
		if (!InsideGrid(px, py) || !particleMap[py][px])
			return 0;
		return particles[MapIndex(particleMap[py][px])].type;
	};

	if (e == 0)
	{
		// A photon slips into BMTL half of the time, and always out of it.
		if (mover.type == PT_PHOT && ((rt == PT_BMTL && rng() < 16383) || typeAt(x, y) == PT_BMTL))
			e = 2;
		else
		{
			if (!(elements[mover.type].Properties & TYPE_ENERGY))
				return 0;
			if (!legacyHeat && mover.type == PT_PHOT && entry)
			{
				Particle& hit = particles[j];
				if (rt == PT_COAL || rt == PT_BCOL)
					hit.temp = mover.temp;
				if (elements[rt].HeatConduct && (rt != PT_HSWC || hit.life == 10) && rt != PT_FILT)
				{
					float shared = ClampFloat((hit.temp + mover.temp) * 0.5f, MIN_TEMP, MAX_TEMP);
					hit.temp = shared;
					mover.temp = shared;
				}
			}
			if ((mover.type == PT_NEUT || mover.type == PT_ELEC) && entry &&
				(rt == PT_CLNE || rt == PT_PCLN || rt == PT_BCLN || rt == PT_PBCN) && !particles[j].ctype)
				particles[j].ctype = mover.type;
			if (entry && rt == PT_PRTI)
				CapturePortal(i, j, x, y, nx, ny);
			return 0;
		}
	}

	if (e == 2)
	{
		if (entry)
		{
			Particle& occupant = particles[j];
			if (mover.type == PT_PHOT && rt == PT_GLOW && !occupant.life && rng() < 1092)
			{
				occupant.life = 120;
				SplitPhoton(i);
			}
			if (mover.type == PT_PHOT && rt == PT_FILT)
			{
				int mask = Element_FILT::wavelengthBand(occupant.temp);
				switch (occupant.tmp)
				{
				case 0:
					mover.ctype = mask;
					break;
				case 1:
					mover.ctype &= mask;
					break;
				case 2:
					mover.ctype |= mask;
					break;
				case 3:
					mover.ctype &= ~mask;
					break;
				default:
					break;
				}
			}
			if (mover.type == PT_NEUT && rt == PT_GLAS && rng() < 3276)
				PhotonFromGlass(i);
			if (mover.type == PT_PHOT && rt == PT_INVIS)
			{
				float pressure = airPressure[ny / CELL][nx / CELL];
				if (pressure >= -4.0f && pressure <= 4.0f)
				{
					ChangeParticleType(i, x, y, PT_NEUT);
					mover.ctype = 0;
				}
			}
			// The mover's type may have changed above.
			if ((mover.type == PT_BIZR || mover.type == PT_BIZRG) && rt == PT_FILT)
				mover.ctype = Element_FILT::wavelengthBand(occupant.temp);
			if (mover.type == PT_PHOT && (rt == PT_BIZR || rt == PT_BIZRG || rt == PT_BIZRS))
			{
				ChangeParticleType(i, x, y, PT_ELEC);
				mover.ctype = 0;
			}
		}
		return 1;
	}

	// A swap, unless the occupant eats the mover or something holds it back.
	Particle& occupant = particles[j];
	auto eaten = [&]() {
		KillParticle(i);
		return 0;
	};
	if (mover.type == PT_NEUT && (elements[rt].Properties & PROP_NEUTABSORB))
		return eaten();
	if (rt == PT_VOID || rt == PT_PVOD)
		return eaten();
	if (rt == PT_BHOL || rt == PT_NBHL)
	{
		if (!legacyHeat)
			occupant.temp = ClampFloat(occupant.temp + mover.temp * 0.5f, MIN_TEMP, MAX_TEMP);
		return eaten();
	}
	if (mover.type == PT_ANAR && (rt == PT_WHOL || rt == PT_NWHL))
	{
		if (!legacyHeat)
			occupant.temp = ClampFloat(occupant.temp - (MAX_TEMP - mover.temp) * 0.5f, MIN_TEMP, MAX_TEMP);
		return eaten();
	}
	if (mover.type == PT_ELEC && rt == PT_DEUT)
	{
		if (occupant.life < 6000)
			occupant.life++;
		occupant.temp = 0;
		return eaten();
	}
	if ((elements[mover.type].Properties & TYPE_ENERGY) && (rt == PT_VIBR || rt == PT_BVBR))
	{
		occupant.tmp = SaturatingAdd(occupant.tmp, 20);
		return eaten();
	}
	if (mover.type == PT_CNCT && y < ny && typeAt(x, y + 1) == PT_CNCT)
		return 0;
	auto unpoweredEhole = [&](int px, int py) {
		return InsideGrid(px, py) && wallMap[py / CELL][px / CELL] == WL_EHOLE && !electricityMap[py / CELL][px / CELL];
	};
	if (unpoweredEhole(x, y) && !unpoweredEhole(nx, ny))
		return 0;
	if (mover.type == PT_GBMB && mover.life > 0)
		return 0;
	if (!entry)
		return 1;

	if (mover.type == PT_NEUT)
	{
		// A neutron trades places with what it enters, carrying along what it sat in, unless
		// it sat in something it cannot pass through.
		if (!InsideGrid(x, y))
			return 1;
		int own = particleMap[y][x];
		if (own && !(elements[particles[MapIndex(own)].type].Properties & PROP_NEUTPENETRATE))
			return 1;
		occupant.x = float(x);
		occupant.y = float(y);
		particleMap[y][x] = int(entry);
		if (own)
		{
			particles[MapIndex(own)].x = float(nx);
			particles[MapIndex(own)].y = float(ny);
		}
		particleMap[ny][nx] = own;
		return 1;
	}

	particleMap[ny][nx] = 0;
	occupant.x += float(x - nx);
	occupant.y += float(y - ny);
	int ox = PixelOf(occupant.x), oy = PixelOf(occupant.y);
	if (InsideGrid(ox, oy))
		particleMap[oy][ox] = MapEntry(occupant.type, j);
	return 1;
}

// [SECTION] Completing a move

int Simulation::MoveParticle(int i, int x, int y, float nxf, float nyf)
{
	Particle& part = particles[i];
	if (!part.type)
		return 0;
	int nx = PixelOf(nxf), ny = PixelOf(nyf);
	int result = TryMove(i, x, y, nx, ny);
	if (!result)
		return 0;
	part.x = nxf;
	part.y = nyf;
	if (nx == x && ny == y)
		return result;
	if (InsideGrid(x, y))
	{
		if (particleMap[y][x] && MapIndex(particleMap[y][x]) == i)
			particleMap[y][x] = 0;
		else if (photonMap[y][x] && MapIndex(photonMap[y][x]) == i)
			photonMap[y][x] = 0;
	}
	// The live band: a particle that reaches the outer four pixels is removed.
	if (nx < CELL || nx >= XRES - CELL || ny < CELL || ny >= YRES - CELL)
	{
		KillParticle(i);
		return -1;
	}
	if (part.type)
	{
		if (elements[part.type].Properties & TYPE_ENERGY)
			photonMap[ny][nx] = MapEntry(part.type, i);
		else
			particleMap[ny][nx] = MapEntry(part.type, i);
	}
	return result;
}

// [SECTION] Photons spawned by moves

// A photon made by a move starts like any created particle, so nothing of the slot's last
// occupant (decoration, flags, tmp2) leaks into it, and it is counted.
int Simulation::TakeNewPhoton(float x, float y)
{
	int j = TakeFreeSlot();
	if (j < 0)
		return -1;
	if (j > lastActiveParticle)
		lastActiveParticle = j;
	ResetNewParticle(j, PT_PHOT, x, y);
	elementCount[PT_PHOT]++;
	return j;
}

void Simulation::PhotonFromGlass(int i)
{
	if (firstFreeParticle < 0)
		return;
	const Particle& neutron = particles[i];
	int px = PixelOf(neutron.x), py = PixelOf(neutron.y);
	if (!InsideGrid(px, py) || !particleMap[py][px])
		return;
	const Particle& glass = particles[MapIndex(particleMap[py][px])];
	if (glass.type != PT_GLAS)
		return;
	if (std::hypot(neutron.vx, neutron.vy) < 1.44f)
		return;
	float glassTemp = glass.temp;
	int j = TakeNewPhoton(neutron.x, neutron.y);
	Particle& photon = particles[j];
	photon.ctype = 0xF80;
	photon.life = 680;
	photon.temp = glassTemp;
	photonMap[py][px] = MapEntry(PT_PHOT, j);
	float vx = neutron.vx, vy = neutron.vy;
	if (rng() % 2)
	{
		photon.vx = vx - vy * 2.5f;
		photon.vy = vx * 2.5f + vy;
	}
	else
	{
		photon.vx = vy * 2.5f + vx;
		photon.vy = vy - vx * 2.5f;
	}
	float scale = 1.269f / std::hypot(photon.vx, photon.vy);
	photon.vx *= scale;
	photon.vy *= scale;
}

void Simulation::SplitPhoton(int i)
{
	if (firstFreeParticle < 0)
		return;
	const Particle& photon = particles[i];
	float nx, ny;
	if (rng() % 2)
	{
		nx = photon.x - photon.vy * 0.3f;
		ny = photon.y + photon.vx * 0.3f;
	}
	else
	{
		nx = photon.x + photon.vy * 0.3f;
		ny = photon.y - photon.vx * 0.3f;
	}
	int px = PixelOf(nx), py = PixelOf(ny);
	if (!InsideGrid(px, py) || !particleMap[py][px])
		return;
	const Particle& glow = particles[MapIndex(particleMap[py][px])];
	if (glow.type != PT_GLOW)
		return;
	float glowTemp = glow.temp;
	float vx = photon.vx, vy = photon.vy;
	int j = TakeNewPhoton(nx, ny);
	Particle& split = particles[j];
	split.life = 680;
	split.vx = vx;
	split.vy = vy;
	split.temp = glowTemp;
	photonMap[py][px] = MapEntry(PT_PHOT, j);
	int band = int((glowTemp - 273.0f) * 0.25f);
	if (band < 0)
		band = 0;
	if (band > 25)
		band = 25;
	split.ctype = 0x1F << band;
}

// [SECTION] Surface geometry

int Simulation::IsBlockingCell(int t, int x, int y)
{
	if (t >= 0)
		return EvaluateMove(t, x, y) == 0;
	return InsideGrid(x, y) && particleMap[y][x] && particles[MapIndex(particleMap[y][x])].type == PT_GLAS;
}

int Simulation::IsSurfaceCell(int t, int x, int y)
{
	// Beyond the grid's first ring every cell answers alike, so none is a surface; this also
	// keeps the neighbours of a pixel at the ends of the int range (a NaN position's) in range.
	if (x < -1 || x > XRES || y < -1 || y > YRES)
		return 0;
	if (!IsBlockingCell(t, x, y))
		return 0;
	return !IsBlockingCell(t, x, y - 1) || !IsBlockingCell(t, x, y + 1) || !IsBlockingCell(t, x - 1, y) ||
		!IsBlockingCell(t, x + 1, y);
}

int Simulation::FindSurfaceStep(int t, int& x, int& y, int mask, int& lastDirection)
{
	if (x < 1 || x > XRES - 2 || y < 1 || y > YRES - 2)
		return 0;
	int start = 0;
	if (lastDirection != -1)
	{
		mask &= surfaceNeighbourMask[lastDirection & 7];
		start = lastDirection & 7;
	}
	for (int k = 0; k < 8; ++k)
	{
		int d = (start + k) & 7;
		if (!(mask & (1 << d)))
			continue;
		int sx = x + surfaceDx[d], sy = y + surfaceDy[d];
		if (IsSurfaceCell(t, sx, sy))
		{
			x = sx;
			y = sy;
			lastDirection = d;
			return 1;
		}
	}
	return 0;
}

int Simulation::TraceSurfaceNormal(int t, int x, int y, float dx, float dy, float& nx, float& ny)
{
	if ((dx == 0 && dy == 0) || !IsSurfaceCell(t, x, y))
		return 0;
	// Two walkers follow the surface away from (x, y), one on each side of the direction of
	// travel; the chord between where they end is the local surface.
	int mask1 = 0, mask2 = 0;
	for (int k = 0; k < 8; ++k)
	{
		float side = dx * float(surfaceDy[k]) - dy * float(surfaceDx[k]);
		if (side >= 0)
			mask1 |= 1 << k;
		if (side <= 0)
			mask2 |= 1 << k;
	}
	int x1 = x, y1 = y, x2 = x, y2 = y;
	int last1 = -1, last2 = -1;
	bool moving1 = true, moving2 = true;
	int steps = 0;
	for (int round = 0; round < 10; ++round)
	{
		if (moving1)
		{
			moving1 = FindSurfaceStep(t, x1, y1, mask1, last1);
			steps += moving1;
		}
		if (moving2)
		{
			moving2 = FindSurfaceStep(t, x2, y2, mask2, last2);
			steps += moving2;
		}
		if (!moving1 && !moving2)
			break;
	}
	if (steps < 3 || (x1 == x2 && y1 == y2))
		return 0;
	float length = std::hypot(float(x2 - x1), float(y2 - y1));
	nx = float(y2 - y1) / length;
	ny = -float(x2 - x1) / length;
	return 1;
}

int Simulation::GetNormalInterp(int t, float x, float y, float dx, float dy, float& nx, float& ny)
{
	dx /= 16.0f;
	dy /= 16.0f;
	int px = 0, py = 0;
	bool found = false;
	for (int attempt = 0; attempt < 20; ++attempt)
	{
		px = PixelOf(x);
		py = PixelOf(y);
		if (IsSurfaceCell(t, px, py))
		{
			found = true;
			break;
		}
		x += dx;
		y += dy;
	}
	if (!found)
		return 0;
	// Light falling on a PSCN that touches NSCN sparks it: the photoelectric switch.
	if (t == PT_PHOT && InsideGrid(px, py) && MapType(particleMap[py][px]) == PT_PSCN)
	{
		auto isNscn = [&](int sx, int sy) {
			return InsideGrid(sx, sy) && particleMap[sy][sx] && MapType(particleMap[sy][sx]) == PT_NSCN;
		};
		if (isNscn(px - 1, py) || isNscn(px + 1, py) || isNscn(px, py - 1) || isNscn(px, py + 1))
			SparkParticleAt(px, py, PT_PSCN);
	}
	return TraceSurfaceNormal(t, px, py, dx, dy, nx, ny);
}

int Simulation::GetWavelengthBin(int& wavelengths)
{
	int mask = wavelengths & 0x3FFFFFFF;
	if (!mask)
		return -1;
	int lo = 0, hi = 29;
	while (!(mask & (1 << lo)))
		lo++;
	while (!(mask & (1 << hi)))
		hi--;
	if (hi - lo < 5)
		return (lo + hi) / 2;
	lo += rng() % (hi - lo - 3);
	wavelengths &= 0x1F << lo;
	return lo + 2;
}
